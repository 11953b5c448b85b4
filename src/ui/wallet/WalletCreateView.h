#pragma once
// The sheet that creates the installation's wallet from a fresh recovery phrase: the password
// pair with its rule checklist and Confirm. Built with an agent (from an agent's wallet tab) the
// new wallet holds that agent's accounts at once.
#include "model/Agent.h"
#include "ui/wallet/WalletSheet.h"

namespace quorvel::wallet {

class PasswordPairView;

class WalletCreateView : public WalletSheet {
    Q_OBJECT
public:
    static constexpr QSize sheetSize{560, 420};
    WalletCreateView(AppState* state, AgentPtr agent, QWidget* parent = nullptr);

    PasswordPairView* passwords() const { return m_pair; }

Q_SIGNALS:
    // The wallet was created and the sheet is closing.
    void created();

protected:
    void retranslate() override;

private:
    void confirm();

    AgentPtr m_agent;
    PasswordPairView* m_pair;
    WalletPrimaryButton* m_confirm;
};

} // namespace quorvel::wallet
