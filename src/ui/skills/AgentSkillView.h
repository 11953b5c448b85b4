#pragma once
// The skill editor screen: the module palette (300 px), the workflow list (the rest of the width)
// and the skill's details with Save (328 px), side by side, with the tips panel floating beside
// the card whose form has focus. The screen edits the skill it was given (a copy of a listed skill,
// or a new one); the agent's listed skills change only through Save, and leaving the screen any
// other way drops the edits.

#include "model/Agent.h"
#include "model/AgentSkill.h"

#include <QPointer>
#include <QWidget>

namespace quorvel {
class AppState;
}

namespace quorvel::skills {

class AgentModuleCategoriesView;
class AgentSkillDetailView;
class AgentSkillEditorState;
class AgentSkillModuleItemTip;
class AgentSkillWorkflowView;

class AgentSkillView : public QWidget {
    Q_OBJECT
public:
    // The screen for the agent's skill, with its panes; the palette starts fetching the catalogue.
    AgentSkillView(AppState* state, AgentPtr agent, AgentSkillPtr skill, QWidget* parent = nullptr);
    ~AgentSkillView() override;

    static constexpr int kPaletteWidth = 300;
    static constexpr int kDetailWidth = 328;
    static constexpr int kTipWidth = 280;

    const AgentPtr& agent() const { return m_agent; }
    const AgentSkillPtr& skill() const { return m_skill; }
    AgentSkillEditorState* editorState() const { return m_editor; }
    AgentModuleCategoriesView* palette() const { return m_palette; }
    AgentSkillWorkflowView* workflow() const { return m_workflow; }
    AgentSkillDetailView* details() const { return m_details; }
    // The tips panel while a step is being edited, else null.
    AgentSkillModuleItemTip* tips() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void reportOffset();
    void updateTips();

    QPointer<AppState> m_state;
    AgentPtr m_agent;
    AgentSkillPtr m_skill;
    AgentSkillEditorState* m_editor;
    AgentModuleCategoriesView* m_palette;
    AgentSkillWorkflowView* m_workflow;
    AgentSkillDetailView* m_details;
    QPointer<AgentSkillModuleItemTip> m_tips;
};

} // namespace quorvel::skills
