#include "state/WalletNumbers.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <string>

namespace quorvel {
namespace {

// How a locale writes numbers, read from what QLocale prints for known integers. Qt keeps group
// sizes private and only prints 64-bit integers grouped; amounts have more digits than that.
struct NumberStyle {
    std::array<QString, 10> digits;
    QString decimalPoint;
    QString groupSeparator; // empty when the locale does not group
    QString negativeSign;
    int firstGroup = 3; // digits left of the decimal point before the first separator
    int laterGroups = 3; // digits between the separators further left
    int groupingFrom = 4; // integers with fewer digits are not grouped
};

NumberStyle probe(const QLocale& locale)
{
    NumberStyle style;
    for (int d = 0; d < 10; ++d)
        style.digits[std::size_t(d)] = locale.toString(qlonglong(d));
    style.decimalPoint = locale.decimalPoint();
    style.negativeSign = locale.negativeSign();

    const QString separator = locale.groupSeparator();
    const QString probeText = locale.toString(qlonglong(1234567890123456789LL));
    if (separator.isEmpty() || !probeText.contains(separator)) {
        style.groupSeparator.clear();
        return style;
    }
    style.groupSeparator = separator;

    // Group sizes from the right: the last group, then the one before it. Lengths are counted in
    // digits (a digit may take two UTF-16 units).
    const int digitLength = int(style.digits[1].size());
    const QStringList parts = probeText.split(separator);
    if (parts.size() >= 2) {
        style.firstGroup = int(parts.last().size()) / digitLength;
        style.laterGroups = parts.size() >= 3 ? int(parts[parts.size() - 2].size()) / digitLength : style.firstGroup;
    }
    style.groupingFrom = 20;
    qlonglong power = 1;
    for (int n = 1; n <= 19; ++n, power *= 10) {
        if (locale.toString(power).contains(separator)) {
            style.groupingFrom = n;
            break;
        }
    }
    if (style.firstGroup <= 0 || style.laterGroups <= 0)
        style.groupSeparator.clear();
    return style;
}

const NumberStyle& styleOf(const QLocale& locale)
{
    thread_local QHash<QLocale, NumberStyle> cache;
    auto it = cache.constFind(locale);
    if (it == cache.constEnd())
        it = cache.insert(locale, probe(locale));
    return *it;
}

QString groupedInteger(const std::string& ascii, const NumberStyle& style)
{
    const int n = int(ascii.size());
    QString out;
    out.reserve(n * 2);
    const bool grouped = !style.groupSeparator.isEmpty() && n >= style.groupingFrom;
    for (int i = 0; i < n; ++i) {
        out += style.digits[std::size_t(ascii[std::size_t(i)] - '0')];
        const int left = n - 1 - i; // digits still to come
        if (!grouped || left == 0)
            continue;
        if (left == style.firstGroup || (left > style.firstGroup && (left - style.firstGroup) % style.laterGroups == 0))
            out += style.groupSeparator;
    }
    return out;
}

// Reads one digit at `pos` (the locale's or an ASCII one); its value, or -1.
int digitAt(QStringView text, qsizetype pos, const NumberStyle& style, qsizetype& length)
{
    const QChar c = text[pos];
    if (c >= u'0' && c <= u'9') {
        length = 1;
        return c.unicode() - u'0';
    }
    for (int d = 0; d < 10; ++d) {
        const QString& digit = style.digits[std::size_t(d)];
        if (!digit.isEmpty() && text.mid(pos).startsWith(digit)) {
            length = digit.size();
            return d;
        }
    }
    return -1;
}

bool isBidiMark(QChar c)
{
    return c == QChar(0x200E) || c == QChar(0x200F) || c == QChar(0x061C);
}

bool isMinus(QChar c)
{
    return c == u'-' || c == QChar(0x2212) || c == QChar(0xFE63) || c == QChar(0xFF0D);
}

} // namespace

QString WalletNumbers::unknownText()
{
    return QStringLiteral("~");
}

QString WalletNumbers::format(const Decimal& value, int minFractionDigits, int maxFractionDigits, const QLocale& locale)
{
    maxFractionDigits = std::max(0, maxFractionDigits);
    minFractionDigits = std::clamp(minFractionDigits, 0, maxFractionDigits);
    const NumberStyle& style = styleOf(locale);

    const Decimal rounded = value.rounded(maxFractionDigits, Decimal::Rounding::HalfEven);
    const std::string plain = rounded.abs().toString();
    const auto point = plain.find('.');
    const std::string whole = plain.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : plain.substr(point + 1);
    if (int(fraction.size()) < minFractionDigits)
        fraction.append(std::size_t(minFractionDigits) - fraction.size(), '0');

    QString out;
    if (rounded.isNegative())
        out += style.negativeSign;
    out += groupedInteger(whole, style);
    if (!fraction.empty()) {
        out += style.decimalPoint;
        for (char c : fraction)
            out += style.digits[std::size_t(c - '0')];
    }
    return out;
}

QString WalletNumbers::formatAmount(const std::optional<Decimal>& amount, int maxFractionDigits, const QLocale& locale)
{
    return amount ? format(*amount, 0, maxFractionDigits, locale) : unknownText();
}

QString WalletNumbers::formatAmountWithSymbol(const Decimal& amount, int maxFractionDigits, const QString& symbol,
                                              const QLocale& locale)
{
    return format(amount, 0, maxFractionDigits, locale) + u' ' + symbol;
}

std::optional<Decimal> WalletNumbers::moneyValue(const std::optional<Decimal>& amount, const std::optional<Decimal>& usdPrice,
                                                 const Decimal& exchangeRate)
{
    if (!amount || !usdPrice)
        return std::nullopt;
    return *amount * *usdPrice * exchangeRate;
}

QString WalletNumbers::formatMoney(const Decimal& value, const QLocale& locale)
{
    return format(value, moneyFractionDigits, moneyFractionDigits, locale);
}

QString WalletNumbers::formatMoneyWithCurrency(const Decimal& value, const QString& currency, const QLocale& locale)
{
    return formatMoney(value, locale) + u' ' + currency;
}

WalletNumbers::ParsedAmount WalletNumbers::parseAmount(QStringView text, int decimals, ZeroAmount zero, const QLocale& locale)
{
    const NumberStyle& style = styleOf(locale);
    auto refuse = [](ParseError error) { return ParsedAmount{std::nullopt, error}; };

    // Surrounding spaces and direction marks are not part of the number.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin].isSpace() || isBidiMark(text[begin])))
        ++begin;
    while (end > begin && (text[end - 1].isSpace() || isBidiMark(text[end - 1])))
        --end;
    text = text.mid(begin, end - begin);
    if (text.isEmpty())
        return refuse(ParseError::Empty);

    if (isMinus(text[0]) || (!style.negativeSign.isEmpty() && text.startsWith(style.negativeSign)))
        return refuse(ParseError::Negative);

    // Digits, then at most one decimal separator of the locale and more digits. Anything else
    // (a group separator, the other locale's point, an exponent) is refused, never reinterpreted.
    std::string whole;
    std::string fraction;
    bool seenPoint = false;
    for (qsizetype pos = 0; pos < text.size();) {
        qsizetype length = 0;
        const int digit = digitAt(text, pos, style, length);
        if (digit >= 0) {
            (seenPoint ? fraction : whole).push_back(char('0' + digit));
            pos += length;
            continue;
        }
        if (!seenPoint && text.mid(pos).startsWith(style.decimalPoint)) {
            seenPoint = true;
            pos += style.decimalPoint.size();
            continue;
        }
        return refuse(ParseError::Malformed);
    }
    if (whole.empty() && fraction.empty())
        return refuse(ParseError::Malformed);

    const std::string ascii = (whole.empty() ? std::string("0") : whole) + (fraction.empty() ? std::string() : "." + fraction);
    const std::optional<Decimal> value = Decimal::parse(std::string_view(ascii));
    if (!value)
        return refuse(ParseError::Malformed);
    // Trailing zeros beyond the token's digits change nothing and are accepted.
    if (value->rounded(std::max(0, decimals), Decimal::Rounding::Down) != *value)
        return refuse(ParseError::TooManyDecimals);
    if (value->isZero() && zero == ZeroAmount::Refused)
        return refuse(ParseError::Zero);
    return ParsedAmount{value, ParseError::None};
}

} // namespace quorvel
