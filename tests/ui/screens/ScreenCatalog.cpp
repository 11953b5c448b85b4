#include "ScreenCatalog.h"

#include "ScreenStage.h"

#include "model/AgentSkill.h"
#include "model/BigUInt.h"
#include "model/Decimal.h"
#include "model/JsonValue.h"
#include "state/AppState.h"
#include "wallet/EvmRequestPreview.h"
#include "wallet/WalletFee.h"
#include "ui/agents/AgentBottomPanelView.h"
#include "ui/agents/AgentMCPView.h"
#include "ui/agents/AgentsView.h"
#include "ui/agents/ConfigAgentView.h"
#include "ui/agents/CreateAgentView.h"
#include "ui/agents/DetailView.h"
#include "ui/chat/ChatBotView.h"
#include "ui/chat/ChatTransactionSheet.h"
#include "ui/chat/ChatWalletSheet.h"
#include "ui/shell/ConsoleView.h"
#include "ui/shell/ContentView.h"
#include "ui/shell/InviteView.h"
#include "ui/shell/LoginView.h"
#include "ui/shell/ProfileView.h"
#include "ui/shell/SettingsView.h"
#include "ui/skills/AgentSkillView.h"
#include "ui/wallet/WalletAssetRoute.h"
#include "ui/wallet/WalletAssetView.h"
#include "ui/wallet/WalletAssetSendFinishView.h"
#include "ui/wallet/WalletAutoPayView.h"
#include "ui/wallet/WalletFinishMark.h"
#include "ui/wallet/WalletBackupOffer.h"
#include "ui/wallet/WalletBackupView.h"
#include "ui/wallet/WalletCreateView.h"
#include "ui/wallet/WalletDeleteView.h"
#include "ui/wallet/WalletDeriveView.h"
#include "ui/wallet/WalletImportView.h"
#include "ui/wallet/WalletPrivateKeyView.h"
#include "ui/wallet/WalletSettingsView.h"
#include "ui/wallet/WalletView.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

#include <algorithm>

