/*
 * Turns wallet request data into message bytes, hashes and signatures, keeping no state between
 * calls. One shared test sorts a text parameter into hex or plain text, so the reported kind and
 * the decoded bytes agree. The Ethereum signer takes a ready 32-byte hash, such as the
 * personal-message hash made here, while the Solana signer takes the message itself. Both signers
 * clear their output before checking any input.
 */
#include "wallet/core/MessageSigning.h"

#include "wallet/core/Ed25519.h"
#include "wallet/core/Hex.h"
#include "wallet/core/Secp256k1.h"
#include "wallet/core/SecureBytes.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace quorvel::crypto {

namespace {

// A fixed ASCII set, so trimming does not depend on the locale.
bool isTrimmedSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

Hash256 personalMessageHash(std::span<const std::uint8_t> message)
{
    // The literal is split after \x19 because a hex escape takes every hex digit that follows, and
    // the E of "Ethereum" is one. For the 5-byte message "hello" the prefix ends in "5".
    const std::string prefix = "\x19"
                               "Ethereum Signed Message:\n"
        + std::to_string(message.size());
    Keccak256Hasher hasher;
    const bool alreadyPrefixed
        = message.size() >= prefix.size() && std::memcmp(message.data(), prefix.data(), prefix.size()) == 0;
    if (!alreadyPrefixed)
        hasher.update(prefix);
    hasher.update(message);
    return hasher.finish();
}

namespace {

// The parameter without surrounding whitespace, and its digits after an optional "0x".
std::string_view trimmedParameter(std::string_view parameter)
{
    while (!parameter.empty() && isTrimmedSpace(parameter.front()))
        parameter.remove_prefix(1);
    while (!parameter.empty() && isTrimmedSpace(parameter.back()))
        parameter.remove_suffix(1);
    return parameter;
}

std::string_view hexDigitsOf(std::string_view trimmed)
{
    // Only a lower-case "0x" is removed; in "0X12" the X stays and makes the parameter plain text.
    if (trimmed.size() >= 2 && trimmed[0] == '0' && trimmed[1] == 'x')
        trimmed.remove_prefix(2);
    return trimmed;
}

} // namespace

bool isHexMessageParameter(std::string_view parameter) noexcept
{
    const std::string_view trimmed = trimmedParameter(parameter);
    const std::string_view digits = hexDigitsOf(trimmed);
    // The emptiness test is on the trimmed text, not the digits: "0x" alone passes because all_of
    // holds for an empty range, while a blank parameter counts as text.
    return !trimmed.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return hexDigitValue(c) >= 0; });
}

std::vector<std::uint8_t> messageBytesFromParameter(std::string_view parameter)
{
    // Plain text keeps its surrounding whitespace, since trimming serves only the hex test.
    if (!isHexMessageParameter(parameter))
        return {parameter.begin(), parameter.end()};
    const std::string_view digits = hexDigitsOf(trimmedParameter(parameter));
    std::vector<std::uint8_t> bytes;
    bytes.reserve((digits.size() + 1) / 2);
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        // Pairs are read from the left, so "abc" gives 0xab, 0x0c.
        if (i + 1 == digits.size())
            bytes.push_back(static_cast<std::uint8_t>(hexDigitValue(digits[i])));
        else
            bytes.push_back(static_cast<std::uint8_t>((hexDigitValue(digits[i]) << 4) | hexDigitValue(digits[i + 1])));
    }
    return bytes;
}

bool isValidUtf8(std::span<const std::uint8_t> bytes) noexcept
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t c = bytes[i];
        std::size_t extra = 0;
        std::uint32_t min = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xe0) == 0xc0) {
            extra = 1;
            min = 0x80;
            cp = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2;
            min = 0x800;
            cp = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3;
            min = 0x10000;
            cp = c & 0x07;
        } else {
            return false;
        }
        // Checked before the continuation bytes are read, so a sequence cut off by the end of
        // input is refused without reading past it.
        if (i + extra >= bytes.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((bytes[i + k] & 0xc0) != 0x80)
                return false;
            cp = (cp << 6) | (bytes[i + k] & 0x3f);
        }
        // Refuses overlong forms, values above U+10FFFF and surrogates: C0 80 decodes to 0, below
        // its minimum 0x80, and ED A0 80 decodes to 0xD800.
        if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
            return false;
        i += extra + 1;
    }
    return true;
}

bool evmSignHash(std::span<std::uint8_t, 65> signature65, std::span<const std::uint8_t> messageHash,
                 std::span<const std::uint8_t> privateKey) noexcept
{
    secureWipe(signature65.data(), signature65.size());
    // The fixed-size spans built below from raw pointers carry no check of their own, so both
    // lengths must be settled here.
    if (messageHash.size() != 32 || privateKey.size() != 32)
        return false;
    std::array<std::uint8_t, 64> rs{};
    int recid = -1;
    if (!secp256k1SignRecoverable(rs, recid, std::span<const std::uint8_t, 32>(messageHash.data(), 32),
                                  std::span<const std::uint8_t, 32>(privateKey.data(), 32)))
        return false;
    std::memcpy(signature65.data(), rs.data(), 64);
    signature65[64] = static_cast<std::uint8_t>(27 + recid);
    return true;
}

bool solanaSignMessage(std::span<std::uint8_t, 64> signature64, std::span<const std::uint8_t> message,
                       std::span<const std::uint8_t> secretKey) noexcept
{
    secureWipe(signature64.data(), signature64.size());
    if (secretKey.size() != 64)
        return false;
    const std::span<const std::uint8_t, 32> seed(secretKey.data(), 32);
    std::array<std::uint8_t, 32> publicKey{};
    // Signing uses only the seed, so the public half is compared with the key derived from it;
    // otherwise the signature would not verify under the stored public key.
    if (!ed25519PublicKey(publicKey, seed) || std::memcmp(publicKey.data(), secretKey.data() + 32, 32) != 0)
        return false;
    return ed25519Sign(signature64, seed, message);
}

} // namespace quorvel::crypto
