#pragma once
// One fee level of a planned transfer, with the raw numbers the transfer needs:
// EVM: gas price (wei), gas limit; Solana: base fee (lamports), compute-unit price
// (micro-lamports), compute-unit limit.

#include "model/BigUInt.h"
#include "model/Decimal.h"
#include "wallet/WalletAsset.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvel {

struct WalletFee {
    enum class Key { slow, standard, fast };

    Key key = Key::standard;
    WalletAssetPtr asset; // the native coin of the transfer's chain
    std::vector<BigUInt> values;

    // The raw text of the key.
    QString id() const { return rawValue(key); }

    // Total fee in the smallest unit: EVM (two values) price × limit; Solana (three values) base +
    // price × limit ÷ 1,000,000 rounded down; anything else 0.
    BigUInt rawAmount() const;
    // rawAmount() scaled down by the token's decimals, exactly; 0 when that cannot be done.
    Decimal decimalAmount() const;

    // Same key, same asset token id and equal values.
    bool operator==(const WalletFee& other) const;

    static QString rawValue(Key key);
    static std::optional<Key> keyFromRawValue(QStringView text);
};

size_t qHash(const WalletFee& fee, size_t seed = 0);

} // namespace quorvel
