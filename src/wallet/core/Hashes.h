#pragma once
// SHA-2 digests, HMAC-SHA512, PBKDF2-HMAC-SHA512, scrypt and secure random bytes (OpenSSL 3).

#include "wallet/core/SecureBytes.h"

#include <array>
#include <cstdint>
#include <span>

namespace quorvel::crypto {

// SHA-256 of `data`. Never fails (an OpenSSL failure here is an allocation failure: std::bad_alloc).
[[nodiscard]] std::array<std::uint8_t, 32> sha256(std::span<const std::uint8_t> data);
// SHA-512 of `data`. Never fails (as above).
[[nodiscard]] std::array<std::uint8_t, 64> sha512(std::span<const std::uint8_t> data);

// HMAC-SHA512 of `data` under `key`. The result is treated as secret (BIP32/SLIP-10 use it as key
// material). Never fails (as above).
[[nodiscard]] SecureArray<64> hmacSha512(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);

// PBKDF2 with HMAC-SHA512. Fills all of `out`. Returns false on failure (iterations 0, OpenSSL
// error); `out` is then all zeros.
[[nodiscard]] bool pbkdf2HmacSha512(std::span<std::uint8_t> out, std::span<const std::uint8_t> password,
                                    std::span<const std::uint8_t> salt, std::uint32_t iterations);

// Memory that scrypt(n, r, p) needs, in bytes (128·r·n for V plus 128·r·p for B plus a little
// working space), or 0 when the numbers overflow.
[[nodiscard]] std::uint64_t scryptMemoryNeeded(std::uint64_t n, std::uint64_t r, std::uint64_t p) noexcept;

// scrypt key derivation. Fills all of `out`. Refuses, before doing any work, parameters that are
// not valid (n not a power of two above 1, r or p zero, r·p ≥ 2^30) or that would need more than
// `maxMemory` bytes. Returns false on refusal or failure; `out` is then all zeros.
[[nodiscard]] bool scrypt(std::span<std::uint8_t> out, std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                          std::uint64_t n, std::uint64_t r, std::uint64_t p, std::uint64_t maxMemory);

// Fills `out` from the system's cryptographically secure generator. Returns false when the
// generator fails; `out` is then all zeros.
[[nodiscard]] bool randomBytes(std::span<std::uint8_t> out);

} // namespace quorvel::crypto
