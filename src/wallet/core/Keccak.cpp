/*
 * Computes Keccak-256 with Crypto++, in one call or piece by piece. The text overloads hash the
 * raw bytes of the string through the span versions, and the incremental class keeps the Crypto++
 * object behind a pointer so that the header needs no Crypto++ include.
 */
#include "wallet/core/Keccak.h"

#include <cryptopp/keccak.h>

namespace quorvel::crypto {

struct Keccak256Hasher::State {
    CryptoPP::Keccak_256 hash;
};

Keccak256Hasher::Keccak256Hasher() : m_state(std::make_unique<State>())
{
}

// Defined here because unique_ptr can delete State only where the type is complete.
Keccak256Hasher::~Keccak256Hasher() = default;

void Keccak256Hasher::update(std::span<const std::uint8_t> data)
{
    if (!data.empty())
        m_state->hash.Update(data.data(), data.size());
}

void Keccak256Hasher::update(std::string_view text)
{
    update(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Hash256 Keccak256Hasher::finish()
{
    Hash256 digest{};
    static_assert(CryptoPP::Keccak_256::DIGESTSIZE == 32);
    // Final also restarts the Crypto++ object, which makes the hasher reusable.
    m_state->hash.Final(digest.data());
    return digest;
}

Hash256 keccak256(std::span<const std::uint8_t> data)
{
    CryptoPP::Keccak_256 hash;
    Hash256 digest{};
    hash.CalculateDigest(digest.data(), data.data(), data.size());
    return digest;
}

Hash256 keccak256(std::string_view text)
{
    return keccak256(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace quorvel::crypto
