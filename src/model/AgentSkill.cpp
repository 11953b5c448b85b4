#include "model/AgentSkill.h"

namespace quorvel {

AgentSkill::AgentSkill(qint64 id, QString name, QString desc, AgentWorkflow workflow)
{
    m_id = id;
    m_name = std::move(name);
    m_desc = std::move(desc);
    m_workflow = std::move(workflow);
}

std::shared_ptr<AgentSkill> AgentSkill::create(qint64 id, QString name, QString desc, AgentWorkflow workflow)
{
    return makeRecord<AgentSkill>(id, std::move(name), std::move(desc), std::move(workflow));
}

std::shared_ptr<AgentSkill> AgentSkill::fromJson(const JsonReader& r)
{
    const auto id = r.required<std::int64_t>(u"id");
    auto name = r.required<QString>(u"name");
    auto desc = r.required<QString>(u"description");
    auto workflow = r.required<AgentWorkflow>(u"workflow");
    return create(id, std::move(name), std::move(desc), std::move(workflow));
}

JsonValue AgentSkill::toJson() const
{
    JsonObject out;
    out.reserve(4);
    out.appendUnchecked(QStringLiteral("id"), JsonValue(id()));
    out.appendUnchecked(QStringLiteral("name"), JsonValue(name()));
    out.appendUnchecked(QStringLiteral("description"), JsonValue(desc()));
    out.appendUnchecked(QStringLiteral("workflow"), workflow().toJson());
    return JsonValue(std::move(out));
}

std::shared_ptr<AgentSkill> AgentSkill::copy() const
{
    return create(id(), name(), desc(), workflow());
}

namespace {

// The heading of a step in the skill file, or nothing when the step is left out.
std::optional<QString> stepHeading(const AgentModuleConfig& config)
{
    if (config.promptTitle && !config.promptTitle->isEmpty())
        return *config.promptTitle;
    if (config.moduleName && !config.moduleName->isEmpty())
        return QStringLiteral("Call ") + *config.moduleName + QStringLiteral(".py: ");
    if (config.libName && !config.libName->isEmpty())
        return QStringLiteral("Call ") + *config.libName + QStringLiteral(": ");
    return std::nullopt;
}

} // namespace

QString AgentSkill::skillMarkdown() const
{
    QString out;
    out += QStringLiteral("---\nname: ") + name() + u'\n';
    out += QStringLiteral("description: ") + desc() + u'\n';
    out += QStringLiteral("---\n\n# Workflow\n\n");
    for (const AgentWorkflowModule& step : workflow().modules) {
        const auto heading = stepHeading(step.moduleTemplate.config);
        if (!heading)
            continue;
        out += *heading + u'\n';
        for (auto it = step.formData.cbegin(); it != step.formData.cend(); ++it) {
            QString value = it.value();
            value.replace(u'\n', QStringLiteral("\n  "));
            if (it.key() == u"task")
                out += QStringLiteral("  ") + value + u'\n';
            else
                out += QStringLiteral("  ") + it.key() + u'=' + value + u'\n';
        }
        out += u'\n';
    }
    return out;
}

QString AgentSkill::description() const
{
    return QStringLiteral("\n    id: ") + QString::number(id()) + QStringLiteral("\n    name: ") + name()
        + QStringLiteral("\n    description: ") + desc() + QStringLiteral("\n    workflow: ") + workflow().debugText()
        + u'\n';
}

} // namespace quorvel
