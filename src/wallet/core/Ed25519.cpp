/*
 * Wraps OpenSSL's raw-key interface for Ed25519: each operation builds a key object from the given
 * bytes, uses it once and frees it on return. Private keys are passed as their 32-byte seed.
 * Failures come back as false, and the operations that produce output wipe it then, so no partial
 * key or signature is left behind.
 */
#include "wallet/core/Ed25519.h"

#include "wallet/core/SecureBytes.h"

#include <openssl/evp.h>

#include <memory>

namespace quorvel::crypto {

namespace {

struct PkeyDeleter {
    void operator()(EVP_PKEY* key) const noexcept { EVP_PKEY_free(key); }
};
struct MdCtxDeleter {
    void operator()(EVP_MD_CTX* ctx) const noexcept { EVP_MD_CTX_free(ctx); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyDeleter>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxDeleter>;

Pkey privateKey(std::span<const std::uint8_t, 32> seed32) noexcept
{
    return Pkey(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed32.data(), seed32.size()));
}

// An empty span may hold a null pointer, so an empty message is passed as a valid address with
// length 0.
const unsigned char* messageData(std::span<const std::uint8_t> message) noexcept
{
    static const unsigned char empty = 0;
    return message.empty() ? &empty : message.data();
}

} // namespace

bool ed25519PublicKey(std::span<std::uint8_t, 32> publicKey32, std::span<const std::uint8_t, 32> seed32) noexcept
{
    Pkey key = privateKey(seed32);
    std::size_t size = publicKey32.size();
    // `size` goes in as the buffer's capacity and comes back as the length written.
    if (!key || EVP_PKEY_get_raw_public_key(key.get(), publicKey32.data(), &size) != 1 || size != 32) {
        secureWipe(publicKey32.data(), publicKey32.size());
        return false;
    }
    return true;
}

bool ed25519Sign(std::span<std::uint8_t, 64> signature64, std::span<const std::uint8_t, 32> seed32,
                 std::span<const std::uint8_t> message) noexcept
{
    Pkey key = privateKey(seed32);
    MdCtx ctx(EVP_MD_CTX_new());
    std::size_t size = signature64.size();
    // No digest is named because Ed25519 does its own hashing, and OpenSSL supports it through the
    // one-shot EVP_DigestSign, without update calls.
    if (!key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1
        || EVP_DigestSign(ctx.get(), signature64.data(), &size, messageData(message), message.size()) != 1 || size != 64) {
        secureWipe(signature64.data(), signature64.size());
        return false;
    }
    return true;
}

bool ed25519Verify(std::span<const std::uint8_t, 64> signature64, std::span<const std::uint8_t, 32> publicKey32,
                   std::span<const std::uint8_t> message) noexcept
{
    Pkey key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey32.data(), publicKey32.size()));
    MdCtx ctx(EVP_MD_CTX_new());
    if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // A wrong signature gives 0 and other errors may give a negative value; comparing with 1 turns
    // both into false.
    return EVP_DigestVerify(ctx.get(), signature64.data(), signature64.size(), messageData(message), message.size()) == 1;
}

} // namespace quorvel::crypto
