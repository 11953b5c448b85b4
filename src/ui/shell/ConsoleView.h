#pragma once
// The agent console, the main screen under the top bar: the agent list (300 wide) on the left;
// on the right, for the selected agent, the chat pane beside the agent's detail column (330
// wide), with the agent's bottom panel (log and terminal) beneath both while it is switched on;
// with no agent selected, an empty-state notice instead. The console owns the open detail tab
// and the bottom-panel switch, so both stay when another agent is selected.

#include <QWidget>

class QLabel;
class QSplitter;
class QStackedLayout;

namespace quorvel {

class AgentBottomView;
class AgentsView;
class AppState;
class ChatBotView;
class DetailView;

class ConsoleView : public QWidget {
    Q_OBJECT
public:
    // The console opening the given detail tab, with the bottom panel on or off. With
    // `listFirst` (the first content of a start), a window on show is painted with the list before
    // the panes of an agent selected already are built, as for a selection made on screen.
    ConsoleView(AppState* state, int selectedTab, bool isBottomPanel, bool listFirst = false, QWidget* parent = nullptr);

    static constexpr int agentListWidth = 300;
    static constexpr int detailWidth = 330;

    int selectedTab() const;
    bool isBottomPanel() const { return m_isBottomPanel; }
    // Switches the bottom panel on or off; it opens at a third of the right side's height. Off, it
    // is discarded with its panels and their shells; on again, it starts with the selected
    // agent's panel alone, on Log.
    void setBottomPanel(bool open);

    AgentsView* agentsView() const { return m_agents; }
    // The panes of the selected agent; null until an agent has been selected (on screen, until
    // the window has been painted once with that selection).
    ChatBotView* chatPane() const { return m_chat; }
    DetailView* detailView() const { return m_detail; }
    // The bottom panel while it is switched on (and built with the panes); null otherwise.
    AgentBottomView* bottomView() const { return m_bottom; }
    // The vertical split of the right side (panes above, bottom panel below).
    QSplitter* rightSplitter() const { return m_split; }
    // The notice shown without a selected agent.
    QWidget* emptyNotice() const { return m_empty; }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSelection();
    void buildAgentPane();
    void buildPendingPane();
    void clampBottomPanel();

    AppState* m_state;
    bool m_listFirst;
    int m_selectedTab;
    bool m_isBottomPanel;
    AgentsView* m_agents;
    QStackedLayout* m_right;
    QWidget* m_empty;
    QLabel* m_emptyText;
    QWidget* m_pending;
    bool m_panesPending = false;
    QSplitter* m_split = nullptr;
    ChatBotView* m_chat = nullptr;
    DetailView* m_detail = nullptr;
    AgentBottomView* m_bottom = nullptr;
};

} // namespace quorvel
