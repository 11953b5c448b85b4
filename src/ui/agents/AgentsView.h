#pragma once
// The agent list, the console's left pane: "Create New Agent" (opens the creation sheet), a
// search field filtering 0.2 s after the last keystroke, the sort menu, the rows of the filtered
// and sorted agents (a click selects one; the selection is kept centred), and the refresh button
// that turns for 0.8 s while the list reloads.
//
// A long list is built a screenful first; the rows below follow a batch per turn of the event
// loop, so the window shows its list without waiting for rows that are not in sight.

#include "model/Agent.h"
#include "ui/agents/CreateAgentView.h"

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QAction;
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
    // The rows built so far, in display order: the first of the filtered and sorted agents (all
    // of them once the list has caught up; see isComplete()).
    QList<AgentRowView*> rows() const;
    // Whether every filtered agent has its row.
    bool isComplete() const { return m_order.size() == m_listed.size(); }
    // The creation sheet while it is open.
    CreateAgentView* createSheet() const { return m_createSheet; }
    // Whether the refresh button is turning (taps are ignored meanwhile).
    bool isRefreshing() const { return m_refreshing; }
    // While the session's lists load, an empty list shows a spinner in its place.
    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }

    // The actions of the controls.
    void openCreateSheet();
    void clearSearch();
    void refresh();
    void selectRow(const AgentPtr& agent);

Q_SIGNALS:
    void loadingChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTexts();
    void scheduleRebuild();
    void rebuild();
    void appendRows(qsizetype upTo);
    void continueRows();
    int screenful() const;
    void updateSelection();
    void scrollToSelection();
    void watchAgents();

    AppState* m_state;
    QString m_searchSinkText;
    QTimer m_debounce;
    QTimer m_rebuildTimer;
    QTimer m_fillTimer;
    bool m_refreshing = false;
    bool m_loading = false;
    QWidget* m_loadingView;
    QPushButton* m_createButton;
    QLineEdit* m_searchField;
    QAction* m_searchIcon = nullptr;
    QAction* m_clearSearch = nullptr;
    QToolButton* m_sortButton;
    QScrollArea* m_scroll;
    QWidget* m_listContent;
    QVBoxLayout* m_listLayout;
    QToolButton* m_refreshButton;
    QVariantAnimation* m_turn;
    // The filtered and sorted agents; m_order holds the rows of the first of them, in the list.
    AgentList m_listed;
    QHash<qint64, AgentRowView*> m_rows;
    QList<AgentRowView*> m_order;
    QPointer<CreateAgentView> m_createSheet;
    QObject* m_agentWatch = nullptr;
};

} // namespace quorvel
