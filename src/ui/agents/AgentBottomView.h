#pragma once
// The console's bottom panel: one AgentBottomPanelView per agent selected while it exists, stacked,
// only the selected agent's visible, so each agent keeps its tab, log position and running shell
// while others are shown. The panel of an agent that is no longer listed (deleted) goes, and its
// shell with it.

#include "model/Agent.h"

#include <QList>
#include <QWidget>

class QStackedLayout;

namespace quorvel {

class AppState;
class AgentBottomPanelView;

class AgentBottomView : public QWidget {
    Q_OBJECT
public:
    explicit AgentBottomView(AppState* state, QWidget* parent = nullptr);

    // The panels in order of first selection.
    const QList<AgentBottomPanelView*>& panels() const { return m_panels; }
    // The visible panel (null without a selected agent).
    AgentBottomPanelView* activePanel() const;

signals:
    // A panel's close button was pressed.
    void closeRequested();

private:
    void upsertSelected();
    void dropUnlisted();

    AppState* m_state;
    QStackedLayout* m_stack;
    QList<AgentBottomPanelView*> m_panels;
};

} // namespace quorvel
