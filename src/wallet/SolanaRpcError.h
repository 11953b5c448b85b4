#pragma once
// Failures of a Solana JSON-RPC call, kept apart by where they happened.

#include "model/Errors.h"
#include "model/JsonValue.h"

#include <QString>

#include <cstdint>

namespace quorvel {

class SolanaRpcError : public Error {
public:
    enum class Kind {
        Network,  // no reply: connection refused, reset, timed out, TLS failure
        BadReply, // a reply that is not a JSON-RPC 2.0 answer to the request, or a malformed result
        Node,     // the node answered with an error object
    };

    static SolanaRpcError network(QString detail) { return SolanaRpcError(Kind::Network, 0, std::move(detail), {}); }
    static SolanaRpcError badReply(QString detail) { return SolanaRpcError(Kind::BadReply, 0, std::move(detail), {}); }
    static SolanaRpcError node(std::int64_t code, QString message, JsonValue data)
    {
        return SolanaRpcError(Kind::Node, code, std::move(message), std::move(data));
    }

    Kind kind() const { return m_kind; }
    // The JSON-RPC error code of a node error (0 otherwise).
    std::int64_t code() const { return m_code; }
    // The node's message, the network failure's text or what was wrong with the reply.
    const QString& message() const { return m_message; }
    // The "data" member of a node error (simulation logs and the like); null otherwise.
    const JsonValue& data() const { return m_data; }

    QString description() const override;

private:
    SolanaRpcError(Kind kind, std::int64_t code, QString message, JsonValue data)
        : m_kind(kind), m_code(code), m_message(std::move(message)), m_data(std::move(data))
    {
    }

    Kind m_kind;
    std::int64_t m_code;
    QString m_message;
    JsonValue m_data;
};

} // namespace quorvel
