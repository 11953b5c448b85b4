/*
 * Converts a catalogue category and its modules to and from JSON, and picks out the modules that
 * may be shown.
 */
#include "model/AgentModuleCategory.h"

#include <QHashFunctions>

namespace quorvel {

AgentModuleCategory AgentModuleCategory::fromJson(const JsonReader& r)
{
    AgentModuleCategory out;
    out.id = r.required<std::int64_t>(u"id");
    out.name = r.required<QString>(u"name");
    out.modules = r.required<QList<AgentModule>>(u"modules");
    return out;
}

JsonValue AgentModuleCategory::toJson() const
{
    JsonObject out;
    out.appendUnchecked(QStringLiteral("id"), JsonValue(id));
    out.appendUnchecked(QStringLiteral("name"), JsonValue(name));
    // Writes the full list, hidden modules included, so encoding does not drop what visibleModules
    // leaves out.
    out.appendUnchecked(QStringLiteral("modules"), encodeJson(modules));
    return JsonValue(std::move(out));
}

QList<AgentModule> AgentModuleCategory::visibleModules() const
{
    QList<AgentModule> out;
    for (const AgentModule& module : modules) {
        // With hidden flags false, true, false, the first and third modules are returned.
        if (!module.hidden)
            out.append(module);
    }
    return out;
}

size_t qHash(const AgentModuleCategory& category, size_t seed)
{
    return ::qHash(category.id, seed);
}

} // namespace quorvel
