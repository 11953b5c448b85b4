/*
 * Encrypts a run of counter blocks with AES-128 in ECB mode and XORs the resulting key stream onto
 * the input. The counters are laid out by hand, since OpenSSL's own CTR mode carries through all
 * 128 bits while here the carry stops at 64. Counter blocks and key stream share one buffer,
 * encrypted in place.
 */
#include "wallet/core/Aes.h"

#include "wallet/core/SecureBytes.h"

#include <openssl/evp.h>

#include <climits>
#include <cstring>
#include <memory>

namespace quorvel::crypto {

namespace {

struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const noexcept { EVP_CIPHER_CTX_free(ctx); }
};

} // namespace

bool aes128Ctr(std::span<std::uint8_t> output, std::span<const std::uint8_t, 16> key16, std::span<const std::uint8_t, 16> iv16,
               std::span<const std::uint8_t> input) noexcept
{
    // OpenSSL takes the length as an int, and the size rounded up to whole blocks must still fit
    // one.
    if (output.size() != input.size() || input.size() > static_cast<std::size_t>(INT_MAX) - 16) {
        secureWipe(output.data(), output.size());
        return false;
    }
    if (input.empty())
        return true;
    const std::size_t blocks = (input.size() + 15) / 16;
    SecureBytes stream;
    // The function is noexcept, so a failed allocation has to be caught here or it would end the
    // program.
    try {
        stream.resize(blocks * 16);
    } catch (...) {
        secureWipe(output.data(), output.size());
        return false;
    }
    // Counter blocks: IV's first 8 bytes fixed, last 8 a wrapping big-endian counter.
    std::uint64_t low = 0;
    for (int i = 8; i < 16; ++i)
        low = (low << 8) | iv16[static_cast<std::size_t>(i)];
    for (std::size_t b = 0; b < blocks; ++b) {
        std::uint8_t* block = stream.data() + b * 16;
        std::memcpy(block, iv16.data(), 8);
        const std::uint64_t counter = low + b; // wraps modulo 2^64 by definition
        for (int i = 0; i < 8; ++i)
            block[15 - i] = static_cast<std::uint8_t>(counter >> (8 * i));
    }
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter> ctx(EVP_CIPHER_CTX_new());
    int written = 0;
    // The stream is a whole number of blocks, so the update call returns all of it and no final
    // call is needed.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, key16.data(), nullptr) != 1
        || EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1
        || EVP_EncryptUpdate(ctx.get(), stream.data(), &written, stream.data(), static_cast<int>(stream.size())) != 1
        || written != static_cast<int>(stream.size())) {
        secureWipe(output.data(), output.size());
        return false;
    }
    for (std::size_t i = 0; i < input.size(); ++i)
        output[i] = input[i] ^ stream[i];
    return true;
}

} // namespace quorvel::crypto
