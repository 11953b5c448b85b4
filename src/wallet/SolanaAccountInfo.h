#pragma once
// An account as "getAccountInfo" returns it with the base64 encoding.

#include "wallet/core/SolanaTypes.h"

#include <cstdint>
#include <vector>

namespace quorvel {

struct SolanaAccountInfo {
    // The program that owns the account.
    solana::PublicKey owner{};
    std::uint64_t lamports = 0;
    bool executable = false;
    std::vector<std::uint8_t> data;

    bool operator==(const SolanaAccountInfo&) const = default;
};

} // namespace quorvel
