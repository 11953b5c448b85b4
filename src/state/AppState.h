#pragma once
// The application state: the one object that every screen observes and every user action and
// server event ends in. It holds the signed-in user, the settings, the reference lists, the
// agents and their chat messages and log lines, the running desktop agents, the one chat
// connection, the wallet and the runtime download status.
//
// Main thread only. Observed values are QV_PROPERTY members: a write notifies only when the value
// changes under its equality (agents, users and the selection compare by id). An agent's log
// lines also have a list model (AgentLogModel) that reports row changes.
//
// Start-up has two steps: the constructor reads the settings (host id, language, theme, agent
// order) synchronously; restore() then reads the signed-in user's token and the wallet from the
// secret service. Until restore() has succeeded, restoreStatus() tells the window to wait (or,
// when the secret service could not be read, to offer a retry); an unreadable secret service is
// never taken for "signed out" or "no wallet".
//
// The implementation is split by topic: AppState.cpp (construction, settings, errors, restore),
// AppStateSignIn.cpp, AppStateActivation.cpp, AppStateRuntime.cpp, AppStatePages.cpp,
// AppStateSession.cpp, AppStateEvents.cpp, AppStateLists.cpp, AppStateAgentOps.cpp and
// AppStateWallet.cpp.

#include "api/AgentModuleStrategy.h"
#include "api/CancelToken.h"
#include "api/Catalogues.h"
#include "api/WebSignInAuthReq.h"
#include "chat/Chat.h"
#include "chat/ChatLog.h"
#include "state/ChatLogLines.h"
#include "chat/ChatMessage.h"
#include "chat/ChatSubscribe.h"
#include "chat/ChatSubscribeEvent.h"
#include "model/Agent.h"
#include "model/AgentModuleCategory.h"
#include "model/AgentSkill.h"
#include "model/Blockchain.h"
#include "model/BlockchainToken.h"
#include "model/Domain.h"
#include "model/InviteCode.h"
#include "model/Observable.h"
#include "model/RuntimeMessage.h"
#include "model/Tab.h"
#include "model/Types.h"
#include "model/User.h"
#include "model/Version.h"
#include "runtime/AgentProcess.h"
#include "runtime/AgentProcessLog.h"
#include "runtime/AgentProcessLogSubject.h"
#include "state/AppServices.h"
#include "state/TaskStarter.h"
#include "state/ToastMessage.h"
#include "wallet/Wallet.h"
#include "wallet/WalletAsset.h"
#include "wallet/WalletFee.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <optional>

namespace quorvel {

class AgentWalletRequests;

using OptionalVersion = std::optional<Version>;
using OptionalToast = std::optional<ToastMessage>;
using OptionalAgentId = std::optional<qint64>;
using OptionalSignInRequest = std::optional<WebSignInAuthReq>;
using RuntimeMessageList = QList<RuntimeMessage>;
using AgentProcessList = QList<AgentProcess*>;

class AppState : public QObject {
    Q_OBJECT

public:
    // Where start-up stands with the secrets (token and wallet).
    enum class RestoreStatus {
        Pending, // restore() has not finished yet: the window shows a loading state (see restoringUser())
        Ready, // token and wallet were read (either may be absent)
        Unavailable, // the secret service could not be read: restoreError() says why; retry with restore()
    };
    Q_ENUM(RestoreStatus)

