/*
 * Converts 128-bit identifiers between their 16 bytes and 36-character text, and makes random
 * ones. Reading and writing both take the high half of a byte first, so text made by toString()
 * reads back as an equal value; lower-case input comes back in upper case.
 */
#include "wallet/core/Uuid.h"

#include "wallet/core/Hashes.h"
#include "wallet/core/Hex.h"

#include <stdexcept>

namespace quorvel {

namespace {

constexpr bool isDashPosition(std::size_t i)
{
    return i == 8 || i == 13 || i == 18 || i == 23;
}

} // namespace

Uuid Uuid::random()
{
    std::array<std::uint8_t, 16> bytes{};
    if (!crypto::randomBytes(bytes))
        throw std::runtime_error("The system's random generator failed");
    // Keeps the low four random bits and sets the version to 4: 0xab becomes 0x4b.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
    // The top two bits become the variant, 10: 0xff becomes 0xbf.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
    return Uuid(bytes);
}

std::optional<Uuid> Uuid::fromString(std::string_view text)
{
    if (text.size() != 36)
        return std::nullopt;
    std::array<std::uint8_t, 16> bytes{};
    std::size_t nibble = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isDashPosition(i)) {
            if (text[i] != '-')
                return std::nullopt;
            continue;
        }
        const int value = crypto::hexDigitValue(text[i]);
        if (value < 0)
            return std::nullopt;
        // Even nibbles fill the high half: "4F" gives 0x40, then 0x4f.
        bytes[nibble / 2] = static_cast<std::uint8_t>(bytes[nibble / 2] | (nibble % 2 == 0 ? value << 4 : value));
        ++nibble;
    }
    return Uuid(bytes);
}

std::string Uuid::toString() const
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < 16; ++i) {
        // These count bytes, not characters: after 4 bytes, 8 digits are written, so the first
        // dash lands at position 8.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        text.push_back(digits[m_bytes[i] >> 4]);
        text.push_back(digits[m_bytes[i] & 0x0f]);
    }
    return text;
}

} // namespace quorvel
