/*
 * Implements exact decimal arithmetic on big integers, along with the decimal and hexadecimal text
 * forms of BigUInt. A Decimal is a sign, a non-negative significand and a power of ten, so 12.5 is
 * 125 with exponent -1. New significands pass through normalize, which gives each value a single
 * representation that the integer conversions rely on. Sums and products are exact; division,
 * rounding and the conversion to base units drop digits through roundShift. Input or results
 * outside the limits come back as an empty optional from the parsers and converters.
 */
#include "model/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace quorvel {

namespace {

// Multiplies in blocks of 10^18 to save big-number steps: for n = 20 that is one block and two
// single tens. Zero or a negative n gives 1.
BigUInt pow10(int n)
{
    BigUInt result = 1;
    static const BigUInt ten18("1000000000000000000");
    while (n >= 18) {
        result *= ten18;
        n -= 18;
    }
    while (n-- > 0)
        result *= 10;
    return result;
}

// Expects a non-negative value, since a minus sign in the text would be counted as a digit.
int digitCount(const BigUInt& v)
{
    if (v == 0)
        return 1;
    return int(v.str().size());
}

// Divides value by 10^shift, rounding the dropped digits by mode; `sticky` tells whether nonzero
// digits were already dropped further right.
BigUInt roundShift(const BigUInt& value, int shift, Decimal::Rounding mode, bool negative, bool sticky = false)
{
    // A negative shift means digits are to be added, not dropped, so the result is exact and needs
    // no rounding.
    if (shift <= 0)
        return value * pow10(-shift);
    const BigUInt divisor = pow10(shift);
    BigUInt q = value / divisor;
    const BigUInt r = value % divisor;
    // With sticky set, a zero remainder is still inexact, so the mode has to decide.
    if (r == 0 && !sticky)
        return q;
    bool up = false;
    switch (mode) {
    case Decimal::Rounding::Down: up = false; break;
    case Decimal::Rounding::Up: up = true; break;
    case Decimal::Rounding::HalfUp: up = r * 2 >= divisor; break;
    case Decimal::Rounding::HalfEven: {
        // Doubling the remainder compares it with one half without fractions. For 125 shifted by
        // 1, q is 12 and r is 5, a tie: 12 is even and stays, but with sticky set the true value
        // lies above the half and gives 13.
        const BigUInt twice = r * 2;
        if (twice > divisor || (twice == divisor && sticky))
            up = true;
        else if (twice == divisor)
            up = (q % 2) != 0;
        break;
    }
    }
    (void)negative;
    if (up)
        q += 1;
    return q;
}

} // namespace

std::optional<BigUInt> bigUIntFromDecimal(std::string_view digits)
{
    // The length is tested before zeros are stripped, so leading zeros count towards the 4096.
    if (digits.empty() || digits.size() > 4096)
        return std::nullopt;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    // The text constructor reads a leading 0 as octal: strip leading zeros first.
    const auto first = digits.find_first_not_of('0');
    if (first == std::string_view::npos)
        return BigUInt(0);
    return BigUInt(std::string(digits.substr(first)));
}

std::optional<BigUInt> bigUIntFromHex(std::string_view text)
{
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    if (text.size() > 4096)
        return std::nullopt;
    BigUInt value = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        value <<= 4;
        value += d;
    }
    // No more decimal digits than a Decimal may hold, so the value can be written as one and read
    // back.
    static const BigUInt limit = boost::multiprecision::pow(BigUInt(10), Decimal::maxDigits);
    if (value >= limit)
        return std::nullopt;
    return value;
}

std::string bigUIntToDecimal(const BigUInt& value)
{
    return value.str();
}

// Collects digits from the lowest up and reverses at the end, which is why the prefix is appended
// backwards: 26 gives "a1", then "a1x0", then "0x1a". Expects a non-negative value, as the loop
// stops at once for a negative one.
std::string bigUIntToHex(const BigUInt& value)
{
    if (value == 0)
        return "0x0";
    static const char digits[] = "0123456789abcdef";
    std::string out;
    BigUInt v = value;
    while (v > 0) {
        out.push_back(digits[int(v & 0xf)]);
        v >>= 4;
    }
    out += "x0";
    std::reverse(out.begin(), out.end());
    return out;
}

Decimal::Decimal(std::int64_t value)
{
    m_negative = value < 0;
    // Avoid overflow on INT64_MIN by widening first.
    BigUInt v = value;
    m_significand = m_negative ? BigUInt(-v) : v;
    normalize();
}

Decimal Decimal::fromParts(bool negative, BigUInt significand, int exponent)
{
    Decimal d;
    d.m_negative = negative;
    d.m_significand = std::move(significand);
    d.m_exponent = exponent;
    d.normalize();
    return d;
}

