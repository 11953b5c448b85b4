#pragma once
// The edits the skill editor makes to a workflow's module list, free of widgets: new steps from
// catalogue modules with their initial field values, drops at a position, moves, removal by id,
// template refresh from the catalogue, and the palette's drag payload.

#include "model/AgentModule.h"
#include "model/AgentModuleCategory.h"
#include "model/AgentWorkflowModule.h"

#include <QByteArray>
#include <QList>
#include <QMimeData>
#include <QSet>

namespace quorvel::skills {

// The palette's own drag type: {"source": this process's drag token, "modules": [catalogue
// modules in their plain-key form]}. The token keeps drops of other programs out, even when they
// use the same type.
inline constexpr const char* kModuleMimeType = "application/x-quorvel-agent-modules+json";
// The workflow list's own drag type for reordering: {"source": token, "step": step id}.
inline constexpr const char* kStepMimeType = "application/x-quorvel-workflow-step+json";

// A new workflow step from a catalogue module: fresh id, the module as template, initial form and
// setting values by field type, a copy of the module's environment.
AgentWorkflowModule newWorkflowModule(const AgentModule& module);
// The initial value of one field.
QString initialFieldValue(const AgentModuleConfig::Field& field);

// Inserts new steps made from the modules as one block at position (clamped to 0..count).
void insertModules(QList<AgentWorkflowModule>& list, const QList<AgentModule>& modules, qsizetype position);
// Moves the steps at the source positions before the step at destination (the end when it is the
// count), keeping their relative order.
void moveModules(QList<AgentWorkflowModule>& list, const QSet<qsizetype>& sources, qsizetype destination);
// Removes every step with that id.
void removeModule(QList<AgentWorkflowModule>& list, const QUuid& id);
// Gives each step found in the catalogue (by module id) the catalogue's template and environment.
void refreshTemplates(QList<AgentWorkflowModule>& list, const QList<AgentModuleCategory>& categories);

// The drag payload of modules, and the modules of a payload (empty when it is not the palette's own
// or does not decode).
QMimeData* modulesMimeData(const QList<AgentModule>& modules);
QList<AgentModule> modulesFromMimeData(const QMimeData* data);
// Whether the payload is a module drag of this process's palette.
bool isPaletteDrag(const QMimeData* data);
// The payload of a step dragged by its handle, and the step id of such a payload made by this
// process (null otherwise).
QMimeData* stepMimeData(const QUuid& id);
QUuid stepFromMimeData(const QMimeData* data);

} // namespace quorvel::skills
