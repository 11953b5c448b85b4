#pragma once
// Base58 text with the Bitcoin alphabet (no checksum), as Solana uses for keys and signatures.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::crypto {

// Base58 text of `bytes`; each leading zero byte becomes a leading '1'. Never fails.
[[nodiscard]] std::string base58Encode(std::span<const std::uint8_t> bytes);

// Decodes Base58 text. Returns false for any character outside the alphabet (whitespace
// included) or for text longer than `maxTextLength`; `out` is then empty. Empty text decodes to
// no bytes.
[[nodiscard]] bool base58Decode(std::vector<std::uint8_t>& out, std::string_view text, std::size_t maxTextLength = 1024);

} // namespace quorvel::crypto
