#pragma once
// One agent's bottom panel: the Log and Terminal tabs with a close button. Both tab contents
// live as long as the panel; the terminal starts the first time its tab is shown and takes the
// keyboard focus when its tab is chosen (never while hidden).

#include "model/Agent.h"

#include <QWidget>

class QStackedWidget;
class QToolButton;

namespace quorvel {

class AppState;
class AgentExecutorLogView;
class AgentTerminalView;

class AgentBottomPanelView : public QWidget {
    Q_OBJECT
public:
    enum Option { Log = 0, Terminal = 1 };

    AgentBottomPanelView(AppState* state, AgentPtr agent, QWidget* parent = nullptr);

    const AgentPtr& agent() const { return m_agent; }
    void setAgent(AgentPtr agent) { m_agent = std::move(agent); }
    int selectedOption() const { return m_selected; }
    // Shows the Log (0) or the Terminal (1) tab.
    void selectOption(int option);

    AgentExecutorLogView* logView() const { return m_log; }
    AgentTerminalView* terminalView() const { return m_terminal; }

signals:
    // The close button: the console hides its bottom panel.
    void closeRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTexts();
    void updateTabs();

    AgentPtr m_agent;
    int m_selected = Log;
    QToolButton* m_logTab;
    QToolButton* m_terminalTab;
    QToolButton* m_closeButton;
    QStackedWidget* m_content;
    AgentExecutorLogView* m_log;
    AgentTerminalView* m_terminal;
};

} // namespace quorvel
