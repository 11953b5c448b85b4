/*
 * Builds, copies and encodes an agent's skill, and writes it out as a Markdown skill file. Reading
 * and copying both end in create, so new skills are made in one place. The Markdown has a front
 * matter with name and description, then one block per workflow step, whose heading comes from the
 * configuration of the step's module and whose lines come from its form data.
 */
#include "model/AgentSkill.h"

#include <algorithm>

namespace quorvel {

AgentSkill::AgentSkill(qint64 id, QString name, QString desc, AgentWorkflow workflow)
{
    // Sets the members directly instead of through the setters, so construction sends no change
    // notifications.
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
    // The object is built only after all four values have been read.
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
    // The id is copied too, so the copy counts as equal to its source although later changes to
    // either do not reach the other.
    return create(id(), name(), desc(), workflow());
}

namespace {

// The heading of a step in the skill file, or nothing when the step is left out.
std::optional<QString> stepHeading(const AgentModuleConfig& config)
{
    // The first name that is neither absent nor empty wins: promptTitle as it stands, then
    // moduleName, then libName.
    if (config.promptTitle && !config.promptTitle->isEmpty())
        return *config.promptTitle;
    // A moduleName of "fetch" gives "Call fetch.py: ", while the same text as libName gives "Call
    // fetch: ".
    if (config.moduleName && !config.moduleName->isEmpty())
        return QStringLiteral("Call ") + *config.moduleName + QStringLiteral(".py: ");
    if (config.libName && !config.libName->isEmpty())
        return QStringLiteral("Call ") + *config.libName + QStringLiteral(": ");
    return std::nullopt;
}

// A front-matter value on one line: as typed when it holds no line break, else a double-quoted
// YAML scalar with its breaks and other control characters escaped, so the value cannot add keys.
QString frontMatterValue(const QString& value)
{
    // Besides line feed and carriage return, YAML has treated U+0085, U+2028 and U+2029 as line
    // breaks, so they are tested too.
    const auto isBreak
        = [](QChar c) { return c == u'\n' || c == u'\r' || c == QChar(0x85) || c == QChar(0x2028) || c == QChar(0x2029); };
    if (std::none_of(value.cbegin(), value.cend(), isBreak))
        return value;
    QString quoted = QStringLiteral("\"");
    for (const QChar c : value) {
        // Quotes and backslashes need escaping once the value is quoted, or they would end the
        // scalar or start an escape.
        if (c == u'"' || c == u'\\')
            quoted += u'\\' + QString(c);
        else if (c == u'\n')
            quoted += QStringLiteral("\\n");
        else if (c == u'\r')
            quoted += QStringLiteral("\\r");
        else if (c == u'\t')
            quoted += QStringLiteral("\\t");
        else if (c == QChar(0x85))
            quoted += QStringLiteral("\\N");
        else if (c == QChar(0x2028))
            quoted += QStringLiteral("\\L");
        else if (c == QChar(0x2029))
            quoted += QStringLiteral("\\P");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            quoted += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            quoted += c;
    }
    return quoted + u'"';
}

} // namespace

QString AgentSkill::skillMarkdown() const
{
    QString out;
    out += QStringLiteral("---\nname: ") + frontMatterValue(name()) + u'\n';
    out += QStringLiteral("description: ") + frontMatterValue(desc()) + u'\n';
    out += QStringLiteral("---\n\n# Workflow\n\n");
    for (const AgentWorkflowModule& step : workflow().modules) {
        const auto heading = stepHeading(step.moduleTemplate.config);
        // A step without a heading is skipped together with its form data.
        if (!heading)
            continue;
        out += *heading + u'\n';
        for (auto it = step.formData.cbegin(); it != step.formData.cend(); ++it) {
            QString value = it.value();
            // Indents continuation lines so they stay under their step: key "city" with value "a",
            // line feed, "b" gives "  city=a" and then "  b". The replacement works on a copy, so
            // the form data is unchanged.
            value.replace(u'\n', QStringLiteral("\n  "));
            // The task entry is written as plain instruction text, without its key.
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
    // Joined piece by piece, so a percent sign in a name or description is never read as a place
    // marker.
    return QStringLiteral("\n    id: ") + QString::number(id()) + QStringLiteral("\n    name: ") + name()
        + QStringLiteral("\n    description: ") + desc() + QStringLiteral("\n    workflow: ") + workflow().debugText() + u'\n';
}

} // namespace quorvel
