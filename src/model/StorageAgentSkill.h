#pragma once
// One stored skill of an agent: the skill's id, its agent's id and the skill's plain-key JSON.
// The skills of desktop agents live only here.

#include "model/AgentSkill.h"
#include "model/ModelContainer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace quorvel {

struct StorageAgentSkill {
    qint64 id = 0; // the skill's id; unique
    qint64 agentId = 0; // the agent that owns the skill
    QByteArray json; // the skill's compact JSON with its own key names

    // A new row for the skill under agentId.
    static StorageAgentSkill make(const AgentSkill& skill, qint64 agentId);

    qint64 identity() const { return id; }

    // The skill's debug text, or a short note for a row whose JSON does not decode.
    QString description() const;

    // The stored skills of the agent in store order. Never fails: a failed read gives the empty
    // list, and so does any row that does not decode (the rows stay in the store).
    static AgentSkillList fetchSkills(qint64 agentId, ModelContainer& store);

    // The stored skills of each of the agents, keyed by agent id with an entry (maybe empty) for
    // every id given; each list is what fetchSkills gives for that agent. Reads in a few queries
    // (up to fetchChunkSize ids each) rather than one per agent. Never fails: the agents of a
    // chunk whose read fails get the empty list.
    static QHash<qint64, AgentSkillList> fetchSkills(const QList<qint64>& agentIds, ModelContainer& store);

    // The most agent ids one query of the many-agent fetch binds.
    static constexpr qsizetype fetchChunkSize = 500;

    // Removes every stored skill of the agent.
    static void deleteSkills(qint64 agentId, ModelContainer& store);

    // Replaces the target agent's skills by copies of the source agent's: first the target's rows
    // are removed (and that is kept even when the copy then fails); then every source row is
    // decoded (the first that does not decode fails the copy before anything is inserted), each
    // copy gets a new id and is stored under the target. Returns the copies, in store order,
    // carrying their new ids. The inserting part is all or nothing.
    static AgentSkillList copySkills(qint64 fromAgentId, qint64 toAgentId, ModelContainer& store);

    // Stores the skill: a row with the skill's id has its JSON replaced (its agent id stays, even
    // when another agentId is given); otherwise a row is inserted under agentId. A skill with id 0
    // first gets a new id (given to the skill once the row is stored).
    static void saveSkill(const AgentSkillPtr& skill, qint64 agentId, ModelContainer& store);

    // Removes every row with the skill's id; succeeds when there is none.
    static void deleteSkill(const AgentSkill& skill, ModelContainer& store);

    // A new skill id: the current whole seconds since 1970, or one more than the largest stored
    // id when that is larger, so a clock-made id never replaces another skill's row.
    static qint64 allocateSkillId(ModelContainer& store);

    // The rows of an agent in store order. Throws StoreError.
    static QList<StorageAgentSkill> fetchRows(qint64 agentId, ModelContainer& store);
};

} // namespace quorvel
