// The agent, message and log lists, and loading, selecting and refreshing agents.

#include "state/AppState.h"

#include "api/APIManager.h"
#include "model/StorageAgentSkill.h"
#include "wallet/WalletManager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QUuid>

#include <algorithm>

namespace quorvel {

// ---- Agents -------------------------------------------------------------------------------

AgentList AppState::sortAgents(AgentList agents) const
{
    // The key is chosen once for the whole sort. An agent created on Monday with a chat on Friday
    // comes before one created on Wednesday with a chat on Thursday under RecentChats, and after
    // it otherwise. An invalid date sorts last, since Qt orders it below valid ones.
    const bool byChats = m_agentSort == AgentSort::RecentChats;
    // Newest first; agents with equal keys keep their order (a stable sort with a strict test).
    std::stable_sort(agents.begin(), agents.end(), [byChats](const AgentPtr& a, const AgentPtr& b) {
        const QDateTime& ka = byChats ? a->chatbotSessionUpdatedAt() : a->createdAt();
        const QDateTime& kb = byChats ? b->chatbotSessionUpdatedAt() : b->createdAt();
        return ka > kb;
    });
    return agents;
}

AgentList AppState::filterAgents(const QString& searchText) const
{
    AgentList kept;
    for (const AgentPtr& agent : m_agents) {
        // An empty search text keeps the whole list; otherwise a match in either the name or the
        // introduction is enough.
        if (searchText.isEmpty() || agent->name().contains(searchText, Qt::CaseInsensitive)
            || agent->introduction().contains(searchText, Qt::CaseInsensitive))
            kept.append(agent);
    }
    return sortAgents(kept);
}

void AppState::applyAgents(const AgentList& agents)
{
    // An agent listed already stays the same object and takes over what the new listing says of
    // it, so the screens wired to it show the new values; a local run keeps its own status.
    QHash<qint64, AgentPtr> listed;
    for (const AgentPtr& agent : std::as_const(m_agents))
        listed.insert(agent->id(), agent);
    AgentList merged;
    merged.reserve(agents.size());
    for (const AgentPtr& agent : agents) {
        // Taking the entry out leaves in the hash just the agents the new listing lacks; they are
        // not carried over and so drop out of the list.
        const AgentPtr kept = listed.take(agent->id());
        if (!kept) {
            merged.append(agent);
            continue;
        }
        kept->updateListing(*agent);
        if (!hasAgentProcess(kept->id()))
            kept->setStatus(agent->status());
        merged.append(kept);
    }
    setAgents(sortAgents(merged));
    QList<qint64> ids;
    ids.reserve(m_agents.size());
    for (const AgentPtr& agent : std::as_const(m_agents))
        ids.append(agent->id());
    // One query serves the whole list. An agent without stored skills gets an empty list from
    // value(), which also clears skills it held before.
    const QHash<qint64, AgentSkillList> skills = StorageAgentSkill::fetchSkills(ids, m_services.store);
    for (const AgentPtr& agent : std::as_const(m_agents))
        agent->setSkills(skills.value(agent->id()));
}

// Puts the agent at the front without sorting, so it stays on top until the list is next sorted. A
// null agent or an id already listed changes nothing.
void AppState::addAgent(const AgentPtr& agent)
{
    if (!agent)
        return;
    for (const AgentPtr& listed : std::as_const(m_agents)) {
        if (listed->id() == agent->id())
            return;
    }
    AgentList agents = m_agents;
    agents.prepend(agent);
    setAgents(agents);
}

void AppState::removeAgent(qint64 agentId)
{
    AgentList agents;
    for (const AgentPtr& listed : std::as_const(m_agents)) {
        if (listed->id() != agentId)
            agents.append(listed);
    }
    setAgents(agents);
    // The agent is already off the list at this point, so a failure to delete its stored skills is
    // only logged and does not bring it back.
    try {
        StorageAgentSkill::deleteSkills(agentId, m_services.store);
    } catch (const std::exception& e) {
        writeDebug(QStringLiteral("Stored skills of agent %1 not deleted: %2").arg(agentId).arg(QString::fromUtf8(e.what())));
    }
}

// Copies fetched details onto the listed object, so holders of that pointer see them. An agent no
// longer listed, perhaps removed while the fetch was running, is not added back.
void AppState::mergeAgent(const AgentPtr& fetched)
{
    if (!fetched)
        return;
    AgentPtr listed;
    for (const AgentPtr& agent : std::as_const(m_agents)) {
        if (agent->id() == fetched->id()) {
            listed = agent;
            break;
        }
    }
    if (!listed)
        return;
    listed->updateDetail(*fetched);
    // Skills are merged by id, not replaced as a whole: with 1 and 2 held and 2 and 3 fetched, the
    // result is the old 1, the new 2 and the new 3.
    AgentSkillList skills = listed->skills();
    for (const AgentSkillPtr& skill : fetched->skills()) {
        auto it = std::find_if(skills.begin(), skills.end(), [&](const AgentSkillPtr& s) { return s->id() == skill->id(); });
        if (it != skills.end())
            *it = skill;
        else
            skills.append(skill);
    }
    listed->setSkills(skills);
}

void AppState::addAgentProcess(AgentProcess* process)
{
    m_agentProcesses.append(process);
    Q_EMIT agentProcessesChanged();
}

// Removes every entry with the same agent id, not just the given process, and clears out null
// entries on the way.
void AppState::removeAgentProcesses(AgentProcess* process)
{
    if (!process)
        return;
    const qint64 agentId = process->agentId();
    m_agentProcesses.removeIf([agentId](AgentProcess* p) { return !p || p->agentId() == agentId; });
    Q_EMIT agentProcessesChanged();
}

// Pairs each token with the first blockchain of the same chain id. A token whose chain is not in
// the list gives no asset.
void AppState::applyBlockchains(const QList<Blockchain>& blockchains, const QList<BlockchainToken>& tokens)
{
    setBlockchains(blockchains);
    WalletAssetList assets;
    for (const BlockchainToken& token : tokens) {
        for (const Blockchain& blockchain : blockchains) {
            if (blockchain.chainId == token.chainId) {
                assets.append(std::make_shared<WalletAsset>(token, blockchain));
                break;
            }
        }
    }
    setWalletAssets(assets);
}

// ---- Chat messages ------------------------------------------------------------------------

namespace {

// Decides both what enters the status index and what is later removed from it, so the two sides
// must keep using the same test.
bool isStatus(const ChatMessagePointer& message)
{
    return message->sender().kind() == ChatMessageSender::Kind::systemStatus;
}

} // namespace

// Records buffer address and size as a mark that the index matches the list. It must follow each
// change made here, or the next ensureMessageIndex takes the list for a foreign one and indexes it
// again. constData() is used because it does not detach the list.
void AppState::noteMessagesStored()
{
    m_messageIndex.data = m_chatMessages.constData();
    m_messageIndex.size = m_chatMessages.size();
}

void AppState::ensureMessageIndex()
{
    if (m_messageIndex.data == m_chatMessages.constData() && m_messageIndex.size == m_chatMessages.size())
        return;
    // The list was replaced from outside: index it again, dropping repeated ids (first wins).
    m_messageIndex.ids.clear();
    m_messageIndex.statuses.clear();
    ChatMessageList unique;
    bool dropped = false;
    for (const ChatMessagePointer& message : std::as_const(m_chatMessages)) {
        if (m_messageIndex.ids.contains(message->id())) {
            dropped = true;
            continue;
        }
        m_messageIndex.ids.insert(message->id());
        if (isStatus(message))
            m_messageIndex.statuses.insert(message.get());
        unique.append(message);
    }
    if (dropped) {
        m_chatMessages = unique;
        Q_EMIT chatMessagesChanged();
    }
    // Taken last, because the assignment above can give the list another buffer.
    noteMessagesStored();
}

void AppState::addChatMessages(const ChatMessageList& messages)
{
    ensureMessageIndex();
    bool accepted = false;
    for (const ChatMessagePointer& message : messages) {
        if (!message)
            continue;
        // This test guards the dereference of replyTo() below. A reply from another sender is
        // skipped without being recorded.
        if (message->isReply()) {
            // Replies are not listed; the user's own ones tell which requests are answered.
            if (message->sender().kind() == ChatMessageSender::Kind::user)
                m_answeredMessages.insert(*message->replyTo());
            continue;
        }
        // Covers repeats within the same batch too, as each accepted id is inserted before the
        // next message is looked at.
        if (m_messageIndex.ids.contains(message->id()))
            continue;
        m_messageIndex.ids.insert(message->id());
        if (isStatus(message))
            m_messageIndex.statuses.insert(message.get());
        // The list is kept ordered by date; a message dated like listed ones goes after them,
        // which is what appending and a stable sort would give.
        const auto at
            = std::upper_bound(m_chatMessages.begin(), m_chatMessages.end(), message->date(),
                               [](const QDateTime& date, const ChatMessagePointer& listed) { return date < listed->date(); });
        // The binary search relies on the list being in date order already. With messages at
        // 10:00, 10:05 and 10:05, a new one at 10:05 goes to index 3 and one at 10:02 to index 1.
        m_chatMessages.insert(at, message);
        accepted = true;
    }
    noteMessagesStored();
    if (accepted)
        Q_EMIT chatMessagesChanged();
}

void AppState::applyAgentChatActivity(const QString& sessionId, const std::optional<QDateTime>& date)
{
    AgentPtr agent;
    for (const AgentPtr& listed : std::as_const(m_agents)) {
        if (listed->chatbotSessionId() == sessionId) {
            agent = listed;
            break;
        }
    }
    if (!agent)
        return;
    // The activity time only moves forward, so an older message arriving late does not set the
    // agent back in the recent chats order.
    if (date && agent->chatbotSessionUpdatedAt() < *date)
        agent->setChatbotSessionUpdatedAt(*date);

    // The status set holds raw pointers to messages owned by the list. If the list was replaced,
    // they may dangle, so the index has to be brought up to date before the loop follows them.
    ensureMessageIndex();
    bool hasStatus = false;
    for (const ChatMessage* status : std::as_const(m_messageIndex.statuses)) {
        if (status->sessionId() == sessionId) {
            hasStatus = true;
            break;
        }
    }
    // Looking in the small set first spares a walk through the whole message list when the session
    // has no status message.
    if (hasStatus) {
        const qsizetype removed = m_chatMessages.removeIf([&](const ChatMessagePointer& m) {
            if (m->sessionId() != sessionId || !isStatus(m))
                return false;
            // Both index entries go while the message is still alive, before removeIf releases the
            // list's hold on it.
            m_messageIndex.ids.remove(m->id());
            m_messageIndex.statuses.remove(m.get());
            return true;
        });
        noteMessagesStored();
        if (removed > 0)
            Q_EMIT chatMessagesChanged();
    }

    if (agent->status() == AgentStatus::Working) {
        ChatMessageContent content;
        content.text = m_services.text("Status_Working");
        // Dated 36000 seconds, or ten hours, ahead so that date order keeps the notice at the end:
        // made at 12:00 it is dated 22:00, and a message from 12:01 is inserted before it.
        auto status = std::make_shared<ChatMessage>(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), sessionId,
                                                    content, ChatMessageSender::systemStatus(), m_services.now().addSecs(36000));
        // Marks the notice as made here, which is how retranslateStatusMessages tells it from
        // status messages that arrived with their own text.
        m_localStatusIds.insert(status->id());
        addChatMessages({status});
    }
}

