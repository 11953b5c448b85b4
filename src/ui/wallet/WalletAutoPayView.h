#pragma once
// The sheet that switches an agent's auto-payment on or off. On, the agent's record in the
// keystore keeps its two private keys (encrypted for the agent runtime), so the agent's next
// desktop run gets them in its environment and can pay by itself; off, the record holds only the
// two addresses. The switch starts at the stored state each time the sheet is shown; applying a
// choice re-derives the accounts with the wallet password. The sheet keeps its warning in view.
#include "model/Agent.h"
#include "ui/wallet/WalletSheet.h"

class QLabel;

namespace quorvel::wallet {

class WalletAutoPaymentSwitch;

class WalletAutoPayView : public WalletSheet {
    Q_OBJECT
public:
    static constexpr QSize sheetSize{560, 420};
    WalletAutoPayView(AppState* state, AgentPtr agent, QWidget* parent = nullptr);

    // True when the wallet's record of the agent holds a key for every address.
    static bool storedState(const AppState& state, const Agent& agent);

    WalletAutoPaymentSwitch* toggle() const { return m_switch; }
    WalletPasswordField* passwordField() const { return m_password; }

Q_SIGNALS:
    // The choice was applied and the sheet is closing.
    void applied();

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    void confirm();

    AgentPtr m_agent;
    QLabel* m_warning;
    QLabel* m_statusLabel;
    WalletAutoPaymentSwitch* m_switch;
    WalletPasswordField* m_password;
    WalletPrimaryButton* m_confirm;
};

} // namespace quorvel::wallet
