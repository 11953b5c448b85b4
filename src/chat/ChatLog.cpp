#include "chat/ChatLog.h"

#include "model/Helpers.h"

#include <QRandomGenerator>

#include <array>

namespace quorvel {

namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
constexpr qint64 daysSince1970(int year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

int daysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : days[std::size_t(month - 1)];
}

// The milliseconds since 1970 of "yyyy-MM-ddTHH:mm:ss[.f…](Z|±hh:mm)", read the way date() reads
// it (fraction digits past the third count for nothing, year 0 is no year), without building a
// date object: every log line's time is read once as it arrives.
std::optional<qint64> millisecondsSince1970(QStringView text)
{
    qsizetype pos = 0;
    const auto digits = [&](int count, int& out) {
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
    };
    const auto expect = [&](char16_t c) {
        if (pos >= text.size() || text[pos].unicode() != c)
            return false;
        ++pos;
        return true;
    };
    int year, month, day, hour, minute, second;
    if (!digits(4, year) || !expect(u'-') || !digits(2, month) || !expect(u'-') || !digits(2, day) || !expect(u'T')
        || !digits(2, hour) || !expect(u':') || !digits(2, minute) || !expect(u':') || !digits(2, second))
        return std::nullopt;
    int msec = 0;
    if (expect(u'.')) {
        const qsizetype start = pos;
        int scale = 100;
        while (pos < text.size() && text[pos].unicode() >= u'0' && text[pos].unicode() <= u'9') {
            msec += (text[pos].unicode() - u'0') * scale;
            scale /= 10;
            ++pos;
        }
        if (pos == start)
            return std::nullopt;
    }
    int offsetSeconds = 0;
    if (!expect(u'Z')) {
        const bool negative = expect(u'-');
        if (!negative && !expect(u'+'))
            return std::nullopt;
        int oh, om;
        if (!digits(2, oh) || !expect(u':') || !digits(2, om) || oh > 23 || om > 59)
            return std::nullopt;
        offsetSeconds = (oh * 3600 + om * 60) * (negative ? -1 : 1);
    }
    if (pos != text.size())
        return std::nullopt;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59
        || second > 59)
        return std::nullopt;
    const qint64 seconds = daysSince1970(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - offsetSeconds;
    return seconds * 1000 + msec;
}

} // namespace

ChatLog::ChatLog(QString traceId, QString log, QString level, QString timestamp)
    : traceId(std::move(traceId)), log(std::move(log)), level(std::move(level)), timestamp(std::move(timestamp))
{
}

std::optional<QDateTime> ChatLog::date() const
{
    return parseISO8601(timestamp);
}

double ChatLog::timeInterval() const
{
    const auto msecs = millisecondsSince1970(timestamp);
    return msecs ? double(*msecs) / 1000.0 : 0.0;
}

QUuid ChatLog::newId()
{
    // A generator of the thread's own, seeded once from the system's: a busy log draws an id per
    // line, far more cheaply than from the system's generator each time.
    thread_local QRandomGenerator64 generator = [] {
        std::array<quint32, 8> seed;
        QRandomGenerator::system()->fillRange(seed.data(), seed.size());
        return QRandomGenerator64(seed.data(), seed.data() + seed.size());
    }();
    const quint64 high = generator.generate64();
    const quint64 low = generator.generate64();
    // Version 4 in the top bits of the third group, the RFC 4122 variant in the fourth.
    return QUuid(uint(high >> 32), ushort(high >> 16), ushort((high & 0x0FFF) | 0x4000),
                 uchar(((low >> 56) & 0x3F) | 0x80), uchar(low >> 48), uchar(low >> 40), uchar(low >> 32),
                 uchar(low >> 24), uchar(low >> 16), uchar(low >> 8), uchar(low));
}

} // namespace quorvel
