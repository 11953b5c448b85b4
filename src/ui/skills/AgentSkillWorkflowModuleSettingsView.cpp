/*
 * Builds a dialog whose rows are generated from the step's template, read anew through the module
 * binding on each refresh. refresh() compares the visible fields with those the present rows were
 * built from, and either replaces all rows or tells each one to reload its value. Edits bypass the
 * dialog, because each row writes through its own copy of the binding.
 */
#include "ui/skills/AgentSkillWorkflowModuleSettingsView.h"

#include "state/AppState.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/SheetKeys.h"
#include "ui/skills/AgentSkillWorkflowModuleSettingsListItem.h"
#include "ui/skills/SkillsStyle.h"
#include "model/JsonValue.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvel::skills {

AgentSkillWorkflowModuleSettingsView::AgentSkillWorkflowModuleSettingsView(AppState* state, WorkflowModuleBinding module,
                                                                           QWidget* parent)
    : QDialog(parent), m_state(state), m_module(std::move(module)),
      m_title(style::label(QString(), kit::Fonts::semibold18(), ColorResource::aPrimary, this)), m_close(new QToolButton(this))
{
    setObjectName(QStringLiteral("moduleSettings"));
    // Window modality blocks input to the parent window while the sheet is open, not to the whole
    // application.
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(420);
    kit::Colors::bindBackground(this, QStringLiteral("aBackground"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    auto* header = new QHBoxLayout();
    m_title->setObjectName(QStringLiteral("moduleSettings.title"));
    header->addWidget(m_title);
    header->addStretch(1);
    m_close->setObjectName(QStringLiteral("moduleSettings.close"));
    m_close->setAutoRaise(true);
    m_close->setIcon(kit::Icons::symbol(kit::Icons::freedesktopName(QStringLiteral("xmark")), ColorResource::aSecondary));
    m_close->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 8px 0 8px 8px; }"));
    connect(m_close, &QToolButton::clicked, this, &QDialog::accept);
    header->addWidget(m_close);
    column->addLayout(header);
    column->addWidget(style::divider(Qt::Horizontal, this));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("moduleSettings.rows"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* rows = new QWidget(scroll);
    rows->setAutoFillBackground(false);
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(6);
    // The stretch pushes the rows to the top and has to stay the last item, because refresh()
    // inserts each row just before it.
    m_rowsLayout->addStretch(1);
    scroll->setWidget(rows);
    scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    // No confirming button: the fields apply as they change; Esc closes like the close button.
    kit::SheetKeys::install(this)->setCloseButton(m_close);
    retranslate();
    // Comes last because it inserts into m_rowsLayout, which has to exist with its stretch.
    refresh();
}

// When the binding yields no step the list is empty, and refresh() then removes the rows.
QList<AgentModuleConfig::SettingField> AgentSkillWorkflowModuleSettingsView::visibleSettingFields() const
{
    QList<AgentModuleConfig::SettingField> fields;
    if (const auto step = m_module.read()) {
        for (const auto& field : step->moduleTemplate.config.settingFields) {
            if (field.type != AgentModuleConfig::FieldType::Hidden)
                fields.append(field);
        }
    }
    return fields;
}

// The comparison covers the field definitions, not the stored values, so editing a value keeps the
// rows and the caret in them. With fields A and B unchanged both rows just reload; once the
// template adds C, all three rows are made anew.
void AgentSkillWorkflowModuleSettingsView::refresh()
{
    const QList<AgentModuleConfig::SettingField> fields = visibleSettingFields();
    JsonArray encoded;
    for (const auto& field : fields)
        encoded.push_back(field.toJson());
    const QByteArray json = JsonValue(encoded).toJson();
    // The second test also rebuilds when rows and fields disagree about being empty, even if the
    // JSON is equal.
    if (json != m_fieldsJson || m_rows.isEmpty() != fields.isEmpty()) {
        m_fieldsJson = json;
        // Deleting a widget also takes it out of its layout, so afterwards only the stretch is
        // left.
        qDeleteAll(m_rows);
        m_rows.clear();
        for (const auto& field : fields) {
            auto* row = new AgentSkillWorkflowModuleSettingsListItem(m_module, field);
            // With only the stretch present count() is 1 and the first row goes to index 0, the
            // next to 1. Inserting also gives the row its parent.
            m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, row);
            m_rows.append(row);
        }
        // New rows loaded their values in their constructor and need no second pass.
        return;
    }
    for (AgentSkillWorkflowModuleSettingsListItem* row : m_rows)
        row->refresh();
}

// Only the title is translated here; the row names come from the template.
void AgentSkillWorkflowModuleSettingsView::retranslate()
{
    m_title->setText(qtTrId("Agent_Settings"));
    setWindowTitle(m_title->text());
}

void AgentSkillWorkflowModuleSettingsView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

} // namespace quorvel::skills
