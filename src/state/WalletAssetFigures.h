#pragma once
// The figures the asset screens show for one agent, read from the state: an asset's amount only
// while the shared asset list holds that agent's balances, values in the user's currency, and
// the agent's total.
#include "model/Agent.h"
#include "model/Decimal.h"
#include "wallet/WalletAsset.h"

#include <QString>

#include <optional>

namespace quorvel {

class AppState;

class WalletAssetFigures {
public:
    // The agent's amount of the asset; none while unknown or while the list holds another agent's.
    static std::optional<Decimal> amount(const AppState& state, const Agent& agent, const WalletAsset& asset);
    // The signed-in user's exchange rate, 1 when signed out.
    static Decimal exchangeRate(const AppState& state);
    // amount x price x exchange rate; none unless amount and price are both known.
    static std::optional<Decimal> value(const AppState& state, const Agent& agent, const WalletAsset& asset);
    // The sum of the values of every listed asset that has one; none when no asset has one.
    static std::optional<Decimal> total(const AppState& state, const Agent& agent);
    // A value as shown beside a token: two fraction digits, one space and the currency code.
    static QString valueText(const AppState& state, const Decimal& value);
};

} // namespace quorvel
