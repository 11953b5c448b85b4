#pragma once
// A named, described workflow that an agent carries. Observable; equal and hashed by id (0 for a
// skill not yet saved). Its plain-key JSON is the form kept in the object store.

#include "model/AgentWorkflow.h"
#include "model/JsonCoding.h"
#include "model/ObservableRecord.h"
#include "model/Observable.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace quorvel {

class AgentSkill : public QObject {
    Q_OBJECT
    QV_PROPERTY(qint64, id, setId)
    QV_PROPERTY(QString, name, setName)
    QV_PROPERTY(QString, desc, setDesc)
    // No equality: every write notifies.
    QV_PROPERTY(quorvel::AgentWorkflow, workflow, setWorkflow)

public:
    AgentSkill() = default;
    AgentSkill(qint64 id, QString name, QString desc, AgentWorkflow workflow);

    // A new skill from values (a new, unsaved skill: id 0, empty texts, no steps).
    static std::shared_ptr<AgentSkill> create(qint64 id = 0, QString name = {}, QString desc = {}, AgentWorkflow workflow = {});

    qint64 identity() const { return m_id; }

    // "id", "name", "description" and "workflow", all required.
    static std::shared_ptr<AgentSkill> fromJson(const JsonReader& r);
    // The same four keys, always, in that order.
    JsonValue toJson() const;

    // An independent skill with the same values.
    std::shared_ptr<AgentSkill> copy() const;

    // The text of the skill's SKILL.md file.
    QString skillMarkdown() const;

    // Debug text: one indented line each for id, name, description and workflow.
    QString description() const;
};

using AgentSkillPtr = std::shared_ptr<AgentSkill>;
using AgentSkillList = QList<AgentSkillPtr>;

} // namespace quorvel
