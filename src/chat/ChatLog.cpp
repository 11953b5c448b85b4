#include "chat/ChatLog.h"

#include "model/Helpers.h"

namespace quorvel {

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
    const auto time = date();
    return time ? double(time->toMSecsSinceEpoch()) / 1000.0 : 0.0;
}

} // namespace quorvel
