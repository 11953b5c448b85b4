#pragma once
// Failures of a JSON-RPC call to an EVM or Solana node, kept apart by where they happened and
// which chain family the node serves (the family chooses the wording of the texts).

#include "model/Errors.h"
#include "model/JsonValue.h"
#include "wallet/WalletChainType.h"

#include <QString>

#include <cstdint>

namespace quorvel {

class JsonRpcError : public Error {
public:
    enum class Kind {
        Network, // no reply: connection refused, reset, timed out, TLS failure
        BadReply, // a reply that is not a JSON-RPC 2.0 answer to the request, or a malformed result
        Node, // the node answered with an error object
    };

    static JsonRpcError network(WalletChainType family, QString detail)
    {
        return JsonRpcError(family, Kind::Network, 0, std::move(detail), {});
    }
    static JsonRpcError badReply(WalletChainType family, QString detail)
    {
        return JsonRpcError(family, Kind::BadReply, 0, std::move(detail), {});
    }
    static JsonRpcError node(WalletChainType family, std::int64_t code, QString message, JsonValue data)
    {
        return JsonRpcError(family, Kind::Node, code, std::move(message), std::move(data));
    }

    WalletChainType family() const { return m_family; }
    Kind kind() const { return m_kind; }
    // The JSON-RPC error code of a node error (0 otherwise).
    std::int64_t code() const { return m_code; }
    // The node's message, the network failure's text or what was wrong with the reply.
    const QString& message() const { return m_message; }
    // The "data" member of a node error (revert data, simulation logs and the like); null otherwise.
    const JsonValue& data() const { return m_data; }

    // The node's own message for a node error, the network's text for a failed transfer, and
    // "Invalid reply from the (Solana) RPC node: ..." for a reply that does not make sense.
    QString description() const override;

private:
    JsonRpcError(WalletChainType family, Kind kind, std::int64_t code, QString message, JsonValue data)
        : m_family(family), m_kind(kind), m_code(code), m_message(std::move(message)), m_data(std::move(data))
    {
    }

    WalletChainType m_family;
    Kind m_kind;
    std::int64_t m_code;
    QString m_message;
    JsonValue m_data;
};

} // namespace quorvel
