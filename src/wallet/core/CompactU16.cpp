/*
 * Writes and reads 16-bit lengths in groups of 7 bits, lowest group first, and accepts a single
 * encoding per value when reading.
 */
#include "wallet/core/CompactU16.h"

namespace quorvel::solana {

void appendCompactU16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    unsigned rest = value;
    for (;;) {
        // 300 leaves 44 here and 2 for the next round, giving bytes 0xac 0x02; zero gives a single
        // zero byte.
        const auto low = static_cast<std::uint8_t>(rest & 0x7f);
        rest >>= 7;
        if (rest == 0) {
            out.push_back(low);
            return;
        }
        out.push_back(static_cast<std::uint8_t>(low | 0x80));
    }
}

bool readCompactU16(std::uint16_t& value, std::span<const std::uint8_t> bytes, std::size_t& offset)
{
    value = 0;
    std::uint32_t result = 0;
    // Works on a copy, so that `offset` stays put on failure.
    std::size_t at = offset;
    for (int i = 0; i < 3; ++i) {
        if (at >= bytes.size())
            return false;
        const std::uint8_t byte = bytes[at++];
        const std::uint32_t bits = byte & 0x7fu;
        // A continuation that adds nothing (a zero final byte after the first) is an alias.
        if (i > 0 && byte == 0)
            return false;
        result |= bits << (7 * i);
        if ((byte & 0x80) == 0) {
            // Three groups can carry 21 bits, so the range needs its own test.
            if (result > 0xffff)
                return false;
            value = static_cast<std::uint16_t>(result);
            offset = at;
            return true;
        }
        if (i == 2)
            return false; // a third byte may not continue
    }
    return false;
}

} // namespace quorvel::solana
