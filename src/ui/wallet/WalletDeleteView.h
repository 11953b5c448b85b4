#pragma once
// The sheet that removes the wallet from this installation after the wallet password. It warns
// that without a backup of the recovery phrase the wallet and every agent's funds are lost.
#include "ui/wallet/WalletSheet.h"

class QLabel;

namespace quorvel::wallet {

class WalletDeleteView : public WalletSheet {
    Q_OBJECT
public:
    static constexpr QSize sheetSize{560, 320};
    explicit WalletDeleteView(AppState* state, QWidget* parent = nullptr);

    WalletPasswordField* passwordField() const { return m_password; }

protected:
    void retranslate() override;

private:
    void confirm();

    QLabel* m_warning;
    WalletPasswordField* m_password;
    WalletPrimaryButton* m_confirm;
};

} // namespace quorvel::wallet