void AppState::retranslateStatusMessages()
{
    if (m_localStatusIds.isEmpty())
        return;
    QSet<QString> shown;
    for (const ChatMessagePointer& message : std::as_const(m_chatMessages)) {
        if (!m_localStatusIds.contains(message->id()))
            continue;
        shown.insert(message->id());
        ChatMessageContent content = message->content();
        content.text = m_services.text("Status_Working");
        // The message object is changed in place, so its id, its position and the index stay
        // valid, and unchanged text causes no call.
        if (content != message->content())
            message->setContent(content);
    }
    // Notices removed since are forgotten.
    m_localStatusIds = shown;
}

bool AppState::eventFilter(QObject* watched, QEvent* event)
{
    // The application hears of a new translator first, before any screen redraws its texts.
    if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance())
        retranslateStatusMessages();
    return QObject::eventFilter(watched, event);
}

// ---- Log lines ----------------------------------------------------------------------------

void AppState::addChatLog(ChatLog log)
{
    storeChatLog(log.traceId, log.log, log.level, log.timestamp);
}

ChatLogLines& AppState::logTrace(const QString& traceId)
{
    // A new trace id creates a null entry, which is filled through the reference. The lines live
    // on the heap behind the pointer, so the returned reference survives a rehash of m_chatLogs.
    std::shared_ptr<ChatLogLines>& lines = m_chatLogs[traceId];
    if (!lines)
        lines = std::make_shared<ChatLogLines>(traceId);
    return *lines;
}

