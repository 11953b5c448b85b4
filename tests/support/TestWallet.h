#pragma once
// What the wallet tests share: the well-known test mnemonic (its accounts are public, so no test
// ever holds value under them), the password the tests seal their wallets with, and an asset of a
// chain.

#include "model/Blockchain.h"
#include "model/BlockchainToken.h"
#include "wallet/WalletAsset.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace quorvel::test {

inline const QString kMnemonic
    = QStringLiteral("abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about");
inline const QString kPassword = QStringLiteral("Passw0rd-1");

// The asset of symbol (also its name) on chain; a contract makes it a token, none the chain's coin.
inline WalletAssetPtr makeAsset(std::int64_t id, const QString& symbol, const Blockchain& chain, int decimals,
                                const QString& contract = {})
{
    BlockchainToken token;
    token.id = id;
    token.name = symbol;
    token.symbol = symbol;
    token.chainId = chain.chainId;
    token.decimal = decimals;
    token.contractAddress = contract;
    return std::make_shared<WalletAsset>(token, chain);
}

} // namespace quorvel::test
