#pragma once
// Hierarchical deterministic derivation: BIP32 over secp256k1 and SLIP-10 over Ed25519.

#include "wallet/core/SecureBytes.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace quorvel::crypto {

// Child indexes at or above this are hardened.
inline constexpr std::uint32_t kHardenedOffset = 0x80000000u;

// A private node: its 32-byte key (secp256k1 secret key or Ed25519 seed) and chain code.
struct HDNode {
    SecureArray<32> key;
    SecureArray<32> chainCode;
};

// Parses "m/44'/60'/0'/0/5" (hardened marks ' h H) into child indexes. False for anything else
// (no leading "m", empty or non-decimal components, components of 2^31 and above, signs);
// `path` is then empty.
[[nodiscard]] bool parseDerivationPath(std::vector<std::uint32_t>& path, std::string_view text);

// BIP32 master node of `seed` (HMAC-SHA512 keyed "Bitcoin seed"). False when the key it gives
// is not a valid secp256k1 secret key; `node` is then zeros.
[[nodiscard]] bool bip32MasterNode(HDNode& node, std::span<const std::uint8_t> seed);

// BIP32 private child `index` of `parent` (hardened at kHardenedOffset and above). False when the
// child is invalid (probability below 2^-127); `child` is then zeros. `child` may be `parent`.
[[nodiscard]] bool bip32ChildNode(HDNode& child, const HDNode& parent, std::uint32_t index);

// Master node of `seed`, then each index of `path` in turn. False on any failure; zeros then.
[[nodiscard]] bool bip32DerivePath(HDNode& node, std::span<const std::uint8_t> seed, std::span<const std::uint32_t> path);

// SLIP-10 Ed25519 master node of `seed` (HMAC-SHA512 keyed "ed25519 seed"). Never fails.
void slip10Ed25519MasterNode(HDNode& node, std::span<const std::uint8_t> seed);

// SLIP-10 Ed25519 child `index`. Ed25519 allows only hardened children: false for an index below
// kHardenedOffset; `child` is then zeros. `child` may be `parent`.
[[nodiscard]] bool slip10Ed25519ChildNode(HDNode& child, const HDNode& parent, std::uint32_t index);

// Master node of `seed`, then each index of `path` in turn. False when an index is not
// hardened; zeros then.
[[nodiscard]] bool slip10Ed25519DerivePath(HDNode& node, std::span<const std::uint8_t> seed, std::span<const std::uint32_t> path);

} // namespace quorvel::crypto