void AppState::storeChatLog(const QString& traceId, QStringView log, QStringView level, QStringView timestamp)
{
    ChatLogLines& lines = logTrace(traceId);
    chatLogStored(lines, lines.insert(log, level, timestamp));
}

void AppState::chatLogStored(ChatLogLines& lines, qsizetype row)
{
    // Announced before trimming, because row counts from the untrimmed list. With a limit of 1000,
    // a line added at row 1000 is announced as such, then one dropped line is reported and it
    // moves to row 999.
    Q_EMIT chatLogInserted(lines.traceId(), row);
    if (lines.size() > maxLogLinesPerTrace) {
        const qsizetype excess = lines.size() - maxLogLinesPerTrace;
        lines.dropFront(excess);
        Q_EMIT chatLogsDropped(lines.traceId(), excess);
    }
}

QList<ChatLog> AppState::agentChatLogs(qint64 agentId) const
{
    const ChatLogLines* lines = chatLogs(agentTraceId(agentId));
    if (!lines)
        return {};
    QList<ChatLog> list;
    list.reserve(lines->size());
    for (qsizetype row = 0; row < lines->size(); ++row)
        list.append(lines->at(row));
    return list;
}

// ---- Loading, selection and refresh -------------------------------------------------------

QCoro::Task<Catalogues> AppState::loadCatalogues(UserPtr user, CancelToken cancel)
{
    // User and cancel token are taken by value, so the coroutine frame keeps them while the
    // request is pending. The next two loaders work the same way.
    co_return co_await m_services.api.fetchCatalogues(user, cancel);
}