    // --- Observed properties (in the order the screens know them) ---
    QV_PROPERTY(QString, hostId, setHostId)
    QV_PROPERTY(quorvel::OptionalVersion, latestVersion, setLatestVersion)
    QV_PROPERTY(quorvel::RuntimeMessageList, runtimeMessages, setRuntimeMessages)
    QV_PROPERTY(quorvel::UserPtr, user, setUser)
    QV_PROPERTY(quorvel::Language, language, setLanguageValue)
    QV_PROPERTY(quorvel::Theme, theme, setThemeValue)
    QV_PROPERTY(quorvel::AgentSort, agentSort, setAgentSortValue)
    QV_PROPERTY(quorvel::Tab, tab, setTab)
    QV_PROPERTY(quorvel::OptionalToast, toastMessage, setToastMessage)
    QV_PROPERTY(QList<quorvel::Blockchain>, blockchains, setBlockchains)
    QV_PROPERTY(QList<quorvel::Domain>, domains, setDomains)
    QV_PROPERTY(QStringList, models, setModels)
    QV_PROPERTY(quorvel::AgentPtr, selectedAgent, setSelectedAgent)
    QV_PROPERTY(quorvel::AgentList, agents, setAgents)
    QV_PROPERTY(bool, chatbotConnected, setChatbotConnected)
    QV_PROPERTY(quorvel::ChatMessageList, chatMessages, setChatMessages)
    QV_PROPERTY(quorvel::WalletPtr, wallet, setWallet)
    QV_PROPERTY(quorvel::WalletAssetList, walletAssets, setWalletAssets)
    // The agent whose balances walletAssets holds; none while they are unknown (or another
    // agent's refresh is awaited).
    QV_PROPERTY(quorvel::OptionalAgentId, walletAssetsAgentId, setWalletAssetsAgentId)
    QV_PROPERTY(quorvel::AppState::RestoreStatus, restoreStatus, setRestoreStatus)
    QV_PROPERTY(QString, restoreError, setRestoreError)

public:
    // Builds the state for the services' environment and reads the settings (never fails, never
    // touches the network or the secret service).
    explicit AppState(AppServices services, QObject* parent = nullptr);
    ~AppState() override;

    const AppServices& services() const { return m_services; }
    // The agents' wallet requests from their chat cards and the work of the approved ones.
    AgentWalletRequests& agentWalletRequests() { return *m_agentWalletRequests; }

    // True in production, false in development; fixed for the life of the object.
    bool isPro() const { return m_services.deployment.production; }
    // "pro_" in production, "" in development: the prefix of every settings key.
    QString keyPrefix() const;
    // The secret item holding the signed-in user's access token, per environment.
    QString tokenItemName() const;
    // The secret item holding the wallet's keystore, per environment.
    QString walletItemName() const;
    // The wallet's secret item: the services' secret store and walletItemName().
    WalletSecretItem walletSecretItem() const;

    // Running desktop agents (every write notifies).
    const AgentProcessList& agentProcesses() const { return m_agentProcesses; }
    void setAgentProcesses(const AgentProcessList& processes);
    // Carries every output line of the running desktop agents.
    AgentProcessLogSubject& agentProcessLogPublisher() { return *m_agentProcessLogPublisher; }
    // The one chat connection.
    Chat& chatbot() { return *m_chatbot; }
    // The pending browser sign-in (every write notifies).
    const OptionalSignInRequest& webSignInAuthReq() const { return m_webSignInAuthReq; }
    void setWebSignInAuthReq(const OptionalSignInRequest& request);

    // The signed-in user's currency code, "USD" when signed out.
    QString currency() const;
    // The last 50 messages of the selected agent's chat session, in list order.
    ChatMessageList selectedAgentChatMessages() const;
    // Whether the chat holds the user's answer to the message: a reply of the user's to it was
    // announced or listed by the server. Replies themselves are not listed among the messages.
    bool isAnswered(const QString& messageId) const { return m_answeredMessages.contains(messageId); }

    // Log lines by trace id ("agent-<id>" for a desktop agent's output), ordered by time; each
    // trace keeps its newest maxLogLinesPerTrace lines. Null when the trace has no lines.
    const ChatLogLines* chatLogs(const QString& traceId) const;
    static constexpr qsizetype maxLogLinesPerTrace = 100000;
    static QString agentTraceId(qint64 agentId);

    // Starts a task; its outcome reaches onDone, or onError (showError unless given), while
    // context lives.
    template <typename T, typename OnDone>
    void start(QObject* context, QCoro::Task<T> task, OnDone onDone)
    {
        QPointer<AppState> self(this);
        startTask(context, std::move(task), std::move(onDone), [self](std::exception_ptr error) {
            if (self)
                self->showError(error);
        });
    }
    template <typename T, typename OnDone, typename OnError>
    void start(QObject* context, QCoro::Task<T> task, OnDone onDone, OnError onError)
    {
        startTask(context, std::move(task), std::move(onDone), std::move(onError));
    }

    // --- Core, settings and errors (AppState.cpp) ---

