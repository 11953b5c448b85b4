#pragma once
// The skills tab of the agent detail: "Create" pinned above the agent's skills; each row's menu
// edits the skill (the window switches to the skill editor with a copy of it) or deletes it after
// a confirmation. A failed delete keeps the row and shows the error.

#include "model/Agent.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace quorvel {

class AppState;

class DetailSkillsView : public QWidget {
    Q_OBJECT
public:
    DetailSkillsView(AppState* state, AgentPtr agent, QWidget* parent = nullptr);

    // The actions.
    void createSkill();
    void editSkill(const AgentSkillPtr& skill);
    // Asks for confirmation (unless `confirmed`) in a window-modal alert and returns; the skill is
    // deleted once the user confirms.
    void deleteSkill(const AgentSkillPtr& skill, bool confirmed = false);
    // The confirmation of deleteSkill() while it is open.
    QMessageBox* deleteAlert() const { return m_deleteAlert; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();

    AppState* m_state;
    AgentPtr m_agent;
    QPushButton* m_createButton;
    QWidget* m_rows;
    QVBoxLayout* m_rowsLayout;
    QPointer<QMessageBox> m_deleteAlert;
};

} // namespace quorvel
