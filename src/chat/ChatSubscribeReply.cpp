#include "chat/ChatSubscribeReply.h"

namespace quorvel {

ChatSubscribeReply ChatSubscribeReply::fromJson(const JsonReader& r)
{
    ChatSubscribeReply reply;
    reply.id = r.required<std::int64_t>(u"id");
    reply.jsonrpc = r.required<QString>(u"jsonrpc");
    // Any JSON value, null included, but the key must be there.
    const JsonValue* result = r.find(u"result");
    if (!result)
        throw DecodingError(DecodingError::Kind::KeyNotFound, jsonChildPath(r.path(), u"result"),
                            QStringLiteral("key not found"));
    reply.result = *result;
    return reply;
}

} // namespace quorvel
