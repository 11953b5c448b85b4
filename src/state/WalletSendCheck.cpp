/*
 * Decides whether a transfer can go ahead and names the first obstacle. The cheap input checks
 * come first, because the balance comparisons read the amount and the fee, which must be present
 * by then. A second function maps each outcome to the key of its text.
 */
#include "state/WalletSendCheck.h"

#include "wallet/Wallet.h"

namespace quorvel {

WalletSendCheck::Failure WalletSendCheck::check(const WalletAsset& asset, const QString& address,
                                                const std::optional<Decimal>& amount, const std::optional<WalletFee>& fee)
{
    if (!Wallet::isValidAddress(address, asset.token().chainId))
        return Failure::AddressInvalid;
    if (!amount)
        return Failure::AmountInvalid;
    if (!fee)
        return Failure::FeeInvalid;
    const Decimal balance = asset.amount().value_or(Decimal());
    const Decimal feeAmount = fee->decimalAmount();
    // Amount and fee then come out of one balance and must be covered together: with a balance of
    // 1, an amount of 0.9 and a fee of 0.2, 1 < 1.1 gives InsufficientBalance.
    const bool paidInOwnCoin = fee->asset && fee->asset->id() == asset.id();
    if (paidInOwnCoin)
        return balance < *amount + feeAmount ? Failure::InsufficientBalance : Failure::None;
    if (balance < *amount)
        return Failure::InsufficientBalance;
    // A fee without an asset counts as a zero balance, so any fee above zero fails here.
    const Decimal feeBalance = fee->asset ? fee->asset->amount().value_or(Decimal()) : Decimal();
    return feeBalance < feeAmount ? Failure::InsufficientFee : Failure::None;
}

QString WalletSendCheck::catalogKey(Failure failure)
{
    switch (failure) {
    case Failure::None: return {};
    case Failure::AddressInvalid: return QStringLiteral("Wallet_Address_Invalid");
    case Failure::AmountInvalid: return QStringLiteral("Wallet_Amount_Invalid");
    case Failure::FeeInvalid: return QStringLiteral("Wallet_Fee_Invalid");
    case Failure::InsufficientBalance: return QStringLiteral("Wallet_Insufficient_Balance");
    case Failure::InsufficientFee: return QStringLiteral("Wallet_Insufficient_Fee");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

} // namespace quorvel
