#pragma once
// One step of an asset's navigation stack after the asset screen itself: receive, send, review
// and finish, each with what its screen needs. The asset and the wallet are the shared objects
// the screens observe. Two routes are equal when they are the same step with equal payloads,
// an asset compared by its token id and a wallet by its keystore id, so a route stays the same
// while balances refresh.
#include "model/Decimal.h"
#include "wallet/Wallet.h"
#include "wallet/WalletAsset.h"
#include "wallet/WalletFee.h"

#include <QString>

#include <optional>

namespace quorvel::wallet {

class WalletAssetRoute {
public:
    enum class Kind { receive = 0, send = 1, review = 2, finish = 3 };

    // The receive step for `asset` of `wallet`.
    static WalletAssetRoute receive(WalletAssetPtr asset, WalletPtr wallet);
    // The send form for `asset` of `wallet`.
    static WalletAssetRoute send(WalletAssetPtr asset, WalletPtr wallet);
    // The review of a transfer of `amount` whole tokens to `address` at the fee level `fee`.
    static WalletAssetRoute review(QString address, Decimal amount, WalletAssetPtr asset, WalletFee fee, WalletPtr wallet);
    // The finish step after `txHash` was sent.
    static WalletAssetRoute finish(WalletAssetPtr asset, QString txHash);

    Kind kind() const { return m_kind; }
    const WalletAssetPtr& asset() const { return m_asset; }
    const WalletPtr& wallet() const { return m_wallet; }
    const QString& address() const { return m_address; }
    const std::optional<Decimal>& amount() const { return m_amount; }
    const std::optional<WalletFee>& fee() const { return m_fee; }
    const QString& txHash() const { return m_txHash; }

    // Same step and equal payloads (assets by token id, wallets by keystore id).
    bool operator==(const WalletAssetRoute& other) const;

private:
    explicit WalletAssetRoute(Kind kind) : m_kind(kind) {}

    Kind m_kind;
    QString m_address;
    std::optional<Decimal> m_amount;
    WalletAssetPtr m_asset;
    std::optional<WalletFee> m_fee;
    WalletPtr m_wallet;
    QString m_txHash;
};

// The step index, then each payload in order; equal routes hash equally.
size_t qHash(const WalletAssetRoute& route, size_t seed = 0);

} // namespace quorvel::wallet
