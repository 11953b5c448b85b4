#pragma once
// A reply of the chat server to one request: {"id", "jsonrpc", "result"}, all required; the
// result is kept as received (any JSON value). An error object (no "result") is no reply.

#include "model/JsonCoding.h"

#include <cstdint>

namespace quorvel {

struct ChatSubscribeReply {
    std::int64_t id = 0;
    QString jsonrpc;
    JsonValue result;

    static ChatSubscribeReply fromJson(const JsonReader& reader);
};

} // namespace quorvel