    // Reads the signed-in user (settings copy plus token item) and the wallet item. Sets
    // restoreStatus to Ready, or to Unavailable with restoreError when the secret service could
    // not be read (then nothing is changed and restore() may be called again).
    QCoro::Task<void> restore();
    // Whether the settings hold the user signed in at the last start, whose token restore() reads
    // (most likely still signed in): known from construction on. Meaningful while restoreStatus is
    // Pending.
    bool restoringUser() const { return m_restoringUser; }
    // The one place errors become user text: unauthorized signs out silently, the session's own
    // cancellation is ignored, anything else becomes an error toast.
    void showError(std::exception_ptr error);
    void showError(const std::exception& error);
    // The user text of an error (the localized description).
    static QString errorText(std::exception_ptr error);
    // Signs the user in (persists the copy without token, stores the token item) or out (removes
    // both) and sets user; a refreshed copy of the signed-in user is merged into the user object
    // through its setters. Throws SecretStoreError when the token item could not be written.
    QCoro::Task<void> saveUser(UserPtr user);
    // Appends a runtime status entry (always notifies).
    void addRuntimeMessage(const RuntimeMessage& message);
    // The first domain with that id, or nothing.
    std::optional<Domain> findDomain(qint64 domainId) const;
    // The first blockchain with exactly that chain id, or nothing.
    std::optional<Blockchain> findBlockchain(const QString& chainId) const;
    // Debug text: user (without token), language, theme, tab.
    QString description() const;
    // Writes one debug line.
    void writeDebug(const QString& line) const;

    // --- Activation checks (AppStateActivation.cpp) ---

    // On the window becoming active: the bootstrap check (version and runtime comparison) and,
    // while signed in, the user refresh. Other states are ignored. One bootstrap check at a time.
    void handleScenePhase(Qt::ApplicationState state);

    // --- Sign-in, sign-out and display settings (AppStateSignIn.cpp) ---

    // Stores a new PKCE request and opens the sign-in service's authorize page in the browser.
    void signInWithBrowser();
    // Forgets the pending sign-in (the sign-in screen's cancel); a later callback is ignored.
    void cancelSignIn();
    // The "quorvel://" callback: checks it against the pending request and, when it matches,
    // exchanges the code (once per request). Returns whether an exchange started.
    bool handleOpenURL(const QUrl& url);
    // What a sign-in callback carries: its "state" and "code" items (the first of each name).
    struct SignInCallback {
        QString state;
        QString code;
    };
    // The callback a URL is; nothing for another scheme, an invalid URL, or a missing or empty item.
    static std::optional<SignInCallback> readSignInCallback(const QUrl& url);
    // Exchanges the code for a token and the user, signs in; a failure toasts. Clears the request.
    QCoro::Task<void> completeSignIn(QString code, WebSignInAuthReq request);
    // Tells the service and signs out locally (also when the service call fails).
    QCoro::Task<void> signOut();
    // Persists and applies a setting; an unchanged value writes nothing.
    void setLanguage(Language language);
    void setTheme(Theme theme);
    void setAgentSort(AgentSort sort);
    // The authorize URL for a request: sign-in base + "/#/authorize?" + its query.
    QUrl authorizeURL(const WebSignInAuthReq& request) const;
    // The redirect URI of the sign-in: "quorvel://" and the service's domain.
    QUrl redirectURI() const;

    // --- Browser launch (AppStateRuntime.cpp) ---

    // Starts the downloaded browser on its profile; a failure toasts.
    void openBrowser();
    // The browser's arguments for a profile folder (switches, then "--user-data-dir=").
    static QStringList browserArguments(const QString& userDataDirectory);

    // --- Runtime install and upgrade (AppStateRuntime.cpp) ---

    // Fetches the newer application version and sets latestVersion. Throws the fetch's failure.
    QCoro::Task<void> fetchLatestVersion(QString version);
    // Lists each outdated runtime component and starts the installs that need no confirmation.
    QCoro::Task<void> checkRuntimeVersions(QString runtimeVersion, QString python, QString dependencies, QString chromium);
    // Downloads and unpacks one component (unless it is downloading already) and records it.
    void upgradeRuntime(const RuntimeMessage& message);
    // Sets the state, then the progress, of the first entry of that component.
    void setRuntimeMessageState(RuntimeMessage::Category category, RuntimeMessage::State state, double progress);
    // Opens the newer version's download page, when there is one with a web address.
    void openLatestAppPage();

