#pragma once
// Hexadecimal text of byte strings.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::crypto {

// Two lower-case hexadecimal digits per byte, no prefix.
[[nodiscard]] std::string toHex(std::span<const std::uint8_t> bytes);

// Strict reader: an optional "0x"/"0X" prefix, then an even number of hexadecimal digits of either
// case. Returns false on anything else; `out` is then empty.
[[nodiscard]] bool fromHex(std::vector<std::uint8_t>& out, std::string_view text);

// Value of one hexadecimal digit, or -1.
[[nodiscard]] int hexDigitValue(char c) noexcept;

} // namespace quorvel::crypto
