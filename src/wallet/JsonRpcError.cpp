/*
 * Words a failed call for the user from its kind, its message and, where the text is built here,
 * the chain family.
 */
#include "wallet/JsonRpcError.h"

namespace quorvel {

QString JsonRpcError::description() const
{
    const bool solana = m_family == WalletChainType::solana;
    switch (m_kind) {
    case Kind::Network: return m_message;
    case Kind::BadReply:
        return (solana ? QStringLiteral("Invalid reply from the Solana RPC node: %1")
                       : QStringLiteral("Invalid reply from the RPC node: %1"))
            .arg(m_message);
    case Kind::Node:
        // With an empty message the code is all there is to show: -32000 from a Solana node reads
        // "Solana RPC error -32000".
        if (m_message.isEmpty())
            return (solana ? QStringLiteral("Solana RPC error %1") : QStringLiteral("RPC error %1")).arg(m_code);
        return m_message;
    }
    return m_message;
}

} // namespace quorvel
