#pragma once
// Ed25519 (RFC 8032) from a raw 32-byte seed, through OpenSSL's raw key interface.
//
// Outputs come first; on failure they hold zeros.

#include <cstdint>
#include <span>

namespace quorvel::crypto {

// Public key of the key pair whose private seed is `seed32`. False only on an OpenSSL failure.
[[nodiscard]] bool ed25519PublicKey(std::span<std::uint8_t, 32> publicKey32, std::span<const std::uint8_t, 32> seed32) noexcept;

// Signature of `message` (any length, signed as is, not hashed first) with the key pair of
// `seed32`. False only on an OpenSSL failure.
[[nodiscard]] bool ed25519Sign(std::span<std::uint8_t, 64> signature64, std::span<const std::uint8_t, 32> seed32,
                               std::span<const std::uint8_t> message) noexcept;

// True when `signature64` is a valid signature of `message` under `publicKey32`.
[[nodiscard]] bool ed25519Verify(std::span<const std::uint8_t, 64> signature64, std::span<const std::uint8_t, 32> publicKey32,
                                 std::span<const std::uint8_t> message) noexcept;

} // namespace quorvel::crypto
