#include "ui/skills/AgentSkillWorkflowModuleSettingsListItem.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/MultiSelectView.h"
#include "ui/kit/SingleSelectView.h"
#include "ui/skills/SkillsStyle.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quorvel::skills {

using Type = AgentModuleConfig::FieldType;

AgentSkillWorkflowModuleSettingsListItem::AgentSkillWorkflowModuleSettingsListItem(WorkflowModuleBinding module,
                                                                                   AgentModuleConfig::SettingField field,
                                                                                   QWidget* parent)
    : QWidget(parent), m_module(std::move(module)), m_field(std::move(field))
{
    setObjectName(QStringLiteral("settingRow.") + m_field.id);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 6, 0, 6);
    QLabel* name = style::label(m_field.name, kit::Fonts::semibold14(), ColorResource::aPrimary, this);
    name->setObjectName(QStringLiteral("settingRow.name"));
    name->setWordWrap(true);
    column->addWidget(name);
    if (m_field.type == Type::Select || m_field.type == Type::MultiSelect) {
        const QStringList options = moduleFieldSelectedValues(m_field.attributes);
        if (m_field.type == Type::Select)
            m_select = new kit::SingleSelectView(QStringLiteral("Agent_Options_Select_Tip"), options, 64);
        else
            m_select = new kit::MultiSelectView(QStringLiteral("Agent_Options_Select_Tip"), options);
        m_select->setObjectName(QStringLiteral("settingField.") + m_field.id);
        m_select->setAccessibleName(m_field.name);
        connect(m_select, &kit::SelectFieldBase::selectedOptionWritten, this,
                &AgentSkillWorkflowModuleSettingsListItem::setSettingValue);
        column->addWidget(style::selectFrame(m_select, this));
    } else {
        m_text = new QLineEdit(this);
        m_text->setObjectName(QStringLiteral("settingField.") + m_field.id);
        // The field's id, not its placeholder attribute, is the text field's title.
        m_text->setPlaceholderText(m_field.id);
        m_text->setAccessibleName(m_field.name.isEmpty() ? m_field.id : m_field.name);
        m_text->setFont(kit::Fonts::regular14());
        m_text->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: 1px solid %1; "
                                             "border-radius: 8px; padding: 8px; color: %2; }")
                                  .arg(style::css(ColorResource::aStroke), style::css(ColorResource::aPrimary)));
        connect(m_text, &QLineEdit::textEdited, this, &AgentSkillWorkflowModuleSettingsListItem::setSettingValue);
        column->addWidget(m_text);
    }
    refresh();
}

QString AgentSkillWorkflowModuleSettingsListItem::settingValue() const
{
    return m_module.settingValue(m_field.id);
}

void AgentSkillWorkflowModuleSettingsListItem::setSettingValue(const QString& value)
{
    m_module.setSettingValue(m_field.id, value);
}

void AgentSkillWorkflowModuleSettingsListItem::refresh()
{
    const QString value = settingValue();
    if (m_text && m_text->text() != value)
        m_text->setText(value);
    if (m_select && m_select->selectedOption() != value)
        m_select->setSelectedOption(value);
}

} // namespace quorvel::skills
