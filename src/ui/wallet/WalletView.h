#pragma once
// An agent's wallet tab. Without a wallet it offers to create one for the agent; with a wallet
// holding no accounts of the agent it offers to derive them; once the agent's accounts exist it
// shows the agent's assets. The state is worked out again whenever the wallet, the agent or a
// sheet of the tab changes; the tab keeps no wallet data of its own. A wallet created here is
// followed by the offer to back up its new recovery phrase.
#include "model/Agent.h"
#include "wallet/Wallet.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace quorvel {
class AppState;
}
namespace quorvel::kit {
class FilledButton;
}

namespace quorvel::wallet {

class WalletAssetsView;

class WalletView : public QWidget {
    Q_OBJECT
public:
    enum class Mode { NoWallet, NotDerived, Derived };

    WalletView(AppState* state, AgentPtr agent, QWidget* parent = nullptr);

    // The state of the shown agent's wallet right now.
    Mode mode() const;
    // True when `wallet` holds a derivation record for `agentId` (keys stored or not).
    static bool hasAccounts(const Wallet& wallet, qint64 agentId);

    // Opens the create sheet (no wallet) or the derive sheet (a wallet), as the prompt's button.
    void openSheet();
    // The agent's assets, while the wallet holds the agent's accounts.
    WalletAssetsView* assetsView() const { return m_assets; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshMode();
    void retranslate();

    AppState* m_state;
    AgentPtr m_agent;
    QWidget* m_prompt;
    kit::FilledButton* m_button;
    QLabel* m_tip;
    WalletAssetsView* m_assets = nullptr;
    QVBoxLayout* m_column;
};

} // namespace quorvel::wallet
