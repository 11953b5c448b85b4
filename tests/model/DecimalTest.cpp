/*
 * Pins down exact decimal arithmetic and its conversion to and from whole base units held as
 * BigUInt. Most values enter as text through parse and are compared as text again, so both the
 * number and its normal written form are checked. Operations that can have no answer return an
 * empty optional: malformed text, a zero divisor, a negative amount or a scale out of range. The
 * later tests tie the conversions to the limits of parse, so that whatever is produced can be read
 * back.
 */
#include "model/Decimal.h"

#include <gtest/gtest.h>

#include <limits>

using namespace quorvel;

namespace {

// Text that does not parse is recorded as a failure and replaced by zero, so the calling test
// still runs its other checks.
Decimal dec(const char* text)
{
    auto d = Decimal::parse(std::string_view(text));
    EXPECT_TRUE(d.has_value()) << text;
    return d.value_or(Decimal());
}

} // namespace

TEST(Decimal, ParsesAndPrintsPlainText)
{
    // Printing never uses an exponent and drops needless zeros and signs: 12.50 gives 12.5, 1.5E-7
    // gives 0.00000015 and -0 gives 0.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {"12.5", "12.5"},
        {"12.50", "12.5"},
        {"0.1", "0.1"},
        {"-0.0015", "-0.0015"},
        {"1e3", "1000"},
        {"1.5E-7", "0.00000015"},
        {".5", "0.5"},
        {"5.", "5"},
        {"+7", "7"},
        {"000123.4500", "123.45"},
        {"123456789012345678901234567890.123456789012345678", "123456789012345678901234567890.123456789012345678"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(dec(in).toString(), out) << in;

    // The whole text must be a number, so a leading space or a second point refuses it. 1e5000 is
    // well formed but its exponent is too large.
    for (const char* bad : {"", "-", ".", "1e", "1e+", "abc", "1.2.3", "1,5", " 1", "0x10", "1e5000", "NaN"})
        EXPECT_FALSE(Decimal::parse(std::string_view(bad)).has_value()) << bad;
}

TEST(Decimal, EqualityAndOrderAreNumeric)
{
    EXPECT_EQ(dec("1.0"), dec("1.00"));
    EXPECT_EQ(dec("1.0"), Decimal(1));
    EXPECT_NE(dec("1.01"), dec("1.001"));
    EXPECT_LT(dec("-2"), dec("-1.5"));
    EXPECT_LT(dec("0.0001"), dec("0.001"));
    EXPECT_GT(dec("10"), dec("9.999"));
    EXPECT_EQ(dec("0") <=> dec("-0.000"), std::strong_ordering::equal);
}

TEST(Decimal, Arithmetic)
{
    // Binary floating point would give 0.30000000000000004 here.
    EXPECT_EQ((dec("0.1") + dec("0.2")).toString(), "0.3");
    EXPECT_EQ((dec("1") - dec("1.0001")).toString(), "-0.0001");
    EXPECT_EQ((dec("12.5") * dec("-0.2")).toString(), "-2.5");
    // 38 significant digits, the last one rounded.
    EXPECT_EQ(dec("1").dividedBy(dec("3"))->toString(), "0." + std::string(38, '3'));
    EXPECT_EQ(dec("2").dividedBy(dec("3"))->toString(), "0." + std::string(37, '6') + "7");
    EXPECT_EQ(dec("1").dividedBy(dec("3"), 5)->toString(), "0.33333");
    EXPECT_EQ(dec("10").dividedBy(dec("4"))->toString(), "2.5");
    EXPECT_FALSE(dec("1").dividedBy(Decimal()).has_value());
    // The default rounding sends ties to the even digit: 2.345 goes down to 2.34 and 2.355 up to
    // 2.36. HalfUp takes the same 2.345 to 2.35.
    EXPECT_EQ(dec("2.345").rounded(2).toString(), "2.34");
    EXPECT_EQ(dec("2.355").rounded(2).toString(), "2.36");
    EXPECT_EQ(dec("2.345").rounded(2, Decimal::Rounding::HalfUp).toString(), "2.35");
    // Down cuts digits off toward zero; rounding toward the smaller number would give -2.35.
    EXPECT_EQ(dec("-2.349").rounded(2, Decimal::Rounding::Down).toString(), "-2.34");
    // A fraction is not cut off: only a whole number converts to an integer.
    EXPECT_EQ(dec("1.5").toInt64(), std::nullopt);
    EXPECT_EQ(dec("1e18").toInt64(), 1000000000000000000LL);
}

TEST(Decimal, BaseUnitConversion)
{
    EXPECT_EQ(dec("1.5").toBaseUnits(18), BigUInt("1500000000000000000"));
    EXPECT_EQ(dec("0.0000001").toBaseUnits(6), BigUInt(0));
    EXPECT_EQ(dec("0.0000005").toBaseUnits(6), BigUInt(0)); // tie goes to the even neighbour
    // This is 1.5 base units, a tie between 1 and 2, and 2 is the even one. In the line before,
    // 0.5 units went to 0 by the same rule.
    EXPECT_EQ(dec("0.0000015").toBaseUnits(6), BigUInt(2));
    EXPECT_EQ(dec("0.0000016").toBaseUnits(6), BigUInt(2));
    EXPECT_EQ(dec("123.456789012345678912").toBaseUnits(18), BigUInt("123456789012345678912"));
    EXPECT_FALSE(dec("-1").toBaseUnits(6).has_value());
    EXPECT_EQ(Decimal().toBaseUnits(6), BigUInt(0));
    // A scale no token has (a malformed token record) gives nothing rather than an endless
    // computation or an overflowing exponent.
    for (int decimals : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), Decimal::maxExponent + 1}) {
        EXPECT_FALSE(dec("1.5").toBaseUnits(decimals).has_value()) << decimals;
        EXPECT_FALSE(Decimal::fromBaseUnits(BigUInt(15), decimals).has_value()) << decimals;
    }
    // The bound itself is still allowed. 15 has no trailing zero to move into the exponent, so the
    // exponent stays exactly at the limit.
    EXPECT_EQ(Decimal::fromBaseUnits(BigUInt(15), Decimal::maxExponent)->exponent(), -Decimal::maxExponent);

    EXPECT_EQ(Decimal::fromBaseUnits(BigUInt(1500000), 6)->toString(), "1.5");
    EXPECT_EQ(Decimal::fromBaseUnits(BigUInt(0), 6)->toString(), "0");
    // All 78 digits survive: the limit of 38 significant digits seen in division does not touch
    // this conversion.
    EXPECT_EQ(
        Decimal::fromBaseUnits(BigUInt("115792089237316195423570985008687907853269984665640564039457584007913129639935"), 18)
            ->toString(),
        "115792089237316195423570985008687907853269984665640564039457.584007913129639935");
}