namespace quorvel::screens {

using namespace quorvel::wallet;

namespace {

const QSize window{1056, 640};

QWidget* detail(ScreenStage& s, int tab)
{
    auto walletTab
        = [](AppState* state, AgentPtr agent, QWidget* parent) -> QWidget* { return new WalletView(state, agent, parent); };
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

// Builds a screen once the demo wallet holds the shown agent's accounts; null when it could not.
template <typename Build>
std::function<QWidget*(ScreenStage&)> withAccounts(Build build)
{
    return [build](ScreenStage& s) -> QWidget* { return s.ensureAgentAccounts() ? build(s) : nullptr; };
}

// The signed-in content with its agents listed and the selected agent's panes built.
bool contentLoaded(ScreenStage&, QWidget* screen)
{
    auto* console = qobject_cast<ConsoleView*>(static_cast<ContentView*>(screen)->screen());
    return console && !console->agentsView()->isLoading() && console->detailView() && console->detailView()->isVisible();
}

bool inviteLoaded(ScreenStage&, QWidget* screen)
{
    return static_cast<InviteView*>(screen)->loadStatus() != InviteView::LoadStatus::Loading;
}

// The demo balances, once no refresh is left to overwrite them.
bool balancesShown(ScreenStage& s, QWidget*)
{
    return s.showDemoBalances();
}

// The demo balances, and the finish step's mark drawn to its end.
bool finishMarkDrawn(ScreenStage& s, QWidget* screen)
{
    if (!s.showDemoBalances())
        return false;
    auto* finish = screen->findChild<WalletAssetSendFinishView*>();
    if (!finish)
        return false;
    const WalletFinishMark* mark = finish->successMark();
    return mark->ringProgress() >= 0.999 && mark->checkOpacity() >= 0.999 && qAbs(mark->checkScale() - 1.0) < 0.01;
}

// Where the demo transfers go.
const QString receiver = QStringLiteral("0x22d491Bde2303f2f43325b2108D26f1eAbA1e32b");

// The sheet of the agent's USDC with the steps of `steps` pushed onto its path.
QWidget* assetSheet(ScreenStage& s, const std::function<void(WalletAssetView*)>& steps = {})
{
    const WalletAssetPtr usdc = s.asset(QStringLiteral("USDC"));
    if (!usdc)
        return nullptr;
    s.showDemoBalances();
    auto* sheet = new WalletAssetView(s.state(), s.agent(), s.state()->wallet(), usdc, s.host());
    if (steps)
        steps(sheet);
    return sheet;
}

// The send form with an amount and a receiver typed in (drawn before the fee estimate starts).
void fillSendForm(WalletAssetView* sheet)
{
    sheet->push(WalletAssetRoute::send(sheet->asset(), sheet->wallet()));
    if (auto* amount = sheet->findChild<QLineEdit*>(QStringLiteral("walletSend.amountField")))
        amount->setText(QStringLiteral("25"));
    if (auto* address = sheet->findChild<QPlainTextEdit*>(QStringLiteral("walletSend.addressField")))
        address->setPlainText(receiver);
}

// The review of 25 USDC at the standard fee of 2 gwei for 65,000 gas.
void pushReview(ScreenStage& s, WalletAssetView* sheet)
{
    const WalletFee fee{WalletFee::Key::standard,
                        s.asset(QStringLiteral("ETH")),
                        {*bigUIntFromDecimal("2000000000"), *bigUIntFromDecimal("65000")}};
    sheet->push(WalletAssetRoute::send(sheet->asset(), sheet->wallet()));
    sheet->push(
        WalletAssetRoute::review(receiver, *Decimal::parse(std::string_view("25")), sheet->asset(), fee, sheet->wallet()));
}

// An agent's request to transfer 25 USDC from its account, as the chat presents it.
QWidget* chatTransaction(ScreenStage& s)
{
    const QString account = s.agentAddress();
    const WalletAssetPtr usdc = s.asset(QStringLiteral("USDC"));
    if (account.isEmpty() || !usdc)
        return nullptr;
    QList<Blockchain> chains;
    for (const Blockchain& chain : s.state()->blockchains()) {
        if (chain.chainId.startsWith(QLatin1String("eip155:")))
            chains.append(chain);
    }
    // transfer(receiver, 25,000,000 base units)
    const QString data = QStringLiteral("0xa9059cbb") + receiver.mid(2).toLower().rightJustified(64, QLatin1Char('0'))
        + QStringLiteral("17d7840").rightJustified(64, QLatin1Char('0'));
    const JsonObject transaction{{QStringLiteral("from"), account},
                                 {QStringLiteral("to"), usdc->token().contractAddress},
                                 {QStringLiteral("value"), QStringLiteral("0x0")},
                                 {QStringLiteral("data"), data}};
    ChatTransactionSheet::Request request;
    request.agentName = s.agent()->name();
    request.chains = chains;
    request.account = account;
    request.prompt = QStringLiteral("Pays the data provider 25 USDC for this month's market feed.");
    try {
        request.evm = EvmRequestPreview::read(transaction, account);
    } catch (...) {
        return nullptr;
    }
    request.assets = s.state()->walletAssets();
    return new ChatTransactionSheet(std::move(request), s.host());
}

// The agent's connect and sign-message requests as the chat shows them; the message is bare hex,
// shown as the bytes that are signed.
QWidget* chatConnect(ScreenStage& s)
{
    const QString address = s.state()->wallet()->address(WalletChainType::eip155, s.agent()->id()).value_or(QString());
    return ChatWalletSheet::connectSheet(address, s.agent()->name(), s.host());
}

QWidget* chatSignMessage(ScreenStage& s)
{
    const QString address = s.state()->wallet()->address(WalletChainType::eip155, s.agent()->id()).value_or(QString());
    return ChatWalletSheet::signMessageSheet(address, walletMessageDisplay(QStringLiteral("4c6f6720696e2061742031323a3030")),
                                             s.host());
}

// Opens the account menu under the avatar (once) and holds when it shows.
bool userMenuOpen(ScreenStage&, QWidget* screen)
{
    auto* avatar = screen->findChild<QAbstractButton*>(QStringLiteral("topBar.avatar"));
    if (!avatar || !avatar->isVisible())
        return false;
    auto* menu = screen->findChild<QWidget*>(QStringLiteral("userMenu"));
    if (!menu || !menu->isVisible()) {
        avatar->click();
        menu = screen->findChild<QWidget*>(QStringLiteral("userMenu"));
    }
    return menu && menu->isVisible();
}

// Opens the agent's More menu (once) where its button opens it, and holds when it shows.
bool moreMenuOpen(ScreenStage&, QWidget* screen)
{
    auto* button = screen->findChild<QToolButton*>(QStringLiteral("detailBasic.moreButton"));
    if (!button || !button->isVisible() || !button->isEnabled() || !button->menu())
        return false;
    QMenu* menu = button->menu();
    // As the button opens it (below its bottom left corner), without the button's own event loop.
    if (!menu->isVisible())
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    return menu->isVisible();
}

} // namespace

QList<Screen> ScreenCatalog::all()
{
    // One line per screen: name, size, builder[, ready].
    return {
        {"sign-in", window, [](ScreenStage& s) -> QWidget* { return new LoginView(s.state()); }},
        {"content", window, [](ScreenStage& s) -> QWidget* { return new ContentView(s.state()); }, contentLoaded},
        {"user-menu", window, [](ScreenStage& s) -> QWidget* { return new ContentView(s.state()); }, userMenuOpen, true},
        {"profile", window, [](ScreenStage& s) -> QWidget* { return new ProfileView(s.state()); }},
        {"settings", window, [](ScreenStage& s) -> QWidget* { return new SettingsView(s.state()); }},
        {"invite", window, [](ScreenStage& s) -> QWidget* { return new InviteView(s.state()); }, inviteLoaded},
        {"agents-list", {300, 640}, [](ScreenStage& s) -> QWidget* { return new AgentsView(s.state()); }},
        {"agent-detail-basics", {330, 640}, [](ScreenStage& s) { return detail(s, 0); }},
        {"agent-more-menu", {330, 640}, [](ScreenStage& s) { return detail(s, 0); }, moreMenuOpen, true},
        {"agent-detail-skills", {330, 640}, [](ScreenStage& s) { return detail(s, 1); }},
        {"agent-detail-wallet", {330, 640}, [](ScreenStage& s) { return detail(s, 2); }},
        {"agent-detail-a2a", {330, 640}, [](ScreenStage& s) { return detail(s, 3); }},
        {"agent-bottom-log",
         {726, 280},
         [](ScreenStage& s) -> QWidget* { return new AgentBottomPanelView(s.state(), s.agent()); }},
        {"agent-create", {}, [](ScreenStage& s) -> QWidget* { return new CreateAgentView(s.state(), s.host()); }},
        {"agent-config", {}, [](ScreenStage& s) -> QWidget* { return new ConfigAgentView(s.state(), s.agent(), s.host()); }},
        {"agent-mcp", {}, [](ScreenStage& s) -> QWidget* { return new AgentMCPView(s.state(), s.agent(), s.host()); }},
        {"skill-editor", window, skillEditor},
        {"chat", {726, 640}, [](ScreenStage& s) -> QWidget* { return new ChatBotView(s.state()); }},
        {"wallet-settings", window, [](ScreenStage& s) -> QWidget* { return new WalletSettingsView(s.state()); }},
        {"wallet-create", {}, [](ScreenStage& s) -> QWidget* { return new WalletCreateView(s.state(), nullptr, s.host()); }},
        {"wallet-import", {}, [](ScreenStage& s) -> QWidget* { return new WalletImportView(s.state(), s.host()); }},
        // From here on the demo wallet exists.
        {"wallet-settings-with-wallet", window,
         withWallet([](ScreenStage& s) -> QWidget* { return new WalletSettingsView(s.state()); })},
        {"wallet-backup-offer", {}, withWallet([](ScreenStage& s) -> QWidget* {
             return new WalletBackupOffer(s.state(), s.host());
         })},
        {"wallet-backup", {}, withWallet([](ScreenStage& s) -> QWidget* { return new WalletBackupView(s.state(), s.host()); })},
        {"wallet-derive", {}, withWallet([](ScreenStage& s) -> QWidget* {
             return new WalletDeriveView(s.state(), s.agent(), s.host());
         })},
        {"wallet-private-key", {}, withWallet([](ScreenStage& s) -> QWidget* {
             return new WalletPrivateKeyView(s.state(), s.agent(), s.host());
         })},
        // From here on the shown agent has its accounts, with fixed balances.
        {"wallet-assets", {330, 640}, withAccounts([](ScreenStage& s) { return detail(s, 2); }), balancesShown},
        {"wallet-asset", {}, withAccounts([](ScreenStage& s) { return assetSheet(s); }), balancesShown},
        {"wallet-receive",
         {},
         withAccounts([](ScreenStage& s) {
             return assetSheet(
                 s, [](WalletAssetView* sheet) { sheet->push(WalletAssetRoute::receive(sheet->asset(), sheet->wallet())); });
         }),
         balancesShown},
        {"wallet-send", {}, withAccounts([](ScreenStage& s) { return assetSheet(s, fillSendForm); }), balancesShown},
        {"wallet-review",
         {},
         withAccounts([](ScreenStage& s) { return assetSheet(s, [&s](WalletAssetView* sheet) { pushReview(s, sheet); }); }),
         balancesShown},
        {"wallet-finish",
         {},
         withAccounts([](ScreenStage& s) {
             return assetSheet(s, [](WalletAssetView* sheet) {
                 sheet->push(WalletAssetRoute::finish(
                     sheet->asset(), QStringLiteral("0x5c504ed432cb51138bcf09aa5e8a410dd4a1e204ef84bfed1be16dfba1b22060")));
             });
         }),
         finishMarkDrawn},
        {"wallet-auto-payment", {}, withAccounts([](ScreenStage& s) -> QWidget* {
             return new WalletAutoPayView(s.state(), s.agent(), s.host());
         })},
        {"chat-connect", {}, withAccounts(chatConnect)},
        {"chat-sign-message", {}, withAccounts(chatSignMessage)},
        {"chat-transaction", {}, withAccounts(chatTransaction), balancesShown},
        {"wallet-remove", {}, withWallet([](ScreenStage& s) -> QWidget* { return new WalletDeleteView(s.state(), s.host()); })},
    };
}

} // namespace quorvel::screens
