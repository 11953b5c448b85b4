/*
 * Builds an asset with its token and chain but no amount or market, and hashes it by the id that
 * equality compares.
 */
#include "wallet/WalletAsset.h"

#include <QHashFunctions>

namespace quorvel {

WalletAsset::WalletAsset(BlockchainToken token, Blockchain blockchain, QObject* parent) : QObject(parent)
{
    m_token = std::move(token);
    m_blockchain = std::move(blockchain);
}

size_t qHash(const WalletAsset& asset, size_t seed)
{
    return ::qHash(static_cast<qint64>(asset.identity()), seed);
}

} // namespace quorvel
