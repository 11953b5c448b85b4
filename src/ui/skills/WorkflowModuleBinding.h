#pragma once
// A step of the edited skill reached by its id, never by its index: reads see the step as the
// skill holds it now, and writes go back into the skill's workflow as one change of the skill.
// Once the step has left the workflow, reads give nothing and writes are dropped.

#include "model/AgentSkill.h"
#include "model/AgentWorkflowModule.h"

#include <QUuid>

#include <functional>
#include <optional>

namespace quorvel::skills {

class WorkflowModuleBinding {
public:
    WorkflowModuleBinding() = default;
    WorkflowModuleBinding(AgentSkillPtr skill, QUuid id) : m_skill(std::move(skill)), m_id(id) {}

    const QUuid& id() const { return m_id; }
    // The step as the skill holds it now, or nothing when it is no longer in the workflow.
    std::optional<AgentWorkflowModule> read() const;
    // Changes the step in place and writes the workflow back; false (nothing written) when the
    // step is gone.
    bool write(const std::function<void(AgentWorkflowModule&)>& change) const;

    // A form or setting value: the text under the key, empty when absent.
    QString formValue(const QString& key) const;
    QString settingValue(const QString& key) const;
    // Stores the text under the key (added or replaced).
    bool setFormValue(const QString& key, const QString& value) const;
    bool setSettingValue(const QString& key, const QString& value) const;

private:
    AgentSkillPtr m_skill;
    QUuid m_id;
};

} // namespace quorvel::skills
