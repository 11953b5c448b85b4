/*
 * Converts a module's configuration to and from JSON and interprets the attributes of its fields.
 * Form and setting fields share one decoder and one encoder, which in turn rely on rawValue and
 * fieldTypeReading for the control type. The two attribute helpers at the end work on a field's
 * raw attributes object and fall back to a default when the attribute is missing or is not a
 * string.
 */
#include "model/AgentModuleConfig.h"

namespace quorvel {

QString rawValue(AgentModuleConfig::FieldType type)
{
    switch (type) {
    case AgentModuleConfig::FieldType::Hidden: return QStringLiteral("hidden");
    case AgentModuleConfig::FieldType::Text: return QStringLiteral("text");
    case AgentModuleConfig::FieldType::Textarea: return QStringLiteral("textarea");
    case AgentModuleConfig::FieldType::Select: return QStringLiteral("select");
    case AgentModuleConfig::FieldType::MultiSelect: return QStringLiteral("multi_select");
    }
    // Reached only by a value outside the five enumerators, for example one made by a cast.
    return QString();
}

AgentModuleConfig::FieldType fieldTypeReading(QStringView raw)
{
    using FieldType = AgentModuleConfig::FieldType;
    // Compares against rawValue so that each spelling is written down once. A new enumerator must
    // be added to this list as well, or its text would read as Text.
    for (auto type : {FieldType::Hidden, FieldType::Text, FieldType::Textarea, FieldType::Select, FieldType::MultiSelect}) {
        // The match is case-sensitive: "select" gives Select, but "Select" falls through to Text.
        if (raw == rawValue(type))
            return type;
    }
    return FieldType::Text;
}

void moduleFieldDecode(AgentModuleConfig::Field& field, const JsonReader& r)
{
    field.id = r.required<QString>(u"id");
    field.name = r.optional<QString>(u"name");
    // A missing type fails the read, but an unknown one becomes Text and is later encoded as
    // "text", so the original spelling is not kept.
    field.type = fieldTypeReading(r.required<QString>(u"type"));
    field.attributes = r.optionalValue<JsonObject>(u"attributes");
}

JsonValue moduleFieldEncode(const AgentModuleConfig::Field& field)
{
    JsonObject out;
    out.appendUnchecked(QStringLiteral("id"), JsonValue(field.id));
    out.appendUnchecked(QStringLiteral("name"), JsonValue(field.name));
    out.appendUnchecked(QStringLiteral("type"), JsonValue(rawValue(field.type)));
    if (field.attributes)
        out.appendUnchecked(QStringLiteral("attributes"), JsonValue(*field.attributes));
    return JsonValue(std::move(out));
}

AgentModuleConfig::FormField AgentModuleConfig::FormField::fromJson(const JsonReader& r)
{
    FormField out;
    // FormField adds no data of its own, so filling the shared Field part fills the whole record.
    moduleFieldDecode(out, r);
    return out;
}

JsonValue AgentModuleConfig::FormField::toJson() const
{
    return moduleFieldEncode(*this);
}

AgentModuleConfig::SettingField AgentModuleConfig::SettingField::fromJson(const JsonReader& r)
{
    SettingField out;
    moduleFieldDecode(out, r);
    return out;
}

JsonValue AgentModuleConfig::SettingField::toJson() const
{
    return moduleFieldEncode(*this);
}

AgentModuleConfig AgentModuleConfig::fromJson(const JsonReader& r)
{
    AgentModuleConfig out;
    out.settingFields = r.required<QList<SettingField>>(u"settingFields");
    out.formFields = r.required<QList<FormField>>(u"formFields");
    out.env = r.optional<StringMap>(u"env");
    // These three names keep absent apart from empty, which lets toJson leave out exactly the keys
    // that were not there.
    out.libName = r.optionalValue<QString>(u"libName");
    out.moduleName = r.optionalValue<QString>(u"moduleName");
    out.promptTitle = r.optionalValue<QString>(u"promptTitle");
    return out;
}

JsonValue AgentModuleConfig::toJson() const
{
    JsonObject out;
    out.appendUnchecked(QStringLiteral("settingFields"), encodeJson(settingFields));
    out.appendUnchecked(QStringLiteral("formFields"), encodeJson(formFields));
    out.appendUnchecked(QStringLiteral("env"), encodeJson(env));
    if (libName)
        out.appendUnchecked(QStringLiteral("libName"), JsonValue(*libName));
    if (moduleName)
        out.appendUnchecked(QStringLiteral("moduleName"), JsonValue(*moduleName));
    if (promptTitle)
        out.appendUnchecked(QStringLiteral("promptTitle"), JsonValue(*promptTitle));
    return JsonValue(std::move(out));
}

QString moduleFieldPlaceholder(const std::optional<JsonObject>& attributes, const QString& fallback)
{
    if (attributes) {
        // find gives a null pointer for a missing key, so the pointer is tested before the type.
        // An empty string counts as a placeholder and wins over the fallback.
        if (const JsonValue* placeholder = attributes->find(u"placeholder"); placeholder && placeholder->isString())
            return placeholder->toString();
    }
    return fallback;
}

QStringList moduleFieldSelectedValues(const std::optional<JsonObject>& attributes)
{
    QString value;
    if (attributes) {
        if (const JsonValue* v = attributes->find(u"value"); v && v->isString())
            value = v->toString();
    }
    QStringList out;
    // "small, medium,,large" gives "small", "medium", "" and "large"; trimming comes after the
    // split, so spaces around a comma do not matter.
    for (const QString& piece : value.split(u','))
        out.append(piece.trimmed());
    return out;
}

} // namespace quorvel
