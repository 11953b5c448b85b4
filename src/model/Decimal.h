#pragma once
// An exact decimal number: sign, base-10 exponent and an integer significand.
//
// Values are kept in a canonical form (no trailing zeros in the significand, zero is positive with
// exponent 0), so equality is numeric: 1.0 == 1.00 == 1. Parsing reads a JSON number's text (or a
// plain decimal text) exactly; printing is plain notation without an exponent.

#include "model/BigUInt.h"

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

class Decimal {
public:
    // Largest |exponent| a parsed value may have; beyond it the text is refused (such values are
    // not amounts, and would make later scaling arbitrarily expensive).
    static constexpr int maxExponent = 1000;
    // Longest significand a parsed value may have, in decimal digits.
    static constexpr int maxDigits = 1000;
    // Significant digits kept by division.
    static constexpr int divisionDigits = 38;

    enum class Rounding { HalfEven, HalfUp, Down, Up };

    Decimal() = default;
    Decimal(std::int64_t value);
    Decimal(int value) : Decimal(std::int64_t(value)) {}
    static Decimal fromParts(bool negative, BigUInt significand, int exponent);

    // "[+-]digits[.digits][e[+-]digits]" (also ".5" and "5."); nothing for anything else.
    static std::optional<Decimal> parse(std::string_view text);
    static std::optional<Decimal> parse(QStringView text);

    bool isZero() const { return m_significand == 0; }
    bool isNegative() const { return m_negative; }
    const BigUInt& significand() const { return m_significand; }
    int exponent() const { return m_exponent; }

    Decimal abs() const;
    Decimal operator-() const;
    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const;
    Decimal operator*(const Decimal& other) const;
    // Division rounded half-even to `digits` significant digits. Nothing when dividing by zero.
    std::optional<Decimal> dividedBy(const Decimal& divisor, int digits = divisionDigits) const;

    // Rounds to `scale` digits after the decimal point (a negative scale rounds to tens, hundreds...).
    Decimal rounded(int scale, Rounding mode = Rounding::HalfEven) const;

    bool operator==(const Decimal& other) const = default;
    std::strong_ordering operator<=>(const Decimal& other) const;

    // Plain notation: "-0.0015", "1500000", "0".
    std::string toString() const;
    QString toQString() const { return QString::fromStdString(toString()); }

    // The value when it is whole and within range.
    std::optional<std::int64_t> toInt64() const;
    std::optional<std::uint64_t> toUInt64() const;
    double toDouble() const;

    // amount * 10^decimals rounded half-even to a whole number; nothing for a negative amount or
    // for decimals beyond +-maxExponent (no token has such a scale).
    std::optional<BigUInt> toBaseUnits(int decimals) const;
    // value / 10^decimals, exactly; nothing for decimals beyond +-maxExponent, or for a result
    // parse would refuse (more than maxDigits significant digits, exponent beyond +-maxExponent).
    static std::optional<Decimal> fromBaseUnits(const BigUInt& value, int decimals);

private:
    void normalize();

    bool m_negative = false;
    int m_exponent = 0;
    BigUInt m_significand = 0;
};

} // namespace quorvel
