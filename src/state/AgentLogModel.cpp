/*
 * Presents one trace whose lines stay in the state, so the rows the views know and the lines the
 * state holds can differ for a while. Appends and drops first go into two counters, which flush()
 * turns into row insertions and removals. Until then storedRow() translates a view's row into the
 * state's, for data() and lineAt() alike.
 */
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
    m_count = available();
    connect(state, &AppState::chatLogInserted, this, &AgentLogModel::onInserted);
    connect(state, &AppState::chatLogsDropped, this, &AgentLogModel::onDropped);
}

qsizetype AgentLogModel::available() const
{
    const ChatLogLines* lines = m_state ? m_state->chatLogs(m_traceId) : nullptr;
    return lines ? lines->size() : 0;
}

int AgentLogModel::rowCount(const QModelIndex& parent) const
{
    // This is m_count and not available(), because views may see the count change only between a
    // begin and an end call.
    return parent.isValid() ? 0 : int(m_count);
}

const ChatLogLines* AgentLogModel::storedRow(int row, qsizetype& stored) const
{
    if (!m_state || row < 0 || row >= m_count)
        return nullptr;
    const ChatLogLines* lines = m_state->chatLogs(m_traceId);
    // Rows whose lines were dropped but not yet reported are gone from the state already.
    stored = row - m_pendingDrop;
    if (m_hiddenRow >= 0 && stored >= m_hiddenRow)
        ++stored;
    if (!lines || stored < 0 || stored >= lines->size())
        return nullptr;
    return lines;
}

std::optional<ChatLog> AgentLogModel::lineAt(int row) const
{
    qsizetype stored = 0;
    const ChatLogLines* lines = storedRow(row, stored);
    if (!lines)
        return std::nullopt;
    return lines->at(stored);
}

QVariant AgentLogModel::data(const QModelIndex& index, int role) const
{
    qsizetype stored = 0;
    const ChatLogLines* lines = index.isValid() ? storedRow(index.row(), stored) : nullptr;
    if (!lines)
        return {};
    switch (role) {
    case Qt::DisplayRole: return lines->log(stored);
    case LevelRole: return lines->level(stored);
    case TimestampRole: return lines->timestamp(stored);
    case TraceIdRole: return lines->traceId();
    default: return {};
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

void AgentLogModel::scheduleFlush()
{
    if (m_flushQueued)
        return;
    m_flushQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first, so that a change arriving while flush() runs queues a turn of its
            // own.
            m_flushQueued = false;
            flush();
        },
        Qt::QueuedConnection);
}

void AgentLogModel::flush()
{
    // With 2 known rows, 5 appends and 4 drops waiting, both rows are removed, the other 2 drops
    // cancel appends, and 3 rows are then inserted.
    if (m_pendingDrop > 0) {
        const qsizetype removed = std::min(m_pendingDrop, m_count);
        // Drops beyond the reported rows took lines that were still waiting to be reported.
        const qsizetype leftover = m_pendingDrop - removed;
        if (removed > 0)
            beginRemoveRows({}, 0, int(removed - 1));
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
    beginInsertRows({}, int(m_count), int(m_count + m_pending - 1));
    m_count += m_pending;
    m_pending = 0;
    endInsertRows();
}

void AgentLogModel::onInserted(const QString& traceId, qsizetype row)
{
    if (traceId != m_traceId)
        return;
    // The right side is the state's size before this line: 10 known rows, 2 drops and 3 appends
    // waiting make 11, so a new last line arrives as row 11.
    if (row == m_count - m_pendingDrop + m_pending) {
        ++m_pending;
        scheduleFlush();
        return;
    }
    // A line placed before the end: reported on its own. The state holds it already, so until the
    // insert is announced the rows read around it.
    flush();
    // With both counters emptied by flush(), row means the same place in the state and in the
    // model.
    m_hiddenRow = row;
    beginInsertRows({}, int(row), int(row));
    m_hiddenRow = -1;
    ++m_count;
    endInsertRows();
}

void AgentLogModel::onDropped(const QString& traceId, qsizetype count)
{
    if (traceId != m_traceId || count <= 0)
        return;
    // Reported together with the appends on the next turn.
    m_pendingDrop += count;
    scheduleFlush();
}

} // namespace quorvel
