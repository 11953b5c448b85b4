#pragma once
// AES-128 in counter mode with the keystore's counter rule: the counter block starts as the IV and,
// for each further 16-byte block, only its last 8 bytes (an unsigned big-endian 64-bit number) are
// incremented, wrapping without carry into the first 8. This equals common 128-bit-counter CTR
// except when the low 64 bits of the IV overflow within the message.

#include <cstdint>
#include <span>

namespace quorvel::crypto {

// Encrypts or decrypts (the same operation) `input` into `output`, which must be exactly as long.
// Every call starts afresh from `iv16`. False when the lengths differ or the cipher cannot be set
// up; `output` then holds zeros.
[[nodiscard]] bool aes128Ctr(std::span<std::uint8_t> output, std::span<const std::uint8_t, 16> key16,
                             std::span<const std::uint8_t, 16> iv16, std::span<const std::uint8_t> input) noexcept;

} // namespace quorvel::crypto
