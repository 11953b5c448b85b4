#pragma once
// The log lines of one agent as the log panel lists them: the state's log model (rows follow the
// state's lines in place, bursts reported once per turn of the event loop) showing each line's
// text, with its time as the tooltip.

#include "state/AgentLogModel.h"

namespace quorvel {

class AgentLogListModel : public AgentLogModel {
    Q_OBJECT
public:
    AgentLogListModel(AppState* state, qint64 agentId, QObject* parent = nullptr);

    // DisplayRole: the line's text as it came (never interpreted); ToolTipRole: its time.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace quorvel
