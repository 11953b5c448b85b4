#include "state/AppState.h"

#include "model/Errors.h"
#include "model/JsonCoding.h"
#include "model/UserDefaults.h"
#include "model/UserStore.h"
#include "platform/SecretStore.h"
#include "platform/SecretStoreError.h"
#include "state/AgentWalletRequests.h"
#include "state/SessionCancelled.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QUuid>

#include <cstdio>

namespace quorvel {

AppState::AppState(AppServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_agentProcessLogPublisher(std::make_unique<AgentProcessLogSubject>()),
      m_chatbot(std::make_unique<Chat>(m_services.deployment.chatSocketURL, m_services.chatTls)),
      m_agentWalletRequests(new AgentWalletRequests(*this))
{
    m_tab = Tab::console(0);
    m_restoreStatus = RestoreStatus::Pending;
    m_reconnectTimer.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the wait after a drop is never shorter than asked.
    m_reconnectTimer.setTimerType(Qt::PreciseTimer);
    if (!m_services.text)
        m_services.text = [](const char* key) { return qtTrId(key); };
    if (!m_services.now)
        m_services.now = [] { return QDateTime::currentDateTimeUtc(); };
    if (m_services.debugOutput)
        m_chatbot->setDebugOutput(m_services.debugOutput);
    readSettings();
    m_restoringUser = m_services.defaults.contains(settingsKey(QStringLiteral("user")));
    connect(&m_reconnectTimer, &QTimer::timeout, this,
            [this] { startBackground(reconnectChat(0), QStringLiteral("Reconnect")); });
    // Signing out ends the session at once, so nothing still loading for it applies or connects.
    connect(this, &AppState::userChanged, this, [this] {
        if (!m_user && m_sessionActive)
            endSession();
    });
    if (QCoreApplication* application = QCoreApplication::instance()) {
        connect(application, &QCoreApplication::aboutToQuit, this, &AppState::endRuns);
        // The local working notices are worded in the interface language: a new translator
        // rewords them (see eventFilter).
        application->installEventFilter(this);
    }
}

AppState::~AppState()
{
    // The chat's subscriber refers to this object: end the connection before the members go.
    m_reconnectTimer.stop();
    m_sessionCancel.cancel();
    QObject::disconnect(m_processLogConnection);
    m_chatbot->disconnect();
}

QString AppState::keyPrefix() const
{
    return UserStore::keyPrefix(isPro());
}

QString AppState::tokenItemName() const
{
    return UserStore::tokenItemName(isPro());
}

QString AppState::walletItemName() const
{
    return m_services.deployment.walletKeychainKey;
}

WalletSecretItem AppState::walletSecretItem() const
{
    return WalletSecretItem{m_services.secrets, walletItemName()};
}

QString AppState::settingsKey(const QString& name) const
{
    return keyPrefix() + name;
}

void AppState::readSettings()
{
    UserDefaults& defaults = m_services.defaults;

    const std::optional<QString> storedHost = defaults.string(settingsKey(QStringLiteral("host_id")));
    if (storedHost && !storedHost->isEmpty()) {
        m_hostId = *storedHost;
    } else {
        m_hostId = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        defaults.setValue(settingsKey(QStringLiteral("host_id")), m_hostId);
        defaults.synchronize();
    }
    writeDebug(QStringLiteral("Host: %1 -> %2").arg(caseName(AgentHostType::Desktop), m_hostId));

    const std::optional<QString> storedLanguage = defaults.string(settingsKey(QStringLiteral("language")));
    m_language = storedLanguage ? languageFromRawValue(*storedLanguage).value_or(Language::English) : Language::English;

    const std::optional<QString> storedTheme = defaults.string(settingsKey(QStringLiteral("theme")));
    m_theme = storedTheme ? themeFromRawValue(*storedTheme).value_or(Theme::System) : Theme::System;

    // A missing key, or a value that is no whole number, reads as 0 (created).
    const QVariant storedSort = defaults.value(settingsKey(QStringLiteral("agentSort")));
    bool isNumber = false;
    const qlonglong sortValue = storedSort.toLongLong(&isNumber);
    m_agentSort = agentSortFromStoredValue(isNumber ? sortValue : 0);
}

QCoro::Task<void> AppState::restore()
{
    if (m_restoreRunning)
        co_return;
    m_restoreRunning = true;
    QPointer<AppState> self(this);

    // The settings copy of the user: unreadable data starts signed out and stays in place.
    UserPtr user;
    {
        const QVariant stored = m_services.defaults.value(settingsKey(QStringLiteral("user")));
        if (stored.isValid()) {
            try {
                user = decodeJson<UserPtr>(parseJsonForDecoding(stored.toByteArray()), KeyStyle::Plain);
            } catch (const std::exception& e) {
                writeDebug(QStringLiteral("Stored user could not be read: %1").arg(errorDescription(e)));
            }
        }
    }
    m_restoringUser = user != nullptr;
    setRestoreStatus(RestoreStatus::Pending);

    const SecretStore& secrets = m_services.secrets;
    const QString tokenItem = tokenItemName();
    try {
        std::optional<QString> token;
        if (user)
            token = co_await secrets.read(tokenItem);
        WalletPtr wallet = co_await Wallet::load(walletSecretItem());
        if (!self)
            co_return;
        // A copy written by an older build may still carry its token; the item wins when present.
        if (user && token)
            user->setAccessToken(*token);
        if (user && user->accessToken().isEmpty())
            user.reset();
        // The wallet first: a session that starts when the user is set finds it.
        setWallet(wallet);
        setUser(user);
        setRestoreError(QString());
        setRestoreStatus(RestoreStatus::Ready);
    } catch (const SecretStoreError& e) {
        if (!self)
            co_return;
        writeDebug(QStringLiteral("Secret service could not be read: %1").arg(e.message()));
        setRestoreError(e.message());
        setRestoreStatus(RestoreStatus::Unavailable);
    }
    m_restoreRunning = false;
}

QString AppState::errorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const SecretStoreError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return errorDescription(e);
    } catch (...) {
        return APIError::unknown().description();
    }
}

