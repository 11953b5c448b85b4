/*
 * Drives the WalletNumbers functions from tables of cases: decimals are written in a locale's
 * notation, typed text is read back under strict rules, and a last test joins both directions in a
 * round trip. Inputs are built from text or integers, so no binary floating point value enters a
 * comparison. Each case names its locale, which keeps the results independent of the machine's
 * settings. The tests share no mutable state and can run in any order.
 */
#include "state/WalletNumbers.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <ostream>

// Readable failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
// GoogleTest finds PrintTo by argument-dependent lookup, so the overload above has to live in
// QString's own namespace; elsewhere failures would fall back to the generic printer.
QT_END_NAMESPACE

using namespace quorvel;
using Error = WalletNumbers::ParseError;

namespace {

// Turns a table literal into a Decimal. A literal that does not parse fails the test with its
// text, but a default Decimal is returned, so the empty optional is not dereferenced and the
// remaining cases still run.
Decimal dec(const char* text)
{
    const auto value = Decimal::parse(std::string_view(text));
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(Decimal());
}

// The narrow no-break space that French uses between groups, given by code point because in source
// it would look like an ordinary space.
const QString nnbsp = QString(QChar(0x202F));

} // namespace

TEST(WalletNumbers, FormatsWithTheLocalesSeparatorsAndGroupingHalfEven)
{
    struct Case {
        const char* locale;
        const char* value;
        // The fraction is padded with zeros up to minDigits and rounded at maxDigits: with 2 and
        // 2, "3000" gains ",00" in French, while with 0 and 6 "1234.5" keeps its single digit.
        int minDigits;
        int maxDigits;
        // A QString, as some expected texts are joined from separators at run time.
        QString expected;
    };
    // Several values are there to catch a detour through a narrower type: 9007199254740993 is 2^53
    // + 1, the first whole number a double cannot hold, and the 21 and 24 digit values exceed 64
    // bits. The hi_IN rows check a last group of three digits with groups of two before it.
    const Case cases[] = {
        {"en_US", "2", 0, 6, "2"},
        {"en_US", "1234.5", 0, 6, "1,234.5"},
        {"en_US", "0.1234567", 0, 6, "0.123457"},
        {"en_US", "0.0000005", 0, 6, "0"}, // a tie goes to the even digit
        {"en_US", "0.0000015", 0, 6, "0.000002"},
        {"en_US", "1.015", 2, 2, "1.02"}, // exact: a double would hold 1.01499... and give 1.01
        {"en_US", "0.125", 2, 2, "0.12"},
        {"en_US", "9007199254740993", 0, 6, "9,007,199,254,740,993"},
        {"en_US", "123456789012345678901234.5", 2, 2, "123,456,789,012,345,678,901,234.50"},
        {"en_US", "0.000000000000000001", 0, 18, "0.000000000000000001"},
        {"en_US", "-1.5", 2, 2, "-1.50"},
        {"en_US", "-0.0000001", 0, 6, "0"}, // rounds to zero: no sign
        {"en_US", "999.9999999", 0, 6, "1,000"}, // rounding carries into a new group
        {"de_DE", "1234.5", 0, 6, "1.234,5"},
        {"de_DE", "1234567.891", 2, 2, "1.234.567,89"},
        {"hi_IN", "1234", 0, 6, "1,234"},
        {"hi_IN", "12345678.9", 0, 6, "1,23,45,678.9"},
        {"hi_IN", "123456789012345678901", 0, 0, "12,34,56,78,90,12,34,56,78,901"},
        {"fr_FR", "1234.5", 0, 6, "1" + nnbsp + "234,5"},
        {"fr_FR", "3000", 2, 2, "3" + nnbsp + "000,00"},
        {"es_ES", "1234", 0, 0, "1234"}, // Spanish groups from five digits on
        {"es_ES", "12345", 0, 0, "12.345"},
        {"es_ES", "1234567", 0, 0, "1.234.567"},
        {"pl_PL", "1234", 0, 0, "1234"},
        {"pl_PL", "1234567", 0, 0, "1" + QString(QChar(0x00A0)) + "234" + QString(QChar(0x00A0)) + "567"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WalletNumbers::format(dec(c.value), c.minDigits, c.maxDigits, QLocale(c.locale)), c.expected)
            << c.locale << " " << c.value;
}

TEST(WalletNumbers, WholeNumbersMatchTheLocalesOwnPrinting)
{
    // Qt prints 64-bit integers grouped itself; ours must agree digit for digit. (Locales that group
    // only from five digits on are left out: Qt 6.4 then leaves the leading group of longer numbers
    // unsplit, "1234.567" in Spanish, where ours gives "1.234.567"; see the table above.)
    const qlonglong values[] = {0, 7, 1234, 12345, 123456, 1234567, -98765432, 9223372036854775807LL};
    // Beyond separators and group sizes, ar_EG and fa_IR bring their own digits. Comparing with
    // Qt's text covers these and the minus sign without spelling them out here.
    for (const char* name : {"en_US", "de_DE", "hi_IN", "fr_FR", "de_CH", "ar_EG", "sv_SE", "fa_IR"}) {
        const QLocale locale(name);
        // The list ends at the largest 64-bit value. The cast is explicit because qlonglong is
        // long long, which is a distinct type from std::int64_t on platforms where that is long.
        for (qlonglong v : values)
            EXPECT_EQ(WalletNumbers::format(Decimal(std::int64_t(v)), 0, 0, locale), locale.toString(v)) << name << " " << v;
    }
}

TEST(WalletNumbers, AmountsAndMoneyValues)
{
    const QLocale en("en_US");
    // An unknown amount gets a mark of its own, so it cannot be mistaken for a zero balance.
    EXPECT_EQ(WalletNumbers::formatAmount(std::nullopt, WalletNumbers::listFractionDigits, en), "~");
    EXPECT_EQ(WalletNumbers::formatAmount(dec("0.1234567"), WalletNumbers::listFractionDigits, en), "0.123457");
    EXPECT_EQ(WalletNumbers::formatAmountWithSymbol(dec("0.1"), 6, "USDC", en), "0.1 USDC");
    EXPECT_EQ(WalletNumbers::formatAmountWithSymbol(dec("1234.5"), 6, "ETH", en), "1,234.5 ETH");

    // Amount, price and exchange rate are multiplied exactly: 2 x 1.5 x 1 = 3, and 0.1 x 0.2 x 7.1
    // = 0.142 with no binary remainder.
    EXPECT_EQ(WalletNumbers::moneyValue(dec("2"), dec("1.5"), Decimal(1)), dec("3"));
    EXPECT_EQ(WalletNumbers::moneyValue(dec("0.1"), dec("0.2"), dec("7.1")), dec("0.142"));
    // If the amount or the price is missing the product is unknown, not zero.
    EXPECT_EQ(WalletNumbers::moneyValue(std::nullopt, dec("1.5"), Decimal(1)), std::nullopt);
    EXPECT_EQ(WalletNumbers::moneyValue(dec("2"), std::nullopt, Decimal(1)), std::nullopt);

    // Money keeps two fraction digits even when they are zeros, unlike the token amounts above.
    EXPECT_EQ(WalletNumbers::formatMoneyWithCurrency(dec("3"), "USD", en), "3.00 USD");
    EXPECT_EQ(WalletNumbers::formatMoneyWithCurrency(dec("1.5") * dec("2000"), "USD", en), "3,000.00 USD");
    EXPECT_EQ(WalletNumbers::formatMoney(dec("1234.5"), QLocale("de_DE")), "1.234,50");
}

TEST(WalletNumbers, ParsesTypedAmountsStrictlyInTheLocale)
{
    struct Case {
        const char* locale;
        QString text;
        // The most fraction digits the amount may need. Excess digits are refused, not rounded:
        // 0.0000001 with 6 is TooManyDecimals, yet 1.50000000 passes because its extra digits are
        // zeros.
        int decimals;
        const char* value; // nullptr when refused
        Error error;
    };
    // Outer spaces are dropped before the text is judged, so blanks alone are Empty. A leading
    // minus, ASCII or U+2212, reports Negative, while a trailing one is Malformed. Group
    // separators are refused even where they are placed correctly, because "1.500" read leniently
    // could mean two very different amounts.
    const Case cases[] = {
        {"en_US", "1.5", 18, "1.5", Error::None},
        {"en_US", "1,234.5", 18, nullptr, Error::Malformed}, // pasted with grouping: refused, not reread
        {"en_US", "0,500", 18, nullptr, Error::Malformed}, // never five hundred
        {"en_US", "1,000", 18, nullptr, Error::Malformed},
        {"en_US", "1234.5", 18, "1234.5", Error::None},
        {"en_US", "  2 ", 18, "2", Error::None},
        {"en_US", ".5", 18, "0.5", Error::None},
        {"en_US", "5.", 18, "5", Error::None},
        {"en_US", "0.000001", 6, "0.000001", Error::None},
        {"en_US", "1.50000000", 6, "1.5", Error::None}, // trailing zeros change nothing
        {"en_US", "123456789012345678901234.123456789012345678", 18, "123456789012345678901234.123456789012345678", Error::None},
        {"en_US", "", 18, nullptr, Error::Empty},
        {"en_US", "   ", 18, nullptr, Error::Empty},
        {"en_US", "1,5", 18, nullptr, Error::Malformed},
        {"en_US", "12,34.5", 18, nullptr, Error::Malformed},
        {"en_US", "1,2345", 18, nullptr, Error::Malformed},
        {"en_US", "1234,567", 18, nullptr, Error::Malformed},
        {"en_US", ",123", 18, nullptr, Error::Malformed},
        {"en_US", "1,,234", 18, nullptr, Error::Malformed},
        {"en_US", "1,234,", 18, nullptr, Error::Malformed},
        {"en_US", "1.234,5", 18, nullptr, Error::Malformed},
        {"en_US", "1.2.3", 18, nullptr, Error::Malformed},
        {"en_US", "1 000", 18, nullptr, Error::Malformed},
        {"en_US", "1e5", 18, nullptr, Error::Malformed},
        {"en_US", "abc", 18, nullptr, Error::Malformed},
        {"en_US", "12abc", 18, nullptr, Error::Malformed},
        {"en_US", "0x10", 18, nullptr, Error::Malformed},
        {"en_US", "+1", 18, nullptr, Error::Malformed},
        {"en_US", "1-", 18, nullptr, Error::Malformed},
        {"en_US", ".", 18, nullptr, Error::Malformed},
        {"en_US", "-1", 18, nullptr, Error::Negative},
        {"en_US", QString(QChar(0x2212)) + "1", 18, nullptr, Error::Negative},
        {"en_US", "0.0000001", 6, nullptr, Error::TooManyDecimals},
        {"en_US", "1.5", 0, nullptr, Error::TooManyDecimals},
        {"en_US", "0", 18, nullptr, Error::Zero},
        {"en_US", "0.000", 18, nullptr, Error::Zero},
        {"de_DE", "1,5", 18, "1.5", Error::None},
        {"de_DE", "1.5", 18, nullptr, Error::Malformed}, // never fifteen
        {"de_DE", "0.500", 18, nullptr, Error::Malformed}, // never five hundred
        {"de_DE", "1.500", 18, nullptr, Error::Malformed},
        {"de_DE", "1.234,56", 18, nullptr, Error::Malformed},
        {"de_DE", "0,500", 18, "0.5", Error::None},
        {"de_DE", "1234,56", 18, "1234.56", Error::None},
        {"de_DE", "1e5", 18, nullptr, Error::Malformed},
        {"de_DE", "1,5e3", 18, nullptr, Error::Malformed},
        {"de_DE", "1 234,5", 18, nullptr, Error::Malformed},
        {"de_DE", "1,234.5", 18, nullptr, Error::Malformed},
        {"de_DE", "1,2,3", 18, nullptr, Error::Malformed},
        {"hi_IN", "1,23,45,678.9", 18, nullptr, Error::Malformed},
        {"hi_IN", "12345678", 18, "12345678", Error::None},
        {"hi_IN", "12,345,678", 18, nullptr, Error::Malformed},
        {"fr_FR", "1" + nnbsp + "234,5", 18, nullptr, Error::Malformed},
        {"fr_FR", "1" + QString(QChar(0x00A0)) + "234,5", 18, nullptr, Error::Malformed},
        {"fr_FR", "1 234,5", 18, nullptr, Error::Malformed},
        {"fr_FR", "1234,5", 18, "1234.5", Error::None},
        {"fr_FR", "1.5", 18, nullptr, Error::Malformed},
        {"fr_FR", "1 23,5", 18, nullptr, Error::Malformed},
        {"fr_FR", "1,5" + nnbsp + "000", 18, nullptr, Error::Malformed},
    };
    for (const Case& c : cases) {
        // Every row runs with zero refused; the other mode is checked after the loop.
        const auto parsed = WalletNumbers::parseAmount(c.text, c.decimals, WalletNumbers::ZeroAmount::Refused, QLocale(c.locale));
        EXPECT_EQ(parsed.error, c.error) << c.locale << " '" << c.text.toStdString() << "'";
        // The error and the value are checked apart: a refused text must also leave the value
        // empty, so a caller that overlooks the error has no amount to use.
        if (c.value)
            EXPECT_EQ(parsed.value, dec(c.value)) << c.locale << " '" << c.text.toStdString() << "'";
        else
            EXPECT_FALSE(parsed.value.has_value()) << c.locale << " '" << c.text.toStdString() << "'";
    }

    // With ZeroAmount::Allowed a zero is an ordinary result: no error, and a value that is
    // present.
    const auto zero = WalletNumbers::parseAmount(u"0,00", 6, WalletNumbers::ZeroAmount::Allowed, QLocale("de_DE"));
    EXPECT_EQ(zero.error, Error::None);
    EXPECT_EQ(zero.value, Decimal(0));
}

TEST(WalletNumbers, WhatIsShownReadsBackAsTheSameAmountWithoutItsGrouping)
{
    // No value has more than six fraction digits, the limit passed to format below; a longer one
    // would be rounded and could not read back equal. Zero is absent because the parse refuses it.
    const char* values[] = {"1234567.000001", "0.5", "9007199254740993", "123456789012345678901234.25", "1"};
    for (const char* name : {"en_US", "de_DE", "hi_IN", "fr_FR", "es_ES", "de_CH", "ar_EG", "fa_IR", "sv_SE"}) {
        const QLocale locale(name);
        for (const char* v : values) {
            // Shown amounts are grouped; typed ones are not, so the groups are left out.
            const QString shown = WalletNumbers::format(dec(v), 0, 6, locale).remove(locale.groupSeparator());
            // Reading in the same locale means that the decimal separator and digits which format
            // wrote must be accepted as typed input too, including the native digits of ar_EG and
            // fa_IR.
            const auto parsed = WalletNumbers::parseAmount(shown, 6, WalletNumbers::ZeroAmount::Refused, locale);
            EXPECT_EQ(parsed.value, dec(v)) << name << " " << shown.toStdString();
        }
    }
}
