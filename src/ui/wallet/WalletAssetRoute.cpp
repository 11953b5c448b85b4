/*
 * Builds the route values and defines when two of them count as the same, with a hash to match.
 * Each factory fills just the fields of its step and leaves the others empty or null, so equality
 * can compare every field whatever the step is. Any change to operator== has to be weighed against
 * qHash, because equal routes must produce equal hashes.
 */
#include "ui/wallet/WalletAssetRoute.h"

#include <QHashFunctions>

namespace quorvel::wallet {

namespace {

// Two null assets are equal, and a null one never equals a real one. The check comes first because
// the ids are read through the pointers.
bool sameAsset(const WalletAssetPtr& a, const WalletAssetPtr& b)
{
    if (!a || !b)
        return !a && !b;
    return a->id() == b->id();
}

// Compares the wallets themselves, not the pointers, so two separate objects can still be equal.
bool sameWallet(const WalletPtr& a, const WalletPtr& b)
{
    if (!a || !b)
        return !a && !b;
    return *a == *b;
}

} // namespace

WalletAssetRoute WalletAssetRoute::receive(WalletAssetPtr asset, WalletPtr wallet)
{
    WalletAssetRoute route(Kind::receive);
    route.m_asset = std::move(asset);
    route.m_wallet = std::move(wallet);
    return route;
}

WalletAssetRoute WalletAssetRoute::send(WalletAssetPtr asset, WalletPtr wallet)
{
    WalletAssetRoute route(Kind::send);
    route.m_asset = std::move(asset);
    route.m_wallet = std::move(wallet);
    return route;
}

WalletAssetRoute WalletAssetRoute::review(QString address, Decimal amount, WalletAssetPtr asset, WalletFee fee, WalletPtr wallet)
{
    WalletAssetRoute route(Kind::review);
    route.m_address = std::move(address);
    route.m_amount = std::move(amount);
    route.m_asset = std::move(asset);
    route.m_fee = std::move(fee);
    route.m_wallet = std::move(wallet);
    return route;
}

WalletAssetRoute WalletAssetRoute::finish(WalletAssetPtr asset, QString txHash)
{
    WalletAssetRoute route(Kind::finish);
    route.m_asset = std::move(asset);
    route.m_txHash = std::move(txHash);
    return route;
}

bool WalletAssetRoute::operator==(const WalletAssetRoute& other) const
{
    return m_kind == other.m_kind && m_address == other.m_address && m_amount == other.m_amount
        && sameAsset(m_asset, other.m_asset) && m_fee == other.m_fee && sameWallet(m_wallet, other.m_wallet)
        && m_txHash == other.m_txHash;
}

// A field left out for a step can only cause collisions, which operator== then resolves. A send
// route, for example, mixes in its kind, the asset id and the wallet identity, in that order; a
// null asset or wallet is skipped.
size_t qHash(const WalletAssetRoute& route, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, static_cast<int>(route.kind()));
    switch (route.kind()) {
    case WalletAssetRoute::Kind::review:
        seed = combine(seed, route.address());
        // The amount is hashed through its text form, with an empty text standing for no amount.
        seed = combine(seed, QString::fromStdString(route.amount() ? route.amount()->toString() : std::string()));
        break;
    default: break;
    }
    if (route.asset())
        seed = combine(seed, static_cast<qint64>(route.asset()->id()));
    if (route.kind() == WalletAssetRoute::Kind::review && route.fee())
        seed = combine(seed, qHash(*route.fee()));
    if (route.wallet())
        seed = combine(seed, route.wallet()->identity());
    if (route.kind() == WalletAssetRoute::Kind::finish)
        seed = combine(seed, route.txHash());
    return seed;
}

} // namespace quorvel::wallet
