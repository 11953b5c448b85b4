// Agent operations of the application state: configuration, duplication, deletion, creation,
// desktop runs, the terminal hand-over, chat sending, MCP and wallet-address settings, skills.
#include "state/AppState.h"

#include "api/APIManager.h"
#include "api/AgentResp.h"
#include "api/DuplicateAgentResp.h"
#include "chat/ChatMessageSender.h"
#include "model/Errors.h"
#include "model/Helpers.h"
#include "model/ModelContainer.h"
#include "model/StorageAgentSkill.h"
#include "runtime/AgentsManager.h"
#include "state/SessionCancelled.h"

#include <QCoro/QCoroSignal>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <utility>

namespace quorvel {

namespace {

// Throws when nobody is signed in, so a task that starts with this call ends with that error
// before it sends a request. The caller keeps the returned pointer and goes on with the same user
// after a wait, even if m_user has changed by then.
UserPtr requireUser(const UserPtr& user)
{
    if (!user)
        throw AgentError::invalidUser();
    return user;
}

// Only a web address counts as a package location: anything else (a local file, another scheme)
// is treated as no package.
std::optional<QUrl> packageLocation(const std::optional<QString>& text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    const QUrl url(*text, QUrl::StrictMode);
    const bool web = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
    if (!url.isValid() || !web || url.host().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace

// Finds the object the list holds for this id, which need not be the object the caller was given.
// The operations below look it up after their waits, because the agent may have left the list or
// been replaced in the meantime; null then means there is nothing to update.
AgentPtr AppState::listedAgent(qint64 agentId) const
{
    for (const AgentPtr& agent : m_agents) {
        if (agent && agent->id() == agentId)
            return agent;
    }
    return nullptr;
}

// A record is listed from before the first wait in startLocalAgent until that run's task has
// finished. The answer is therefore also true while a run is still being prepared, and after
// terminate() was called but the run has not yet ended.
bool AppState::hasAgentProcess(qint64 agentId) const
{
    for (const AgentProcess* record : m_agentProcesses) {
        if (record && record->agentId() == agentId)
            return true;
    }
    return false;
}

QCoro::Task<void> AppState::updateAgentConfig(AgentPtr agent, QString model, qint64 thinkDeepLevel, bool memorySummary,
                                              QString introduction)
{
    const UserPtr user = requireUser(m_user);
    QPointer<AppState> self(this);
    // The values written to the list below come from the reply, not from the arguments. If the
    // request throws, or the reply holds no agent, the listed agent keeps its old settings.
    const AgentPtr updated
        = co_await m_services.api.updateAgentConfig(agent->id(), model, thinkDeepLevel, memorySummary, introduction, user);
    if (!self || !updated)
        co_return;
    if (const AgentPtr listed = listedAgent(updated->id())) {
        listed->setModel(updated->model());
        listed->setThinkDeepLevel(updated->thinkDeepLevel());
        // Taken over as well, so that a second save from the same screen keeps the switch.
        listed->setMemorySummary(updated->memorySummary());
        listed->setIntroduction(updated->introduction());
        listed->setUpdatedAt(updated->updatedAt());
    }
}

// Asks the backend for the copy first, then fills it locally, then lists and selects it. Desktop
// to cloud uploads a package and the skills with the request; desktop to desktop copies files and
// stored skills under the new id; cloud to desktop imports the package named in the reply; cloud
// to cloud needs no file work here.
QCoro::Task<void> AppState::duplicateAgent(AgentPtr agent, bool toDesktop)
{
    const UserPtr user = requireUser(m_user);
    const qint64 sourceId = agent->id();
    // This test must stay ahead of the Release object. A rejected second call then leaves without
    // running that destructor, which would otherwise take the first call's entry off the list
    // while its copy is still in progress.
    if (m_duplicatingAgents.contains(sourceId))
        throw AgentError::executionError(m_services.text("Duplicate_In_Progress").arg(agent->name()));
    m_duplicatingAgents.append(sourceId);
    QPointer<AppState> self(this);
    // Takes the id off the list again however the coroutine ends: by a return, a throw, or the
    // destruction of its frame. The QPointer covers the case that the state was destroyed during a
    // wait.
    struct Release {
        QPointer<AppState> state;
        qint64 id;
        ~Release()
        {
            if (state)
                state->m_duplicatingAgents.removeOne(id);
        }
    } release{self, sourceId};

    // Remembered so that the checks after the waits can tell whether the session is still the one
    // that asked. If the number differs, the copy is not added to the list of the session that
    // followed.
    const quint64 generation = m_sessionGeneration;
    const bool fromDesktop = agent->hostType() == AgentHostType::Desktop;

    JsonObject body{{QStringLiteral("host_type"), JsonValue(rawValue(toDesktop ? AgentHostType::Desktop : AgentHostType::Cloud))},
                    {QStringLiteral("host_id"), toDesktop ? m_hostId : QString()}};
    // The export has to finish before the request is sent, because the package address travels in
    // the request body. The skills go along as data, and the key is left out when the agent has
    // none.
    if (fromDesktop && !toDesktop) {
        const QUrl package = co_await m_services.agents.exportAgentPackage(sourceId, user);
        if (!self)
            co_return;
        body.insert(QStringLiteral("package_url"), package.toString());
        JsonArray skills;
        for (const AgentSkillPtr& skill : agent->skills()) {
            skills.push_back(JsonObject{{QStringLiteral("id"), JsonValue(static_cast<long long>(skill->id()))},
                                        {QStringLiteral("name"), skill->name()},
                                        {QStringLiteral("description"), skill->desc()},
                                        {QStringLiteral("workflow"), skill->workflow().requestParameters()}});
        }
        if (!skills.empty())
            body.insert(QStringLiteral("skills"), std::move(skills));
    }

    // The client's log masks the module values and the package query, in the body and the reply.
    APIManager& api = m_services.api;
    const QUrl url = APIManager::appendPath(api.apiBaseURL(), QStringLiteral("v1/agent/%1/duplicate").arg(sourceId));
    const QByteArray reply
        = co_await api.request(url, "POST", body, APIManager::ParameterEncoding::JsonBody, user->accessToken(), true);
    const DuplicateAgentResp response = APIManager::unwrap<DuplicateAgentResp>(reply);
    if (!self || generation != m_sessionGeneration)
        throw SessionCancelled();
    const AgentPtr created = response.agent;
    const qint64 newId = created->id();

    AgentSkillList copiedSkills;
    bool skillsCopied = false;
    std::exception_ptr importFailure;
    // Files and skills live in different places, so both are copied: the files through the agents
    // manager, the skills as stored rows under the new id. The row copies are also set on the new
    // agent, so that it shows them at once.
    if (fromDesktop && toDesktop) {
        co_await m_services.agents.copyAgentFiles(sourceId, newId);
        if (!self)
            co_return;
        copiedSkills = StorageAgentSkill::copySkills(sourceId, newId, m_services.store);
        skillsCopied = true;
        created->setSkills(copiedSkills);
    } else if (!fromDesktop && toDesktop) {
        if (const std::optional<QUrl> package = packageLocation(response.packageUrl)) {
            // By now the copy exists on the backend, so a failed import must not hide it. The
            // error is kept, the agent is still listed and selected, and the error is rethrown as
            // the last step for the caller to report.
            try {
                co_await m_services.agents.importAgentPackage(newId, *package);
            } catch (...) {
                importFailure = std::current_exception();
            }
            if (!self)
                co_return;
        }
    }
    // Checked a second time because copying or importing the files may have taken long enough for
    // the session to change after the first check.
    if (generation != m_sessionGeneration)
        throw SessionCancelled();

    addAgent(created);
    // The agent_created event may have listed the copy first: the copies belong on that object.
    if (skillsCopied) {
        if (const AgentPtr listed = listedAgent(newId); listed && listed != created)
            listed->setSkills(copiedSkills);
    }
    selectAgent(created);
    if (importFailure)
        std::rethrow_exception(importFailure);
}

// The backend goes first: if it refuses, the exception leaves here and the list, the running
// programs and the folder stay as they were.
QCoro::Task<void> AppState::deleteAgent(AgentPtr agent)
{
    const UserPtr user = requireUser(m_user);
    const qint64 id = agent->id();
    QPointer<AppState> self(this);
    co_await m_services.api.deleteAgent(id, user);
    if (!self)
        co_return;

    // A running program's folder is removed after it has ended, not under its feet.
    const bool running = hasAgentProcess(id);
    // Whether a program runs was read before this call, since this call terminates the agent's
    // processes. Reading it afterwards could depend on how quickly they end.
    forgetDeletedAgent(id);
    if (running) {
        startTask(
            nullptr, removeAgentFolderAfterRuns(id), [] {}, [](std::exception_ptr) {});
    } else {
        try {
            // A folder that cannot be removed is only logged. The agent is already deleted on the
            // backend, so the deletion as a whole is not reported as failed.
            m_services.agents.removeAgentDirectory(id);
        } catch (const std::exception& error) {
            writeDebug(QStringLiteral("Agent_%1 folder could not be removed: %2").arg(id).arg(errorDescription(error)));
        }
    }
}

void AppState::forgetDeletedAgent(qint64 agentId)
{
    removeAgent(agentId);
    // No program keeps running with its keys once its agent is gone.
    terminateAgentProcesses(agentId);
    if (m_selectedAgent && m_selectedAgent->id() == agentId)
        selectAgent(nullptr);
}

// Asks the agent's programs to end and returns without waiting. The records are not removed here;
// startLocalAgent does that for its own record once runAgent has come back.
void AppState::terminateAgentProcesses(qint64 agentId)
{
    for (AgentProcess* record : std::as_const(m_agentProcesses)) {
        if (record && record->agentId() == agentId)
            record->terminate();
    }
}

// Blocks the caller until the agent runs and runtime downloads have ended or the time limit is
// reached. Events are still handled meanwhile through a nested event loop, so other code of this
// object can run during the call.
void AppState::endRuns()
{
    for (AgentProcess* record : std::as_const(m_agentProcesses)) {
        if (record)
            record->terminate();
    }
    // An install ends at once when its download is aborted, or when its unpacking is done.
    m_services.agents.abortDownloads();
    const auto ended = [this] {
        return m_agentProcesses.isEmpty()
            && std::none_of(m_runtimeMessages.cbegin(), m_runtimeMessages.cend(),
                            [](const RuntimeMessage& message) { return message.state == RuntimeMessage::State::Downloading; });
    };
    // With nothing left to wait for, no change signal may come, and the loop below would then sit
    // out the whole time limit.
    if (ended())
        return;
    // A terminated program is killed after the grace period; its run's task then ends on the
    // next turns of the event loop, which is why this waits here instead of in the destructor.
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Both signals report any change to their list, not the end of the last entry, so the full
    // condition is tested again each time. The lambda refers to locals of this method, which is
    // why both connections are cut before it returns.
    const auto check = [&loop, &ended] {
        if (ended())
            loop.quit();
    };
    const QMetaObject::Connection runs = connect(this, &AppState::agentProcessesChanged, &loop, check);
    const QMetaObject::Connection installs = connect(this, &AppState::runtimeMessagesChanged, &loop, check);
    // The limit has to be longer than the grace period, or the wait would stop before stubborn
    // programs are killed. The extra 3000 ms leave time for their tasks to finish: a grace period
    // of 5000 ms would give a limit of 8000 ms.
    limit.start(AgentProcess::terminateGraceMs + 3000);
    loop.exec();
    disconnect(runs);
    disconnect(installs);
    if (!m_agentProcesses.isEmpty())
        writeDebug(QStringLiteral("%1 agent runs had not ended at quit").arg(m_agentProcesses.size()));
    if (!ended())
        writeDebug(QStringLiteral("Runtime installs had not ended at quit"));
}

QCoro::Task<void> AppState::removeAgentFolderAfterRuns(qint64 agentId)
{
    QPointer<AppState> self(this);
    // The signal covers the processes of all agents, so the condition is tested again after each
    // one. If agents 5 and 7 run and 5 was deleted, the end of 7 wakes this loop, finds 5 still
    // listed and waits again. Testing self first keeps the member call from running on a destroyed
    // state.
    while (self && hasAgentProcess(agentId))
        co_await qCoro(this, &AppState::agentProcessesChanged);
    if (!self)
        co_return;
    try {
        m_services.agents.removeAgentDirectory(agentId);
    } catch (const std::exception& error) {
        writeDebug(QStringLiteral("Agent_%1 folder could not be removed: %2").arg(agentId).arg(errorDescription(error)));
    }
}

// Creates the agent on the backend with this machine as its desktop host, then lists and selects
// it. Nothing is added locally before the reply, so a failed request leaves the list as it was.
QCoro::Task<void> AppState::createAgent(Domain domain, QString model, qint64 thinkDeepLevel, bool memorySummary,
                                        QString introduction)
{
    const UserPtr user = requireUser(m_user);
    QPointer<AppState> self(this);
    const quint64 generation = m_sessionGeneration;
    JsonObject body{{QStringLiteral("domain_id"), JsonValue(static_cast<long long>(domain.id))},
                    {QStringLiteral("model"), model},
                    {QStringLiteral("think_deep_level"), JsonValue(static_cast<long long>(thinkDeepLevel))},
                    {QStringLiteral("memory_summary"), memorySummary},
                    {QStringLiteral("introduction"), introduction},
                    {QStringLiteral("host_type"), JsonValue(rawValue(AgentHostType::Desktop))},
                    {QStringLiteral("host_id"), m_hostId}};
    APIManager& api = m_services.api;
    // Not logged: nothing of this request or its reply goes to the debug output.
    const QByteArray reply
        = co_await api.send(APIManager::appendPath(api.apiBaseURL(), QStringLiteral("v1/agent")), "POST", std::move(body),
                            APIManager::ParameterEncoding::JsonBody, user->accessToken(), CancelToken());
    const AgentPtr created = APIManager::unwrap<AgentResp>(reply).agent;
    // The backend has created the agent by now, but if the session changed during the request, it
    // must not appear in the new session's list.
    if (!self || generation != m_sessionGeneration)
        throw SessionCancelled();
    addAgent(created);
    selectAgent(created);
}

// Covers the whole run, not just its start: the coroutine stays suspended in runAgent and does the
// clean-up when that returns or throws.
QCoro::Task<void> AppState::startLocalAgent(AgentPtr agent)
{
    const qint64 id = agent->id();
    if (hasAgentProcess(id)) {
        writeDebug(QStringLiteral("Agent_%1 is already running").arg(id));
        co_return;
    }
    // Listed before anything is awaited, so a second invocation finds the agent running.
    auto* record = new AgentProcess(agent, this);
    addAgentProcess(record);
    if (const AgentPtr listed = listedAgent(id); listed && listed->status() != AgentStatus::Submitted)
        listed->setStatus(AgentStatus::Submitted);

    QPointer<AppState> self(this);
    std::exception_ptr failure;
    // The user check sits inside the try on purpose. The record is already listed, and an
    // exception leaving from here would skip the clean-up, so the agent would count as running
    // from then on and could not be started again.
    try {
        const UserPtr user = requireUser(m_user);
        co_await m_services.agents.runAgent(record, m_wallet, user, m_agentProcessLogPublisher.get());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        writeDebug(QStringLiteral("Agent_%1 could not be started: %2").arg(id).arg(errorText(failure)));
        showError(failure);
    }
    // The record leaves the list before it is deleted, so the loops over m_agentProcesses do not
    // meet a dead pointer. The waits in endRuns and removeAgentFolderAfterRuns depend on this
    // removal too.
    removeAgentProcesses(record);
    // Runs after success, failure and termination alike. An agent that stopAgent marked as
    // Cancelled therefore becomes Idle once its program has really ended.
    if (const AgentPtr listed = listedAgent(id); listed && listed->status() != AgentStatus::Idle)
        listed->setStatus(AgentStatus::Idle);
    // Deletion waits for the event loop, because code further up the call stack may still be using
    // the record.
    record->deleteLater();
}

// Marks the agent as Cancelled at once, without waiting for its program. If no program of this
// agent runs here, the terminate call does nothing and the other steps still apply.
void AppState::stopAgent(const AgentPtr& agent)
{
    const qint64 id = agent->id();
    m_chatbot->stopAgentHost(id);
    terminateAgentProcesses(id);
    if (const AgentPtr listed = listedAgent(id); listed && listed->status() != AgentStatus::Cancelled)
        listed->setStatus(AgentStatus::Cancelled);
    applyAgentChatActivity(agent->chatbotSessionId(), std::nullopt);
}

void AppState::makeAgentTerminal(const AgentPtr& agent, QObject* panel, TerminalCompletion completion)
{
    const QPointer<QObject> guard(panel);
    // An empty QPointer looks the same whether no panel was given or the panel has since been
    // destroyed. This flag tells them apart: without a panel the result is delivered, with a
    // destroyed one it is dropped.
    const bool guarded = panel != nullptr;
    TerminalCompletion deliver = [guard, guarded, completion = std::move(completion)](
                                     std::optional<QString> folder, std::optional<QMap<QString, QString>> environment) {
        if ((!guarded || guard) && completion)
            completion(std::move(folder), std::move(environment));
    };
    const AgentPtr listed = listedAgent(agent->id());
    // Only a desktop agent hosted on this machine has a folder to prepare here, which takes a
    // wait. For other agents the general terminal environment is delivered directly, so the
    // completion runs before this method returns.
    if (listed && listed->hostType() == AgentHostType::Desktop && listed->hostId() == m_hostId) {
        startTask(
            nullptr, prepareAgentTerminal(listed, std::move(deliver)), [] {}, [](std::exception_ptr) {});
        return;
    }
    const auto [home, environment] = m_services.agents.terminalEnvironment();
    deliver(home, environment);
}

QCoro::Task<void> AppState::prepareAgentTerminal(AgentPtr agent, TerminalCompletion completion)
{
    QPointer<AppState> self(this);
    std::optional<PreparedAgent> prepared;
    try {
        const UserPtr user = requireUser(m_user);
        prepared = co_await m_services.agents.prepareAgent(agent, m_wallet, user);
    } catch (...) {
        // The terminal then opens without folder and environment; nothing is shown.
    }
    // If the state has been destroyed, the completion is not called at all. Otherwise it is called
    // once, with two empty values when the preparation failed.
    if (!self || !completion)
        co_return;
    if (prepared)
        completion(prepared->folder, prepared->environment);
    else
        completion(std::nullopt, std::nullopt);
}

void AppState::sendChatMessage(const JsonValue& content, const std::optional<QString>& replyTo, const AgentPtr& agent,
                               SendCompletion completion)
{
    if (!m_user) {
        // Signed out in the meantime: nothing is sent, and the sender still learns so, later.
        QMetaObject::invokeMethod(
            this,
            [completion] {
                if (completion)
                    completion(std::make_exception_ptr(AgentError::invalidUser()));
            },
            Qt::QueuedConnection);
        return;
    }
    // The same id goes into the message and serves as the key of the waiting entry, which is how a
    // later announcement from the server finds its completion.
    const QString messageId = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    JsonObject message{{QStringLiteral("message_id"), messageId},
                       {QStringLiteral("session_id"), agent->chatbotSessionId()},
                       {QStringLiteral("content"), content},
                       {QStringLiteral("sender"), ChatMessageSender::user(QString::number(m_user->id())).text()},
                       {QStringLiteral("timestamp"), iso8601Text(m_services.now())}};
    if (replyTo && !replyTo->isEmpty())
        message.insert(QStringLiteral("reply_to"), *replyTo);
    // One outcome per message: the chat's confirmation or loss, unless the server lists the
    // message first (then it has it, whatever becomes of the connection afterwards).
    auto outcome = std::make_shared<SendCompletion>(std::move(completion));
    // Entered before sending, so that the entry is already there to be removed even if the chat
    // reports its result straight away.
    m_unconfirmedMessages.insert(messageId, outcome);
    QPointer<AppState> self(this);
    m_chatbot->sendMessage(message, [self, messageId, outcome](const std::optional<ChatSendError>& error) {
        if (self)
            self->m_unconfirmedMessages.remove(messageId);
        // The exchange empties the shared completion before calling it, so whichever side comes
        // second finds nothing to call. If the server lists the message and the connection then
        // drops, the sender hears of success once and the later error is ignored. A null exception
        // pointer means success.
        if (const SendCompletion done = std::exchange(*outcome, nullptr))
            done(error ? std::make_exception_ptr(*error) : std::exception_ptr());
    });
}

void AppState::confirmAnnouncedMessage(const QString& messageId)
{
    // take() removes the entry and gives null for an unknown id, such as a message not sent from
    // here or one already settled; such announcements are ignored.
    const std::shared_ptr<SendCompletion> outcome = m_unconfirmedMessages.take(messageId);
    if (!outcome)
        return;
    if (const SendCompletion done = std::exchange(*outcome, nullptr))
        done(std::exception_ptr());
}

QCoro::Task<void> AppState::setAgentMcp(AgentPtr agent, bool enable, std::optional<QString> token)
{
    const UserPtr user = requireUser(m_user);
    // An endpoint is never switched on with an empty token: without one the backend issues its own.
    if (token && token->trimmed().isEmpty())
        token.reset();
    QPointer<AppState> self(this);
    const qint64 id = agent->id();
    const AgentMCP mcp = co_await m_services.api.updateAgentMCP(id, enable, token, user);
    if (!self)
        co_return;
    // The settings come from the reply, so a token issued by the backend can reach the listed
    // agent. If the agent has left the list, the reply is dropped.
    if (const AgentPtr listed = listedAgent(id))
        listed->setMcp(mcp);
}

QCoro::Task<void> AppState::setAgentWalletAddresses(AgentPtr agent, QString evmAddress, QString solanaAddress)
{
    const UserPtr user = requireUser(m_user);
    QPointer<AppState> self(this);
    const AgentPtr returned = co_await m_services.api.updateAgentWallets(agent->id(), evmAddress, solanaAddress, user);
    if (!self)
        co_return;
    applyAgentWalletAddresses(returned);
}

// Takes the address from the backend's answer rather than from the text that was entered. A null
// answer or an agent no longer listed changes nothing.
void AppState::applyAgentWalletAddresses(const AgentPtr& returned)
{
    if (!returned)
        return;
    if (const AgentPtr listed = listedAgent(returned->id()))
        listed->setAddress(returned->address());
}

QCoro::Task<void> AppState::saveAgentSkill(AgentSkillPtr skill, AgentPtr agent)
{
    const qint64 agentId = agent->id();
    // Id 0 marks a skill that has not been saved yet. It decides between create and update here,
    // and between appending and replacing in the list at the end.
    const bool creating = skill->id() == 0;
    QPointer<AppState> self(this);
    AgentSkillPtr saved;
    // Skills of cloud agents are saved by the backend and need a signed-in user; those of other
    // agents go into the local store and work without one.
    if (agent->hostType() == AgentHostType::Cloud) {
        const UserPtr user = requireUser(m_user);
        if (creating)
            saved = co_await m_services.api.createSkill(agentId, skill, user);
        else
            saved = co_await m_services.api.updateSkill(agentId, skill, user);
        if (!self)
            co_return;
    } else {
        // A new local skill gets a clock-made id that no stored skill uses yet.
        const qint64 id = creating ? StorageAgentSkill::allocateSkillId(m_services.store) : skill->id();
        saved = AgentSkill::create(id, skill->name(), skill->desc(), skill->workflow());
        StorageAgentSkill::saveSkill(saved, agentId, m_services.store);
    }
    const AgentPtr listed = listedAgent(agentId);
    if (!listed || !saved)
        co_return;
    // Works on a copy of the list and hands it back whole through setSkills, so the listed agent
    // gets the change in one step.
    AgentSkillList skills = listed->skills();
    if (creating) {
        skills.append(saved);
    } else {
        const auto it
            = std::find_if(skills.begin(), skills.end(), [&](const AgentSkillPtr& s) { return s && s->id() == saved->id(); });
        // The skill is already saved at this point. If the agent's list does not hold its id, the
        // list is left as it is rather than gaining an entry through an update.
        if (it == skills.end())
            co_return;
        *it = saved;
    }
    listed->setSkills(skills);
}

// Deletes at the source first, in the backend for cloud agents and in the local store otherwise,
// and then from the listed agent. If the source throws, the skill stays visible.
QCoro::Task<void> AppState::deleteAgentSkill(AgentPtr agent, AgentSkillPtr skill)
{
    const qint64 agentId = agent->id();
    const qint64 skillId = skill->id();
    QPointer<AppState> self(this);
    if (agent->hostType() == AgentHostType::Cloud) {
        const UserPtr user = requireUser(m_user);
        co_await m_services.api.deleteSkill(agentId, skill, user);
        if (!self)
            co_return;
    } else {
        StorageAgentSkill::deleteSkill(*skill, m_services.store);
    }
    const AgentPtr listed = listedAgent(agentId);
    if (!listed)
        co_return;
    AgentSkillList skills = listed->skills();
    // Matches by id, because the listed skill may be another object than the one passed in. If the
    // id is not there, the same list is set again.
    skills.removeIf([skillId](const AgentSkillPtr& s) { return s && s->id() == skillId; });
    listed->setSkills(skills);
}

QCoro::Task<QList<AgentModuleCategory>> AppState::fetchModuleCategories(qint64 domainId)
{
    const UserPtr user = requireUser(m_user);
    // The result goes straight to the caller and no member is used after the wait, so unlike the
    // methods above this one needs no check that the state still exists.
    co_return co_await m_services.api.fetchModuleCategories(domainId, user);
}

QCoro::Task<AgentModuleStrategy> AppState::fetchRandomStrategy()
{
    const UserPtr user = requireUser(m_user);
    co_return co_await m_services.api.fetchRandomStrategy(user);
}

QCoro::Task<QList<InviteCode>> AppState::fetchInviteCodes()
{
    const UserPtr user = requireUser(m_user);
    co_return co_await m_services.api.fetchInviteCodes(user);
}

} // namespace quorvel
