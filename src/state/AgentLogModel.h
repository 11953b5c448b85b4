#pragma once
// One agent's log lines as a list model, ordered by time: reads the state's lines in place (no
// copy). Appends, and the drops of the oldest lines that keep a trace within its limit, that arrive
// in a burst are reported together on the next turn of the event loop, so a flood of output costs
// the views one update per turn, not one per line; a line placed before the end (it arrived out of
// time order) is reported at once.

#include "chat/ChatLog.h"

#include <QAbstractListModel>
#include <QPointer>

#include <optional>

namespace quorvel {

class AppState;
class ChatLogLines;

class AgentLogModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { LevelRole = Qt::UserRole + 1, TimestampRole, TraceIdRole };

    // The lines of the trace "agent-<agentId>".
    AgentLogModel(AppState* state, qint64 agentId, QObject* parent = nullptr);
    // The lines of any trace id.
    AgentLogModel(AppState* state, QString traceId, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // DisplayRole: the line's text as it came (never interpreted); the roles above its other fields.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The line in row (none outside the list).
    std::optional<ChatLog> lineAt(int row) const;
    const QString& traceId() const { return m_traceId; }

    // Reports the appends and drops still waiting for the next turn of the event loop.
    void flush();

private:
    void onInserted(const QString& traceId, qsizetype row);
    void onDropped(const QString& traceId, qsizetype count);
    void scheduleFlush();
    qsizetype available() const;
    // The state's lines and the row of them that row of the model shows; null when it shows none.
    const ChatLogLines* storedRow(int row, qsizetype& stored) const;

    QPointer<AppState> m_state;
    QString m_traceId;
    // The rows the views know of.
    qsizetype m_count = 0;
    // Appends and drops that the views have not been told of yet.
    qsizetype m_pending = 0;
    qsizetype m_pendingDrop = 0;
    // The row of a line being announced out of order, skipped while the views do not know it.
    qsizetype m_hiddenRow = -1;
    bool m_flushQueued = false;
};

} // namespace quorvel
