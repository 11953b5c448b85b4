#pragma once
// The agent list, the console's left pane: "Create New Agent" (opens the creation sheet), a
// search field filtering 0.2 s after the last keystroke, the sort menu, the rows of the filtered
// and sorted agents (a click selects one; the selection is kept centred), and the refresh button
// that turns for 0.8 s while the list reloads.

#include "model/Agent.h"
#include "ui/agents/CreateAgentView.h"

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVariantAnimation;
class QVBoxLayout;

namespace quorvel {

class AppState;
class AgentRowView;

class AgentsView : public QWidget {
    Q_OBJECT
public:
    explicit AgentsView(AppState* state, QWidget* parent = nullptr);

    // The text the list is filtered by (the search text 0.2 s after it last changed).
    const QString& searchSinkText() const { return m_searchSinkText; }
    // The rows in display order.
    QList<AgentRowView*> rows() const;
    // The creation sheet while it is open.
    CreateAgentView* createSheet() const { return m_createSheet; }
    // Whether the refresh button is turning (taps are ignored meanwhile).
    bool isRefreshing() const { return m_refreshing; }

    // The actions of the controls.
    void openCreateSheet();
    void clearSearch();
    void refresh();
    void selectRow(const AgentPtr& agent);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTexts();
    void scheduleRebuild();
    void rebuild();
    void updateSelection();
    void scrollToSelection();
    void watchAgents();

    AppState* m_state;
    QString m_searchSinkText;
    QTimer m_debounce;
    QTimer m_rebuildTimer;
    bool m_refreshing = false;
    QPushButton* m_createButton;
    QLineEdit* m_searchField;
    QToolButton* m_sortButton;
    QScrollArea* m_scroll;
    QWidget* m_listContent;
    QVBoxLayout* m_listLayout;
    QToolButton* m_refreshButton;
    QVariantAnimation* m_turn;
    QHash<qint64, AgentRowView*> m_rows;
    QList<AgentRowView*> m_order;
    QPointer<CreateAgentView> m_createSheet;
    QObject* m_agentWatch = nullptr;
};

} // namespace quorvel
