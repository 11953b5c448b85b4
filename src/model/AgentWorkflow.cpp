/*
 * Converts a workflow between its JSON value, the request body and debug text by walking the
 * modules list. The stored form delegates each step to AgentWorkflowModule, while the request form
 * is built here field by field, so a new step field must be added in both places to reach both.
 */
#include "model/AgentWorkflow.h"

namespace quorvel {

AgentWorkflow AgentWorkflow::fromJson(const JsonReader& r)
{
    AgentWorkflow out;
    out.modules = r.required<QList<AgentWorkflowModule>>(u"modules");
    return out;
}

JsonValue AgentWorkflow::toJson() const
{
    JsonObject out;
    out.appendUnchecked(QStringLiteral("modules"), encodeJson(modules));
    return JsonValue(std::move(out));
}

JsonObject AgentWorkflow::requestParameters() const
{
    JsonArray steps;
    steps.reserve(std::size_t(modules.size()));
    for (const AgentWorkflowModule& step : modules) {
        JsonObject entry;
        // The template contributes its id alone, and the keys are snake_case, unlike the camelCase
        // "moduleId" and "formData" of the stored form.
        entry.appendUnchecked(QStringLiteral("module_id"), JsonValue(step.moduleTemplate.id));
        entry.appendUnchecked(QStringLiteral("form_data"), encodeJson(step.formData));
        entry.appendUnchecked(QStringLiteral("setting_data"), encodeJson(step.settingData));
        entry.appendUnchecked(QStringLiteral("env"), encodeJson(step.env));
        steps.push_back(JsonValue(std::move(entry)));
    }
    JsonObject out;
    out.appendUnchecked(QStringLiteral("modules"), JsonValue(std::move(steps)));
    return out;
}

QString AgentWorkflow::debugText() const
{
    QStringList steps;
    for (const AgentWorkflowModule& step : modules)
        steps << step.description();
    return QStringLiteral("AgentWorkflow(modules: [") + steps.join(QStringLiteral(", ")) + QStringLiteral("])");
}

} // namespace quorvel
