#pragma once
// The log lines of one agent as a list model: rows follow the application state's lines of the
// agent's trace in place (inserts and drops are reported as row changes; nothing is copied).
// Appends (and the drops of the oldest lines that keep a trace within its limit) that arrive in a
// burst are reported together on the next turn of the event loop, so a flood of output costs the
// view one update per turn, not one per line.

#include <QAbstractListModel>
#include <QPointer>
#include <QTimer>

namespace quorvel {

class AppState;

class AgentLogListModel : public QAbstractListModel {
    Q_OBJECT
public:
    AgentLogListModel(AppState* state, qint64 agentId, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    // DisplayRole: the line's text as it came (never interpreted); ToolTipRole: its time.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Reports the appends still waiting for the next turn of the event loop.
    void flush();

private:
    void onInserted(const QString& traceId, qsizetype row);
    void onDropped(const QString& traceId, qsizetype count);
    qsizetype available() const;

    QPointer<AppState> m_state;
    QString m_traceId;
    qsizetype m_count = 0;
    qsizetype m_pending = 0;
    qsizetype m_pendingDrop = 0;
    qsizetype m_hiddenRow = -1;
    QTimer m_flushTimer;
};

} // namespace quorvel
