#pragma once
// Message signing for agents' wallet requests: the EIP-191 personal-message hash, the rule that
// turns a request parameter into message bytes, recoverable secp256k1 signatures laid out as
// r || s || v with v = 27 + recovery id, and Ed25519 signatures of raw message bytes.

#include "wallet/core/Keccak.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::crypto {

// Keccak-256 of "\x19Ethereum Signed Message:\n" + decimal length + message. When the message
// already begins with exactly that prefix (its own length included), it is hashed as it is.
[[nodiscard]] Hash256 personalMessageHash(std::span<const std::uint8_t> message);

// The bytes a message parameter stands for: when the parameter, with surrounding whitespace
// removed, is non-empty and is hexadecimal digits after an optional "0x", the decoded digits (an
// odd last digit becomes a byte of its own; "0x" alone gives no bytes); otherwise the UTF-8
// bytes of the parameter as received.
[[nodiscard]] std::vector<std::uint8_t> messageBytesFromParameter(std::string_view parameter);

// True when messageBytesFromParameter reads `parameter` as hexadecimal digits.
[[nodiscard]] bool isHexMessageParameter(std::string_view parameter) noexcept;

// True when `bytes` are well-formed UTF-8.
[[nodiscard]] bool isValidUtf8(std::span<const std::uint8_t> bytes) noexcept;

// EVM signature of a 32-byte hash: r (32) || s (32) || v (1), v = 27 + recovery id, deterministic
// nonce (RFC 6979). False when the hash is not 32 bytes or the key not a valid 32-byte secret key;
// `signature65` is then zeros.
[[nodiscard]] bool evmSignHash(std::span<std::uint8_t, 65> signature65, std::span<const std::uint8_t> messageHash,
                               std::span<const std::uint8_t> privateKey) noexcept;

// Ed25519 signature of raw `message` with a 64-byte Solana secret key (seed || public key). False
// when the key is not 64 bytes or its public half does not belong to its seed; zeros then.
[[nodiscard]] bool solanaSignMessage(std::span<std::uint8_t, 64> signature64, std::span<const std::uint8_t> message,
                                     std::span<const std::uint8_t> secretKey) noexcept;

} // namespace quorvel::crypto
