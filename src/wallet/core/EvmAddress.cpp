/*
 * Derives EVM addresses from keys and converts them to and from text. A secret key is first turned
 * into its uncompressed public key, whose hash gives the address. Checking a text parses it to
 * bytes, then rebuilds the checksum form from those bytes for comparison.
 */
#include "wallet/core/EvmAddress.h"

#include "wallet/core/Hex.h"
#include "wallet/core/Keccak.h"
#include "wallet/core/Secp256k1.h"
#include "wallet/core/SecureBytes.h"

#include <array>
#include <cstring>

namespace quorvel::crypto {

bool evmAddressFromPublicKey(std::span<std::uint8_t, 20> address20, std::span<const std::uint8_t, 65> pubkey65) noexcept
{
    if (pubkey65[0] != 0x04) {
        secureWipe(address20.data(), address20.size());
        return false;
    }
    // Skips the 0x04 tag, which is not part of the hashed data.
    const Hash256 hash = keccak256(pubkey65.subspan<1, 64>());
    std::memcpy(address20.data(), hash.data() + 12, 20);
    return true;
}

bool evmAddressFromSecretKey(std::span<std::uint8_t, 20> address20, std::span<const std::uint8_t, 32> seckey32) noexcept
{
    std::array<std::uint8_t, 65> pub{};
    if (!secp256k1PublicKey(pub, seckey32)) {
        secureWipe(address20.data(), address20.size());
        return false;
    }
    return evmAddressFromPublicKey(address20, pub);
}

std::string evmChecksumAddress(std::span<const std::uint8_t, 20> address20)
{
    const std::string lower = toHex(address20);
    // The hash covers the 40 lower-case digits as text, without "0x". Digit i becomes upper case
    // when it is a letter and hex digit i of the hash is 8 or more.
    const Hash256 hash = keccak256(lower);
    std::string text = "0x";
    text.reserve(42);
    for (std::size_t i = 0; i < lower.size(); ++i) {
        const int nibble = (i % 2 == 0) ? (hash[i / 2] >> 4) : (hash[i / 2] & 0x0f);
        char c = lower[i];
        if (c >= 'a' && c <= 'f' && nibble >= 8)
            c = static_cast<char>(c - 'a' + 'A');
        text.push_back(c);
    }
    return text;
}

bool parseEvmAddress(std::span<std::uint8_t, 20> address20, std::string_view text) noexcept
{
    secureWipe(address20.data(), address20.size());
    if (text.size() != 42 || text[0] != '0' || text[1] != 'x')
        return false;
    // Decoded into a local buffer so that a bad digit halfway leaves the output zeroed.
    std::array<std::uint8_t, 20> bytes{};
    for (std::size_t i = 0; i < 20; ++i) {
        const int hi = hexDigitValue(text[2 + 2 * i]);
        const int lo = hexDigitValue(text[3 + 2 * i]);
        if (hi < 0 || lo < 0)
            return false;
        bytes[i] = static_cast<std::uint8_t>((hi << 4) | lo);
    }
    std::memcpy(address20.data(), bytes.data(), 20);
    return true;
}

bool isValidEvmAddress(std::string_view text)
{
    std::array<std::uint8_t, 20> bytes{};
    if (!parseEvmAddress(bytes, text))
        return false;
    const std::string_view digits = text.substr(2);
    bool hasLower = false;
    bool hasUpper = false;
    for (char c : digits) {
        hasLower = hasLower || (c >= 'a' && c <= 'f');
        hasUpper = hasUpper || (c >= 'A' && c <= 'F');
    }
    // Text in one case, or with decimal digits alone, carries no checksum to compare.
    if (!hasLower || !hasUpper)
        return true;
    return evmChecksumAddress(bytes) == text;
}

} // namespace quorvel::crypto
