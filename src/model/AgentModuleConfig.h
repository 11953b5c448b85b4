#pragma once
// What a workflow step of a catalogue module needs: its form and setting fields, environment
// entries and the names the skill file calls it by.

#include "model/JsonCoding.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvel {

using StringMap = QMap<QString, QString>;

struct AgentModuleConfig {
    // The control that edits a field's value, sent as its raw text.
    enum class FieldType { Hidden, Text, Textarea, Select, MultiSelect };

    // The members shared by form fields and setting fields.
    struct Field {
        QString id; // key of the value in form or setting data; the field's identity
        QString name; // label
        FieldType type = FieldType::Text;
        std::optional<JsonObject> attributes; // "value" and "placeholder" are read

        const QString& identity() const { return id; }
    };
    // A field shown on the step's card; its value lives in the step's form data.
    struct FormField : Field {
        static FormField fromJson(const JsonReader& r);
        JsonValue toJson() const;
    };
    // A field of the step's settings sheet; its value lives in the step's setting data.
    struct SettingField : Field {
        static SettingField fromJson(const JsonReader& r);
        JsonValue toJson() const;
    };

    QList<SettingField> settingFields;
    QList<FormField> formFields;
    StringMap env;
    std::optional<QString> libName;
    std::optional<QString> moduleName;
    std::optional<QString> promptTitle;

    // "settingFields" and "formFields" required; "env" optional (empty); the three names stay
    // absent when missing.
    static AgentModuleConfig fromJson(const JsonReader& r);
    // The two lists and "env" always, then each name only when present.
    JsonValue toJson() const;
};

QString rawValue(AgentModuleConfig::FieldType type); // "hidden", "text", "textarea", "select", "multi_select"
// Exact match of a raw text; any other text reads as Text.
AgentModuleConfig::FieldType fieldTypeReading(QStringView raw);

// Shared bodies of the two field records: "id" and "type" required, "name" optional (empty),
// "attributes" optional (absent). Encoding writes "attributes" only when present.
void moduleFieldDecode(AgentModuleConfig::Field& field, const JsonReader& r);
JsonValue moduleFieldEncode(const AgentModuleConfig::Field& field);

// The "placeholder" attribute when it holds a string, otherwise the fallback.
QString moduleFieldPlaceholder(const std::optional<JsonObject>& attributes, const QString& fallback);
// The options of a select field: the "value" attribute (empty unless a string) split at every ","
// with each piece trimmed; empty pieces stay, so a missing value gives one empty entry.
QStringList moduleFieldSelectedValues(const std::optional<JsonObject>& attributes);

} // namespace quorvel
