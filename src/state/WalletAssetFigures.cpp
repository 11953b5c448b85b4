/*
 * Computes an agent's asset figures from the shared state without storing anything. The total is
 * built from the single values, and each value from the amount and the exchange rate, so the agent
 * check in the amount decides for them all.
 */
#include "state/WalletAssetFigures.h"

#include "state/AppState.h"
#include "state/WalletNumbers.h"

namespace quorvel {

std::optional<Decimal> WalletAssetFigures::amount(const AppState& state, const Agent& agent, const WalletAsset& asset)
{
    // The list in the state belongs to one agent at a time; for another agent each value, and so
    // the total, is none.
    if (state.walletAssetsAgentId() != agent.id())
        return std::nullopt;
    return asset.amount();
}

Decimal WalletAssetFigures::exchangeRate(const AppState& state)
{
    return state.user() ? state.user()->exchangeRate() : Decimal(1);
}

std::optional<Decimal> WalletAssetFigures::value(const AppState& state, const Agent& agent, const WalletAsset& asset)
{
    return WalletNumbers::moneyValue(amount(state, agent, asset), asset.market(), exchangeRate(state));
}

std::optional<Decimal> WalletAssetFigures::total(const AppState& state, const Agent& agent)
{
    // Stays empty until a first value is found, which keeps "nothing known" apart from a total of
    // zero.
    std::optional<Decimal> sum;
    for (const WalletAssetPtr& asset : state.walletAssets()) {
        if (!asset)
            continue;
        if (const std::optional<Decimal> part = value(state, agent, *asset))
            sum = sum ? *sum + *part : *part;
    }
    return sum;
}

QString WalletAssetFigures::valueText(const AppState& state, const Decimal& value)
{
    return WalletNumbers::formatMoneyWithCurrency(value, state.currency());
}

} // namespace quorvel
