/*
 * Edits a workflow's step list in place, and turns palette modules and dragged steps into drag
 * payloads and back. New steps get their field values from newWorkflowModule before insertModules
 * places them. Both payload kinds are JSON objects carrying the same per-process token, and their
 * readers go through ownPayload, which checks that token before the rest of the content is used.
 * Positions refer to the list as it stands before the edit.
 */
#include "ui/skills/SkillWorkflowEditing.h"

#include "model/JsonCoding.h"
#include "model/JsonValue.h"

namespace quorvel::skills {

QString initialFieldValue(const AgentModuleConfig::Field& field)
{
    using Type = AgentModuleConfig::FieldType;
    switch (field.type) {
    case Type::Text:
    case Type::Textarea: {
        // Missing attributes, a missing value and a value that is not a string all give an empty
        // start.
        if (!field.attributes)
            return {};
        const JsonValue* value = field.attributes->find(u"value");
        return value && value->isString() ? value->toString() : QString();
    }
    case Type::Select:
    // A multi-select also starts with just the first of its selected values; with none it starts
    // empty.
    case Type::MultiSelect: {
        const QStringList options = moduleFieldSelectedValues(field.attributes);
        return options.isEmpty() ? QString() : options.first();
    }
    case Type::Hidden: return {};
    }
    return {};
}

AgentWorkflowModule newWorkflowModule(const AgentModule& module)
{
    AgentWorkflowModule step = AgentWorkflowModule::fromModule(module);
    step.moduleTemplate = module;
    // Values that fromModule may have set are dropped, so the step holds entries only for the
    // fields its module declares.
    step.formData.clear();
    step.settingData.clear();
    for (const auto& field : module.config.formFields)
        step.formData.insert(field.id, initialFieldValue(field));
    for (const auto& field : module.config.settingFields)
        step.settingData.insert(field.id, initialFieldValue(field));
    step.env = module.config.env;
    return step;
}

void insertModules(QList<AgentWorkflowModule>& list, const QList<AgentModule>& modules, qsizetype position)
{
    position = std::clamp<qsizetype>(position, 0, list.size());
    QList<AgentWorkflowModule> steps;
    for (const AgentModule& module : modules)
        steps.append(newWorkflowModule(module));
    // Opens the whole gap with default steps first and then fills it, so later steps shift once.
    // With 3 steps, position 5 is clamped to 3 and two new steps land at 3 and 4.
    list.insert(position, steps.size(), AgentWorkflowModule());
    for (qsizetype i = 0; i < steps.size(); ++i)
        list[position + i] = steps[i];
}

void moveModules(QList<AgentWorkflowModule>& list, const QSet<qsizetype>& sources, qsizetype destination)
{
    destination = std::clamp<qsizetype>(destination, 0, list.size());
    QList<AgentWorkflowModule> moved;
    QList<AgentWorkflowModule> rest;
    qsizetype before = 0; // moved steps that stood before the destination
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Source positions outside the list match no index and so have no effect.
        if (sources.contains(i)) {
            moved.append(list[i]);
            if (i < destination)
                ++before;
        } else {
            rest.append(list[i]);
        }
    }
    // Taking the moved steps out shifts the destination down by those that stood before it. For A
    // B C D with source 0 and destination 3, before is 1 and rest is B C D, so A goes in at 2,
    // giving B C A D.
    const qsizetype at = destination - before;
    for (qsizetype i = 0; i < moved.size(); ++i)
        rest.insert(at + i, moved[i]);
    list = rest;
}

void removeModule(QList<AgentWorkflowModule>& list, const QUuid& id)
{
    list.removeIf([&](const AgentWorkflowModule& step) { return step.id == id; });
}

void refreshTemplates(QList<AgentWorkflowModule>& list, const QList<AgentModuleCategory>& categories)
{
    for (AgentWorkflowModule& step : list) {
        bool found = false;
        for (const AgentModuleCategory& category : categories) {
            for (const AgentModule& module : category.modules) {
                // The first match in category order wins. A step without a match keeps its
                // template and environment, and form and setting values are left alone either way.
                if (module.id == step.moduleTemplate.id) {
                    step.moduleTemplate = module;
                    step.env = module.config.env;
                    found = true;
                    break;
                }
            }
            // The inner break leaves only the module loop; the flag ends the category loop too.
            if (found)
                break;
        }
    }
}

namespace {

// A random token made once per process: only payloads that carry it come from this process.
const QString& dragToken()
{
    static const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return token;
}

// The object of a payload of that type made by this process, or nothing.
std::optional<JsonObject> ownPayload(const QMimeData* data, const char* type)
{
    const QString format = QString::fromLatin1(type);
    if (!data || !data->hasFormat(format))
        return std::nullopt;
    try {
        const JsonValue value = JsonValue::parse(data->data(format));
        if (!value.isObject())
            return std::nullopt;
        const JsonObject& object = value.object();
        const JsonValue* source = object.find(u"source");
        if (!source || !source->isString() || source->toString() != dragToken())
            return std::nullopt;
        // Returned as a copy, because the parsed value that owns the object ends with this
        // function.
        return object;
    } catch (const std::exception&) {
        // Text that does not parse is treated like a payload from elsewhere, so callers need no
        // handling of their own.
        return std::nullopt;
    }
}

} // namespace

QMimeData* modulesMimeData(const QList<AgentModule>& modules)
{
    JsonArray array;
    for (const AgentModule& module : modules)
        array.push_back(module.toJson());
    JsonObject payload;
    payload.insert(QStringLiteral("source"), JsonValue(dragToken()));
    payload.insert(QStringLiteral("modules"), JsonValue(array));
    auto* data = new QMimeData();
    data->setData(QString::fromLatin1(kModuleMimeType), JsonValue(payload).toJson());
    return data;
}

bool isPaletteDrag(const QMimeData* data)
{
    // Checks the token but not the items, so a drag can pass here and still give an empty list
    // from modulesFromMimeData.
    return ownPayload(data, kModuleMimeType).has_value();
}

QList<AgentModule> modulesFromMimeData(const QMimeData* data)
{
    QList<AgentModule> modules;
    const std::optional<JsonObject> payload = ownPayload(data, kModuleMimeType);
    if (!payload)
        return modules;
    const JsonValue* items = payload->find(u"modules");
    if (!items || !items->isArray())
        return modules;
    for (const JsonValue& item : items->array()) {
        // The try sits inside the loop so that one bad item costs only itself; the others keep
        // their order.
        try {
            modules.append(AgentModule::fromJson(JsonReader(item, KeyStyle::Plain)));
        } catch (const std::exception&) {
            // items that do not decode as a module are not delivered
        }
    }
    return modules;
}

QMimeData* stepMimeData(const QUuid& id)
{
    JsonObject payload;
    payload.insert(QStringLiteral("source"), JsonValue(dragToken()));
    payload.insert(QStringLiteral("step"), JsonValue(id.toString(QUuid::WithoutBraces)));
    auto* data = new QMimeData();
    data->setData(QString::fromLatin1(kStepMimeType), JsonValue(payload).toJson());
    return data;
}

QUuid stepFromMimeData(const QMimeData* data)
{
    const std::optional<JsonObject> payload = ownPayload(data, kStepMimeType);
    if (!payload)
        return {};
    const JsonValue* step = payload->find(u"step");
    // Text that is not a UUID also gives a null id. fromString accepts the form without braces
    // that stepMimeData writes.
    return step && step->isString() ? QUuid::fromString(step->toString()) : QUuid();
}

} // namespace quorvel::skills
