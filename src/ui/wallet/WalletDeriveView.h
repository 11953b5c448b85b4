#pragma once
// The sheet that gives one agent its accounts in the wallet (addresses only, no stored keys)
// after the wallet password. Its title carries the agent's name and follows renames.
#include "model/Agent.h"
#include "ui/wallet/WalletSheet.h"

namespace quorvel::wallet {

class WalletDeriveView : public WalletSheet {
    Q_OBJECT
public:
    static constexpr QSize sheetSize{560, 320};
    WalletDeriveView(AppState* state, AgentPtr agent, QWidget* parent = nullptr);

    WalletPasswordField* passwordField() const { return m_password; }

Q_SIGNALS:
    // The agent's accounts were derived and the sheet is closing.
    void derived();

protected:
    void retranslate() override;

private:
    void confirm();

    AgentPtr m_agent;
    WalletPasswordField* m_password;
    WalletPrimaryButton* m_confirm;
};

} // namespace quorvel::wallet
