#pragma once
// The checks a transfer passes before its review is shown, in order: the receiving address for the
// asset's chain, the amount, the chosen fee level, then the balances: sending the chain's own coin
// needs amount plus fee; sending a token needs the amount in tokens and the fee in the chain's
// coin. An unknown balance counts as zero; a balance exactly equal to what is needed passes.
#include "model/Decimal.h"
#include "wallet/WalletAsset.h"
#include "wallet/WalletFee.h"

#include <QString>

#include <optional>

namespace quorvel {

class WalletSendCheck {
public:
    enum class Failure {
        None,
        AddressInvalid,
        AmountInvalid,
        FeeInvalid,
        InsufficientBalance,
        InsufficientFee,
    };

    // The first check that fails for sending `amount` of `asset` to `address` at `fee`.
    static Failure check(const WalletAsset& asset, const QString& address, const std::optional<Decimal>& amount,
                         const std::optional<WalletFee>& fee);

    // The catalog key of a failure's tip ("Wallet_Address_Invalid", ...); empty for None.
    static QString catalogKey(Failure failure);
};

} // namespace quorvel
