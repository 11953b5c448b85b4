#pragma once
// The A2A tab of the agent detail: the agent's MCP endpoint, disabled or enabled with its address
// (copyable), and the button that opens the MCP sheet. A spinner until the agent's full record
// has been loaded.

#include "model/Agent.h"
#include "ui/agents/AgentMCPView.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace quorvel {

class AppState;

class DetailA2AView : public QWidget {
    Q_OBJECT
public:
    DetailA2AView(AppState* state, AgentPtr agent, QWidget* parent = nullptr);

    AgentMCPView* mcpSheet() const { return m_sheet; }
    // The actions.
    void openMcpSheet();
    void copyMcpUrl();

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    AppState* m_state;
    AgentPtr m_agent;
    QStackedWidget* m_pages;
    QLabel* m_title;
    QLabel* m_disabledText;
    QWidget* m_disabledRow;
    QWidget* m_enabledRow;
    QLabel* m_url;
    QToolButton* m_copyButton;
    QPushButton* m_actionButton;
    QPointer<AgentMCPView> m_sheet;
};

} // namespace quorvel
