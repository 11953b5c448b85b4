#pragma once
// Solana account addresses: the Base58 text of a 32-byte Ed25519 public key.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quorvel::crypto {

// Base58 text of `publicKey32`.
[[nodiscard]] std::string solanaAddress(std::span<const std::uint8_t, 32> publicKey32);

// Reads an address: Base58 text that decodes to exactly 32 bytes. False otherwise; `publicKey32`
// is then zeros.
[[nodiscard]] bool parseSolanaAddress(std::span<std::uint8_t, 32> publicKey32, std::string_view text);

// True when `text` is Base58 for exactly 32 bytes (tested as given, without trimming).
[[nodiscard]] bool isValidSolanaAddress(std::string_view text);

} // namespace quorvel::crypto
