// What the chat's notifications and replies do to the state.

#include "state/AppState.h"

#include "model/Errors.h"
#include "runtime/AgentsManager.h"

namespace quorvel {

namespace {

using Params = ChatSubscribeEvent::Paramters;

} // namespace

// Turns a chat event into a change of state, first by its method and then, for notifications, by
// its payload type. A reply to a subscription ends here, while a reply to a message listing goes
// to addChatMessages. Notifications have their payload decoded for the matching type and are
// handed to the list, log or agent methods, some of which run on in the background after this
// returns.
void AppState::handleChatEvent(const ChatSubscribeEvent& event)
{
    using Method = ChatSubscribeEvent::EventMethod;

    // A joined reply carries a result; a notification does not. A result that does not read is
    // taken as no result, and the event is then read as a notification.
    const auto isReply = [&event]<typename Result>() {
        try {
            return event.decodeResult<Result>().has_value();
        } catch (const std::exception&) {
            return false;
        }
    };

    // Tells the two subscriptions apart once the switch is left. Executor notifications are taken
    // only with an executorLog payload, and that same payload is ignored on the user subscription.
    bool executor = false;
    switch (event.method) {
    case Method::subscribeUser:
        if (isReply.operator()<ChatSubscribeEvent::ResultUser>())
            return;
        break;
    case Method::subscribeExecutor:
        if (isReply.operator()<ChatSubscribeEvent::ResultExecutor>())
            return;
        executor = true;
        break;
    case Method::listMessages: {
        std::optional<ChatSubscribeEvent::ResultMessages> result;
        try {
            result = event.decodeResult<ChatSubscribeEvent::ResultMessages>();
        } catch (const std::exception&) {
            // A listing has no notification form, so an unreadable or absent result ends the event
            // here instead of falling through to the payload part.
            return;
        }
        if (!result)
            return;
        // Joined first, so that one call inserts them all and announces the insertion once, not
        // once per list.
        ChatMessageList joined;
        for (const ChatMessageList& list : std::as_const(result->messages))
            joined.append(list);
        addChatMessages(joined);
        return;
    }
    case Method::sendMessage:
    case Method::agentStop:
    case Method::ping:
    case Method::unknown: return;
    }

    // Read in place: the payload is decoded straight from the event, never copied first.
    ChatSubscribeEvent::ParamtersView params;
    try {
        params = event.viewParams();
    } catch (const std::exception&) {
        return;
    }

    try {
        if (executor) {
            if (params.type != Params::ParamtersType::executorLog)
                return;
            // Stored straight from the decoded texts: no line value is made on the way.
            const auto payload = params.decodePayload<Params::LogPayload>();
            // The texts are passed on as views, so payload, params and event have to stay alive
            // until the call returns.
            storeChatLog(payload.traceId, payload.log, payload.level, params.timestamp);
            return;
        }

        switch (params.type) {
        case Params::ParamtersType::chatbotMessage: {
            const auto payload = params.decodePayload<Params::MessagePayload>();
            if (!payload.message)
                return;
            confirmAnnouncedMessage(payload.message->id());
            addChatMessages({payload.message});
            // Comes last because it clears the status messages of the session and, while the agent
            // is Working, adds a new one.
            applyAgentChatActivity(payload.message->sessionId(), payload.message->date());
            return;
        }
        case Params::ParamtersType::agentCreated: {
            const auto payload = params.decodePayload<Params::AgentPayload>();
            startBackground(fetchAndAddAgent(payload.agentId), QStringLiteral("Created agent"));
            return;
        }
        case Params::ParamtersType::agentDeleted: {
            const auto payload = params.decodePayload<Params::AgentPayload>();
            forgetDeletedAgent(payload.agentId);
            return;
        }
        case Params::ParamtersType::agentUpdated: {
            const auto payload = params.decodePayload<Params::AgentPayload>();
            startBackground(refreshAgent(payload.agentId), QStringLiteral("Updated agent"));
            return;
        }
        case Params::ParamtersType::agentInvoke: {
            const auto payload = params.decodePayload<Params::AgentPayload>();
            startInvokedAgent(payload.agentId);
            return;
        }
        case Params::ParamtersType::agentTaskUpdated: {
            const auto payload = params.decodePayload<Params::AgentTaskPayload>();
            const AgentStatus status = agentStatusReading(payload.status);
            // The status has to be set before applyAgentChatActivity below, which reads it from
            // the agent: Working brings up a notice, any other status only removes the old one.
            // Without a date the chat keeps its last activity time.
            for (const AgentPtr& agent : std::as_const(m_agents)) {
                if (agent->id() == payload.agentId) {
                    agent->setStatus(status);
                    break;
                }
            }
            applyAgentChatActivity(payload.sessionId, std::nullopt);
            return;
        }
        case Params::ParamtersType::executorLog:
        case Params::ParamtersType::unknown: return;
        }
    } catch (const std::exception& e) {
        // Also catches what the called methods throw, not just decoding errors.
        writeDebug(QStringLiteral("Chat event dropped: %1").arg(errorDescription(e)));
    }
}

// Starts a run only for a listed Desktop agent whose host id is this one. Other agents are passed
// over silently; only an agent already running leaves a debug line.
void AppState::startInvokedAgent(qint64 agentId)
{
    AgentPtr agent;
    for (const AgentPtr& listed : std::as_const(m_agents)) {
        if (listed->id() == agentId) {
            agent = listed;
            break;
        }
    }
    if (!agent)
        return;
    if (agent->hostType() != AgentHostType::Desktop || agent->hostId() != m_hostId)
        return;
    // A run still being prepared counts as running: one agent never runs twice at once.
    const bool listed = std::any_of(m_agentProcesses.cbegin(), m_agentProcesses.cend(),
                                    [agentId](AgentProcess* p) { return p && p->agentId() == agentId; });
    // Two sources are asked, the processes held in the state and the agents manager; either one is
    // enough to refuse. Null entries in the process list are skipped.
    if (listed || m_services.agents.isAgentRunning(agentId)) {
        writeDebug(QStringLiteral("Agent_%1 is already running").arg(agentId));
        return;
    }
    startBackground(startLocalAgent(agent), QStringLiteral("Invoked agent"));
}

} // namespace quorvel
