#pragma once
// One agent's log lines as a list model, ordered by time: reads the state's lines in place (no
// copy) and reports each new line as one inserted row and lines dropped at the limit as removed
// rows.

#include "chat/ChatLog.h"

#include <QAbstractListModel>
#include <QPointer>

namespace quorvel {

class AppState;

class AgentLogModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { LevelRole = Qt::UserRole + 1, TimestampRole, TraceIdRole };

    // The lines of the trace "agent-<agentId>".
    AgentLogModel(AppState* state, qint64 agentId, QObject* parent = nullptr);
    // The lines of any trace id.
    AgentLogModel(AppState* state, QString traceId, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The line in row (null outside the list).
    const ChatLog* lineAt(int row) const;
    const QString& traceId() const { return m_traceId; }

private:
    QPointer<AppState> m_state;
    QString m_traceId;
    // The rows the views know of; differs from the state's count only inside a change.
    int m_rows = 0;
};

} // namespace quorvel
