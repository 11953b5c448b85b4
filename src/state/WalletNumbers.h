#pragma once
// Wallet amounts shown and typed in the system locale, exactly.
//
// Every figure goes from `Decimal` to text and back without passing through a floating-point
// number. Texts use the locale's digits, decimal separator, negative sign and grouping (group
// sizes as the locale prints them, Indian 1,23,45,678 included, and its minimum for grouping).

#include "model/Decimal.h"

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

namespace quorvel {

class WalletNumbers {
public:
    // Fraction digits of token amounts in lists and of the send form's balance line.
    static constexpr int listFractionDigits = 6;
    // Fraction digits of a fee level in the send form.
    static constexpr int feeLevelFractionDigits = 9;
    // Fraction digits of a value in money and of the total.
    static constexpr int moneyFractionDigits = 2;

    // What an amount not known yet shows.
    static QString unknownText();

    // `value` rounded half to even to at most `maxFractionDigits` digits, padded with zeros to at
    // least `minFractionDigits`, grouped, in `locale`.
    static QString format(const Decimal& value, int minFractionDigits, int maxFractionDigits,
                          const QLocale& locale = QLocale::system());

    // A token amount with 0 to `maxFractionDigits` fraction digits, or "~" when it is not known.
    static QString formatAmount(const std::optional<Decimal>& amount, int maxFractionDigits,
                                const QLocale& locale = QLocale::system());

    // A token amount followed by one space and the token's symbol ("1,234.5 ETH").
    static QString formatAmountWithSymbol(const Decimal& amount, int maxFractionDigits, const QString& symbol,
                                          const QLocale& locale = QLocale::system());

    // amount x price x exchange rate, exactly; nothing unless both amount and price are known.
    static std::optional<Decimal> moneyValue(const std::optional<Decimal>& amount, const std::optional<Decimal>& usdPrice,
                                             const Decimal& exchangeRate);

    // A value in money with exactly two fraction digits ("3,000.00").
    static QString formatMoney(const Decimal& value, const QLocale& locale = QLocale::system());

    // A value in money, one space and the currency code ("3,000.00 USD").
    static QString formatMoneyWithCurrency(const Decimal& value, const QString& currency,
                                           const QLocale& locale = QLocale::system());

    enum class ParseError {
        None,
        Empty, // nothing but spaces
        Malformed, // letters, a second decimal separator, a group separator, an exponent...
        Negative, // a leading negative sign
        TooManyDecimals, // more fraction digits than the token's smallest unit has
        Zero, // zero where zero is refused
    };

    enum class ZeroAmount { Refused, Allowed };

    struct ParsedAmount {
        std::optional<Decimal> value;
        ParseError error = ParseError::None;
        explicit operator bool() const { return value.has_value(); }
    };

    // Reads an amount typed in `locale` for a token with `decimals` fraction digits: the locale's
    // digits with at most one of its decimal separators. Group separators and exponents are
    // refused, so a pasted "1,234.5" or a German "0.500" is never read as another amount.
    static ParsedAmount parseAmount(QStringView text, int decimals, ZeroAmount zero = ZeroAmount::Refused,
                                    const QLocale& locale = QLocale::system());
};

} // namespace quorvel