// Brings a value to its one representation: the sign moves out of the significand and trailing
// zeros move into the exponent, so 1500 with exponent 0 becomes 15 with exponent 2.
void Decimal::normalize()
{
    if (m_significand < 0) {
        m_significand = -m_significand;
        m_negative = !m_negative;
    }
    // Zero must leave here: it is divisible by ten forever, so the loops below would not end.
    // Clearing the sign also rules out a negative zero, which operator<=> would order below zero.
    if (m_significand == 0) {
        m_negative = false;
        m_exponent = 0;
        return;
    }
    static const BigUInt ten18("1000000000000000000");
    while (m_significand % ten18 == 0) {
        m_significand /= ten18;
        m_exponent += 18;
    }
    while (m_significand % 10 == 0) {
        m_significand /= 10;
        ++m_exponent;
    }
}

// Reads an optional sign, digits with an optional point, and an optional exponent, and the whole
// text must be used up. ".5" and "5." are accepted; ".", "1e" and text with blanks are not.
std::optional<Decimal> Decimal::parse(std::string_view s)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    std::string digits;
    int fractionDigits = 0;
    bool sawDigit = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        digits.push_back(s[i++]);
        sawDigit = true;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            digits.push_back(s[i++]);
            ++fractionDigits;
            sawDigit = true;
        }
    }
    if (!sawDigit)
        return std::nullopt;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            expNegative = s[i] == '-';
            ++i;
        }
        const std::size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            // Once nine digits are held, further ones are skipped without being added, so the
            // exponent stays at or below 999999999 and cannot overflow.
            if (exponent < 100000000)
                exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (i == start)
            return std::nullopt;
        if (expNegative)
            exponent = -exponent;
    }
    if (i != s.size())
        return std::nullopt;

    // Leading zeros carry no value; trailing zeros are folded into the exponent by normalize().
    const auto firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos)
        return Decimal();
    // Needed before the digits reach BigUInt, whose text constructor would read "012" as octal 10.
    digits.erase(0, firstNonZero);
    std::size_t trailing = 0;
    while (trailing < digits.size() && digits[digits.size() - 1 - trailing] == '0')
        ++trailing;
    digits.resize(digits.size() - trailing);
    // Counted after both ends are stripped, so zeros that only set the magnitude do not use up the
    // limit.
    if (int(digits.size()) > maxDigits)
        return std::nullopt;
    // For "-12.50e3" the digits are 1250 with 2 after the point; one trailing zero goes, leaving
    // 125 and 3 - 2 + 1 = 2, which is -12500. The range check comes before the narrowing to int.
    const long long finalExponent = exponent - fractionDigits + (long long)trailing;
    if (finalExponent > maxExponent || finalExponent < -maxExponent)
        return std::nullopt;
    Decimal d;
    d.m_negative = negative;
    d.m_significand = BigUInt(digits);
    d.m_exponent = int(finalExponent);
    d.normalize();
    return d;
}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    // Kept in a named local because the string_view only borrows its bytes.
    const QByteArray latin1 = text.toLatin1();
    return parse(std::string_view(latin1.constData(), std::size_t(latin1.size())));
}

Decimal Decimal::abs() const
{
    Decimal d = *this;
    d.m_negative = false;
    return d;
}

Decimal Decimal::operator-() const
{
    Decimal d = *this;
    if (!d.isZero())
        d.m_negative = !d.m_negative;
    return d;
}

Decimal Decimal::operator+(const Decimal& o) const
{
    // Both sides are scaled to the smaller exponent so the significands can be added as signed
    // integers. For 1.5 + -2.25 that is 150 - 225 = -75 at exponent -2, and normalize turns the
    // sign into a flag, giving -0.75.
    const int e = std::min(m_exponent, o.m_exponent);
    BigUInt a = m_significand * pow10(m_exponent - e);
    BigUInt b = o.m_significand * pow10(o.m_exponent - e);
    if (m_negative)
        a = -a;
    if (o.m_negative)
        b = -b;
    return fromParts(false, a + b, e);
}

Decimal Decimal::operator-(const Decimal& o) const
{
    return *this + (-o);
}

Decimal Decimal::operator*(const Decimal& o) const
{
    return fromParts(m_negative != o.m_negative, m_significand * o.m_significand, m_exponent + o.m_exponent);
}

// Divides to the given number of significant digits, at least one, rounding half to even. Division
// by zero gives nothing.
std::optional<Decimal> Decimal::dividedBy(const Decimal& divisor, int digits) const
{
    if (divisor.isZero())
        return std::nullopt;
    if (isZero())
        return Decimal();
    digits = std::max(1, digits);
    // Scales the dividend so the integer quotient has at least one digit more than asked. For 2/3
    // to 3 digits, k is 4 and 20000/3 gives 6666; dropping one digit rounds to 667 at exponent -3,
    // so 0.667.
    const int k = std::max(0, digits + 1 + digitCount(divisor.m_significand) - digitCount(m_significand));
    const BigUInt scaled = m_significand * pow10(k);
    BigUInt q = scaled / divisor.m_significand;
    // Remembers a remainder the integer division discarded, so an apparent tie in the quotient is
    // not taken for an exact one.
    const bool sticky = (scaled % divisor.m_significand) != 0;
    int exponent = m_exponent - divisor.m_exponent - k;
    const int excess = digitCount(q) - digits;
    if (excess > 0) {
        q = roundShift(q, excess, Rounding::HalfEven, false, sticky);
        exponent += excess;
    }
    return fromParts(m_negative != divisor.m_negative, q, exponent);
}

