#pragma once
// The wallet screen of the main navigation. Without a wallet: the create and import cards.
// With one: the backup and remove rows. Each opens its sheet, built afresh every time; the face
// follows AppState::wallet. After a new wallet is created here the user is offered the backup.
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace quorvel {
class AppState;
}
namespace quorvel::kit {
class FooterView;
}

namespace quorvel::wallet {

class WalletSettingsView : public QWidget {
    Q_OBJECT
public:
    explicit WalletSettingsView(AppState* state, QWidget* parent = nullptr);

    // True while the face with the create and import cards is shown.
    bool showsCards() const;

    void openCreate();
    void openImport();
    void openBackup();
    void openRemove();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void retranslate();
    void updateFace();

    AppState* m_state;
    QLabel* m_title;
    QStackedWidget* m_faces;
    QPushButton* m_createCard;
    QPushButton* m_importCard;
    QPushButton* m_backupRow;
    QPushButton* m_removeRow;
    kit::FooterView* m_footer;
};

} // namespace quorvel::wallet
