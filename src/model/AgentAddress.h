#pragma once
// An agent's EVM and Solana wallet addresses; equal when both texts are equal.

#include <QString>

namespace quorvel {

struct AgentAddress {
    QString evm;
    QString solana;

    bool operator==(const AgentAddress& other) const = default;

    QString debugText() const;
};

} // namespace quorvel
