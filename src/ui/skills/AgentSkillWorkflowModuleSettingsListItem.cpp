/*
 * Keeps one input control and one stored setting in agreement. The constructor picks the control
 * from the field's type, user edits travel from its signal through setSettingValue() into the
 * module binding, and refresh() carries the stored value back into the control. Both directions go
 * through the field's id, so the row holds no value of its own beyond what the control displays.
 */
#include "ui/skills/AgentSkillWorkflowModuleSettingsListItem.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/MultiSelectView.h"
#include "ui/kit/SingleSelectView.h"
#include "ui/skills/SkillsStyle.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quorvel::skills {

using Type = AgentModuleConfig::FieldType;

namespace {

// A text field or area in the sheet's look, titled with the field's id (not its placeholder
// attribute).
template <typename Control>
void setUpTextControl(Control* control, const QString& className, const AgentModuleConfig::SettingField& field)
{
    // The id serves as object name and placeholder; a field without a name is also announced to
    // screen readers by its id.
    control->setObjectName(QStringLiteral("settingField.") + field.id);
    control->setPlaceholderText(field.id);
    control->setAccessibleName(field.name.isEmpty() ? field.id : field.name);
    control->setFont(kit::Fonts::regular14());
    // The class name becomes the style's type selector, so the border and padding do not spread to
    // child widgets of another class.
    control->setStyleSheet(QStringLiteral("%1 { background: transparent; border: 1px solid %2; "
                                          "border-radius: 8px; padding: 8px; color: %3; }")
                               .arg(className, style::css(ColorResource::aStroke), style::css(ColorResource::aPrimary)));
}

} // namespace

// Creates exactly one of the three controls and leaves the other two pointers null, which
// refresh() relies on. A type that is neither a choice nor a text area falls through to the
// one-line field. The options come from the row's own copy of the field, so a changed template
// needs a new row.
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
    } else if (m_field.type == Type::Textarea) {
        // Several lines: a one-line field would show a stored line break as a space.
        m_textArea = new QPlainTextEdit(this);
        m_textArea->setTabChangesFocus(true);
        m_textArea->setFixedHeight(96);
        m_textArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setUpTextControl(m_textArea, QStringLiteral("QPlainTextEdit"), m_field);
        // textChanged also fires for changes made by code, so the text is compared first and a
        // value that is already stored is not written again.
        connect(m_textArea, &QPlainTextEdit::textChanged, this, [this] {
            const QString text = m_textArea->toPlainText();
            if (text != settingValue())
                setSettingValue(text);
        });
        column->addWidget(m_textArea);
    } else {
        m_text = new QLineEdit(this);
        setUpTextControl(m_text, QStringLiteral("QLineEdit"), m_field);
        // textEdited fires for user edits only, so the setText() in refresh() is not written back.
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

// Each control is touched only when it differs from the stored value. After typing "ab", which is
// stored at once, a refresh finds "ab" on both sides and leaves the caret where it is.
void AgentSkillWorkflowModuleSettingsListItem::refresh()
{
    const QString value = settingValue();
    if (m_text && m_text->text() != value)
        m_text->setText(value);
    if (m_textArea && m_textArea->toPlainText() != value) {
        // setPlainText() would emit textChanged; the blocker keeps this update from running the
        // write handler.
        const QSignalBlocker quiet(m_textArea);
        m_textArea->setPlainText(value);
        // setPlainText() leaves the caret at the start; it goes to the end, as
        // QLineEdit::setText() does for the one-line field.
        m_textArea->moveCursor(QTextCursor::End);
    }
    if (m_select && m_select->selectedOption() != value)
        m_select->setSelectedOption(value);
}

} // namespace quorvel::skills