    // --- Console pages and agent folder (AppStatePages.cpp) ---

    void signUpWithBrowser();
    void openWalletConsole();
    void openAgentDashboard(const AgentPtr& agent);
    // Opens (creating it when missing) the agent's data folder.
    void openAgentFolder(const AgentPtr& agent);
    // Opens a page the backend named: only http and https URLs with a host; others open nothing.
    bool openWebPage(const QUrl& url);

    // --- Session and chat connection (AppStateSession.cpp) ---

    // Loads the session's data and connects the chat (nothing when signed out).
    QCoro::Task<void> startSession();
    // Loads catalogues, models and agents together; applies all or nothing; never throws. The
    // selected agent stays selected while it is listed (the first is selected otherwise).
    QCoro::Task<void> reloadData(UserPtr user);
    // The agent list's refresh action.
    QCoro::Task<void> refreshAgents();
    // Ends the session: no reconnect, agents and selection cleared, local status messages removed.
    void endSession();
    // What the chat reports: connected, dropped, failed attempt, or an event.
    void handleChatState(const ChatSubscribe& change);
    // Waits, reloads and connects again (while the same session lasts).
    QCoro::Task<void> reconnectChat(int seconds);
    // Subscribes the user and attaches the process-log stream once per session.
    void subscribeAgentProcessLogs();
    // Turns one output line of an agent process into a log line.
    void logAgentProcessOutput(const AgentProcessLog& log);
    // The current session's number; bumped by startSession and endSession.
    quint64 sessionGeneration() const { return m_sessionGeneration; }

    // --- Chat event dispatch (AppStateEvents.cpp) ---

    void handleChatEvent(const ChatSubscribeEvent& event);
    // Starts a desktop agent of this machine that the backend invoked, unless it runs already.
    void startInvokedAgent(qint64 agentId);

    // --- Agent and message lists (AppStateLists.cpp) ---

    AgentList filterAgents(const QString& searchText) const;
    QList<ChatLog> agentChatLogs(qint64 agentId) const;
    void applyBlockchains(const QList<Blockchain>& blockchains, const QList<BlockchainToken>& tokens);
    void applyAgents(const AgentList& agents);
    AgentList sortAgents(AgentList agents) const;
    void mergeAgent(const AgentPtr& fetched);
    void addAgent(const AgentPtr& agent);
    void removeAgent(qint64 agentId);
    void addAgentProcess(AgentProcess* process);
    void removeAgentProcesses(AgentProcess* process);
    void addChatMessages(const ChatMessageList& messages);
    void applyAgentChatActivity(const QString& sessionId, const std::optional<QDateTime>& date);
    // Rewords the local working notices in the language of the installed translator.
    void retranslateStatusMessages();
    void addChatLog(ChatLog log);

    // --- Agent loading, selection and refresh (AppStateLists.cpp) ---

    QCoro::Task<Catalogues> loadCatalogues(UserPtr user, CancelToken cancel = CancelToken());
    QCoro::Task<QStringList> loadModels(UserPtr user, CancelToken cancel = CancelToken());
    QCoro::Task<AgentList> loadAgents(UserPtr user, CancelToken cancel = CancelToken());
    // Selects the listed agent with the given id, else the first listed one; refreshes it and
    // asks for its chat history.
    void selectAgent(const AgentPtr& agent);
    // Fetches one agent (and a registered agent's account) and merges it into the listed one.
    QCoro::Task<void> refreshAgent(qint64 agentId);
    // Fetches a new agent and puts it at the front unless listed. Throws the fetch's failure.
    QCoro::Task<void> fetchAndAddAgent(qint64 agentId);
    // Asks for the agent's last 50 messages and its executor log (only while connected).
    void loadChatHistory(const AgentPtr& agent);

    // --- Agent operations (AppStateAgentOps.cpp) ---
    // The asynchronous operations throw their failure; a screen starts them with start(), which
    // calls exactly one of its callbacks. Without a signed-in user they fail with "Invalid user"
    // before sending anything.

    // Receives no error (null) when a chat message was written, else why it was not.
    using SendCompletion = std::function<void(std::exception_ptr error)>;
    // Receives the terminal's working folder and environment (none when the preparation failed).
    using TerminalCompletion
        = std::function<void(std::optional<QString> folder, std::optional<QMap<QString, QString>> environment)>;

