/*
 * Wraps OpenSSL's memory wiping and comparison, handling empty input before the library is called.
 */
#include "wallet/core/SecureBytes.h"

#include <openssl/crypto.h>

namespace quorvel::crypto {

void secureWipe(void* data, std::size_t size) noexcept
{
    if (data != nullptr && size > 0)
        OPENSSL_cleanse(data, size);
}

bool constantTimeEqual(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) noexcept
{
    // Only the length check returns early; content differences do not affect timing.
    if (a.size() != b.size())
        return false;
    if (a.empty())
        return true;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace quorvel::crypto
