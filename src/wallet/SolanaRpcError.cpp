/*
 * Words a failed call for display by its kind: a malformed reply gets a prefix, and a node error
 * without text falls back on its code.
 */
#include "wallet/SolanaRpcError.h"

namespace quorvel {

QString SolanaRpcError::description() const
{
    switch (m_kind) {
    case Kind::Network:
        return m_message;
    case Kind::BadReply:
        return QStringLiteral("Invalid reply from the Solana RPC node: %1").arg(m_message);
    case Kind::Node:
        if (m_message.isEmpty())
            return QStringLiteral("Solana RPC error %1").arg(m_code);
        return m_message;
    }
    return m_message;
}

} // namespace quorvel
