#pragma once
// The skill editor's right pane: the skill's name and description and the Save control. Save
// checks, in order, that the name, the description and the workflow are not empty (a notice names
// the first that is), then stores the skill through the application state, once at a time. A
// failed save keeps every edit and shows the error; a successful one returns to the console's
// skills tab.

#include "model/Agent.h"
#include "model/AgentSkill.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QLabel;

namespace quorvel {
class AppState;
}

namespace quorvel::skills {

class AgentSkillDetailView : public QWidget {
    Q_OBJECT
public:
    AgentSkillDetailView(AppState* state, AgentPtr agent, AgentSkillPtr skill, QWidget* parent = nullptr);

    // The Save action: the checks, then one save at a time.
    void saveSkill();
    bool isSaving() const { return m_isSaving; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void notice(const char* key);
    void setSaving(bool saving);
    void retranslate();

    QPointer<AppState> m_state;
    AgentPtr m_agent;
    AgentSkillPtr m_skill;
    bool m_isSaving = false;
    QLabel* m_nameLabel;
    QLabel* m_descLabel;
    QLineEdit* m_name;
    QPlainTextEdit* m_desc;
    QPushButton* m_save;
};

} // namespace quorvel::skills
