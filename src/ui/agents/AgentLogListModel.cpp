/*
 * Narrows the base log model to two roles: display text passes through, the tooltip is answered
 * from TimestampRole, and other roles get an empty value.
 */
#include "ui/agents/AgentLogListModel.h"

namespace quorvel {

AgentLogListModel::AgentLogListModel(AppState* state, qint64 agentId, QObject* parent) : AgentLogModel(state, agentId, parent)
{
}

QVariant AgentLogListModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DisplayRole)
        return AgentLogModel::data(index, Qt::DisplayRole);
    if (role == Qt::ToolTipRole)
        return AgentLogModel::data(index, TimestampRole);
    return {};
}

} // namespace quorvel