    // Sends the configuration; the listed agent takes the reply's model, think-deep level,
    // memory summary, introduction and update time.
    QCoro::Task<void> updateAgentConfig(AgentPtr agent, QString model, qint64 thinkDeepLevel, bool memorySummary,
                                        QString introduction);
    // Duplicates the agent on this desktop or in the cloud, carrying over its workspace, stored
    // skills or package; lists and selects the new agent. One duplication per agent at a time
    // (a second one fails with "“<name>” is already being duplicated" in the interface language).
    // A package import that fails after the backend made the copy still lists and selects it,
    // then throws the import's failure.
    QCoro::Task<void> duplicateAgent(AgentPtr agent, bool toDesktop);
    // Deletes the agent on the backend, then its list entry, stored skills and folder; a running
    // desktop agent is stopped first and its folder goes once its program has ended. A deleted
    // selected agent passes the selection on to the first listed one.
    QCoro::Task<void> deleteAgent(AgentPtr agent);
    // Creates a desktop agent of this installation; lists and selects it.
    QCoro::Task<void> createAgent(Domain domain, QString model, qint64 thinkDeepLevel, bool memorySummary, QString introduction);
    // Prepares and runs a desktop agent under the sandbox until its program ends (submitted while
    // it runs, idle afterwards). A start failure is shown with showError. A second start of an
    // agent that runs already is refused ("Agent_<id> is already running").
    QCoro::Task<void> startLocalAgent(AgentPtr agent);
    // Asks the backend to stop the agent, ends every local run of it and marks it cancelled.
    void stopAgent(const AgentPtr& agent);
    // An agent that no longer exists: its list entry and stored skills go, its runs are ended,
    // and a selection of it passes to the first listed agent. Both a local deletion and one made
    // elsewhere ("agent_deleted") end this way.
    void forgetDeletedAgent(qint64 agentId);
    // Quitting: ends every run, aborts the downloads of runtime installs and waits (a few seconds
    // at most) until the tasks of both have finished, so nothing of them is left suspended once
    // the event loop stops. Runs at aboutToQuit.
    void endRuns();
    // Hands the terminal panel its folder and environment: the prepared agent's for a desktop
    // agent of this machine, else the home folder with the base environment. The completion runs
    // once, and only while panel (when given) still exists.
    void makeAgentTerminal(const AgentPtr& agent, QObject* panel, TerminalCompletion completion);
    // Prepares the agent as for a run and hands over its folder and environment, or nothing when
    // the preparation fails (not reported).
    QCoro::Task<void> prepareAgentTerminal(AgentPtr agent, TerminalCompletion completion);
    // Sends a chat message to the agent's session. The completion always runs once, later, on the
    // main thread: no error once the server has the message (the chat confirmed it, or the server
    // announced the message); the chat's failure ("The chat is not connected") when it was not
    // written or the connection ended before either; "Invalid user" when signed out. The message
    // is listed only when the server sends it back.
    void sendChatMessage(const JsonValue& content, const std::optional<QString>& replyTo, const AgentPtr& agent,
                         SendCompletion completion);
    // Switches the agent's MCP endpoint; the listed agent shows what the backend returned. An
    // empty token is never sent: the backend then issues one.
    QCoro::Task<void> setAgentMcp(AgentPtr agent, bool enable, std::optional<QString> token);
    // Records the agent's wallet addresses on the backend; the listed agent takes the returned ones.
    QCoro::Task<void> setAgentWalletAddresses(AgentPtr agent, QString evmAddress, QString solanaAddress);
    // Copies the returned agent's addresses into the listed agent with its id.
    void applyAgentWalletAddresses(const AgentPtr& returned);
    // Creates (id 0) or updates a skill: on the backend for a cloud agent, in the object store for a
    // desktop agent; then appends or replaces it in the listed agent's skills.
    QCoro::Task<void> saveAgentSkill(AgentSkillPtr skill, AgentPtr agent);
    // Deletes a skill where the agent keeps it; then removes every skill with its id from the list.
    QCoro::Task<void> deleteAgentSkill(AgentPtr agent, AgentSkillPtr skill);
    // The skill editor's module catalogue for a domain.
    QCoro::Task<QList<AgentModuleCategory>> fetchModuleCategories(qint64 domainId);
    // A suggested trading strategy for the skill editor's strategy module.
    QCoro::Task<AgentModuleStrategy> fetchRandomStrategy();
    // The signed-in user's invitation codes.
    QCoro::Task<QList<InviteCode>> fetchInviteCodes();

private:
    // The listed agent with that id, or null.
    AgentPtr listedAgent(qint64 agentId) const;
    // Whether a run of the agent is listed in agentProcesses.
    bool hasAgentProcess(qint64 agentId) const;
    // Removes the agent's folder once no run of it is listed any more.
    QCoro::Task<void> removeAgentFolderAfterRuns(qint64 agentId);
    // Ends every listed run of the agent (terminate, then kill after the grace period).
    void terminateAgentProcesses(qint64 agentId);
    // Sources of the duplications in progress.
    QList<qint64> m_duplicatingAgents;
    // The outcome of each sent chat message the server has not confirmed yet, by message id.
    QHash<QString, std::shared_ptr<SendCompletion>> m_unconfirmedMessages;
    // A message the server announced has reached it: its send succeeded.
    void confirmAnnouncedMessage(const QString& messageId);

public:
    // --- Wallet tasks (AppStateWallet.cpp) ---
    // Each task throws its failure, so start() calls exactly one of its callbacks, once, on the
    // main thread; a failed task leaves the state as it was. Tasks that change the wallet (create,
    // derive, delete) run one at a time, in the order they were started. Mnemonics, keys and
    // passwords are never written to the debug output.

