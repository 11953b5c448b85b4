#pragma once
// The question put right after a new wallet is made: its recovery phrase exists nowhere but in the
// keystore, so the user is asked to write it down now. "Back up" opens the backup sheet over the
// same window; "Later" only closes the question. Both the wallet screen and an agent's wallet tab
// ask it after their create sheet succeeds.
#include <QMessageBox>
#include <QPointer>

class QPushButton;

namespace quorvel {
class AppState;
}

namespace quorvel::wallet {

class WalletBackupOffer : public QMessageBox {
    Q_OBJECT
public:
    // The question over `parent` (the screen the backup sheet then opens on); not shown yet.
    WalletBackupOffer(AppState* state, QWidget* parent);

    // Shows the question over `parent`, window-modal; it deletes itself once answered.
    static WalletBackupOffer* present(AppState* state, QWidget* parent);

    // The answer that opens the backup sheet, and the one that only closes the question.
    QPushButton* backupButton() const { return m_backup; }
    QPushButton* laterButton() const { return m_later; }

private:
    void openBackup();

    QPointer<AppState> m_state;
    QPushButton* m_backup;
    QPushButton* m_later;
};

} // namespace quorvel::wallet
