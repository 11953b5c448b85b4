#include "wallet/core/SolanaTypes.h"

#include "wallet/core/Base58.h"

#include <algorithm>

namespace quorvel::solana {

std::string toBase58(const PublicKey& key)
{
    return crypto::base58Encode(key);
}

std::optional<PublicKey> publicKeyFromBase58(std::string_view text)
{
    std::vector<std::uint8_t> bytes;
    // 32 bytes never need more than 44 characters; longer text cannot be a key.
    if (!crypto::base58Decode(bytes, text, 44) || bytes.size() != 32)
        return std::nullopt;
    PublicKey key{};
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return key;
}

} // namespace quorvel::solana
