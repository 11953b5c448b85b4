#pragma once
// One token of one chain in an agent's wallet, with the agent's balance and the token's price.
// Identity, equality and hash are the token's id.

#include "model/Blockchain.h"
#include "model/BlockchainToken.h"
#include "model/Decimal.h"
#include "model/Observable.h"

#include <QList>
#include <QObject>

#include <memory>
#include <optional>

namespace quorvel {

using OptionalDecimal = std::optional<Decimal>;

class WalletAsset : public QObject {
    Q_OBJECT
    // The token; a write notifies when the record differs.
    QV_PROPERTY(quorvel::BlockchainToken, token, setToken)
    // The chain the token lives on; a write notifies when the chain id differs.
    QV_PROPERTY(quorvel::Blockchain, blockchain, setBlockchain)
    // The balance in whole tokens; absent until read or when it cannot be read.
    QV_PROPERTY(quorvel::OptionalDecimal, amount, setAmount)
    // US dollars per whole token; absent until fetched or when it does not parse.
    QV_PROPERTY(quorvel::OptionalDecimal, market, setMarket)

public:
    WalletAsset(BlockchainToken token, Blockchain blockchain, QObject* parent = nullptr);

    std::int64_t identity() const { return m_token.id; }
    std::int64_t id() const { return m_token.id; }
    bool operator==(const WalletAsset& other) const { return m_token.id == other.m_token.id; }
};

using WalletAssetPtr = std::shared_ptr<WalletAsset>;
using WalletAssetList = QList<WalletAssetPtr>;

size_t qHash(const WalletAsset& asset, size_t seed = 0);

} // namespace quorvel
