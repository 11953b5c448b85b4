/*
 * Converts a catalogue module between JSON and the in-memory record, and derives its status color,
 * debug text and hash. Reading and writing use the same eleven keys, so a key added to one side
 * has to be added to the other or its value is lost on the way through JSON.
 */
#include "model/AgentModule.h"

#include <QHashFunctions>

namespace quorvel {

AgentModule AgentModule::fromJson(const JsonReader& r)
{
    AgentModule out;
    out.id = r.required<std::int64_t>(u"id");
    out.name = r.required<QString>(u"name");
    out.icon = r.optional<QString>(u"icon");
    out.summary = r.optional<QString>(u"summary");
    out.status = r.required<std::int64_t>(u"status");
    out.hidden = r.optional<bool>(u"hidden", false);
    // Stays absent when the key is missing, whereas guideUrl on the next line becomes a present,
    // empty text.
    out.desc = r.optionalValue<QString>(u"description");
    out.guideUrl = r.optional<QString>(u"guideUrl");
    out.config = r.required<AgentModuleConfig>(u"config");
    out.createdAt = r.required<QString>(u"createdAt");
    out.updatedAt = r.required<QString>(u"updatedAt");
    return out;
}

JsonValue AgentModule::toJson() const
{
    JsonObject out;
    out.reserve(11);
    out.appendUnchecked(QStringLiteral("id"), JsonValue(id));
    out.appendUnchecked(QStringLiteral("name"), JsonValue(name));
    out.appendUnchecked(QStringLiteral("icon"), JsonValue(icon));
    out.appendUnchecked(QStringLiteral("summary"), JsonValue(summary));
    out.appendUnchecked(QStringLiteral("status"), JsonValue(status));
    out.appendUnchecked(QStringLiteral("hidden"), JsonValue(hidden));
    if (desc)
        out.appendUnchecked(QStringLiteral("description"), JsonValue(*desc));
    // Holds for a module just read by fromJson even if the reply had no such key, so encoding it
    // again writes an empty guideUrl.
    if (guideUrl)
        out.appendUnchecked(QStringLiteral("guideUrl"), JsonValue(*guideUrl));
    out.appendUnchecked(QStringLiteral("config"), config.toJson());
    out.appendUnchecked(QStringLiteral("createdAt"), JsonValue(createdAt));
    out.appendUnchecked(QStringLiteral("updatedAt"), JsonValue(updatedAt));
    return JsonValue(std::move(out));
}

const ColorResource& AgentModule::statusColor() const
{
    if (status == 1)
        return ColorResource::aGreen;
    if (status == 2)
        return ColorResource::aOrange;
    // An unknown status, such as 0 or 7, ends here rather than failing.
    return ColorResource::AccentColor;
}

QString AgentModule::description() const
{
    return QStringLiteral("\n    id: %1\n    name: %2\n    icon: %3\n    summary: %4\n    status: %5\n    desc: %6\n")
        .arg(QString::number(id), name, icon, summary, QString::number(status), desc.value_or(QString()));
}

size_t qHash(const AgentModule& module, size_t seed)
{
    // Equality looks at the id alone, so the hash must too. The leading :: is needed because the
    // overloads in this namespace hide Qt's integer version.
    return ::qHash(module.id, seed);
}

} // namespace quorvel
