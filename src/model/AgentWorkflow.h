#pragma once
// The ordered steps of a skill. A plain value without equality.

#include "model/AgentWorkflowModule.h"
#include "model/JsonCoding.h"

#include <QList>

namespace quorvel {

struct AgentWorkflow {
    QList<AgentWorkflowModule> modules;

    // "modules" required.
    static AgentWorkflow fromJson(const JsonReader& r);
    // "modules" always (an empty workflow gives an empty list).
    JsonValue toJson() const;

    // The form the backend expects in requests: {"modules": [{"module_id", "form_data",
    // "setting_data", "env"}, ...]}. The template's names are not sent.
    JsonObject requestParameters() const;

    QString debugText() const;
};

} // namespace quorvel
