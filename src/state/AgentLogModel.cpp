#include "state/AgentLogModel.h"

#include "state/AppState.h"

namespace quorvel {

AgentLogModel::AgentLogModel(AppState* state, qint64 agentId, QObject* parent)
    : AgentLogModel(state, AppState::agentTraceId(agentId), parent)
{
}

AgentLogModel::AgentLogModel(AppState* state, QString traceId, QObject* parent)
    : QAbstractListModel(parent), m_state(state), m_traceId(std::move(traceId))
{
    if (const ChatLogLines* lines = state->chatLogs(m_traceId))
        m_rows = int(lines->size());
    connect(state, &AppState::chatLogAboutToBeInserted, this, [this](const QString& trace, qsizetype row) {
        if (trace == m_traceId)
            beginInsertRows(QModelIndex(), int(row), int(row));
    });
    connect(state, &AppState::chatLogInserted, this, [this](const QString& trace, qsizetype) {
        if (trace != m_traceId)
            return;
        ++m_rows;
        endInsertRows();
    });
    connect(state, &AppState::chatLogsAboutToBeDropped, this, [this](const QString& trace, qsizetype count) {
        if (trace == m_traceId)
            beginRemoveRows(QModelIndex(), 0, int(count) - 1);
    });
    connect(state, &AppState::chatLogsDropped, this, [this](const QString& trace, qsizetype count) {
        if (trace != m_traceId)
            return;
        m_rows -= int(count);
        endRemoveRows();
    });
}

int AgentLogModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

const ChatLog* AgentLogModel::lineAt(int row) const
{
    if (!m_state || row < 0 || row >= m_rows)
        return nullptr;
    const ChatLogLines* lines = m_state->chatLogs(m_traceId);
    if (!lines || row >= int(lines->size()))
        return nullptr;
    return &(*lines)[std::size_t(row)];
}

QVariant AgentLogModel::data(const QModelIndex& index, int role) const
{
    const ChatLog* line = index.isValid() ? lineAt(index.row()) : nullptr;
    if (!line)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return line->log;
    case LevelRole:
        return line->level;
    case TimestampRole:
        return line->timestamp;
    case TraceIdRole:
        return line->traceId;
    default:
        return {};
    }
}

QHash<int, QByteArray> AgentLogModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(LevelRole, "level");
    names.insert(TimestampRole, "timestamp");
    names.insert(TraceIdRole, "traceId");
    return names;
}

} // namespace quorvel
