#include "ScreenStage.h"

#include "api/APIManager.h"
#include "model/Constants.h"
#include "model/ModelContainer.h"
#include "model/User.h"
#include "platform/SecretStore.h"
#include "runtime/AgentsManager.h"
#include "state/AppState.h"
#include "state/UrlOpener.h"
#include "support/NoDesktop.h"
#include "support/RunTask.h"
#include "support/TestWallet.h"
#include "wallet/Wallet.h"
#include "wallet/VantuAPIManager.h"
#include "wallet/WalletManager.h"

#include "standin/StandinScript.h"
#include "standin/StandinServer.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace quorvel::screens {

namespace {

// Pages are recorded, never opened.
class QuietUrlOpener final : public UrlOpener {
public:
    // Keeps a reference, so the list must outlive the opener.
    explicit QuietUrlOpener(QList<QUrl>& opened) : m_opened(opened) {}
    bool openUrl(const QUrl& url) override
    {
        // Reporting success lets the caller carry on as if a page had opened.
        m_opened.append(url);
        return true;
    }

private:
    QList<QUrl>& m_opened;
};

// The demo user's token in the stand-in's default script.
const QString demoToken = QStringLiteral("standin-access-token");
// The demo wallet's password.
const QString demoPassword = QStringLiteral("Screens-Passw0rd");

} // namespace

ScreenStage::ScreenStage() = default;

ScreenStage::~ScreenStage()
{
    // The host goes before the state because sheets are built with both, and a child widget must
    // not outlive the state it points to.
    m_host.reset();
    if (m_state)
        m_state->endSession();
    // Released by hand so that the state is gone before the services it was built from, whatever
    // the order of the members.
    m_state.reset();
}

QString ScreenStage::start(const QString& scriptPath, const QString& overlayPath, bool signIn)
{
    if (!m_temp.isValid())
        return QStringLiteral("no scratch folder: %1").arg(m_temp.errorString());
    m_server = std::make_unique<standin::StandinServer>();
    if (!m_server->start())
        return QStringLiteral("the stand-in could not listen on 127.0.0.1");
    if (const QString problem = standin::StandinScript::applyFile(*m_server, scriptPath); !problem.isEmpty())
        return QStringLiteral("stand-in script %1: %2").arg(scriptPath, problem);
    // The overlay is optional and goes onto the same server after the base script, so the order of
    // the two calls matters.
    if (!overlayPath.isEmpty()) {
        if (const QString problem = standin::StandinScript::applyFile(*m_server, overlayPath); !problem.isEmpty())
            return QStringLiteral("stand-in script %1: %2").arg(overlayPath, problem);
    }

    // Everything on disk hangs off the scratch folder: with /tmp/x the data directory is
    // /tmp/x/home/.quorvel-dev and the store is Agent.store inside it.
    const QString home = m_temp.path() + QStringLiteral("/home");
    const QString data = home + QStringLiteral("/.quorvel-dev");
    m_api = std::make_unique<APIManager>(m_server->baseUrl(), m_server->baseUrl(), QStringLiteral("Quorvel/1.0 (Screens)"));
    m_api->setLogSink([](const QByteArray&) {});
    m_defaults = std::make_unique<UserDefaults>(m_temp.path() + QStringLiteral("/quorvel.conf"));
    m_secrets = std::make_unique<SecretStore>(QStringLiteral("quorvel-screens"));
    m_agents = std::make_unique<AgentsManager>(data, *m_api);
    // Asset prices come from the stand-in, never from outside.
    m_prices = std::make_unique<VantuAPIManager>(m_server->url(QStringLiteral("/api")), QStringLiteral("Quorvel/1.0 (Screens)"));
    m_walletManager = std::make_unique<WalletManager>(*m_prices);
    m_store = std::make_unique<ModelContainer>(data + QStringLiteral("/Agent.store"));
    m_opener = std::make_unique<QuietUrlOpener>(m_openedUrls);
    m_launcher = std::make_unique<test::NoProcessLauncher>();

    Constants::Deployment deployment = Constants::deploymentFor(false, home);
    deployment.apiBaseURL = m_server->baseUrl();
    deployment.ssoBaseURL = m_server->baseUrl();
    deployment.chatSocketURL = m_server->chatUrl();
    deployment.dataDirectory = data;
    deployment.walletKeychainKey = QStringLiteral("QVL Screens Wallet");
    AppServices services{deployment,       *m_defaults, *m_secrets, *m_api,     *m_agents,
                         *m_walletManager, *m_store,    *m_opener,  *m_launcher};
    services.debugOutput = [](const QString&) {};
    // qtTrId returns the id itself when no translation is loaded, so the pictures then show raw
    // ids.
    services.text = [](const char* key) { return qtTrId(key); };
    // A demo wallet left by an earlier run in the same Secret Service would make this run's
    // demo wallet fail; every run starts without one.
    try {
        test::runTask(m_secrets->remove(deployment.walletKeychainKey));
    } catch (const std::exception& error) {
        return QStringLiteral("removing an earlier demo wallet: %1").arg(QString::fromUtf8(error.what()));
    }
    m_state = std::make_unique<AppState>(std::move(services));
    // Set directly, since nothing in start() restores an earlier session.
    m_state->setRestoreStatus(AppState::RestoreStatus::Ready);

    m_host = std::make_unique<QWidget>();
    m_host->setObjectName(QStringLiteral("screens.host"));
    m_host->resize(1056, 640);

    if (!signIn)
        return {};
    try {
        auto anonymous = std::make_shared<User>();
        anonymous->setAccessToken(demoToken);
        UserPtr user = test::runTask(m_api->fetchUser(anonymous));
        // The fetched user is a separate object from the one that carried the token into the
        // request, so it gets the token too.
        user->setAccessToken(demoToken);
        // Signed in for this run only: the token never goes to a secret item.
        m_state->setUser(user);
    } catch (const std::exception& error) {
        return QStringLiteral("signing the demo user in: %1").arg(QString::fromUtf8(error.what()));
    }
    return ensureSession();
}

