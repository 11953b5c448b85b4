#pragma once
// Failures of an EVM JSON-RPC call, kept apart by where they happened.

#include "model/Errors.h"
#include "model/JsonValue.h"

#include <QString>

#include <cstdint>

namespace quorvel {

class EvmRpcError : public Error {
public:
    enum class Kind {
        Network,  // no reply: connection refused, reset, timed out, TLS failure
        BadReply, // a reply that is not a JSON-RPC 2.0 answer to the request, or a malformed result
        Node,     // the node answered with an error object
    };

    static EvmRpcError network(QString detail) { return EvmRpcError(Kind::Network, 0, std::move(detail), {}); }
    static EvmRpcError badReply(QString detail) { return EvmRpcError(Kind::BadReply, 0, std::move(detail), {}); }
    static EvmRpcError node(std::int64_t code, QString message, JsonValue data)
    {
        return EvmRpcError(Kind::Node, code, std::move(message), std::move(data));
    }

    Kind kind() const { return m_kind; }
    // The JSON-RPC error code of a node error (0 otherwise).
    std::int64_t code() const { return m_code; }
    // The node's message, the network failure's text or what was wrong with the reply.
    const QString& message() const { return m_message; }
    // The "data" member of a node error (revert data and the like); null otherwise.
    const JsonValue& data() const { return m_data; }

    QString description() const override;

private:
    EvmRpcError(Kind kind, std::int64_t code, QString message, JsonValue data)
        : m_kind(kind), m_code(code), m_message(std::move(message)), m_data(std::move(data))
    {
    }

    Kind m_kind;
    std::int64_t m_code;
    QString m_message;
    JsonValue m_data;
};

} // namespace quorvel
