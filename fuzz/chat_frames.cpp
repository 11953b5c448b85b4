// Incoming chat frames: the chat's own handling of a text frame, then what its subscriber reads
// from the event: notification parameters and their payloads, and replies joined to requests with
// their results.
//
// Property: any frame is taken or dropped; reading a notification or a reply fails only with a
// DecodingError (or the JSON reader's JsonParseError), which the subscriber catches.

#include "FuzzSupport.h"

#include "chat/Chat.h"
#include "chat/ChatSubscribeEvent.h"
#include "chat/ChatSubscribeReply.h"
#include "model/JsonCoding.h"

#include <QUrl>

#include <optional>

using namespace quorvel;
using Params = ChatSubscribeEvent::Paramters;

namespace {

template <typename T>
void readsPayload(const Params& params)
{
    try {
        (void)params.decodePayload<T>();
    } catch (const DecodingError&) {
    }
}

template <typename T>
void readsResult(const ChatSubscribeEvent& event)
{
    try {
        (void)event.decodeResult<T>();
    } catch (const DecodingError&) {
    }
}

void readNotification(const JsonValue& document)
{
    std::optional<ChatSubscribeEvent> event;
    try {
        event.emplace(decodeJson<ChatSubscribeEvent>(document, KeyStyle::SnakeCase));
    } catch (const DecodingError&) {
        return;
    }
    (void)event->description();
    (void)event->toJson();
    std::optional<Params> params;
    try {
        params.emplace(event->decodeParams());
    } catch (const DecodingError&) {
        return;
    }
    (void)params->toJson();
    readsPayload<Params::AgentPayload>(*params);
    readsPayload<Params::MessagePayload>(*params);
    readsPayload<Params::LogPayload>(*params);
    readsPayload<Params::AgentTaskPayload>(*params);
}

void readReply(const JsonValue& document)
{
    std::optional<ChatSubscribeReply> reply;
    try {
        reply.emplace(decodeJson<ChatSubscribeReply>(document, KeyStyle::SnakeCase));
    } catch (const DecodingError&) {
        return;
    }
    ChatSubscribeEvent joined;
    joined.id = reply->id;
    joined.result = reply->result;
    (void)joined.description();
    readsResult<ChatSubscribeEvent::ResultUser>(joined);
    readsResult<ChatSubscribeEvent::ResultMessages>(joined);
    readsResult<ChatSubscribeEvent::ResultExecutor>(joined);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    // The chat itself, without a connection or a subscriber: it must take or drop any frame.
    static Chat* chat = new Chat(QUrl(QStringLiteral("ws://127.0.0.1:1/chat")));
    chat->receiveText(text);

    JsonValue document;
    try {
        document = JsonValue::parse(text.toUtf8());
    } catch (const JsonParseError&) {
        return 0;
    }
    readNotification(document);
    readReply(document);
    return 0;
}
