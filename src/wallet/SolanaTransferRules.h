#pragma once
// The rules of Solana transfers that need no network: fee levels, the rent-exempt minimum message,
// which program a token lives under, and the order in which an SPL amount is drawn from several
// token accounts.

#include "model/BigUInt.h"
#include "wallet/SolanaTokenAccount.h"
#include "wallet/core/SolanaTypes.h"

#include <QLocale>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace quorvel {

namespace solana_rules {

// Compute-unit price (micro-lamports) and limit of the three fee levels.
inline constexpr std::uint64_t standardUnitPrice = 10000;
inline constexpr std::uint64_t standardUnitLimit = 200000;
inline constexpr std::uint64_t fastUnitPrice = 15000;
inline constexpr std::uint64_t fastUnitLimit = 500000;
// Lamports charged per signature when the node does not say.
inline constexpr std::uint64_t defaultBaseFee = 5000;
// Size of an SPL token account, whose rent a created associated account costs.
inline constexpr std::uint64_t tokenAccountSize = 165;

// Fee values of the levels slow, standard and fast for a base fee (network fee plus rent, in
// lamports): [base, 0, 0], [base, 10000, 200000], [base, 15000, 500000].
[[nodiscard]] std::array<std::vector<BigUInt>, 3> feeLevels(const BigUInt& base);

// "At least send " + the minimum in whole units (0 up to `decimals` fraction digits, written as
// `locale` writes numbers) + " " + symbol.
[[nodiscard]] QString rentMinimumText(std::uint64_t minimumLamports, int decimals, const QString& symbol,
                                      const QLocale& locale = QLocale());

// A token account's amount read as an unsigned integer; text that does not parse counts as 0.
[[nodiscard]] BigUInt parsedAmount(const SolanaTokenAccount& account);

// The token program a sender's accounts live under: the owner program of the first account.
// Nothing when there is no account.
[[nodiscard]] std::optional<solana::PublicKey> tokenProgramOf(const std::vector<SolanaTokenAccount>& accounts);

// One chunk of a transfer: `amount` base units from `source`.
struct TokenDraw {
    SolanaTokenAccount source;
    BigUInt amount;

    bool operator==(const TokenDraw&) const = default;
};

// The chunks that move `amount` from `accounts`: smallest balance first (a stable sort, so equal
// balances keep the node's order), each account giving all it holds or what is still missing,
// stopping as soon as the amount is reached. Nothing when the accounts together hold less than
// `amount`.
[[nodiscard]] std::optional<std::vector<TokenDraw>> drawFromAccounts(std::vector<SolanaTokenAccount> accounts,
                                                                     const BigUInt& amount);

} // namespace solana_rules

} // namespace quorvel