QCoro::Task<QStringList> AppState::loadModels(UserPtr user, CancelToken cancel)
{
    co_return co_await m_services.api.fetchAgentModels(user, cancel);
}

QCoro::Task<AgentList> AppState::loadAgents(UserPtr user, CancelToken cancel)
{
    co_return co_await m_services.api.fetchAgents(user, cancel);
}

void AppState::selectAgent(const AgentPtr& agent)
{
    // The choice is made by id, so a caller holding an outdated object still selects the listed
    // one. Without a match the first agent is taken, and with an empty list the selection becomes
    // null.
    AgentPtr chosen;
    if (agent) {
        for (const AgentPtr& listed : std::as_const(m_agents)) {
            if (listed->id() == agent->id()) {
                chosen = listed;
                break;
            }
        }
    }
    if (!chosen && !m_agents.isEmpty())
        chosen = m_agents.first();
    setSelectedAgent(chosen);
    if (chosen)
        startBackground(refreshAgent(chosen->id()), QStringLiteral("Agent refresh"));
    loadChatHistory(chosen);
}

QCoro::Task<void> AppState::refreshAgent(qint64 agentId)
{
    // A local copy keeps the user alive even if m_user changes while the coroutine is suspended.
    UserPtr user = m_user;
    if (!user)
        co_return;
    QPointer<AppState> self(this);
    const quint64 generation = m_sessionGeneration;
    AgentPtr fetched = co_await m_services.api.fetchAgent(agentId, user, m_sessionCancel);
    // Checked after every wait: the state may be gone, or the session may have changed, and the
    // result then belongs to the old one. The pointer is tested first because the generation is
    // itself a member.
    if (!self || generation != m_sessionGeneration)
        co_return;
    AgentRegistry registry = fetched->registry();
    // Only status 2 on a known chain leads to the account read; otherwise the registry stays as
    // fetched.
    if (registry.status == 2) {
        if (const std::optional<Blockchain> blockchain = findBlockchain(registry.chainId)) {
            const auto account
                = co_await m_services.walletManager.readTokenBoundAccount(registry.predictDeterministicAddress, *blockchain);
            if (!self || generation != m_sessionGeneration)
                co_return;
            registry.owner = account.first;
            registry.erc8004AgentId = account.second;
            fetched->setRegistry(registry);
        }
    }
    // Runs after the registry is completed, so the listed agent takes over the fetched details in
    // one step.
    mergeAgent(fetched);
}

QCoro::Task<void> AppState::fetchAndAddAgent(qint64 agentId)
{
    UserPtr user = m_user;
    if (!user)
        co_return;
    QPointer<AppState> self(this);
    const quint64 generation = m_sessionGeneration;
    AgentPtr fetched = co_await m_services.api.fetchAgent(agentId, user, m_sessionCancel);
    if (!self || generation != m_sessionGeneration)
        co_return;
    // The agent may have been listed during the wait; addAgent then leaves the existing object in
    // place.
    addAgent(fetched);
}

void AppState::loadChatHistory(const AgentPtr& agent)
{
    if (!agent || !m_chatbotConnected)
        return;
    // Nothing is waited for here; a listing result is taken in by the listMessages branch of
    // handleChatEvent.
    m_chatbot->listMessages(QStringList{agent->chatbotSessionId()}, 50);
    m_chatbot->subscribeExecutor(agent->id());
}

} // namespace quorvel