    // Creates a wallet from a new 12-word mnemonic (no mnemonic given) or imports one, deriving the
    // agent's accounts when an agent is given; stores it and makes it the wallet. Refused while a
    // wallet exists (in memory or in the secret store) or the secret store cannot be read: an
    // existing keystore is never overwritten. Shown balances become unknown.
    QCoro::Task<void> createWallet(std::optional<QString> mnemonic, QString password, AgentPtr agent);
    // The wallet's mnemonic (English words, single spaces). "Incorrect password" for any failure.
    QCoro::Task<QString> revealMnemonic(QString password);
    // Checks the password, removes the wallet's secret item, then forgets the wallet; shown
    // balances become unknown. A removal the secret store refuses keeps the wallet and throws.
    QCoro::Task<void> deleteWallet(QString password);
    // Derives and records the agent's accounts (with their private keys when keepPrivateKeys),
    // writing the secret item; the wallet object stays the same.
    QCoro::Task<void> walletAddress(AgentPtr agent, QString password, bool keepPrivateKeys);
    // The agent's private key: lower-case hex without "0x" (EVM) or Base58 of 64 bytes (Solana).
    QCoro::Task<QString> exportPrivateKey(WalletChainType chainType, AgentPtr agent, QString password);
    // Reads the agent's balances and all prices together and applies both, or neither when the
    // price read fails. A refresh that outlives the wallet it started with applies nothing.
    // Balances belong to an agent: a refresh for another agent than the one shown makes the
    // amounts unknown at once; only the agent asked for last gets its figures applied; a refresh
    // while one for the same agent runs does nothing.
    QCoro::Task<void> refreshWalletAssets(AgentPtr agent);
    // Whether a balance refresh of any agent is still running.
    bool isRefreshingWalletAssets() const { return !m_walletRefreshesRunning.isEmpty(); }
    // The fee levels (slow, standard, fast) of a transfer, paid in the chain's native coin.
    QCoro::Task<QList<WalletFee>> estimateTransferFee(WalletAssetPtr asset, Decimal amount, QString receiver, AgentPtr agent);
    // Signs and sends a transfer with the chosen fee values; returns the transaction's id. While
    // one runs for the agent on the asset's chain, a second one is refused.
    QCoro::Task<QString> sendTransfer(WalletAssetPtr asset, Decimal amount, QString receiver, std::vector<BigUInt> feeValues,
                                      QString password, AgentPtr agent);
    // True while a transfer from the agent's account on the chain is being sent.
    bool isSendingTransfer(qint64 agentId, const QString& chainId) const;
    // Copies amounts and prices of the results into walletAssets, by token id.
    void applyWalletAssetValues(const WalletAssetList& balances, const WalletAssetList& prices);

private:
    // Waits until no other wallet-changing task runs, then holds the turn until released.
    struct WalletTurn {
        AppState* state;
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> waiter);
        void await_resume() const noexcept {}
    };
    WalletTurn walletTurn() { return WalletTurn{this}; }
    void releaseWalletTurn();
    // Marks every shown balance unknown (after the wallet changed).
    void forgetWalletBalances();
    bool m_walletTaskRunning = false;
    std::deque<std::coroutine_handle<>> m_walletWaiters;
    // Balance refreshes: the agents with one running, and the agent asked for last.
    QSet<qint64> m_walletRefreshesRunning;
    std::optional<qint64> m_walletRefreshTarget;
    // "<agent id>|<chain id>" of the transfers being sent.
    QStringList m_sendingTransfers;

public:
signals:
    // The wallet's keystore gained an agent's accounts in place (the wallet object stays the same,
    // so walletChanged is not emitted).
    void walletAccountsChanged();
    // A transfer started or stopped being sent (isSendingTransfer).
    void sendingTransfersChanged();
    // agentProcesses changed (every write).
    void agentProcessesChanged();
    // webSignInAuthReq changed (every write).
    void webSignInAuthReqChanged();
    // A log line has been stored at row of its trace's lines (one signal per line).
    void chatLogInserted(const QString& traceId, qsizetype row);
    // The oldest count lines of a trace have been dropped to keep it within its limit.
    void chatLogsDropped(const QString& traceId, qsizetype count);
    // The window should give up and take back its key status (after switching to the system theme).
    void windowReactivationRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The work of an activation, a runtime install and a user refresh.
    QCoro::Task<void> runBootstrapCheck();
    QCoro::Task<void> runUserRefresh(UserPtr user);
    QCoro::Task<void> installRuntime(RuntimeMessage message, QUrl url);
    // Connects the chat with the user's token for the current session.
    void connectChat(const UserPtr& user);
    // Settings helpers.
    QString settingsKey(const QString& name) const;
    void readSettings();
    // Runs a detached task whose failure only goes to the debug output.
    template <typename T>
    void startBackground(QCoro::Task<T> task, QString what);

