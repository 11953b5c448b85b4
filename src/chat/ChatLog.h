#pragma once
// One log line of an agent, as its log panel shows it. A plain value; never encoded or stored (the
// application state keeps lines in a compact form of its own and hands them out as this value).
// Identity, equality and hashing use the id alone.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QUuid>

#include <optional>

namespace quorvel {

struct ChatLog {
    QUuid id = newId();
    QString traceId; // "agent-" and the agent id for an agent's lines
    QString log;
    QString level; // "info" or "error" for process output; the server's text for executor lines
    QString timestamp; // ISO 8601 text, possibly empty

    ChatLog() = default;
    // A new line with a fresh random id.
    ChatLog(QString traceId, QString log, QString level, QString timestamp);
    // A line with a known id (a stored line handed out again).
    ChatLog(QUuid id, QString traceId, QString log, QString level, QString timestamp);

    // The time read from timestamp (without, then with fractional seconds); none when unreadable.
    std::optional<QDateTime> date() const;
    // That time in seconds since 1970, or 0 when the timestamp cannot be read.
    double timeInterval() const;

    // A fresh random (version 4) id. Ids only tell lines apart; they are never shown or sent.
    static QUuid newId();

    const QUuid& identity() const { return id; }
    bool operator==(const ChatLog& other) const { return id == other.id; }
};

inline size_t qHash(const ChatLog& line, size_t seed = 0)
{
    return qHash(line.id, seed);
}

} // namespace quorvel
