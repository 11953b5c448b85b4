/*
 * Converts between 32-byte public keys and their Base58 text. Validation is a full parse into a
 * scratch key that is then dropped, so it accepts exactly what parsing accepts.
 */
#include "wallet/core/SolanaAddress.h"

#include "wallet/core/Base58.h"
#include "wallet/core/SecureBytes.h"

#include <cstring>
#include <vector>

namespace quorvel::crypto {

std::string solanaAddress(std::span<const std::uint8_t, 32> publicKey32)
{
    return base58Encode(publicKey32);
}

bool parseSolanaAddress(std::span<std::uint8_t, 32> publicKey32, std::string_view text)
{
    // Clearing first means both failure paths leave zeros, not a key from an earlier call.
    secureWipe(publicKey32.data(), publicKey32.size());
    std::vector<std::uint8_t> bytes;
    // 32 bytes need at most 44 Base58 digits; longer text cannot be an address.
    if (!base58Decode(bytes, text, 64) || bytes.size() != 32)
        return false;
    std::memcpy(publicKey32.data(), bytes.data(), 32);
    return true;
}

bool isValidSolanaAddress(std::string_view text)
{
    std::array<std::uint8_t, 32> key{};
    return parseSolanaAddress(key, text);
}

} // namespace quorvel::crypto