    AppServices m_services;
    std::unique_ptr<AgentProcessLogSubject> m_agentProcessLogPublisher;
    std::unique_ptr<Chat> m_chatbot;
    AgentWalletRequests* m_agentWalletRequests; // a child object
    AgentProcessList m_agentProcesses;
    OptionalSignInRequest m_webSignInAuthReq;
    // Log lines per trace, ordered by time.
    QHash<QString, std::shared_ptr<ChatLogLines>> m_chatLogs;
    // The lines of traceId, made empty when it has none yet.
    ChatLogLines& logTrace(const QString& traceId);
    // Stores a line of traceId (see ChatLogLines::insert), announces it and keeps the trace within
    // its limit.
    void storeChatLog(const QString& traceId, QStringView log, QStringView level, QStringView timestamp);
    // Announces the line stored at row and drops the oldest lines beyond the limit.
    void chatLogStored(ChatLogLines& lines, qsizetype row);

    // Lookup aids for chatMessages: the listed ids and the local status messages. Rebuilt when the
    // list was replaced through its setter.
    struct MessageIndex {
        QSet<QString> ids;
        QSet<const ChatMessage*> statuses;
        const void* data = nullptr;
        qsizetype size = -1;
    };
    MessageIndex m_messageIndex;
    // The ids of the messages the user's replies answer.
    QSet<QString> m_answeredMessages;
    // The ids of the working notices made here (the server may send status messages of its own).
    QSet<QString> m_localStatusIds;
    void ensureMessageIndex();
    void noteMessagesStored();

    // Sign-in: the state of the request whose code is being exchanged.
    QString m_exchangingState;
    // Activation: whether a bootstrap check, a runtime check or a user refresh is running.
    bool m_bootstrapRunning = false;
    bool m_runtimeCheckRunning = false;
    bool m_userRefreshRunning = false;
    bool m_restoreRunning = false;
    bool m_restoringUser = false;

    // Session.
    quint64 m_sessionGeneration = 0;
    bool m_sessionActive = false;
    CancelToken m_sessionCancel;
    QTimer m_reconnectTimer;
    QMetaObject::Connection m_processLogConnection;
};

} // namespace quorvel
