#pragma once
// EVM account addresses: Keccak-256 of the public key, EIP-55 mixed-case checksum text.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quorvel::crypto {

// Address (last 20 bytes of Keccak-256 of X || Y) of an uncompressed public key 0x04 || X || Y.
// False when `pubkey65` does not start with 0x04; `address20` is then zeros.
[[nodiscard]] bool evmAddressFromPublicKey(std::span<std::uint8_t, 20> address20,
                                           std::span<const std::uint8_t, 65> pubkey65) noexcept;

// Address of a secp256k1 secret key. False for an invalid key; `address20` is then zeros.
[[nodiscard]] bool evmAddressFromSecretKey(std::span<std::uint8_t, 20> address20,
                                           std::span<const std::uint8_t, 32> seckey32) noexcept;

// "0x" and the 40 hexadecimal digits of `address20` in EIP-55 mixed case.
[[nodiscard]] std::string evmChecksumAddress(std::span<const std::uint8_t, 20> address20);

// Reads "0x" followed by 40 hexadecimal digits of any case (no checksum check). False for
// anything else; `address20` is then zeros.
[[nodiscard]] bool parseEvmAddress(std::span<std::uint8_t, 20> address20, std::string_view text) noexcept;

// True when `text` is "0x" and 40 hexadecimal digits that are all lower case, all upper case, or
// exactly the EIP-55 form. A mixed-case text with a wrong checksum, an "0X" prefix, a missing
// prefix or surrounding whitespace is false.
[[nodiscard]] bool isValidEvmAddress(std::string_view text);

} // namespace quorvel::crypto
