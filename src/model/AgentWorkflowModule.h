#pragma once
// One step of a skill's workflow: a catalogue module with the values the user gave its form and
// setting fields, and environment entries.
//
// The step's id is a local UUID, made fresh on every creation and decoding, never stored or sent;
// steps are equal and hashed by it. A decoded step carries a reduced template: the module id and
// the three names survive JSON, everything else of the catalogue module does not.

#include "model/AgentModule.h"
#include "model/AgentModuleConfig.h"
#include "model/JsonCoding.h"

#include <QUuid>

namespace quorvel {

struct AgentWorkflowModule {
    QUuid id = QUuid::createUuid();
    AgentModule moduleTemplate; // the catalogue module of this step
    StringMap formData;
    StringMap settingData;
    StringMap env;

    // A new step of a catalogue module: a fresh id and a copy of the module's environment.
    static AgentWorkflowModule fromModule(const AgentModule& module);

    const QUuid& identity() const { return id; }
    bool operator==(const AgentWorkflowModule& other) const { return id == other.id; }

    // "moduleId" required; "libName", "moduleName", "promptTitle" optional; the three maps
    // optional (empty).
    static AgentWorkflowModule fromJson(const JsonReader& r);
    // "moduleId", the names present, then "formData", "settingData" and "env" always.
    JsonValue toJson() const;

    // Debug text: the template's id and configuration, the form data and the setting data.
    QString description() const;
};

size_t qHash(const AgentWorkflowModule& module, size_t seed = 0);

} // namespace quorvel
