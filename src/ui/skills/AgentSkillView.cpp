/*
 * Lays out the three panes of the skill editor and keeps the floating tips panel in step with the
 * state they share. The panes write the edited step, its card's frame and the hover flag to the
 * editor state, and its signals lead to updateTips(), which creates, refills, moves or removes the
 * panel. This screen adds its own frame to that state whenever it is resized, moved or shown,
 * because the panel's position is worked out from both frames.
 */
#include "ui/skills/AgentSkillView.h"

#include "state/AppState.h"
#include "ui/skills/AgentModuleCategoriesView.h"
#include "ui/kit/MarkdownView.h"
#include "ui/skills/AgentSkillDetailView.h"
#include "ui/skills/AgentSkillEditorState.h"
#include "ui/skills/AgentSkillModuleItemTip.h"
#include "ui/skills/AgentSkillWorkflowView.h"
#include "ui/skills/SkillsStyle.h"

#include <QHBoxLayout>

namespace quorvel::skills {

// A null skill means a new one is created. The workflow and details panes receive the same skill
// object, so an edit in one is seen by the other.
AgentSkillView::AgentSkillView(AppState* state, AgentPtr agent, AgentSkillPtr skill, QWidget* parent)
    : QWidget(parent), m_state(state), m_agent(std::move(agent)), m_skill(skill ? std::move(skill) : AgentSkill::create()),
      m_editor(new AgentSkillEditorState(this)), m_palette(nullptr), m_workflow(nullptr), m_details(nullptr)
{
    setObjectName(QStringLiteral("skillEditor"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_workflow = new AgentSkillWorkflowView(state, m_skill, m_editor, this);
    m_palette = new AgentModuleCategoriesView(state, m_agent, m_editor, this);
    m_palette->setFixedWidth(kPaletteWidth);
    m_details = new AgentSkillDetailView(state, m_agent, m_skill, this);
    m_details->setFixedWidth(kDetailWidth);
    row->addWidget(m_palette);
    row->addWidget(style::divider(Qt::Vertical, this));
    row->addWidget(m_workflow, 1);
    row->addWidget(style::divider(Qt::Vertical, this));
    row->addWidget(m_details);

    // Step, card frame and screen frame arrive as separate changes in no fixed order, so each of
    // them recomputes the panel.
    connect(m_editor, &AgentSkillEditorState::onEidtModuleChanged, this, &AgentSkillView::updateTips);
    connect(m_editor, &AgentSkillEditorState::onEidtModuleFrameChanged, this, &AgentSkillView::updateTips);
    connect(m_editor, &AgentSkillEditorState::onEidtModuleOffsetChanged, this, &AgentSkillView::updateTips);
    // The pointer leaving the panel closes it once no card input has focus.
    connect(m_editor, &AgentSkillEditorState::onEidtModuleTipsHoverChanged, this, [this] {
        if (!m_editor->onEidtModuleTipsHover() && !m_editor->onEidtModuleFocused())
            m_editor->setOnEidtModule(std::nullopt);
    });
}

AgentSkillView::~AgentSkillView()
{
    // Closing the screen takes the focus from a card; its report must not reach this screen,
    // which is gone by then.
    m_editor->blockSignals(true);
}

AgentSkillModuleItemTip* AgentSkillView::tips() const
{
    return m_tips;
}

void AgentSkillView::reportOffset()
{
    m_editor->setOnEidtModuleOffset(QRect(mapTo(window(), QPoint(0, 0)), size()));
}

void AgentSkillView::updateTips()
{
    // No edited step means no panel. Otherwise one panel is reused from card to card.
    const std::optional<AgentWorkflowModule>& edited = m_editor->onEidtModule();
    if (!edited) {
        if (m_tips) {
            // The pointer was inside a panel that is going away.
            m_tips->hide();
            // The call can come from the panel's own event filter: the pointer leaves, the hover
            // flag drops, the edited step is cleared and this runs. Deleting at once would destroy
            // the panel while it handles that event.
            m_tips->deleteLater();
            // Cleared by hand, since the guarded pointer would keep pointing at the old panel
            // until its deferred deletion.
            m_tips = nullptr;
        }
        return;
    }
    if (!m_tips) {
        m_tips = new AgentSkillModuleItemTip(m_editor, kTipWidth, this);
        connect(m_tips->markdown(), &kit::MarkdownView::linkClicked, m_state, &AppState::openWebPage);
        m_tips->setTemplate(edited->moduleTemplate);
    } else if (m_tips->moduleTemplate().id != edited->moduleTemplate.id
               || m_tips->moduleTemplate().desc != edited->moduleTemplate.desc) {
        // Focus moved straight to another card: the panel shows that card's module.
        m_tips->setTemplate(edited->moduleTemplate);
    }
    // A card at (400, 150) sized 500 x 200 on a screen at (100, 50) puts the panel at (806, 100),
    // 280 x 200.
    m_tips->setGeometry(
        AgentSkillModuleItemTip::placement(m_editor->onEidtModuleFrame(), m_editor->onEidtModuleOffset(), kTipWidth));
    m_tips->show();
    m_tips->raise();
}

void AgentSkillView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    reportOffset();
}

void AgentSkillView::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    reportOffset();
}

void AgentSkillView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The position within the window may have been different before the screen was shown, so it is
    // reported again.
    reportOffset();
}

} // namespace quorvel::skills
