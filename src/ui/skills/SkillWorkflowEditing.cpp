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
        if (!field.attributes)
            return {};
        const JsonValue* value = field.attributes->find(u"value");
        return value && value->isString() ? value->toString() : QString();
    }
    case Type::Select:
    case Type::MultiSelect: {
        const QStringList options = moduleFieldSelectedValues(field.attributes);
        return options.isEmpty() ? QString() : options.first();
    }
    case Type::Hidden:
        return {};
    }
    return {};
}

AgentWorkflowModule newWorkflowModule(const AgentModule& module)
{
    AgentWorkflowModule step = AgentWorkflowModule::fromModule(module);
    step.moduleTemplate = module;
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
        if (sources.contains(i)) {
            moved.append(list[i]);
            if (i < destination)
                ++before;
        } else {
            rest.append(list[i]);
        }
    }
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
                if (module.id == step.moduleTemplate.id) {
                    step.moduleTemplate = module;
                    step.env = module.config.env;
                    found = true;
                    break;
                }
            }
            if (found)
                break;
        }
    }
}

QMimeData* modulesMimeData(const QList<AgentModule>& modules)
{
    JsonArray array;
    for (const AgentModule& module : modules)
        array.push_back(module.toJson());
    auto* data = new QMimeData();
    data->setData(QString::fromLatin1(kModuleMimeType), JsonValue(array).toJson());
    return data;
}

QList<AgentModule> modulesFromMimeData(const QMimeData* data)
{
    QList<AgentModule> modules;
    if (!data || !data->hasFormat(QString::fromLatin1(kModuleMimeType)))
        return modules;
    try {
        const JsonValue value = JsonValue::parse(data->data(QString::fromLatin1(kModuleMimeType)));
        if (!value.isArray())
            return modules;
        for (const JsonValue& item : value.array()) {
            try {
                modules.append(AgentModule::fromJson(JsonReader(item, KeyStyle::Plain)));
            } catch (const std::exception&) {
                // items that do not decode as a module are not delivered
            }
        }
    } catch (const std::exception&) {
        modules.clear();
    }
    return modules;
}

} // namespace quorvel::skills
