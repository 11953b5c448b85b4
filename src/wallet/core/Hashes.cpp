/*
 * Wraps the OpenSSL digest, key derivation and random functions behind spans with fixed failure
 * rules. The digests and the HMAC return their result and throw std::bad_alloc on failure, while
 * the functions that fill a caller's buffer return false and leave it zeroed. Lengths that OpenSSL
 * takes as int are checked before they are cast. scrypt also asks scryptMemoryNeeded for the cost
 * of its parameters and compares it with the caller's limit before any work starts.
 */
#include "wallet/core/Hashes.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <climits>
#include <limits>
#include <new>

namespace quorvel::crypto {

std::array<std::uint8_t, 32> sha256(std::span<const std::uint8_t> data)
{
    std::array<std::uint8_t, 32> digest{};
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1 || size != 32)
        throw std::bad_alloc();
    return digest;
}

std::array<std::uint8_t, 64> sha512(std::span<const std::uint8_t> data)
{
    std::array<std::uint8_t, 64> digest{};
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_sha512(), nullptr) != 1 || size != 64)
        throw std::bad_alloc();
    return digest;
}

SecureArray<64> hmacSha512(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data)
{
    SecureArray<64> mac;
    unsigned int size = 0;
    static const std::uint8_t empty = 0;
    // HMAC takes the key length as an int, so a longer key must be stopped before the cast changes
    // its length.
    if (key.size() > static_cast<std::size_t>(INT_MAX))
        throw std::bad_alloc();
    // An empty span may hold a null pointer, so the address of a static byte is passed in its
    // place while the length stays 0.
    if (HMAC(EVP_sha512(), key.empty() ? &empty : key.data(), static_cast<int>(key.size()), data.empty() ? &empty : data.data(),
             data.size(), mac.data(), &size)
            == nullptr
        || size != 64) {
        mac.wipe();
        throw std::bad_alloc();
    }
    return mac;
}

bool pbkdf2HmacSha512(std::span<std::uint8_t> out, std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                      std::uint32_t iterations)
{
    // Cleared before the checks so that a refusal also leaves zeros. For the same reason out must
    // not overlap password or salt: they would be erased before being read.
    secureWipe(out.data(), out.size());
    if (iterations == 0 || iterations > static_cast<std::uint32_t>(INT_MAX) || password.size() > INT_MAX || salt.size() > INT_MAX
        || out.size() > INT_MAX)
        return false;
    static const char empty = 0;
    const char* pass = password.empty() ? &empty : reinterpret_cast<const char*>(password.data());
    const unsigned char* saltData = salt.empty() ? reinterpret_cast<const unsigned char*>(&empty) : salt.data();
    if (PKCS5_PBKDF2_HMAC(pass, static_cast<int>(password.size()), saltData, static_cast<int>(salt.size()),
                          static_cast<int>(iterations), EVP_sha512(), static_cast<int>(out.size()), out.data())
        != 1) {
        secureWipe(out.data(), out.size());
        return false;
    }
    return true;
}

std::uint64_t scryptMemoryNeeded(std::uint64_t n, std::uint64_t r, std::uint64_t p) noexcept
{
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    if (r == 0 || n == 0 || p == 0)
        return 0;
    if (r > max / 128)
        return 0;
    const std::uint64_t block = 128 * r;
    // Dividing the maximum first shows whether a product fits in 64 bits without computing it.
    if (n > max / block || p > max / block)
        return 0;
    const std::uint64_t v = block * n;
    const std::uint64_t b = block * p;
    // OpenSSL also keeps X and T (each 128·r bytes plus 64).
    const std::uint64_t extra = 2 * block + 128;
    if (v > max - b || v + b > max - extra)
        return 0;
    // For n = 2048, r = 6, p = 1 a block is 768 bytes, so this is 1572864 + 768 + 1664 = 1575296.
    return v + b + extra;
}

bool scrypt(std::span<std::uint8_t> out, std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
            std::uint64_t n, std::uint64_t r, std::uint64_t p, std::uint64_t maxMemory)
{
    secureWipe(out.data(), out.size());
    if (out.empty())
        return false;
    // A power of two shares no bit with the number below it: 2048 & 2047 is 0, while 6 & 5 is 4.
    if (n < 2 || (n & (n - 1)) != 0 || r == 0 || p == 0)
        return false;
    // Same bound as the scrypt paper: p·r < 2^30.
    if (r >= (std::uint64_t(1) << 30) || p >= (std::uint64_t(1) << 30) / r)
        return false;
    const std::uint64_t needed = scryptMemoryNeeded(n, r, p);
    // The overflow result 0 needs its own test, since it would pass as being within maxMemory.
    if (needed == 0 || needed > maxMemory)
        return false;
    static const char empty = 0;
    const char* pass = password.empty() ? &empty : reinterpret_cast<const char*>(password.data());
    const unsigned char* saltData = salt.empty() ? reinterpret_cast<const unsigned char*>(&empty) : salt.data();
    // OpenSSL checks the memory again against its own estimate; give it the caller's bound.
    if (EVP_PBE_scrypt(pass, password.size(), saltData, salt.size(), n, r, p, maxMemory, out.data(), out.size()) != 1) {
        secureWipe(out.data(), out.size());
        return false;
    }
    return true;
}

bool randomBytes(std::span<std::uint8_t> out)
{
    if (out.empty())
        return true;
    // RAND_bytes takes an int length, so the size test must come first; the short circuit then
    // skips the call.
    if (out.size() > static_cast<std::size_t>(INT_MAX) || RAND_bytes(out.data(), static_cast<int>(out.size())) != 1) {
        secureWipe(out.data(), out.size());
        return false;
    }
    return true;
}

} // namespace quorvel::crypto
