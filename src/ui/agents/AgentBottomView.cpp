/*
 * Keeps a lazily filled stack of panels in step with two state signals. A selection change finds
 * or builds the panel for the selected agent and raises it; a change of the agent list deletes the
 * panels whose agent id is gone. Panels are matched by agent id, not by pointer. The list and the
 * stacked layout hold the same widgets, so both are changed together.
 */
#include "ui/agents/AgentBottomView.h"

#include "state/AppState.h"
#include "ui/agents/AgentBottomPanelView.h"
#include "ui/agents/AgentsStyle.h"

#include <QStackedLayout>

namespace quorvel {

AgentBottomView::AgentBottomView(AppState* state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("bottomPanel"));
    setAttribute(Qt::WA_StyledBackground);
    agents_style::bindStyle(this, [] {
        return QStringLiteral("QWidget#bottomPanel { background: %1; }")
            .arg(agents_style::css(ColorResource::aSecondaryBackground));
    });
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    connect(m_state, &AppState::selectedAgentChanged, this, &AgentBottomView::upsertSelected);
    connect(m_state, &AppState::agentsChanged, this, &AgentBottomView::dropUnlisted);
    // An agent may already be selected before the signals are connected, so the first panel is
    // made by a direct call.
    upsertSelected();
}

AgentBottomPanelView* AgentBottomView::activePanel() const
{
    return qobject_cast<AgentBottomPanelView*>(m_stack->currentWidget());
}

void AgentBottomView::upsertSelected()
{
    const AgentPtr agent = m_state->selectedAgent();
    if (!agent)
        return;
    for (AgentBottomPanelView* panel : std::as_const(m_panels)) {
        if (panel->agent()->id() == agent->id()) {
            // The selected agent may be another object with the same id, so the kept panel is
            // handed the current one.
            panel->setAgent(agent);
            m_stack->setCurrentWidget(panel);
            return;
        }
    }
    auto* panel = new AgentBottomPanelView(m_state, agent, this);
    connect(panel, &AgentBottomPanelView::closeRequested, this, &AgentBottomView::closeRequested);
    m_panels.append(panel);
    m_stack->addWidget(panel);
    m_stack->setCurrentWidget(panel);
}

void AgentBottomView::dropUnlisted()
{
    QSet<qint64> listed;
    for (const AgentPtr& agent : m_state->agents())
        listed.insert(agent->id());
    // Walking backwards keeps the indexes still to be visited valid after removeAt().
    for (qsizetype i = m_panels.size() - 1; i >= 0; --i) {
        AgentBottomPanelView* panel = m_panels[i];
        if (listed.contains(panel->agent()->id()))
            continue;
        m_panels.removeAt(i);
        m_stack->removeWidget(panel);
        delete panel;
    }
}

} // namespace quorvel
