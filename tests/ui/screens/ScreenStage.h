#pragma once
// The world the screen pictures are taken in: an AppState in the development environment over
// the stand-in backend on 127.0.0.1 with its default script (the demo user, two agents, the
// reference lists, invitation codes and chat history), a scratch settings file, data folder and
// object store, and a URL opener and process launcher that only record. Nothing reaches a real
// browser, backend or the user's own files.

#include "model/Agent.h"
#include "model/UserDefaults.h"
#include "wallet/WalletAsset.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

namespace quorvel {
class APIManager;
class AgentsManager;
class AppState;
class ModelContainer;
class ProcessLauncher;
class SecretStore;
class UrlOpener;
class VantuAPIManager;
class WalletManager;
namespace standin {
class StandinServer;
}
} // namespace quorvel

namespace quorvel::screens {

class ScreenStage {
public:
    ScreenStage();
    ~ScreenStage();

    // Starts the stand-in with the script at scriptPath (and the overlay script, when given,
    // applied over it), builds the state and, when signIn is
    // set, signs the demo user in and loads the session (agents, chat). Returns an empty text on
    // success, otherwise what went wrong.
    QString start(const QString& scriptPath, const QString& overlayPath = {}, bool signIn = true);

    // Loads the session again when a screen ended it (the signed-in content ends its session
    // when it closes). Returns an empty text on success, otherwise what went wrong.
    QString ensureSession();

    // Makes the demo wallet (a fixed mnemonic, no agent accounts) once, for the screens that show
    // a wallet. False when it could not be made; lastProblem() says why.
    bool ensureWallet();
    // Makes the demo wallet and records the shown agent's accounts in it once. False when either
    // could not be made; lastProblem() says why.
    bool ensureAgentAccounts();
    // Gives the listed tokens fixed balances and prices for the shown agent, as a finished
    // refresh would (no chain runs here). False while a refresh of the state is still running
    // (its end would overwrite them); call again until it holds.
    bool showDemoBalances();
    // The listed token whose symbol begins with this text (the stand-in's texts may carry more
    // after it), or null.
    WalletAssetPtr asset(const QString& symbol) const;
    // The shown agent's recorded address of the chain family ("" without one).
    QString agentAddress(bool evm = true) const;
    // The pages the state handed to its URL opener, in order (none is really opened).
    const QList<QUrl>& openedUrls() const { return m_openedUrls; }
    // What the last failed step reported.
    QString lastProblem() const { return m_problem; }

    AppState* state() const { return m_state.get(); }
    // The agent the console shows (the first of the list), or null when there is none.
    AgentPtr agent() const;
    // The window the sheets are opened over.
    QWidget* host() const { return m_host.get(); }

    // Runs the event loop until ready() holds or timeoutMs has passed; false on time-out.
    static bool settle(const std::function<bool()>& ready, int timeoutMs = 5000);
    // Runs the event loop for a short while so layouts, images and animations come to rest.
    static void pause(int milliseconds);

private:
    QTemporaryDir m_temp;
    std::unique_ptr<standin::StandinServer> m_server;
    std::unique_ptr<APIManager> m_api;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<SecretStore> m_secrets;
    std::unique_ptr<AgentsManager> m_agents;
    std::unique_ptr<VantuAPIManager> m_prices;
    std::unique_ptr<WalletManager> m_walletManager;
    std::unique_ptr<ModelContainer> m_store;
    QList<QUrl> m_openedUrls; // before the opener that appends to it
    std::unique_ptr<UrlOpener> m_opener;
    std::unique_ptr<ProcessLauncher> m_launcher;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<QWidget> m_host;
    QString m_problem;
};

} // namespace quorvel::screens
