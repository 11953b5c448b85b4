/*
 * Finds a step by id in the skill's current workflow on every access, so moving or inserting steps
 * does not redirect a binding; the value getters and setters all go through read and write.
 */
#include "ui/skills/WorkflowModuleBinding.h"

namespace quorvel::skills {

std::optional<AgentWorkflowModule> WorkflowModuleBinding::read() const
{
    if (!m_skill)
        return std::nullopt;
    for (const AgentWorkflowModule& step : m_skill->workflow().modules) {
        if (step.id == m_id)
            return step;
    }
    return std::nullopt;
}

bool WorkflowModuleBinding::write(const std::function<void(AgentWorkflowModule&)>& change) const
{
    if (!m_skill)
        return false;
    // Works on a copy that replaces the skill's workflow as a whole. If the callback itself
    // changed the skill's workflow, setWorkflow would overwrite that change.
    AgentWorkflow workflow = m_skill->workflow();
    for (AgentWorkflowModule& step : workflow.modules) {
        if (step.id == m_id) {
            change(step);
            m_skill->setWorkflow(workflow);
            return true;
        }
    }
    return false;
}

QString WorkflowModuleBinding::formValue(const QString& key) const
{
    const auto step = read();
    // An empty result can mean a missing step, a missing key or a stored empty text.
    return step ? step->formData.value(key) : QString();
}

QString WorkflowModuleBinding::settingValue(const QString& key) const
{
    const auto step = read();
    return step ? step->settingData.value(key) : QString();
}

bool WorkflowModuleBinding::setFormValue(const QString& key, const QString& value) const
{
    return write([&](AgentWorkflowModule& step) { step.formData.insert(key, value); });
}

bool WorkflowModuleBinding::setSettingValue(const QString& key, const QString& value) const
{
    return write([&](AgentWorkflowModule& step) { step.settingData.insert(key, value); });
}

} // namespace quorvel::skills
