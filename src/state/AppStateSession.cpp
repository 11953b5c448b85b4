// The signed-in session: loading its data, the chat connection with its reconnects, the
// process-log stream, and the end of the session.

#include "state/AppState.h"

#include "model/Errors.h"
#include "runtime/AgentProcess.h"

#include <QCoro/QCoroTimer>

namespace quorvel {

namespace {

// Awaits a child task of a reload that is being given up, ignoring its outcome.
template <typename T>
QCoro::Task<void> drain(QCoro::Task<T>& task)
{
    try {
        co_await task;
    } catch (...) {
    }
}

} // namespace

QCoro::Task<void> AppState::startSession()
{
    UserPtr user = m_user;
    if (!user)
        co_return;
    // A new session: whatever the previous one still has in flight applies nothing.
    ++m_sessionGeneration;
    m_sessionCancel.cancel();
    m_sessionCancel = CancelToken();
    m_sessionActive = true;
    const quint64 generation = m_sessionGeneration;
    QPointer<AppState> self(this);

    co_await reloadData(user);
    if (!self || generation != m_sessionGeneration)
        co_return;
    connectChat(user);
}

void AppState::connectChat(const UserPtr& user)
{
    QPointer<AppState> self(this);
    const quint64 generation = m_sessionGeneration;
    m_chatbot->connect(user->accessToken(), [self, generation](const ChatSubscribe& change) {
        if (self && generation == self->m_sessionGeneration)
            self->handleChatState(change);
    });
}

QCoro::Task<void> AppState::reloadData(UserPtr user)
{
    if (!user)
        co_return;
    QPointer<AppState> self(this);
    const quint64 generation = m_sessionGeneration;
    // The three loads run side by side; a failure of one cancels the others.
    CancelToken cancel;
    m_sessionCancel.onCancel(this, [cancel]() mutable { cancel.cancel(); });

    auto catalogues = loadCatalogues(user, cancel);
    auto models = loadModels(user, cancel);
    auto agents = loadAgents(user, cancel);

    std::optional<Catalogues> loadedCatalogues;
    std::optional<QStringList> loadedModels;
    std::optional<AgentList> loadedAgents;
    QString failure;
    try {
        loadedCatalogues = co_await catalogues;
        loadedModels = co_await models;
        loadedAgents = co_await agents;
    } catch (const std::exception& e) {
        failure = errorDescription(e);
    }
    if (!failure.isEmpty()) {
        cancel.cancel();
        if (!loadedModels)
            co_await drain(models);
        if (!loadedAgents)
            co_await drain(agents);
        if (self)
            writeDebug(QStringLiteral("Session data not loaded: %1").arg(failure));
        co_return;
    }
    // Signed out, or a new session began, while loading: these lists belong to nobody.
    if (!self || generation != m_sessionGeneration)
        co_return;
    applyBlockchains(loadedCatalogues->blockchains, loadedCatalogues->tokens);
    setDomains(loadedCatalogues->domains);
    setModels(*loadedModels);
    applyAgents(*loadedAgents);
    // After a reconnect the user goes on with the same agent (and the draft written to it).
    selectAgent(m_selectedAgent);
}

QCoro::Task<void> AppState::refreshAgents()
{
    co_await reloadData(m_user);
}

void AppState::endSession()
{
    ++m_sessionGeneration;
    m_sessionActive = false;
    m_sessionCancel.cancel();
    m_sessionCancel = CancelToken();
    m_reconnectTimer.stop();
    QObject::disconnect(m_processLogConnection);
    m_processLogConnection = {};
    m_chatbot->disconnect();
    setChatbotConnected(false);
    setAgents({});
    ensureMessageIndex();
    if (!m_messageIndex.statuses.isEmpty()) {
        m_chatMessages.removeIf([this](const ChatMessagePointer& m) {
            if (m->sender().kind() != ChatMessageSender::Kind::systemStatus)
                return false;
            m_messageIndex.ids.remove(m->id());
            m_messageIndex.statuses.remove(m.get());
            return true;
        });
        noteMessagesStored();
        Q_EMIT chatMessagesChanged();
    }
    if (m_selectedAgent)
        setSelectedAgent(nullptr);
}

void AppState::handleChatState(const ChatSubscribe& change)
{
    switch (change.kind) {
    case ChatSubscribe::Kind::connected:
        m_reconnectTimer.stop();
        setChatbotConnected(true);
        subscribeAgentProcessLogs();
        loadChatHistory(m_selectedAgent);
        return;
    case ChatSubscribe::Kind::disconnected:
    case ChatSubscribe::Kind::connectFailed:
        // A drop, or an attempt that failed before it came up: try again after the delay, for as
        // long as the session lasts.
        setChatbotConnected(false);
        if (!m_sessionActive || m_reconnectTimer.isActive())
            return;
        writeDebug(Chat::reconnectNotice(int(m_services.reconnectDelay.count() / 1000)));
        m_reconnectTimer.start(m_services.reconnectDelay);
        return;
    case ChatSubscribe::Kind::SubscribeEvent:
        if (change.event)
            handleChatEvent(*change.event);
        return;
    }
}

QCoro::Task<void> AppState::reconnectChat(int seconds)
{
    if (!m_user)
        co_return;
    QPointer<AppState> self(this);
    const quint64 generation = m_sessionGeneration;
    if (seconds >= 1) {
        writeDebug(Chat::reconnectNotice(seconds));
        QTimer wait;
        wait.setSingleShot(true);
        wait.start(std::chrono::seconds(seconds));
        co_await wait;
        if (!self || generation != m_sessionGeneration)
            co_return;
    }
    UserPtr user = m_user;
    if (!user)
        co_return;
    co_await reloadData(user);
    if (!self || generation != m_sessionGeneration || !m_user)
        co_return;
    connectChat(m_user);
}

void AppState::subscribeAgentProcessLogs()
{
    // Every connection has its own server-side subscriptions.
    m_chatbot->subscribeUser();
    if (!m_processLogConnection) {
        m_processLogConnection = connect(m_agentProcessLogPublisher.get(), &AgentProcessLogSubject::received, this,
                                         &AppState::logAgentProcessOutput);
    }
}

void AppState::logAgentProcessOutput(const AgentProcessLog& log)
{
    if (!log.process)
        return;
    // Stamped with the present second in UTC; the stored line keeps only the time.
    const qint64 second = m_services.now().toSecsSinceEpoch();
    ChatLogLines& lines = logTrace(agentTraceId(log.process->agentId()));
    const QStringView level = log.kind == AgentProcessLog::Kind::StandardError ? u"error" : u"info";
    chatLogStored(lines, lines.insertAtSecond(log.line, level, second * 1000));
}

} // namespace quorvel
