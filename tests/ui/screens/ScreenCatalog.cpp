#include "ScreenCatalog.h"

#include "ScreenStage.h"

#include "model/AgentSkill.h"
#include "state/AppState.h"
#include "ui/agents/AgentBottomPanelView.h"
#include "ui/agents/AgentMCPView.h"
#include "ui/agents/AgentsView.h"
#include "ui/agents/ConfigAgentView.h"
#include "ui/agents/CreateAgentView.h"
#include "ui/agents/DetailView.h"
#include "ui/chat/ChatBotView.h"
#include "ui/shell/ContentView.h"
#include "ui/shell/InviteView.h"
#include "ui/shell/LoginView.h"
#include "ui/shell/ProfileView.h"
#include "ui/shell/SettingsView.h"
#include "ui/skills/AgentSkillView.h"
#include "ui/wallet/WalletBackupView.h"
#include "ui/wallet/WalletCreateView.h"
#include "ui/wallet/WalletDeleteView.h"
#include "ui/wallet/WalletDeriveView.h"
#include "ui/wallet/WalletImportView.h"
#include "ui/wallet/WalletPrivateKeyView.h"
#include "ui/wallet/WalletSettingsView.h"
#include "ui/wallet/WalletView.h"

namespace quorvel::screens {

using namespace quorvel::wallet;

namespace {

const QSize window{1056, 640};

QWidget* detail(ScreenStage& s, int tab)
{
    auto walletTab = [](AppState* state, AgentPtr agent, QWidget* parent) -> QWidget* {
        return new WalletView(state, agent, parent);
    };
    return new DetailView(s.state(), tab, false, walletTab);
}

// The skill editor on the agent's first skill (a new skill when it has none).
QWidget* skillEditor(ScreenStage& s)
{
    const AgentPtr agent = s.agent();
    const AgentSkillPtr skill = agent->skills().isEmpty() ? AgentSkill::create() : agent->skills().first()->copy();
    return new skills::AgentSkillView(s.state(), agent, skill);
}

// Builds a screen once the demo wallet exists; null when it could not be made.
template <typename Build>
std::function<QWidget*(ScreenStage&)> withWallet(Build build)
{
    return [build](ScreenStage& s) -> QWidget* { return s.ensureWallet() ? build(s) : nullptr; };
}

bool inviteLoaded(QWidget* screen)
{
    return static_cast<InviteView*>(screen)->loadStatus() != InviteView::LoadStatus::Loading;
}

} // namespace

QList<Screen> ScreenCatalog::all()
{
    // One line per screen: name, size, builder[, ready].
    return {
        {"sign-in", window, [](ScreenStage& s) -> QWidget* { return new LoginView(s.state()); }},
        {"content", window, [](ScreenStage& s) -> QWidget* { return new ContentView(s.state()); }},
        {"profile", window, [](ScreenStage& s) -> QWidget* { return new ProfileView(s.state()); }},
        {"settings", window, [](ScreenStage& s) -> QWidget* { return new SettingsView(s.state()); }},
        {"invite", window, [](ScreenStage& s) -> QWidget* { return new InviteView(s.state()); }, inviteLoaded},
        {"agents-list", {300, 640}, [](ScreenStage& s) -> QWidget* { return new AgentsView(s.state()); }},
        {"agent-detail-basics", {330, 640}, [](ScreenStage& s) { return detail(s, 0); }},
        {"agent-detail-skills", {330, 640}, [](ScreenStage& s) { return detail(s, 1); }},
        {"agent-detail-wallet", {330, 640}, [](ScreenStage& s) { return detail(s, 2); }},
        {"agent-detail-a2a", {330, 640}, [](ScreenStage& s) { return detail(s, 3); }},
        {"agent-bottom-log", {726, 280}, [](ScreenStage& s) -> QWidget* { return new AgentBottomPanelView(s.state(), s.agent()); }},
        {"agent-create", {}, [](ScreenStage& s) -> QWidget* { return new CreateAgentView(s.state(), s.host()); }},
        {"agent-config", {}, [](ScreenStage& s) -> QWidget* { return new ConfigAgentView(s.state(), s.agent(), s.host()); }},
        {"agent-mcp", {}, [](ScreenStage& s) -> QWidget* { return new AgentMCPView(s.state(), s.agent(), s.host()); }},
        {"skill-editor", window, skillEditor},
        {"chat", {726, 640}, [](ScreenStage& s) -> QWidget* { return new ChatBotView(s.state()); }},
        {"wallet-settings", window, [](ScreenStage& s) -> QWidget* { return new WalletSettingsView(s.state()); }},
        {"wallet-create", {}, [](ScreenStage& s) -> QWidget* { return new WalletCreateView(s.state(), nullptr, s.host()); }},
        {"wallet-import", {}, [](ScreenStage& s) -> QWidget* { return new WalletImportView(s.state(), s.host()); }},
        // From here on the demo wallet exists.
        {"wallet-settings-with-wallet", window, withWallet([](ScreenStage& s) -> QWidget* { return new WalletSettingsView(s.state()); })},
        {"wallet-backup", {}, withWallet([](ScreenStage& s) -> QWidget* { return new WalletBackupView(s.state(), s.host()); })},
        {"wallet-derive", {}, withWallet([](ScreenStage& s) -> QWidget* { return new WalletDeriveView(s.state(), s.agent(), s.host()); })},
        {"wallet-private-key", {}, withWallet([](ScreenStage& s) -> QWidget* { return new WalletPrivateKeyView(s.state(), s.agent(), s.host()); })},
        {"wallet-remove", {}, withWallet([](ScreenStage& s) -> QWidget* { return new WalletDeleteView(s.state(), s.host()); })},
    };
}

} // namespace quorvel::screens
