#pragma once
// The Log tab: the agent's executor log lines, oldest first, as plain text (escape sequences are
// shown, never interpreted), selectable and copyable; "Log_Empty_Tip" while there is none. New
// lines do not scroll the list by themselves.

#include "model/Agent.h"

#include <QWidget>

class QLabel;
class QListView;

namespace quorvel {

class AppState;
class AgentLogListModel;

class AgentExecutorLogView : public QWidget {
    Q_OBJECT
public:
    AgentExecutorLogView(AppState* state, AgentPtr agent, QWidget* parent = nullptr);

    QListView* listView() const { return m_list; }
    AgentLogListModel* model() const { return m_model; }
    bool showsEmptyTip() const;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyTexts();
    void updateTip();

    AgentLogListModel* m_model;
    QListView* m_list;
    QLabel* m_emptyTip;
};

} // namespace quorvel
