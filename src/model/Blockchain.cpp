/*
 * Decodes a chain from its backend JSON and hashes it. Three texts are required, while the
 * addresses may stay unset.
 */
#include "model/Blockchain.h"

#include <QHashFunctions>

namespace quorvel {

Blockchain Blockchain::fromJson(const JsonReader& r)
{
    Blockchain out;
    out.chainId = r.required<QString>(u"chainId");
    out.name = r.required<QString>(u"name");
    out.icon = r.required<QString>(u"icon");
    out.primaryRpcUrl = r.optionalValue<QString>(u"primaryRpcUrl");
    out.secondaryRpcUrl = r.optionalValue<QString>(u"secondaryRpcUrl");
    out.explorerAccountUrl = r.optionalValue<QString>(u"explorerAccountUrl");
    out.explorerTransactionUrl = r.optionalValue<QString>(u"explorerTransactionUrl");
    out.nftOpenseaUrl = r.optionalValue<QString>(u"nftOpenseaUrl");
    // The one key here that does not match its field's name.
    out.nft8004ScanUrl = r.optionalValue<QString>(u"erc8004scanUrl");
    out.nftWalletUrl = r.optionalValue<QString>(u"nftWalletUrl");
    return out;
}

size_t qHash(const Blockchain& chain, size_t seed)
{
    // Hashes the chain id alone, because operator== compares nothing else and equal chains must
    // hash alike.
    return ::qHash(chain.chainId, seed);
}

} // namespace quorvel
