/*
 * Stores agents' skills as JSON rows in an SQL table and turns them back into skill objects. Rows
 * come in through rowAt and are decoded by decodeRow; the fetchSkills overloads turn failures into
 * empty lists, while copySkills and saveSkill catch nothing. Writes run inside store.transaction,
 * and new ids are worked out in the same transaction as the insert that uses them. Store order
 * means ascending rowid throughout.
 */
#include "model/StorageAgentSkill.h"

#include "model/Helpers.h"

#include <QDateTime>
#include <QDebug>
#include <QVariant>

#include <algorithm>

namespace quorvel {

namespace {

AgentSkillPtr decodeRow(const StorageAgentSkill& row)
{
    return decodeJson<AgentSkillPtr>(row.json, KeyStyle::Plain);
}

// Columns are taken by position, so a query read through here must select id, agentId and json in
// that order.
StorageAgentSkill rowAt(const QSqlQuery& q)
{
    return StorageAgentSkill{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toByteArray()};
}

// An agent's rows as skills; none at all when any row does not decode.
AgentSkillList decodeRows(const QList<StorageAgentSkill>& rows)
{
    AgentSkillList skills;
    skills.reserve(rows.size());
    try {
        for (const StorageAgentSkill& row : rows)
            skills.append(decodeRow(row));
    } catch (const DecodingError&) {
        // Skills already decoded are dropped too: with three rows of which the second is bad, the
        // result is empty, not one skill.
        return {};
    }
    return skills;
}

qint64 largestStoredId(ModelContainer& store)
{
    QSqlQuery q = store.run(QStringLiteral("SELECT MAX(id) FROM StorageAgentSkill"));
    // MAX over an empty table still gives one row, holding NULL, so emptiness shows in the value
    // and not in a missing row. The 0 then makes the next id at least 1.
    if (q.next() && !q.value(0).isNull())
        return q.value(0).toLongLong();
    return 0;
}

qint64 secondsNow()
{
    return secondsSince1970(QDateTime::currentDateTimeUtc());
}

void insertRow(const StorageAgentSkill& row, ModelContainer& store)
{
    store.run(QStringLiteral("INSERT INTO StorageAgentSkill (id, agentId, json) VALUES (?, ?, ?)"),
              {QVariant(row.id), QVariant(row.agentId), QVariant(row.json)});
}

void deleteRowsOfAgent(qint64 agentId, ModelContainer& store)
{
    store.run(QStringLiteral("DELETE FROM StorageAgentSkill WHERE agentId = ?"), {QVariant(agentId)});
}

} // namespace

StorageAgentSkill StorageAgentSkill::make(const AgentSkill& skill, qint64 agentId)
{
    // The inner toJson builds the JSON value and the outer one writes it as bytes. The id is taken
    // as it stands, even 0, which saveSkill corrects afterwards.
    return StorageAgentSkill{skill.id(), agentId, skill.toJson().toJson()};
}

QString StorageAgentSkill::description() const
{
    try {
        return decodeRow(*this)->description();
    } catch (const DecodingError&) {
        return QStringLiteral("StorageAgentSkill(id: %1, agentId: %2, unreadable JSON of %3 bytes)")
            .arg(id)
            .arg(agentId)
            .arg(json.size());
    }
}

QList<StorageAgentSkill> StorageAgentSkill::fetchRows(qint64 agentId, ModelContainer& store)
{
    QSqlQuery q = store.run(QStringLiteral("SELECT id, agentId, json FROM StorageAgentSkill WHERE agentId = ? ORDER BY rowid"),
                            {QVariant(agentId)});
    QList<StorageAgentSkill> rows;
    while (q.next())
        rows.append(rowAt(q));
    return rows;
}

AgentSkillList StorageAgentSkill::fetchSkills(qint64 agentId, ModelContainer& store)
{
    QList<StorageAgentSkill> rows;
    try {
        // Only the read needs guarding here, because decodeRows deals with DecodingError itself.
        rows = fetchRows(agentId, store);
    } catch (const StoreError& e) {
        qDebug().noquote() << "Stored skills could not be read:" << e.description();
        return {};
    }
    return decodeRows(rows);
}

QHash<qint64, AgentSkillList> StorageAgentSkill::fetchSkills(const QList<qint64>& agentIds, ModelContainer& store)
{
    QHash<qint64, AgentSkillList> result;
    QList<qint64> ids;
    ids.reserve(agentIds.size());
    for (qint64 id : agentIds) {
        // Each id gets its empty entry up front, which answers for agents without rows and for
        // chunks that fail. The same test drops duplicates: 7, 7, 9 binds 7 and 9 once each.
        if (!result.contains(id)) {
            result.insert(id, {});
            ids.append(id);
        }
    }

    // With 1200 distinct ids the chunks hold 500, 500 and 200. An empty list skips the loop, so no
    // query with an empty IN list is ever built.
    for (qsizetype start = 0; start < ids.size(); start += fetchChunkSize) {
        const qsizetype count = std::min(fetchChunkSize, ids.size() - start);
        QString sql = QStringLiteral("SELECT id, agentId, json FROM StorageAgentSkill WHERE agentId IN (");
        QVariantList values;
        values.reserve(count);
        for (qsizetype i = 0; i < count; ++i) {
            // Three ids give "IN (?,?,?)", with the values bound in the same order as the
            // placeholders.
            sql += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
            values.append(QVariant(ids[start + i]));
        }
        sql += QStringLiteral(") ORDER BY rowid");

        // Rows of each agent in store order; an agent with a row that does not decode gets none.
        QHash<qint64, QList<StorageAgentSkill>> rowsByAgent;
        try {
            QSqlQuery q = store.run(sql, values);
            while (q.next()) {
                StorageAgentSkill row = rowAt(q);
                rowsByAgent[row.agentId].append(std::move(row));
            }
        } catch (const StoreError& e) {
            qDebug().noquote() << "Stored skills could not be read:" << e.description();
            // Rows read before the failure vanish with rowsByAgent, the ids of this chunk keep
            // their empty lists, and later chunks are still tried.
            continue;
        }
        // Decoding goes agent by agent, so a bad row empties the list of its own agent and no
        // other.
        for (auto it = rowsByAgent.cbegin(); it != rowsByAgent.cend(); ++it)
            result[it.key()] = decodeRows(it.value());
    }
    return result;
}

void StorageAgentSkill::deleteSkills(qint64 agentId, ModelContainer& store)
{
    store.transaction([&] { deleteRowsOfAgent(agentId, store); });
}

AgentSkillList StorageAgentSkill::copySkills(qint64 fromAgentId, qint64 toAgentId, ModelContainer& store)
{
    // This is a transaction of its own, finished before the source rows are read, so the two agent
    // ids must differ.
    deleteSkills(toAgentId, store);

    // The copies are new objects that nobody else holds yet, so they take their ids at once; when
    // the copy fails they are dropped with the rolled-back rows.
    return store.transaction([&] {
        AgentSkillList copies;
        // Calls decodeRow and not decodeRows, so that a bad row throws instead of passing for an
        // agent without skills.
        for (const StorageAgentSkill& row : fetchRows(fromAgentId, store))
            copies.append(decodeRow(row));

        qint64 next = largestStoredId(store) + 1;
        for (qsizetype i = 0; i < copies.size(); ++i) {
            // Ids rise strictly even if the clock stands still or goes back. With the clock at
            // 2000 and a largest id of 1000, three copies get 2000, 2001 and 2002; with a largest
            // id of 5000 they get 5001, 5002 and 5003.
            const qint64 id = std::max(secondsNow() + qint64(i), next);
            next = id + 1;
            // The id must be set before make runs, so that the id column and the id inside the
            // JSON agree.
            copies[i]->setId(id);
            insertRow(make(*copies[i], toAgentId), store);
        }
        return copies;
    });
}

void StorageAgentSkill::saveSkill(const AgentSkillPtr& skill, qint64 agentId, ModelContainer& store)
{
    if (!skill)
        return;
    const qint64 id = store.transaction([&] {
        qint64 rowId = skill->id();
        if (rowId == 0)
            rowId = allocateSkillId(store);
        StorageAgentSkill row = make(*skill, agentId);
        row.id = rowId;
        // Only a skill with id 0 comes here. The new id goes into a copy, so the caller's skill
        // stays unchanged if the transaction fails.
        if (rowId != skill->id()) {
            // The stored JSON carries the id the skill is about to get.
            auto stored = skill->copy();
            stored->setId(rowId);
            row.json = stored->toJson().toJson();
        }
        // Picks the row with the lowest rowid, so the update touches exactly one row.
        QSqlQuery existing = store.run(QStringLiteral("SELECT rowid FROM StorageAgentSkill WHERE id = ? ORDER BY rowid LIMIT 1"),
                                       {QVariant(rowId)});
        if (existing.next())
            store.run(QStringLiteral("UPDATE StorageAgentSkill SET json = ? WHERE rowid = ?"),
                      {QVariant(row.json), existing.value(0)});
        else
            insertRow(row, store);
        return rowId;
    });
    skill->setId(id);
}

void StorageAgentSkill::deleteSkill(const AgentSkill& skill, ModelContainer& store)
{
    store.transaction([&] { store.run(QStringLiteral("DELETE FROM StorageAgentSkill WHERE id = ?"), {QVariant(skill.id())}); });
}

qint64 StorageAgentSkill::allocateSkillId(ModelContainer& store)
{
    // With the clock at 1000 and a largest id of 1000 the result is 1001. Nothing is reserved: a
    // second call before the insert can return the same id, so call and insert belong in one
    // transaction.
    return std::max(secondsNow(), largestStoredId(store) + 1);
}

} // namespace quorvel
