#pragma once
// The settings sheet of one workflow step: "Agent_Settings" with a close button, then one row per
// setting field of the step's template that is not hidden. Every edit goes at once into the
// step's setting data; closing keeps what was entered (there is no cancel).

#include "ui/skills/WorkflowModuleBinding.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace quorvel {
class AppState;
}

namespace quorvel::skills {

class AgentSkillWorkflowModuleSettingsListItem;

class AgentSkillWorkflowModuleSettingsView : public QDialog {
    Q_OBJECT
public:
    AgentSkillWorkflowModuleSettingsView(AppState* state, WorkflowModuleBinding module, QWidget* parent = nullptr);

    // The template's setting fields without the hidden ones, in their order.
    QList<AgentModuleConfig::SettingField> visibleSettingFields() const;
    // Shows the step's current values; rows are made again when the template's fields changed.
    void refresh();
    // The rows, in field order.
    const QList<AgentSkillWorkflowModuleSettingsListItem*>& rows() const { return m_rows; }
    QToolButton* closeButton() const { return m_close; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QPointer<AppState> m_state;
    WorkflowModuleBinding m_module;
    QLabel* m_title;
    QToolButton* m_close;
    QVBoxLayout* m_rowsLayout;
    QByteArray m_fieldsJson;
    QList<AgentSkillWorkflowModuleSettingsListItem*> m_rows;
};

} // namespace quorvel::skills