// Keeps at most scale digits after the point; a negative scale rounds to tens, hundreds and so on.
// The mode works on the magnitude, so Up moves away from zero: -1.21 at scale 1 becomes -1.3.
Decimal Decimal::rounded(int scale, Rounding mode) const
{
    if (-m_exponent <= scale)
        return *this;
    const int shift = -m_exponent - scale;
    BigUInt q = roundShift(m_significand, shift, mode, m_negative);
    return fromParts(m_negative, q, -scale);
}

std::strong_ordering Decimal::operator<=>(const Decimal& o) const
{
    if (m_negative != o.m_negative)
        return m_negative ? std::strong_ordering::less : std::strong_ordering::greater;
    // Magnitudes are compared at a common exponent and the answer is flipped for negatives: -1.5
    // and -2 compare as 15 and 20, so -1.5 is the greater.
    const int e = std::min(m_exponent, o.m_exponent);
    const BigUInt a = m_significand * pow10(m_exponent - e);
    const BigUInt b = o.m_significand * pow10(o.m_exponent - e);
    std::strong_ordering magnitude
        = a == b ? std::strong_ordering::equal : (a < b ? std::strong_ordering::less : std::strong_ordering::greater);
    if (!m_negative)
        return magnitude;
    return magnitude == std::strong_ordering::less   ? std::strong_ordering::greater
        : magnitude == std::strong_ordering::greater ? std::strong_ordering::less
                                                     : std::strong_ordering::equal;
}

std::string Decimal::toString() const
{
    if (isZero())
        return "0";
    std::string digits = m_significand.str();
    std::string out = m_negative ? "-" : "";
    if (m_exponent >= 0) {
        out += digits;
        out.append(std::size_t(m_exponent), '0');
        return out;
    }
    // Places the point by counting from the right: 125 at exponent -2 gives "1.25", and at
    // exponent -5 it is padded to "0.00125".
    const std::size_t fraction = std::size_t(-m_exponent);
    if (digits.size() > fraction) {
        out += digits.substr(0, digits.size() - fraction);
        out += '.';
        out += digits.substr(digits.size() - fraction);
    } else {
        out += "0.";
        out.append(fraction - digits.size(), '0');
        out += digits;
    }
    return out;
}

std::optional<std::int64_t> Decimal::toInt64() const
{
    // Normalized values have no trailing zeros, so a negative exponent means a real fraction. The
    // upper bound avoids building a huge power for a number that cannot fit.
    if (m_exponent < 0)
        return std::nullopt;
    if (m_exponent > 19)
        return std::nullopt;
    BigUInt v = m_significand * pow10(m_exponent);
    if (m_negative)
        v = -v;
    // Checked after the sign is applied, because the smallest int64 has a magnitude one above the
    // largest.
    if (v < std::numeric_limits<std::int64_t>::min() || v > std::numeric_limits<std::int64_t>::max())
        return std::nullopt;
    return v.convert_to<std::int64_t>();
}

std::optional<std::uint64_t> Decimal::toUInt64() const
{
    if (m_exponent < 0 || m_exponent > 20 || m_negative)
        return std::nullopt;
    const BigUInt v = m_significand * pow10(m_exponent);
    if (v > std::numeric_limits<std::uint64_t>::max())
        return std::nullopt;
    return v.convert_to<std::uint64_t>();
}

double Decimal::toDouble() const
{
    // Goes through the exact decimal text, which from_chars reads independently of the locale.
    const std::string text = toString();
    double out = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

// Multiplies by 10^decimals and rounds what is left half to even: 1.5 with 6 decimals gives
// 1500000, while 2.5 with 0 decimals gives 2. Negative amounts give nothing.
std::optional<BigUInt> Decimal::toBaseUnits(int decimals) const
{
    if (m_negative || decimals < -maxExponent || decimals > maxExponent)
        return std::nullopt;
    const int e = m_exponent + decimals;
    if (e >= 0)
        return m_significand * pow10(e);
    return roundShift(m_significand, -e, Rounding::HalfEven, false);
}

std::optional<Decimal> Decimal::fromBaseUnits(const BigUInt& value, int decimals)
{
    if (value < 0 || decimals < -maxExponent || decimals > maxExponent)
        return std::nullopt;
    // Within the bounds parse keeps, so that the value's text reads back.
    Decimal result = fromParts(false, value, -decimals);
    // Tested after normalize, because folding zeros changes both figures: 1500000 with 6 decimals
    // starts at exponent -6 and ends as 15 at exponent -1.
    if (result.m_exponent > maxExponent || result.m_exponent < -maxExponent
        || result.m_significand.str().size() > std::size_t(maxDigits))
        return std::nullopt;
    return result;
}

} // namespace quorvel
