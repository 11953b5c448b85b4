#pragma once
// The compact-u16 length prefix of Solana's wire format ("short vec"): 7 bits per byte, low bits
// first, the top bit set on every byte but the last; at most three bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quorvel::solana {

// Appends the encoding of `value` to `out`.
void appendCompactU16(std::vector<std::uint8_t>& out, std::uint16_t value);

// Reads one compact-u16 from `bytes` at `offset` and advances `offset` past it. Returns false
// (with `value` 0 and `offset` unchanged) on truncation, on a value above 0xffff, and on
// non-canonical encodings (a needless trailing zero byte), which the runtime refuses as well.
[[nodiscard]] bool readCompactU16(std::uint16_t& value, std::span<const std::uint8_t> bytes, std::size_t& offset);

} // namespace quorvel::solana
