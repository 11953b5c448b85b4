/*
 * Prints both wallet addresses on one line of debug text.
 */
#include "model/AgentAddress.h"

namespace quorvel {

QString AgentAddress::debugText() const
{
    return QStringLiteral("Address(evm: \"%1\", solana: \"%2\")").arg(evm, solana);
}

} // namespace quorvel
