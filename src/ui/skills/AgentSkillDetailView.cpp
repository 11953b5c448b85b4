/*
 * Edits the name and description of a shared skill and saves it on request. Typing goes straight
 * into the skill object, and the skill's change signals bring edits made elsewhere back into the
 * fields, with comparisons that stop the two directions from chasing each other. Saving reads the
 * skill, not the widgets, so it relies on those connections being up to date. The saving flag
 * decides the button's text and whether it can be pressed.
 */
#include "ui/skills/AgentSkillDetailView.h"

#include "state/AppState.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvel::skills {

using kit::Colors;
using kit::Fonts;

AgentSkillDetailView::AgentSkillDetailView(AppState* state, AgentPtr agent, AgentSkillPtr skill, QWidget* parent)
    : QWidget(parent), m_state(state), m_agent(std::move(agent)), m_skill(std::move(skill)), m_nameLabel(new QLabel(this)),
      m_descLabel(new QLabel(this)), m_name(new QLineEdit(this)), m_desc(new QPlainTextEdit(this)), m_save(new QPushButton(this))
{
    setObjectName(QStringLiteral("skillDetail"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 0, 12, 0);
    column->setSpacing(12);
    QFont label = Fonts::regular12();
    label.setWeight(QFont::DemiBold);
    for (QLabel* l : {m_nameLabel, m_descLabel})
        l->setFont(label);
    column->addSpacing(16);
    column->addWidget(m_nameLabel);
    m_name->setObjectName(QStringLiteral("skillDetail.name"));
    m_name->setFont(Fonts::regular12());
    m_name->setMinimumHeight(36);
    // The initial texts are set before any signal is connected, so filling the fields writes
    // nothing to the skill.
    m_name->setText(m_skill->name());
    column->addWidget(m_name);
    column->addSpacing(16);
    column->addWidget(m_descLabel);
    m_desc->setObjectName(QStringLiteral("skillDetail.description"));
    m_desc->setFont(Fonts::regular12());
    m_desc->setFixedHeight(164);
    m_desc->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_desc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_desc->setPlainText(m_skill->desc());
    column->addWidget(m_desc);
    column->addStretch(1);
    // The dot in this name is escaped in the style sheet's selectors, where a bare dot would begin
    // a class selector.
    m_save->setObjectName(QStringLiteral("skillDetail.save"));
    m_save->setFont(Fonts::semibold14());
    m_save->setMinimumHeight(44);
    m_save->setAutoDefault(false);
    column->addWidget(m_save);
    column->addSpacing(12);

    // textEdited is sent for user edits only, so the setText() in the nameChanged handler does not
    // come back here.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) { m_skill->setName(text); });
    // textChanged also fires for setPlainText(), so the comparison is what ends the round trip
    // when the text came from the skill.
    connect(m_desc, &QPlainTextEdit::textChanged, this, [this] {
        if (m_desc->toPlainText() != m_skill->desc())
            m_skill->setDesc(m_desc->toPlainText());
    });
    // The skill is shared with the rest of the editor: follow its changes made elsewhere.
    connect(m_skill.get(), &AgentSkill::nameChanged, this, [this] {
        // While the user types, field and skill already agree and the field is left alone. Setting
        // the text again would move the cursor to the end.
        if (m_name->text() != m_skill->name())
            m_name->setText(m_skill->name());
    });
    // The comparison matters here too, because setPlainText() resets the cursor and the undo
    // history.
    connect(m_skill.get(), &AgentSkill::descChanged, this, [this] {
        if (m_desc->toPlainText() != m_skill->desc())
            m_desc->setPlainText(m_skill->desc());
    });
    connect(m_save, &QPushButton::clicked, this, &AgentSkillDetailView::saveSkill);
    // The fields' boxes are filled with the base colour all the way to their rounded border, so no
    // box of another colour shows inside the frame.
    setStyleSheet(QStringLiteral("QLineEdit, QPlainTextEdit { border: 1px solid %1; border-radius: 8px; padding: 0 12px;"
                                 " background: %5; }"
                                 "QPlainTextEdit { border-radius: 16px; padding: 12px; }"
                                 "QPushButton#skillDetail\\.save { background: %2; color: %3; border-radius: 16px; }"
                                 "QPushButton#skillDetail\\.save:disabled { background: %4; }")
                      .arg(Colors::color(ColorResource::aStroke).name(), Colors::color(ColorResource::AccentColor).name(),
                           Colors::color(ColorResource::aWhite).name(),
                           Colors::withOpacity(Colors::color(ColorResource::AccentColor), 0.6).name(QColor::HexArgb),
                           Colors::color(ColorResource::aBackground).name()));
    retranslate();
}

// Runs on a language change and on each change of the saving state, so it must choose the button
// text from the flag. The accessible names are copied from the labels and therefore come after
// them.
void AgentSkillDetailView::retranslate()
{
    m_nameLabel->setText(qtTrId("Agent_Skill_Name"));
    m_descLabel->setText(qtTrId("Agent_Skill_Description"));
    m_save->setText(m_isSaving ? QStringLiteral("…") : qtTrId("Save"));
    m_name->setAccessibleName(m_nameLabel->text());
    m_desc->setAccessibleName(m_descLabel->text());
}

void AgentSkillDetailView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// The key is a translation id, looked up when the notice is shown, so the message is in the
// current language.
void AgentSkillDetailView::notice(const char* key)
{
    if (!m_state)
        return;
    m_state->setToastMessage(ToastMessage{QUuid::createUuid(), false, qtTrId(key)});
}

void AgentSkillDetailView::setSaving(bool saving)
{
    // The flag is set first because retranslate() reads it to choose between the ellipsis and the
    // Save text.
    m_isSaving = saving;
    m_save->setEnabled(!saving);
    retranslate();
}

void AgentSkillDetailView::saveSkill()
{
    // A second call during a save ends here, which also covers callers that use saveSkill()
    // without the button.
    if (m_isSaving || !m_state)
        return;
    // Emptiness counts characters: a name of spaces passes.
    if (m_skill->name().isEmpty())
        return notice("Agent_Skill_Name_Placeholder");
    if (m_skill->desc().isEmpty())
        return notice("Agent_Skill_Description_Placeholder");
    if (m_skill->workflow().modules.isEmpty())
        return notice("Modules_DragAndDrop_Tip");
    // Set before the task starts, so the guard at the top already holds if saveSkill() is called
    // again.
    setSaving(true);
    // The pane can be destroyed before the answer comes, so the callbacks test this pointer before
    // they touch the button.
    QPointer<AgentSkillDetailView> self(this);
    AppState* state = m_state;
    state->start(
        this, state->saveAgentSkill(m_skill, m_agent),
        [self, state] {
            if (self)
                self->setSaving(false);
            state->setTab(Tab::console(1));
        },
        [self, state](std::exception_ptr error) {
            if (self)
                self->setSaving(false); // the edits stay as they are
            state->showError(error);
        });
}

} // namespace quorvel::skills
