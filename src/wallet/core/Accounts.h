#pragma once
// The per-agent accounts of the wallet: at account index i (the agent id), the EVM account at
// m/44'/60'/0'/0/i (BIP32, secp256k1) and the Solana account at m/44'/501'/i'/0' (SLIP-10,
// Ed25519). Indexes outside 0 ... 2^31-1 are refused: they are never hardened or wrapped.

#include "wallet/core/SecureBytes.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace quorvel::crypto {

inline constexpr std::int64_t kMaxAccountIndex = 0x7fffffff;

// True for 0 ... 2^31-1, the child indexes BIP32 and SLIP-10 allow at the account level.
[[nodiscard]] constexpr bool isValidAccountIndex(std::int64_t index) noexcept
{
    return index >= 0 && index <= kMaxAccountIndex;
}

// "m/44'/60'/0'/0/" and the index in decimal (negative indexes keep their sign in the text).
[[nodiscard]] std::string evmDerivationPath(std::int64_t index);
// "m/44'/501'/", the index in decimal, then "'/0'".
[[nodiscard]] std::string solanaDerivationPath(std::int64_t index);

struct EvmAccount {
    SecureArray<32> privateKey;
    std::array<std::uint8_t, 65> publicKey{}; // 0x04 || X || Y
    std::array<std::uint8_t, 20> address{};
    std::string checksumAddress; // "0x" + EIP-55
};

struct SolanaAccount {
    SecureArray<64> secretKey; // Ed25519 seed || public key
    std::array<std::uint8_t, 32> publicKey{};
    std::string address; // Base58 of publicKey
};

// EVM account of `index` from a BIP39 seed. False for an index out of range or a failed
// derivation; `account` is then cleared (zero keys, empty text).
[[nodiscard]] bool deriveEvmAccount(EvmAccount& account, std::span<const std::uint8_t, 64> seed64, std::int64_t index);

// Solana account of `index` from a BIP39 seed. False for an index out of range or a failed
// derivation; `account` is then cleared.
[[nodiscard]] bool deriveSolanaAccount(SolanaAccount& account, std::span<const std::uint8_t, 64> seed64, std::int64_t index);

// Solana key pair from a 32-byte Ed25519 seed. False on an OpenSSL failure; cleared then.
[[nodiscard]] bool solanaAccountFromSeed(SolanaAccount& account, std::span<const std::uint8_t, 32> seed32);

} // namespace quorvel::crypto
