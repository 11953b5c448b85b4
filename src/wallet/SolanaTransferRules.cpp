/*
 * Works out the parts of a transfer that need arithmetic but no network, as free functions without
 * shared state. Token accounts listed by the node go in; their amount text becomes integers, and a
 * requested amount is split over them into draws that a caller can turn into one instruction
 * apiece. The fee and rent helpers turn lamport counts into fee triples and into localized text.
 */
#include "wallet/SolanaTransferRules.h"

#include "model/Decimal.h"

#include <algorithm>

namespace quorvel::solana_rules {

std::array<std::vector<BigUInt>, 3> feeLevels(const BigUInt& base)
{
    return {std::vector<BigUInt>{base, 0, 0}, std::vector<BigUInt>{base, BigUInt(standardUnitPrice), BigUInt(standardUnitLimit)},
            std::vector<BigUInt>{base, BigUInt(fastUnitPrice), BigUInt(fastUnitLimit)}};
}

QString rentMinimumText(std::uint64_t minimumLamports, int decimals, const QString& symbol, const QLocale& locale)
{
    // When no decimal can be made, the bare lamport count is shown instead. With 9 decimals,
    // 890880 gives 0.00089088.
    const auto whole = Decimal::fromBaseUnits(BigUInt(minimumLamports), decimals);
    const std::string plain = whole ? whole->toString() : std::to_string(minimumLamports);
    const auto point = plain.find('.');
    const std::string integerDigits = plain.substr(0, point);

    // The whole part with the locale's grouping and digits, the fraction with its digits only.
    QString text = locale.toString(static_cast<qulonglong>(std::stoull(integerDigits)));
    if (point != std::string::npos) {
        const QString zero = locale.zeroDigit();
        text += locale.decimalPoint();
        for (const char digit : plain.substr(point + 1)) {
            // Decimal digits are consecutive in Unicode, so a zero of one UTF-16 unit reaches the
            // others by offset. A zero that takes two units cannot be offset this way, and the
            // locale writes the digit.
            if (zero.size() == 1)
                text += QChar(zero.at(0).unicode() + (digit - '0'));
            else
                text += locale.toString(digit - '0');
        }
    }
    return QStringLiteral("At least send ") + text + QLatin1Char(' ') + symbol;
}

BigUInt parsedAmount(const SolanaTokenAccount& account)
{
    BigUInt amount;
    if (auto parsed = bigUIntFromDecimal(account.amountText.toStdString()))
        amount = std::move(*parsed);
    return amount;
}

std::optional<solana::PublicKey> tokenProgramOf(const std::vector<SolanaTokenAccount>& accounts)
{
    if (accounts.empty())
        return std::nullopt;
    return accounts.front().programOwner;
}

std::optional<std::vector<TokenDraw>> drawFromAccounts(std::vector<SolanaTokenAccount> accounts, const BigUInt& amount)
{
    std::vector<std::pair<BigUInt, SolanaTokenAccount>> ordered;
    ordered.reserve(accounts.size());
    for (auto& account : accounts) {
        BigUInt held = parsedAmount(account);
        ordered.emplace_back(std::move(held), std::move(account));
    }
    // Ascending order uses up small balances first: to move 6 from balances 5 and 3, the account
    // with 3 gives 3 and the one with 5 gives the remaining 3.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<TokenDraw> draws;
    BigUInt sent = 0;
    for (auto& [held, account] : ordered) {
        const BigUInt remaining = amount - sent;
        if (remaining == 0)
            break;
        const BigUInt chunk = held < remaining ? held : remaining;
        sent += chunk;
        draws.push_back(TokenDraw{std::move(account), chunk});
    }
    if (sent < amount)
        return std::nullopt;
    return draws;
}

} // namespace quorvel::solana_rules
