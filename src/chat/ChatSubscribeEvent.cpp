/*
 * Reads and writes the JSON-RPC messages of the chat channel in two stages.
 * ChatSubscribeEvent::fromJson checks the envelope and keeps params as raw JSON; decodeParams or
 * viewParams then reads type, payload and timestamp, and decodePayload turns the payload into a
 * typed record on request. The second stage uses the plain key style, so the records look up
 * snake_case names there. Two tables tie enum cases to wire texts in both directions. An event can
 * decode well and its params still fail later with a DecodingError.
 */
#include "chat/ChatSubscribeEvent.h"

#include "chat/ChatRecordKeys.h"
#include "model/Helpers.h"
#include "model/LogMask.h"

#include <array>
#include <utility>

namespace quorvel {

namespace {

using Method = ChatSubscribeEvent::EventMethod;
using Type = ChatSubscribeEvent::Paramters::ParamtersType;

// Searched from both sides, so a case or a text may stand in one row only; a case without a row
// would be written as "unknown" and its text refused on reading.
constexpr std::array<std::pair<Method, QStringView>, 7> kMethods{{
    {Method::subscribeUser, u"subscribe_user"},
    {Method::listMessages, u"chatbot_list_messages"},
    {Method::sendMessage, u"chatbot_send_message"},
    {Method::subscribeExecutor, u"subscribe_executor"},
    {Method::agentStop, u"agent_host_stop"},
    {Method::ping, u"ping"},
    {Method::unknown, u"unknown"},
}};

// "unknown" is a listed text of its own and reads as Type::unknown, while a text such as
// "agent_paused" has no row and makes readParamters throw.
constexpr std::array<std::pair<Type, QStringView>, 8> kTypes{{
    {Type::chatbotMessage, u"chatbot_message"},
    {Type::agentCreated, u"agent_created"},
    {Type::agentDeleted, u"agent_deleted"},
    {Type::agentUpdated, u"agent_updated"},
    {Type::agentInvoke, u"agent_invoke"},
    {Type::executorLog, u"executor_log"},
    {Type::agentTaskUpdated, u"agent_task_updated"},
    {Type::unknown, u"unknown"},
}};

// A member that must be present but may hold any JSON value, null included.
const JsonValue& presentValue(const JsonReader& r, QStringView key)
{
    const JsonValue* value = r.find(key);
    if (!value)
        throw DecodingError(DecodingError::Kind::KeyNotFound, jsonChildPath(r.path(), key), QStringLiteral("key not found"));
    // Refers into the JSON under the reader, so it holds only as long as that JSON does.
    return *value;
}

const JsonValue& emptyPayload()
{
    // Static because readParamters hands out its address, which must outlive the call.
    static const JsonValue value = JsonObject();
    return value;
}

// The notification parameters' rules, shared by the copying and the in-place reading.
ChatSubscribeEvent::ParamtersView readParamters(const JsonReader& r)
{
    ChatSubscribeEvent::ParamtersView params;
    // The default type, unknown, stands when no text is found; a text that is found must be in
    // kTypes.
    if (auto text = r.optionalValue<QString>(u"type")) {
        auto type = ChatSubscribeEvent::Paramters::typeFromRawValue(*text);
        if (!type)
            throw DecodingError(DecodingError::Kind::DataCorrupted, jsonChildPath(r.path(), u"type"),
                                QStringLiteral("unknown notification type"));
        params.type = *type;
    }
    const JsonValue* payload = r.find(u"payload");
    // An explicit null is replaced as well, so later code can dereference the pointer without a
    // check.
    params.payload = payload && !payload->isNull() ? payload : &emptyPayload();
    params.timestamp = r.optional<QString>(u"timestamp");
    return params;
}

} // namespace

using chatkeys::key;

std::optional<ChatSubscribeEvent::EventMethod> ChatSubscribeEvent::methodFromRawValue(QStringView text)
{
    for (const auto& [method, raw] : kMethods) {
        if (raw == text)
            return method;
    }
    return std::nullopt;
}

QString ChatSubscribeEvent::rawValue(EventMethod method)
{
    for (const auto& [candidate, raw] : kMethods) {
        if (candidate == method)
            return raw.toString();
    }
    // Only a case missing from kMethods gets here; unknown itself has a row.
    return QStringLiteral("unknown");
}

std::optional<ChatSubscribeEvent::Paramters::ParamtersType> ChatSubscribeEvent::Paramters::typeFromRawValue(QStringView text)
{
    for (const auto& [type, raw] : kTypes) {
        if (raw == text)
            return type;
    }
    return std::nullopt;
}

QString ChatSubscribeEvent::Paramters::rawValue(ParamtersType type)
{
    for (const auto& [candidate, raw] : kTypes) {
        if (candidate == type)
            return raw.toString();
    }
    return QStringLiteral("unknown");
}

// ---- payloads ----

ChatSubscribeEvent::Paramters::AgentPayload ChatSubscribeEvent::Paramters::AgentPayload::fromJson(const JsonReader& r)
{
    // key picks "agentId" for a converting reader and "agent_id" for a plain one, so one record
    // serves both.
    return {r.required<std::int64_t>(key(r, u"agent_id", u"agentId"))};
}

JsonValue ChatSubscribeEvent::Paramters::AgentPayload::toJson() const
{
    // std::int64_t is long on some platforms, so the cast gives JsonValue the same argument type
    // on each.
    return JsonObject{{QStringLiteral("agent_id"), JsonValue(static_cast<long long>(agentId))}};
}

ChatSubscribeEvent::Paramters::MessagePayload ChatSubscribeEvent::Paramters::MessagePayload::fromJson(const JsonReader& r)
{
    // One word, the same in both key styles, so no key() is needed.
    return {r.required<std::shared_ptr<ChatMessage>>(u"message")};
}

JsonValue ChatSubscribeEvent::Paramters::MessagePayload::toJson() const
{
    return JsonObject{{QStringLiteral("message"), encodeJson(message)}};
}

ChatSubscribeEvent::Paramters::LogPayload ChatSubscribeEvent::Paramters::LogPayload::fromJson(const JsonReader& r)
{
    LogPayload payload;
    payload.traceId = r.required<QString>(key(r, u"trace_id", u"traceId"));
    payload.log = r.required<QString>(u"log");
    payload.level = r.required<QString>(u"level");
    return payload;
}

JsonValue ChatSubscribeEvent::Paramters::LogPayload::toJson() const
{
    return JsonObject{{QStringLiteral("trace_id"), traceId}, {QStringLiteral("log"), log}, {QStringLiteral("level"), level}};
}

ChatSubscribeEvent::Paramters::AgentTaskPayload ChatSubscribeEvent::Paramters::AgentTaskPayload::fromJson(const JsonReader& r)
{
    AgentTaskPayload payload;
    payload.sessionId = r.required<QString>(key(r, u"session_id", u"sessionId"));
    payload.agentId = r.required<std::int64_t>(key(r, u"agent_id", u"agentId"));
    payload.taskId = r.required<QString>(key(r, u"task_id", u"taskId"));
    payload.status = r.required<int>(u"status");
    return payload;
}

JsonValue ChatSubscribeEvent::Paramters::AgentTaskPayload::toJson() const
{
    // The output has the snake_case names whatever style the record was read with.
    return JsonObject{{QStringLiteral("session_id"), sessionId},
                      {QStringLiteral("agent_id"), JsonValue(static_cast<long long>(agentId))},
                      {QStringLiteral("task_id"), taskId},
                      {QStringLiteral("status"), status}};
}

// ---- parameters ----

ChatSubscribeEvent::Paramters ChatSubscribeEvent::Paramters::fromJson(const JsonReader& r)
{
    ParamtersView view = readParamters(r);
    Paramters params;
    params.type = view.type;
    // Copies the payload out of the reader's JSON, or the shared empty object, so the result
    // outlives both the view and its source.
    params.payload = *view.payload;
    params.timestamp = std::move(view.timestamp);
    return params;
}

JsonValue ChatSubscribeEvent::Paramters::toJson() const
{
    // All three keys are written even at their defaults: an untouched record gives type "unknown",
    // payload {} and timestamp "".
    return JsonObject{{QStringLiteral("type"), rawValue(type)},
                      {QStringLiteral("payload"), payload},
                      {QStringLiteral("timestamp"), timestamp}};
}

// ---- results ----

ChatSubscribeEvent::ResultUser ChatSubscribeEvent::ResultUser::fromJson(const JsonReader& r)
{
    ResultUser result;
    result.success = r.required<bool>(u"success");
    result.userId = r.required<std::int64_t>(key(r, u"user_id", u"userId"));
    return result;
}

JsonValue ChatSubscribeEvent::ResultUser::toJson() const
{
    return JsonObject{{QStringLiteral("success"), success},
                      {QStringLiteral("user_id"), JsonValue(static_cast<long long>(userId))}};
}

ChatSubscribeEvent::ResultMessages ChatSubscribeEvent::ResultMessages::fromJson(const JsonReader& r)
{
    // A reply without "messages" is an error, unlike one with an empty map.
    return {r.required<QMap<QString, ChatMessageList>>(u"messages")};
}

JsonValue ChatSubscribeEvent::ResultMessages::toJson() const
{
    return JsonObject{{QStringLiteral("messages"), encodeJson(messages)}};
}

ChatSubscribeEvent::ResultExecutor ChatSubscribeEvent::ResultExecutor::fromJson(const JsonReader& r)
{
    ResultExecutor result;
    result.success = r.required<bool>(u"success");
    result.agentId = r.required<std::int64_t>(key(r, u"agent_id", u"agentId"));
    return result;
}

JsonValue ChatSubscribeEvent::ResultExecutor::toJson() const
{
    return JsonObject{{QStringLiteral("success"), success},
                      {QStringLiteral("agent_id"), JsonValue(static_cast<long long>(agentId))}};
}

// ---- the envelope ----

ChatSubscribeEvent ChatSubscribeEvent::fromJson(const JsonReader& r)
{
    ChatSubscribeEvent event;
    // The later has() check asks for the key, not for id 0, so an event that really carries 0
    // keeps it.
    if (auto id = r.optionalValue<std::int64_t>(u"id"))
        event.id = *id;
    event.jsonrpc = r.required<QString>(u"jsonrpc");
    if (auto text = r.optionalValue<QString>(u"method")) {
        auto method = methodFromRawValue(*text);
        if (!method)
            throw DecodingError(DecodingError::Kind::DataCorrupted, jsonChildPath(r.path(), u"method"),
                                QStringLiteral("unknown method"));
        event.method = *method;
    } else {
        event.method = EventMethod::unknown;
    }
    // Copied unread, so a bad payload does not fail here but when the params are decoded.
    event.params = presentValue(r, u"params");
    // Drawn last, so a text that fails as a notification costs no random number.
    if (!r.has(u"id"))
        event.id = generateMessageId();
    return event;
}

JsonValue ChatSubscribeEvent::toJson() const
{
    JsonObject object;
    object.reserve(4);
    object.appendUnchecked(QStringLiteral("id"), JsonValue(static_cast<long long>(id)));
    object.appendUnchecked(QStringLiteral("jsonrpc"), jsonrpc);
    object.appendUnchecked(QStringLiteral("method"), rawValue(method));
    object.appendUnchecked(QStringLiteral("params"), params);
    return object;
}

ChatSubscribeEvent::Paramters ChatSubscribeEvent::decodeParams() const
{
    // params still has its keys as received, even when the envelope was read by a converting
    // reader, so the plain style fits them.
    return decodeJson<Paramters>(params, KeyStyle::Plain);
}

ChatSubscribeEvent::ParamtersView ChatSubscribeEvent::viewParams() const
{
    // The reader is a temporary, but the view's payload points into params or at the static empty
    // object, so it stays valid after the return.
    return readParamters(JsonReader(params, KeyStyle::Plain));
}

// An absent result prints as {}, and jsonrpc is left out.
QString ChatSubscribeEvent::description() const
{
    // Written to the debug log: agent records in events carry tokens and module secrets.
    return rawValue(method) + QStringLiteral(" ->\n    id:     ") + QString::number(id) + QStringLiteral(" \n    params: ")
        + LogMask::masked(params).debugText() + QStringLiteral("\n    result: ")
        + (result ? LogMask::masked(*result).debugText() : QStringLiteral("{}"));
}

} // namespace quorvel
