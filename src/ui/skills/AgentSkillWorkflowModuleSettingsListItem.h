#pragma once
// One row of a step's settings sheet: the field's name above its control (a one-line text field
// for text fields, a multi-line one for text-area fields, a dropdown for choices), bound to the
// step's setting data under the field's id.

#include "ui/skills/WorkflowModuleBinding.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace quorvel::kit {
class SelectFieldBase;
}

namespace quorvel::skills {

class AgentSkillWorkflowModuleSettingsListItem : public QWidget {
    Q_OBJECT
public:
    AgentSkillWorkflowModuleSettingsListItem(WorkflowModuleBinding module, AgentModuleConfig::SettingField field,
                                             QWidget* parent = nullptr);

    const AgentModuleConfig::SettingField& field() const { return m_field; }
    // The stored value under the field's id (empty when absent), and its write.
    QString settingValue() const;
    void setSettingValue(const QString& value);
    // Shows the stored value.
    void refresh();

    // The control: a text field, a text area or a dropdown.
    QLineEdit* textField() const { return m_text; }
    QPlainTextEdit* textArea() const { return m_textArea; }
    kit::SelectFieldBase* select() const { return m_select; }

private:
    WorkflowModuleBinding m_module;
    AgentModuleConfig::SettingField m_field;
    QLineEdit* m_text = nullptr;
    QPlainTextEdit* m_textArea = nullptr;
    kit::SelectFieldBase* m_select = nullptr;
};

} // namespace quorvel::skills
