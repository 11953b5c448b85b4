/*
 * Builds workflow steps from a catalogue module or from JSON, and writes them back as JSON or
 * debug text. The template is cut down to its id and three optional names on the way out, so
 * decoding has to fill in the rest. The three maps belong to the step and travel with it in full.
 */
#include "model/AgentWorkflowModule.h"

#include "model/Helpers.h"

#include <QDateTime>
#include <QHashFunctions>

namespace quorvel {

AgentWorkflowModule AgentWorkflowModule::fromModule(const AgentModule& module)
{
    AgentWorkflowModule out;
    out.moduleTemplate = module;
    // The step gets its own copy beside the one in the template's config; toJson writes this copy,
    // so later edits to the step's env are what is kept.
    out.env = module.config.env;
    return out;
}

AgentWorkflowModule AgentWorkflowModule::fromJson(const JsonReader& r)
{
    AgentWorkflowModule out;
    out.moduleTemplate.id = r.required<std::int64_t>(u"moduleId");
    out.moduleTemplate.config.libName = r.optionalValue<QString>(u"libName");
    out.moduleTemplate.config.moduleName = r.optionalValue<QString>(u"moduleName");
    out.moduleTemplate.config.promptTitle = r.optionalValue<QString>(u"promptTitle");
    // The JSON carries no dates, so both hold the time of decoding and say nothing about the
    // catalogue module's age.
    out.moduleTemplate.createdAt = iso8601Text(QDateTime::currentDateTimeUtc());
    out.moduleTemplate.updatedAt = iso8601Text(QDateTime::currentDateTimeUtc());
    out.formData = r.optional<StringMap>(u"formData");
    out.settingData = r.optional<StringMap>(u"settingData");
    out.env = r.optional<StringMap>(u"env");
    return out;
}

JsonValue AgentWorkflowModule::toJson() const
{
    const AgentModuleConfig& config = moduleTemplate.config;
    JsonObject out;
    out.appendUnchecked(QStringLiteral("moduleId"), JsonValue(moduleTemplate.id));
    // An absent name leaves its key out, while a present but empty one is written as "".
    if (config.libName)
        out.appendUnchecked(QStringLiteral("libName"), JsonValue(*config.libName));
    if (config.moduleName)
        out.appendUnchecked(QStringLiteral("moduleName"), JsonValue(*config.moduleName));
    if (config.promptTitle)
        out.appendUnchecked(QStringLiteral("promptTitle"), JsonValue(*config.promptTitle));
    out.appendUnchecked(QStringLiteral("formData"), encodeJson(formData));
    out.appendUnchecked(QStringLiteral("settingData"), encodeJson(settingData));
    out.appendUnchecked(QStringLiteral("env"), encodeJson(env));
    return JsonValue(std::move(out));
}

QString AgentWorkflowModule::description() const
{
    // The multi-argument arg fills the placeholders in one pass, so a "%1" inside the form data is
    // left as it is.
    return QStringLiteral("\n    template: %1\n    config: %2\n    formData: %3\n    settingData: %4\n")
        .arg(QString::number(moduleTemplate.id), QString::fromUtf8(moduleTemplate.config.toJson().toJson()),
             QString::fromUtf8(encodeJson(formData).toJson()), QString::fromUtf8(encodeJson(settingData).toJson()));
}

size_t qHash(const AgentWorkflowModule& module, size_t seed)
{
    return ::qHash(module.id, seed);
}

} // namespace quorvel
