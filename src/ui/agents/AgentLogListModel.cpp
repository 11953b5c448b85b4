#include "ui/agents/AgentLogListModel.h"

#include "state/AppState.h"

namespace quorvel {

AgentLogListModel::AgentLogListModel(AppState* state, qint64 agentId, QObject* parent)
    : QAbstractListModel(parent)
    , m_state(state)
    , m_traceId(AppState::agentTraceId(agentId))
{
    m_count = available();
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(0);
    connect(&m_flushTimer, &QTimer::timeout, this, &AgentLogListModel::flush);
    connect(state, &AppState::chatLogInserted, this, &AgentLogListModel::onInserted);
    connect(state, &AppState::chatLogsDropped, this, &AgentLogListModel::onDropped);
}

qsizetype AgentLogListModel::available() const
{
    const ChatLogLines* lines = m_state ? m_state->chatLogs(m_traceId) : nullptr;
    return lines ? static_cast<qsizetype>(lines->size()) : 0;
}

int AgentLogListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_count);
}

QVariant AgentLogListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_count || !m_state)
        return {};
    const ChatLogLines* lines = m_state->chatLogs(m_traceId);
    // Rows whose lines were dropped but not yet reported are gone from the state already.
    qsizetype row = index.row() - m_pendingDrop;
    if (m_hiddenRow >= 0 && row >= m_hiddenRow)
        ++row;
    if (!lines || row < 0 || row >= static_cast<qsizetype>(lines->size()))
        return {};
    const ChatLog& line = (*lines)[static_cast<size_t>(row)];
    if (role == Qt::DisplayRole)
        return line.log;
    if (role == Qt::ToolTipRole)
        return line.timestamp;
    return {};
}

void AgentLogListModel::flush()
{
    m_flushTimer.stop();
    if (m_pendingDrop > 0) {
        const qsizetype removed = std::min(m_pendingDrop, m_count);
        // Drops beyond the reported rows took lines that were still waiting to be reported.
        const qsizetype leftover = m_pendingDrop - removed;
        if (removed > 0)
            beginRemoveRows({}, 0, static_cast<int>(removed - 1));
        m_pendingDrop = 0;
        m_count -= removed;
        m_pending -= leftover;
        if (removed > 0)
            endRemoveRows();
    }
    if (m_pending <= 0) {
        m_pending = 0;
        return;
    }
    beginInsertRows({}, static_cast<int>(m_count), static_cast<int>(m_count + m_pending - 1));
    m_count += m_pending;
    m_pending = 0;
    endInsertRows();
}

void AgentLogListModel::onInserted(const QString& traceId, qsizetype row)
{
    if (traceId != m_traceId)
        return;
    if (row == m_count - m_pendingDrop + m_pending) {
        ++m_pending;
        m_flushTimer.start();
        return;
    }
    // A line placed before the end (it arrived out of time order): report it on its own. The
    // state holds it already, so until the insert is announced the rows read around it.
    flush();
    m_hiddenRow = row;
    beginInsertRows({}, static_cast<int>(row), static_cast<int>(row));
    m_hiddenRow = -1;
    ++m_count;
    endInsertRows();
}

void AgentLogListModel::onDropped(const QString& traceId, qsizetype count)
{
    if (traceId != m_traceId || count <= 0)
        return;
    // Reported together with the appends on the next turn.
    m_pendingDrop += count;
    m_flushTimer.start();
}


} // namespace quorvel
