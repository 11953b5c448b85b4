/*
 * Supplies independent helpers that keep no changing state between calls. Random values come down
 * to one loop that reads from the kernel, and bounded numbers are drawn from it by rejection. Both
 * date readers share one strict parser and differ in the last step: one builds a QDateTime, the
 * other does plain arithmetic. The version and integer readers gather an unsigned magnitude and
 * test it before each step, so they never overflow.
 */
#include "model/Helpers.h"

#include "model/JsonValue.h"

#include <QCryptographicHash>
#include <QTimeZone>

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>

namespace quorvel {

QByteArray sha256Digest(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

namespace {

// The kernel's generator, the source every other one on the system is seeded from; it blocks
// only until the system has gathered enough entropy once after boot.
bool fillSecureRandom(void* out, std::size_t count)
{
    auto* bytes = static_cast<unsigned char*>(out);
    while (count > 0) {
        // The call may deliver fewer bytes than asked, so the loop moves on by what arrived. A
        // signal that interrupts it is no failure and is simply retried.
        const ssize_t got = getrandom(bytes, count, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += got;
        count -= std::size_t(got);
    }
    return true;
}

} // namespace

std::optional<QByteArray> secureRandomData(qsizetype count)
{
    // A count beyond INT_MAX is refused before anything is allocated.
    if (count < 0 || count > std::numeric_limits<int>::max())
        return std::nullopt;
    QByteArray out(count, Qt::Uninitialized);
    // A count of zero gives an empty array without asking the generator. On failure the partly
    // filled buffer is dropped, so uninitialized bytes never reach the caller.
    if (count > 0 && !fillSecureRandom(out.data(), std::size_t(count)))
        return std::nullopt;
    return out;
}

namespace {

// A uniform integer in [0, bound) from the secure generator, without modulo bias.
std::optional<std::uint32_t> secureUniform(std::uint32_t bound)
{
    // The largest multiple of bound that fits; bound must not be 0. For 10000 it is 4294960000,
    // and the 7295 values below the maximum, which would favour small remainders, are drawn again.
    const std::uint32_t limit = std::numeric_limits<std::uint32_t>::max() - (std::numeric_limits<std::uint32_t>::max() % bound);
    for (;;) {
        std::uint32_t v = 0;
        if (!fillSecureRandom(&v, sizeof v))
            return std::nullopt;
        if (v < limit)
            return v % bound;
    }
}

// Reads exactly count ASCII digits. pos and out change only on success, so after a failure out may
// still be unset.
bool readDigits(QStringView text, qsizetype& pos, int count, int& out)
{
    if (pos + count > text.size())
        return false;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[pos + i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    pos += count;
    out = value;
    return true;
}

// Steps over c when it is the next character; otherwise pos stays where it is.
bool expect(QStringView text, qsizetype& pos, char16_t c)
{
    if (pos >= text.size() || text[pos].unicode() != c)
        return false;
    ++pos;
    return true;
}

// The fields of an internet date-time as written, checked for range.
struct InternetDateTime {
    int year, month, day, hour, minute, second;
    int msec = 0;
    int offsetSeconds = 0;
};

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
constexpr qint64 daysSince1970(int year, int month, int day)
{
    // The year is counted from March, which puts the leap day at its end, so January and February
    // belong to the year before. 1970-01-01 becomes day 306 of year 1969: 4 eras of 146097 days
    // plus 135080 days make 719468, and subtracting that constant gives 0.
    year -= month <= 2 ? 1 : 0;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// month must be 1 to 12, since it indexes the table; the caller tests that first. February has 29
// days in 2000 but 28 in 1900.
int daysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : days[std::size_t(month - 1)];
}

// "yyyy-MM-ddTHH:mm:ss[.fff…](Z|±hh:mm)"; fraction digits past the third count for nothing.
std::optional<InternetDateTime> readInternetDateTime(QStringView text)
{
    qsizetype pos = 0;
    InternetDateTime t{};
    if (!readDigits(text, pos, 4, t.year) || !expect(text, pos, u'-') || !readDigits(text, pos, 2, t.month)
        || !expect(text, pos, u'-') || !readDigits(text, pos, 2, t.day) || !expect(text, pos, u'T')
        || !readDigits(text, pos, 2, t.hour) || !expect(text, pos, u':') || !readDigits(text, pos, 2, t.minute)
        || !expect(text, pos, u':') || !readDigits(text, pos, 2, t.second))
        return std::nullopt;
    if (pos < text.size() && text[pos].unicode() == u'.') {
        ++pos;
        const qsizetype start = pos;
        // The weight falls 100, 10, 1, then stays 0: ".5" gives 500 ms and ".1239" gives 123.
        // Further digits are still consumed, so that the zone is found after them.
        int scale = 100;
        while (pos < text.size() && text[pos].unicode() >= u'0' && text[pos].unicode() <= u'9') {
            t.msec += (text[pos].unicode() - u'0') * scale;
            scale /= 10;
            ++pos;
        }
        if (pos == start)
            return std::nullopt;
    }
    if (pos < text.size() && text[pos].unicode() == u'Z') {
        ++pos;
    } else if (pos < text.size() && (text[pos].unicode() == u'+' || text[pos].unicode() == u'-')) {
        const bool negative = text[pos].unicode() == u'-';
        ++pos;
        int oh, om;
        // The range tests must stay last: oh and om have values only once both reads have
        // succeeded.
        if (!readDigits(text, pos, 2, oh) || !expect(text, pos, u':') || !readDigits(text, pos, 2, om) || oh > 23 || om > 59)
            return std::nullopt;
        t.offsetSeconds = (oh * 3600 + om * 60) * (negative ? -1 : 1);
    } else {
        return std::nullopt;
    }
    // Anything left after the zone makes the whole text invalid.
    if (pos != text.size())
        return std::nullopt;
    // The month is tested before daysInMonth uses it. A leap second, written as 60, is refused.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month) || t.hour > 23
        || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

} // namespace

std::optional<QDateTime> parseISO8601(QStringView text)
{
    const auto t = readInternetDateTime(text);
    if (!t)
        return std::nullopt;
    const QDateTime dt(QDate(t->year, t->month, t->day), QTime(t->hour, t->minute, t->second, t->msec), Qt::OffsetFromUTC,
                       t->offsetSeconds);
    if (!dt.isValid())
        return std::nullopt;
    return dt.toUTC();
}

std::optional<qint64> iso8601Milliseconds(QStringView text)
{
    const auto t = readInternetDateTime(text);
    if (!t)
        return std::nullopt;
    // A local time ahead of UTC is an earlier instant, so the offset is subtracted: 12:00:00+08:00
    // counts as 04:00:00Z. Before 1970 the seconds are negative and the milliseconds still add
    // forward: half a second before the epoch is -1 * 1000 + 500 = -500.
    const qint64 seconds
        = daysSince1970(t->year, t->month, t->day) * 86400 + t->hour * 3600 + t->minute * 60 + t->second - t->offsetSeconds;
    return seconds * 1000 + t->msec;
}

QString iso8601Text(const QDateTime& date, bool fractionalSeconds)
{
    // The year test below must see the UTC date, because the conversion can move a time across New
    // Year.
    const QDateTime utc = date.toUTC();
    const QDate day = utc.date();
    const QTime time = utc.time();
    // Written out directly: a format string is parsed afresh on every call, and a decoded list
    // stamps every module of every skill. Dates outside four-digit years keep Qt's own text.
    if (!day.isValid() || !time.isValid() || day.year() < 0 || day.year() > 9999) {
        return utc.toString(fractionalSeconds ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")
                                              : QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
    }
    char text[32];
    int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", day.year(), day.month(), day.day(),
                               time.hour(), time.minute(), time.second());
    if (fractionalSeconds)
        length += std::snprintf(text + length, sizeof text - length, ".%03d", time.msec());
    // The Z overwrites the terminating null, so the length has to be passed on. The longest text
    // is 24 characters.
    text[length++] = 'Z';
    return QString::fromLatin1(text, length);
}

QString localDateTimeText(const QDateTime& date)
{
    return date.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::int64_t secondsSince1970(const QDateTime& date)
{
    const qint64 ms = date.toMSecsSinceEpoch();
    return ms / 1000; // integer division truncates toward zero
}

QString percentText(double fraction)
{
    char buf[64];
    // Exact halves go to the even number under the default rounding: 0.125 gives "12%".
    std::snprintf(buf, sizeof buf, "%.0f", fraction * 100.0);
    return QString::fromLatin1(buf) + u'%';
}

std::int64_t generateMessageId()
{
    const std::int64_t seconds = secondsSince1970(QDateTime::currentDateTimeUtc());
    // When the generator fails the id is still made, with 0 as its random part.
    const std::uint32_t extra = secureUniform(10000).value_or(0);
    return seconds * 1000 + std::int64_t(extra);
}

bool isHexString(QStringView text)
{
    QStringView t = text.trimmed();
    if (t.isEmpty())
        return false;
    // Emptiness was tested before the prefix is cut, which is why "0x" alone passes: the loop then
    // has nothing to refuse.
    if (t.startsWith(u"0x"))
        t = t.mid(2);
    for (QChar c : t) {
        const char16_t u = c.unicode();
        const bool hex = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        if (!hex)
            return false;
    }
    return true;
}

namespace {

// Reads one version part as a number. Whatever is not wholly a number counts as 0, including an
// empty part, a lone sign or "3beta".
std::int64_t versionComponent(QStringView component)
{
    if (component.isEmpty())
        return 0;
    qsizetype i = 0;
    bool negative = false;
    if (component[0] == u'+' || component[0] == u'-') {
        negative = component[0] == u'-';
        i = 1;
    }
    if (i == component.size())
        return 0;
    // The magnitude, up to 2^63 for a negative number (the least 64-bit value).
    const std::uint64_t limit = negative ? std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1
                                         : std::uint64_t(std::numeric_limits<std::int64_t>::max());
    std::uint64_t value = 0;
    for (; i < component.size(); ++i) {
        const char16_t c = component[i].unicode();
        if (c < u'0' || c > u'9')
            return 0;
        const unsigned digit = c - u'0';
        // Tests value * 10 + digit against limit without computing it, as the product itself could
        // wrap.
        if (value > (limit - digit) / 10)
            return 0; // overflow counts as 0
        value = value * 10 + digit;
    }
    if (!negative)
        return std::int64_t(value);
    return value == limit ? std::numeric_limits<std::int64_t>::min() : -std::int64_t(value);
}

} // namespace

// The first differing part decides, and missing parts count as 0. "1.10" beats "1.9" because 10 >
// 9, while "1.2" and "1.2.0" are equal and give false.
bool compareVersions(QStringView candidate, QStringView reference)
{
    const auto a = candidate.split(u'.');
    const auto b = reference.split(u'.');
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const std::int64_t x = i < a.size() ? versionComponent(a[i]) : 0;
        const std::int64_t y = i < b.size() ? versionComponent(b[i]) : 0;
        if (x != y)
            return x > y;
    }
    return false;
}

// Unlike versionComponent, it reports bad input as nothing instead of 0. "-ff" in radix 16 gathers
// 15, then 15 * 16 + 15 = 255, and returns -255.
std::optional<std::int64_t> parseInt(QStringView text, int radix)
{
    if (radix < 2 || radix > 36)
        return std::nullopt;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    // Accumulate the magnitude as unsigned, then check it against the signed range.
    const std::uint64_t limit = negative ? std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1
                                         : std::uint64_t(std::numeric_limits<std::int64_t>::max());
    std::uint64_t value = 0;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'z')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'Z')
            digit = c - u'A' + 10;
        if (digit < 0 || digit >= radix)
            return std::nullopt;
        if (value > (limit - std::uint64_t(digit)) / std::uint64_t(radix))
            return std::nullopt;
        value = value * std::uint64_t(radix) + std::uint64_t(digit);
    }
    // The magnitude 2^63 has no positive signed form, so the least value is returned directly
    // instead of being negated.
    if (negative)
        return value == limit ? std::numeric_limits<std::int64_t>::min() : -std::int64_t(value);
    return std::int64_t(value);
}

QString randomString(qsizetype length)
{
    static const char16_t alphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString out;
    out.reserve(std::max<qsizetype>(length, 0));
    for (qsizetype i = 0; i < length; ++i) {
        // The bound must equal the number of letters in alphabet, whose array also holds a
        // terminating null at index 62. If a draw fails, the characters so far are discarded and
        // the result is empty, as it is for a length of 0 or less.
        const auto index = secureUniform(62);
        if (!index)
            return QString();
        out.append(QChar(alphabet[*index]));
    }
    return out;
}

// An empty object passes; a single number, null or nested member is enough to fail.
bool isObjectOfStrings(const JsonValue& value)
{
    if (!value.isObject())
        return false;
    for (const auto& member : value.object())
        if (!member.second.isString())
            return false;
    return true;
}

} // namespace quorvel
