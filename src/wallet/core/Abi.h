#pragma once
// Solidity ABI encoding of contract calls and decoding of their results, for the static types the
// wallet calls with: address, uint256 and bool. Each value takes one 32-byte word.

#include "wallet/core/EvmTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace quorvel::evm {

using Selector = std::array<std::uint8_t, 4>;

enum class AbiType { Address, Uint256, Bool };

// A value of one of the ABI types above: an address, an unsigned integer, a boolean.
using AbiValue = std::variant<Address, BigInt, bool>;

// The function selector of a canonical signature such as "transfer(address,uint256)": the first
// four bytes of its Keccak-256.
[[nodiscard]] Selector abiSelector(std::string_view signature);

// Call data: the selector of `signature` followed by one word per argument (an Address as
// address, a BigInt as uint256, a bool as bool). Nothing when an integer is negative or wider than
// 256 bits. The signature is not checked against the arguments.
[[nodiscard]] std::optional<Bytes> abiEncodeCall(std::string_view signature, std::span<const AbiValue> args);

// Decodes return data holding the given types in order (one word each; trailing bytes are
// ignored). Nothing when the data is too short, an address word has non-zero upper bytes, or a
// bool word is neither 0 nor 1.
[[nodiscard]] std::optional<std::vector<AbiValue>> abiDecode(std::span<const std::uint8_t> data, std::span<const AbiType> types);

} // namespace quorvel::evm
