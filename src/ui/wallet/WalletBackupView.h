#pragma once
// The sheet that shows the wallet's recovery phrase after the wallet password: the password
// layout until the phrase is revealed, then the words numbered in a three-column grid with a copy
// button. The phrase lives only in the sheet and goes with it.
#include "ui/wallet/WalletSheet.h"

class QGridLayout;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace quorvel::wallet {

class WalletBackupView : public WalletSheet {
    Q_OBJECT
public:
    static constexpr QSize sheetSize{560, 360};
    explicit WalletBackupView(AppState* state, QWidget* parent = nullptr);

    WalletPasswordField* passwordField() const { return m_password; }
    bool isRevealed() const { return !m_mnemonic.isEmpty(); }
    // The words of a phrase split at any whitespace, empty pieces dropped.
    static QStringList words(const QString& mnemonic);

protected:
    void retranslate() override;
    void done(int result) override;

private:
    void confirm();
    void reveal(const QString& mnemonic);

    QStackedWidget* m_layouts;
    WalletPasswordField* m_password;
    WalletPrimaryButton* m_confirm;
    QWidget* m_grid;
    QGridLayout* m_gridLayout;
    QToolButton* m_copy;
    QString m_mnemonic;
};

} // namespace quorvel::wallet