QString ScreenStage::ensureSession()
{
    if (!m_state || !m_state->user())
        return QStringLiteral("nobody is signed in");
    // Both are needed to skip the work: a connected chat without an agent still loads the session
    // again.
    if (m_state->chatbotConnected() && agent())
        return {};
    try {
        test::runTask(m_state->startSession());
    } catch (const std::exception& error) {
        return QStringLiteral("loading the session: %1").arg(QString::fromUtf8(error.what()));
    }
    if (!settle([this] { return m_state->chatbotConnected(); }, 10000))
        return QStringLiteral("the session did not connect to the stand-in's chat");
    // Selecting asks the connected chat for the agent's history.
    m_state->selectAgent(nullptr);
    if (!agent())
        return QStringLiteral("the stand-in listed no agent");
    // The result is ignored on purpose: an agent without chat history costs the full three seconds
    // but is no failure.
    settle([this] { return !m_state->selectedAgentChatMessages().isEmpty(); }, 3000);
    return {};
}

// Needs the state made by start(). An existing wallet is kept as it is.
bool ScreenStage::ensureWallet()
{
    if (m_state->wallet())
        return true;
    // The well-known test mnemonic, so the pictures show the same addresses on every run.
    try {
        test::runTask(m_state->createWallet(test::kMnemonic, demoPassword, nullptr), std::chrono::minutes(3));
    } catch (const std::exception& error) {
        m_problem = QStringLiteral("making the demo wallet: %1").arg(QString::fromUtf8(error.what()));
        return false;
    }
    return m_state->wallet() != nullptr;
}

bool ScreenStage::ensureAgentAccounts()
{
    if (!ensureWallet())
        return false;
    const AgentPtr shown = agent();
    if (!shown) {
        m_problem = QStringLiteral("the stand-in listed no agent");
        return false;
    }
    if (!agentAddress().isEmpty())
        return true;
    try {
        // Called for its effect on the wallet; the address is read back afterwards to decide the
        // result.
        test::runTask(m_state->walletAddress(shown, demoPassword, false), std::chrono::minutes(3));
    } catch (const std::exception& error) {
        m_problem = QStringLiteral("recording the agent's accounts: %1").arg(QString::fromUtf8(error.what()));
        return false;
    }
    return !agentAddress().isEmpty();
}

// Serves as a readiness check that may run many times, so it writes the same fixed values on each
// call. It refuses while a refresh is running, because the refresh would overwrite them.
bool ScreenStage::showDemoBalances()
{
    const AgentPtr shown = agent();
    if (!shown || m_state->isRefreshingWalletAssets())
        return false;
    struct Figures {
        const char* symbol;
        const char* amount;
        const char* price;
    };
    static const Figures figures[] = {{"ETH", "1.2345", "3120.55"}, {"USDC", "250.5", "1"}, {"SOL", "12.75", "142.3"}};
    for (const WalletAssetPtr& listed : m_state->walletAssets()) {
        for (const Figures& f : figures) {
            // Matches by prefix, and assets that match no figure keep their values. An ETH entry
            // gets 1.2345 at 3120.55, which is worth about 3852.32.
            if (listed && listed->token().symbol.startsWith(QLatin1String(f.symbol))) {
                listed->setAmount(Decimal::parse(std::string_view(f.amount)));
                listed->setMarket(Decimal::parse(std::string_view(f.price)));
            }
        }
    }
    m_state->setWalletAssetsAgentId(shown->id());
    return true;
}

// Returns the first listed asset whose symbol starts with the given text, case-sensitively, or
// null when none does.
WalletAssetPtr ScreenStage::asset(const QString& symbol) const
{
    for (const WalletAssetPtr& listed : m_state->walletAssets()) {
        if (listed && listed->token().symbol.startsWith(symbol))
            return listed;
    }
    return nullptr;
}

// Empty when there is no agent, no wallet, or no address recorded for that chain type.
QString ScreenStage::agentAddress(bool evm) const
{
    const AgentPtr shown = agent();
    if (!shown || !m_state->wallet())
        return {};
    return m_state->wallet()->address(evm ? WalletChainType::eip155 : WalletChainType::solana, shown->id()).value_or(QString());
}

// The selected agent wins; otherwise the first in the list stands in, so the result can change
// when the selection or the list does.
AgentPtr ScreenStage::agent() const
{
    if (!m_state)
        return nullptr;
    if (m_state->selectedAgent())
        return m_state->selectedAgent();
    return m_state->agents().isEmpty() ? nullptr : m_state->agents().first();
}

// Polls about every 10 ms while events keep running. The condition is tested before the deadline,
// so one that already holds succeeds even with a timeout of 0.
bool ScreenStage::settle(const std::function<bool()>& ready, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!ready()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Unlike a thread sleep, this keeps timers, painting and network events going during the wait.
void ScreenStage::pause(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace quorvel::screens