void AppState::showError(const std::exception& error)
{
    if (const auto* api = dynamic_cast<const APIError*>(&error); api && api->kind() == APIError::Kind::Unauthorized) {
        start(
            this, saveUser(nullptr), [] {},
            [this](std::exception_ptr failure) {
                writeDebug(QStringLiteral("Sign-out could not remove the token: %1").arg(errorText(failure)));
            });
        return;
    }
    QString text;
    if (const auto* secret = dynamic_cast<const SecretStoreError*>(&error))
        text = secret->message();
    else
        text = errorDescription(error);
    setToastMessage(ToastMessage::error(text));
}

void AppState::showError(std::exception_ptr error)
{
    if (!error)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const SessionCancelled&) {
        // The session's own cancellation: the user left, nothing to report.
    } catch (const std::exception& e) {
        showError(e);
    } catch (...) {
        showError(APIError::unknown());
    }
}

QCoro::Task<void> AppState::saveUser(UserPtr user)
{
    QPointer<AppState> self(this);
    UserStore store(m_services.defaults, m_services.secrets, isPro());
    if (user) {
        co_await store.save(user);
    } else {
        // Signed out locally even when the token item could not be removed; the failure is
        // still reported to the caller.
        std::exception_ptr failure;
        try {
            co_await store.clear();
        } catch (...) {
            failure = std::current_exception();
        }
        if (self)
            setUser(nullptr);
        if (failure)
            std::rethrow_exception(failure);
        co_return;
    }
    if (!self)
        co_return;
    // A refreshed copy of the signed-in user is taken over field by field: screens watch the
    // user they were given, so the user stays the same object and each changed field notifies.
    if (m_user && m_user != user && m_user->id() == user->id()) {
        m_user->update(*user);
        co_return;
    }
    setUser(user);
}

void AppState::addRuntimeMessage(const RuntimeMessage& message)
{
    m_runtimeMessages.append(message);
    Q_EMIT runtimeMessagesChanged();
}

std::optional<Domain> AppState::findDomain(qint64 domainId) const
{
    for (const Domain& domain : m_domains) {
        if (domain.id == domainId)
            return domain;
    }
    return std::nullopt;
}

std::optional<Blockchain> AppState::findBlockchain(const QString& chainId) const
{
    for (const Blockchain& blockchain : m_blockchains) {
        if (blockchain.chainId == chainId)
            return blockchain;
    }
    return std::nullopt;
}

QString AppState::currency() const
{
    return m_user ? m_user->currency() : QStringLiteral("USD");
}

ChatMessageList AppState::selectedAgentChatMessages() const
{
    ChatMessageList result;
    if (!m_selectedAgent)
        return result;
    const QString sessionId = m_selectedAgent->chatbotSessionId();
    constexpr qsizetype limit = 50;
    // Walk from the end: the newest messages are what the chat shows.
    for (auto it = m_chatMessages.crbegin(); it != m_chatMessages.crend() && result.size() < limit; ++it) {
        if ((*it)->sessionId() == sessionId)
            result.append(*it);
    }
    std::reverse(result.begin(), result.end());
    return result;
}

void AppState::setAgentProcesses(const AgentProcessList& processes)
{
    m_agentProcesses = processes;
    Q_EMIT agentProcessesChanged();
}

void AppState::setWebSignInAuthReq(const OptionalSignInRequest& request)
{
    m_webSignInAuthReq = request;
    Q_EMIT webSignInAuthReqChanged();
}

const ChatLogLines* AppState::chatLogs(const QString& traceId) const
{
    const auto it = m_chatLogs.constFind(traceId);
    return it == m_chatLogs.cend() ? nullptr : it.value().get();
}

QString AppState::agentTraceId(qint64 agentId)
{
    return QStringLiteral("agent-") + QString::number(agentId);
}

QString AppState::description() const
{
    QString userText = QStringLiteral("No user");
    if (m_user)
        userText = QString::fromUtf8(m_user->toJson().toJson());
    QString text;
    text += QStringLiteral("\nUser:\n    ") + userText;
    text += QStringLiteral("\nLanguage:\n    ") + rawValue(m_language);
    text += QStringLiteral("\nTheme:\n    ") + rawValue(m_theme);
    text += QStringLiteral("\nTab:\n    ") + m_tab.description();
    text += QLatin1Char('\n');
    return text;
}

void AppState::writeDebug(const QString& line) const
{
    if (m_services.debugOutput) {
        m_services.debugOutput(line);
        return;
    }
    QTextStream out(stdout);
    out << line << Qt::endl;
}

} // namespace quorvel