// Whatever fromBaseUnits and bigUIntFromHex give can be written and read back: their results stay
// within the significand and exponent bounds that parse keeps.
TEST(Decimal, BaseUnitsAndHexStayWithinWhatParseReads)
{
    const BigUInt ten = 10;
    const BigUInt e1000 = boost::multiprecision::pow(ten, 1000);
    // Trailing zeros count toward the exponent, not the significand. So 1e1000 passes although it
    // has 1001 digits, while 1e1000 + 1 is refused. At -maxExponent decimals 1 just fits, but 10
    // needs an exponent one larger.
    const struct {
        const char* name;
        BigUInt value;
        int decimals;
        bool given;
    } cases[] = {
        {"1e1001", e1000 * 10, 0, false},
        {"1e1000", e1000, 0, true},
        {"1e1000 at negative decimals", BigUInt(10), -(Decimal::maxExponent), false},
        {"1 at -maxExponent", BigUInt(1), -(Decimal::maxExponent), true},
        {"1001 digits", e1000 + 1, 6, false},
        {"1000 digits", e1000 - 1, 6, true},
        {"1000 digits at the smallest scale", e1000 - 1, Decimal::maxExponent, true},
    };
    for (const auto& c : cases) {
        const auto value = Decimal::fromBaseUnits(c.value, c.decimals);
        EXPECT_EQ(value.has_value(), c.given) << c.name;
        if (value) {
            EXPECT_EQ(Decimal::parse(value->toString()), value) << c.name;
        }
    }

    const std::string nines = bigUIntToHex(e1000 - 1);
    const auto largest = bigUIntFromHex(nines);
    ASSERT_TRUE(largest.has_value());
    EXPECT_EQ(Decimal::parse(Decimal::fromBaseUnits(*largest, 0)->toString())->significand(), *largest);
    // Hex reading bounds the integer's own digits, so 1e1000 with its 1001 digits is refused here
    // although fromBaseUnits accepts it.
    EXPECT_EQ(bigUIntFromHex(bigUIntToHex(e1000)), std::nullopt);
    // 840 hex digits of f make a number of about 1012 decimal digits, past the limit. Leading
    // zeros add nothing to the value, so the 3001 digits in the next check still read as 1.
    EXPECT_EQ(bigUIntFromHex("0x" + std::string(840, 'f')), std::nullopt);
    EXPECT_EQ(bigUIntFromHex("0x" + std::string(3000, '0') + "1"), BigUInt(1));
}

TEST(BigUInt, HexAndDecimalText)
{
    EXPECT_EQ(bigUIntFromHex("0x0"), BigUInt(0));
    EXPECT_EQ(bigUIntFromHex("0x"), BigUInt(0));
    EXPECT_EQ(bigUIntFromHex("0xDE0B6B3A7640000"), BigUInt("1000000000000000000"));
    EXPECT_FALSE(bigUIntFromHex("0xzz").has_value());
    EXPECT_EQ(bigUIntToHex(BigUInt("1000000000000000000")), "0xde0b6b3a7640000");
    EXPECT_EQ(bigUIntToHex(BigUInt(0)), "0x0");
    EXPECT_FALSE(bigUIntFromDecimal("-1").has_value());
    EXPECT_FALSE(bigUIntFromDecimal("").has_value());
    EXPECT_EQ(bigUIntToDecimal(*bigUIntFromDecimal("00042")), "42");
}
