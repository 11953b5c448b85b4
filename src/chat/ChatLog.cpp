#include "chat/ChatLog.h"

#include "model/Helpers.h"

#include <QRandomGenerator>

#include <array>

namespace quorvel {

ChatLog::ChatLog(QString traceId, QString log, QString level, QString timestamp)
    : traceId(std::move(traceId)), log(std::move(log)), level(std::move(level)), timestamp(std::move(timestamp))
{
}

ChatLog::ChatLog(QUuid id, QString traceId, QString log, QString level, QString timestamp)
    : id(id), traceId(std::move(traceId)), log(std::move(log)), level(std::move(level)), timestamp(std::move(timestamp))
{
}

std::optional<QDateTime> ChatLog::date() const
{
    return parseISO8601(timestamp);
}

double ChatLog::timeInterval() const
{
    const auto msecs = iso8601Milliseconds(timestamp);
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
    return QUuid(uint(high >> 32), ushort(high >> 16), ushort((high & 0x0FFF) | 0x4000), uchar(((low >> 56) & 0x3F) | 0x80),
                 uchar(low >> 48), uchar(low >> 40), uchar(low >> 32), uchar(low >> 24), uchar(low >> 16), uchar(low >> 8),
                 uchar(low));
}

} // namespace quorvel
