#pragma once
// Recursive Length Prefix, the byte encoding of Ethereum transactions.
//
// Encoding: a byte string is an item; a list is an item made of items. Unsigned integers are
// written big-endian without leading zero bytes (zero is the empty string). Decoding is strict: it
// accepts only the canonical encoding (shortest length forms, no single byte below 0x80 wrapped
// in a string header, no leading zeros in lengths) of exactly one item that fills the input.

#include "wallet/core/EvmTypes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quorvel::evm {

// Appends the encoding of the byte string `data` to `out`.
void rlpAppendBytes(Bytes& out, std::span<const std::uint8_t> data);

// Appends the encoding of the unsigned integer `value` to `out`. False (and `out` unchanged) when
// `value` is negative.
[[nodiscard]] bool rlpAppendUInt(Bytes& out, const BigInt& value);

// Appends a list header for a payload of `payloadSize` bytes to `out`; the caller appends the
// already encoded items (exactly `payloadSize` bytes) after it.
void rlpAppendListHeader(Bytes& out, std::size_t payloadSize);

// The encoding of a list whose items are already encoded and concatenated in `payload`.
[[nodiscard]] Bytes rlpEncodeList(std::span<const std::uint8_t> payload);

// One decoded item: a byte string, or a list of items.
struct RlpItem {
    bool isList = false;
    Bytes bytes; // the string's content (empty for a list)
    std::vector<RlpItem> items; // the list's items (empty for a string)

    bool operator==(const RlpItem&) const = default;
};

// Nesting deeper than this is refused by rlpDecode rather than recursed into.
inline constexpr int rlpMaxDepth = 64;

// Decodes `data` as exactly one canonical item. Nothing for malformed, non-canonical, truncated or
// over-long input, or input with bytes left after the item.
[[nodiscard]] std::optional<RlpItem> rlpDecode(std::span<const std::uint8_t> data);

// A decoded string item read as an unsigned integer; nothing for a list or a string with a leading
// zero byte (not the canonical form of an integer).
[[nodiscard]] std::optional<BigInt> rlpItemToUInt(const RlpItem& item);

} // namespace quorvel::evm
