#pragma once
// The fixed key pairs the wallet harnesses sign with. Seed corpora name these keys (the Solana
// fee payer, the EVM sender) so that the fuzzer reaches the signing paths.

#include "wallet/core/Ed25519.h"

#include <array>
#include <cstdint>

namespace quorvel::fuzz {

// The 64-byte Solana secret key (seed || public key) of the seed 01 02 ... 20.
inline std::array<std::uint8_t, 64> solanaSecretKey()
{
    std::array<std::uint8_t, 64> key{};
    for (std::size_t i = 0; i < 32; ++i)
        key[i] = std::uint8_t(i + 1);
    (void)crypto::ed25519PublicKey(std::span<std::uint8_t, 32>(key.data() + 32, 32),
                                   std::span<const std::uint8_t, 32>(key.data(), 32));
    return key;
}

// The EVM secret key 00..00 01 (its address is 0x7E5F4552091A69125d5DfCb7b8C2659029395Bdf).
inline std::array<std::uint8_t, 32> evmSecretKey()
{
    std::array<std::uint8_t, 32> key{};
    key[31] = 1;
    return key;
}

} // namespace quorvel::fuzz
