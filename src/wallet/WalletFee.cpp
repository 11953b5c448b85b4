/*
 * Turns the raw numbers of a fee level into a total and a displayable amount, and gives fees text
 * keys, equality and a hash. The asset's chain id and the count of values together choose the
 * formula, so the order and number of values must fit the chain family.
 */
#include "wallet/WalletFee.h"

#include "wallet/WalletChainType.h"

#include <QHashFunctions>

namespace quorvel {

QString WalletFee::rawValue(Key key)
{
    switch (key) {
    case Key::slow: return QStringLiteral("slow");
    case Key::standard: return QStringLiteral("standard");
    case Key::fast: return QStringLiteral("fast");
    }
    return {};
}

std::optional<WalletFee::Key> WalletFee::keyFromRawValue(QStringView text)
{
    if (text == u"slow")
        return Key::slow;
    if (text == u"standard")
        return Key::standard;
    if (text == u"fast")
        return Key::fast;
    return std::nullopt;
}

BigUInt WalletFee::rawAmount() const
{
    if (!asset)
        return 0;
    const auto type = walletChainTypeFromRawValue(asset->token().chainId);
    if (type == WalletChainType::eip155 && values.size() == 2)
        return values[0] * values[1];
    // Multiplies before dividing, so the fraction is lost once at the end: base 5000, price 1000
    // and limit 200000 give 5000 + 200000000 / 1000000 = 5200.
    if (type == WalletChainType::solana && values.size() == 3)
        return values[0] + (values[1] * values[2]) / 1000000;
    return 0;
}

Decimal WalletFee::decimalAmount() const
{
    const BigUInt raw = rawAmount();
    const std::int64_t decimals = asset ? asset->token().decimal : 0;
    if (raw < 0 || decimals < 0 || decimals > Decimal::maxExponent)
        return Decimal();
    const auto value = Decimal::fromBaseUnits(raw, static_cast<int>(decimals));
    return value ? *value : Decimal();
}

bool WalletFee::operator==(const WalletFee& other) const
{
    const bool sameAsset = (!asset && !other.asset) || (asset && other.asset && asset->identity() == other.asset->identity());
    return key == other.key && sameAsset && values == other.values;
}

size_t qHash(const WalletFee& fee, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, WalletFee::rawValue(fee.key));
    // A fee without an asset hashes as id 0; equality still tells it from an asset whose id is 0.
    seed = combine(seed, static_cast<qint64>(fee.asset ? fee.asset->identity() : 0));
    seed = combine(seed, static_cast<qulonglong>(fee.values.size()));
    for (const auto& value : fee.values)
        seed = combine(seed, QString::fromStdString(bigUIntToDecimal(value)));
    return seed;
}

} // namespace quorvel
