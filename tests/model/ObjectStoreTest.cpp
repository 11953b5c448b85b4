// The object store on a real SQLite file: opening, schema version, stored skills and runtime rows,
// id allocation and all-or-nothing operations.

#include "model/Helpers.h"
#include "model/StorageAgentSkill.h"
#include "model/StorageRuntime.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace quorvel;

namespace {

// Gives each test a fresh store in its own temporary folder. The members depend on their order:
// the path is built from the folder and the store is opened on the path, and since destruction
// runs backwards the database is closed before the folder is deleted.
class ObjectStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("data/.quorvel/Agent.store"); // the folder does not exist yet
    std::unique_ptr<ModelContainer> store = std::make_unique<ModelContainer>(path);

    void reopen()
    {
        // The old store has to be closed first; assigning the new one directly would open the file
        // a second time while the first connection still exists.
        store.reset();
        store = std::make_unique<ModelContainer>(path);
    }

    AgentSkillPtr saved(qint64 id, qint64 agentId, const char* name = "skill")
    {
        auto skill = AgentSkill::create(id, name, "desc");
        StorageAgentSkill::saveSkill(skill, agentId, *store);
        return skill;
    }

    // Writes the JSON as given, past the encoder, so that a test can plant a row that cannot be
    // decoded.
    void storeRawRow(qint64 id, qint64 agentId, const QByteArray& json)
    {
        store->run("INSERT INTO StorageAgentSkill (id, agentId, json) VALUES (?, ?, ?)", {id, agentId, json});
    }

    QList<qint64> idsOf(const AgentSkillList& skills)
    {
        QList<qint64> out;
        for (const auto& skill : skills)
            out << skill->id();
        return out;
    }

    // Lists the rows without decoding their JSON, so it also sees rows for which fetchSkills
    // returns nothing.
    QList<qint64> storedIdsOf(qint64 agentId)
    {
        QList<qint64> out;
        for (const auto& row : StorageAgentSkill::fetchRows(agentId, *store))
            out << row.id;
        return out;
    }
};

// Ids of new skills come from the clock in seconds, so tests take readings before and after a save
// and expect the id between them.
qint64 nowSeconds()
{
    return secondsSince1970(QDateTime::currentDateTimeUtc());
}

} // namespace

TEST_F(ObjectStoreTest, CreatesFolderAndRecordsSchemaVersion)
{
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(store->schemaVersion(), "1.0.0");
    saved(5, 1);
    // The second opening finds an existing file and must keep its version and its rows.
    reopen();
    EXPECT_EQ(store->schemaVersion(), "1.0.0");
    EXPECT_EQ(idsOf(StorageAgentSkill::fetchSkills(1, *store)), QList<qint64>{5});
}

TEST_F(ObjectStoreTest, RefusesUnknownVersionsAndForeignFilesWithoutTouchingThem)
{
    store->run("UPDATE store_metadata SET value = '9.0.0' WHERE key = 'schemaVersion'");
    // Closed before the next attempt, so the refusal below comes from the version recorded in the
    // file.
    store.reset();
    try {
        ModelContainer newer(path);
        ADD_FAILURE() << "opened a store of an unknown version";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.description().contains("9.0.0"));
    }

    const QString foreign = dir.filePath("foreign.store");
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of "x" lack the header of an SQLite database, so opening must fail, and the bytes
    // read back afterwards show that the file was not replaced by a new store.
    const QByteArray garbage(4096, 'x');
    file.write(garbage);
    file.close();
    EXPECT_THROW(ModelContainer{foreign}, StoreError);
    QFile check(foreign);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), garbage);
}

TEST_F(ObjectStoreTest, FetchSkillsIsAllOrNothingAndKeepsRows)
{
    EXPECT_TRUE(StorageAgentSkill::fetchSkills(1, *store).isEmpty());
    saved(1, 1, "a");
    saved(2, 1, "b");
    EXPECT_EQ(idsOf(StorageAgentSkill::fetchSkills(1, *store)), (QList<qint64>{1, 2}));

    // The JSON has no description, so this row cannot be decoded, and the result for the whole
    // agent becomes empty, including the readable skills 1 and 2.
    storeRawRow(3, 1, R"({"id":3,"name":"no description","workflow":{"modules":[]}})");
    EXPECT_TRUE(StorageAgentSkill::fetchSkills(1, *store).isEmpty());
    // An empty result looks the same as an agent without skills, so the rows themselves are
    // checked: nothing may be deleted because it could not be read.
    EXPECT_EQ(storedIdsOf(1), (QList<qint64>{1, 2, 3}));
    EXPECT_TRUE(StorageAgentSkill::fetchRows(1, *store)[2].description().contains("unreadable"));
}

namespace {

// A file that cannot be opened gives an empty array.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(ObjectStoreTest, OpeningWritesOnlyWhenTheSchemaNeedsIt)
{
    saved(5, 1);
    // A store of the current version is only read: the file keeps every byte (SQLite bumps its
    // change counter in the header on any commit) and no journal is left beside it.
    store.reset();
    const QByteArray before = fileBytes(path);
    const QDateTime modified = QFileInfo(path).lastModified();
    store = std::make_unique<ModelContainer>(path);
    EXPECT_EQ(fileBytes(path), before);
    // A new QFileInfo is made for the second reading because an existing one caches what it has
    // read.
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    EXPECT_FALSE(QFile::exists(path + "-journal"));
    EXPECT_EQ(store->schemaVersion(), "1.0.0");

    // A current store that lost a table, or that records no version, is still brought up to date.
    struct Case {
        const char* name;
        const char* damage;
    };
    const Case cases[] = {
        {"lost table", "DROP TABLE StorageRuntime"},
        {"lost index", "DROP INDEX StorageAgentSkill_agentId"},
        {"no version", "DELETE FROM store_metadata"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round damages the store that the round before has repaired, so the cases build on
        // one another.
        store->run(c.damage);
        store.reset();
        // Read after closing, so the damage is already in the file and any difference found below
        // comes from reopening it.
        const QByteArray damaged = fileBytes(path);
        store = std::make_unique<ModelContainer>(path);
        EXPECT_NE(fileBytes(path), damaged);
        EXPECT_EQ(store->schemaVersion(), "1.0.0");
        // Counts the runtime table and the skill index together, so 2 is right in every round,
        // whichever of them was dropped. The query ends with the loop body, before the next round
        // closes the store.
        QSqlQuery q
            = store->run("SELECT COUNT(*) FROM sqlite_master WHERE name IN ('StorageRuntime', 'StorageAgentSkill_agentId')");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 2);
        EXPECT_EQ(idsOf(StorageAgentSkill::fetchSkills(1, *store)), QList<qint64>{5});
    }
}

TEST_F(ObjectStoreTest, ManyAgentFetchMatchesTheFetchOfEachAgent)
{
    // Rows of several agents interleaved, so each agent's store order differs from id order.
    saved(30, 3, "c0");
    saved(20, 2, "b0");
    saved(10, 3, "c1");
    saved(40, 4, "d0");
    saved(31, 3, "c2");
    storeRawRow(41, 4, R"({"id":41,"name":"no description","workflow":{"modules":[]}})"); // agent 4 unreadable
    // Agents beyond the first query's chunk.
    const qint64 far = 1 + StorageAgentSkill::fetchChunkSize + 7;
    saved(50, far, "far0");
    saved(51, far, "far1");

    // 1: none, 2: one, 3: several, 4: one unreadable row, 99: no such agent, repeats in the list.
    QList<qint64> agents{1, 2, 3, 4, 99, 3};
    for (qint64 id = 1000; id < 1000 + 2 * StorageAgentSkill::fetchChunkSize; ++id)
        agents << id;
    // Placed last, behind more than two chunks of other ids, so its skills are found only if the
    // later chunks are fetched and merged too.
    agents << far;

    const QHash<qint64, AgentSkillList> all = StorageAgentSkill::fetchSkills(agents, *store);
    // One entry for each distinct id: agent 3 stands in the list twice but counts once.
    EXPECT_EQ(all.size(), QSet<qint64>(agents.cbegin(), agents.cend()).size());
    for (qint64 agentId : agents) {
        SCOPED_TRACE(agentId);
        // Agents with no rows, or with an unreadable one, still get an entry holding an empty
        // list.
        ASSERT_TRUE(all.contains(agentId));
        const AgentSkillList one = StorageAgentSkill::fetchSkills(agentId, *store);
        // value() returns a temporary list; binding it to a const reference keeps it alive until
        // the end of the loop body.
        const AgentSkillList& many = all.value(agentId);
        // A fatal check, because the loop below indexes both lists up to the size of one.
        ASSERT_EQ(idsOf(many), idsOf(one));
        for (qsizetype i = 0; i < one.size(); ++i)
            EXPECT_EQ(many[i]->toJson().toJson(), one[i]->toJson().toJson());
    }
    // The order is that of saving; sorted by id it would be 10, 30, 31.
    EXPECT_EQ(idsOf(all.value(3)), (QList<qint64>{30, 10, 31}));
    EXPECT_EQ(idsOf(all.value(far)), (QList<qint64>{50, 51}));
    EXPECT_TRUE(all.value(4).isEmpty());
    EXPECT_TRUE(StorageAgentSkill::fetchSkills(QList<qint64>{}, *store).isEmpty());
}

TEST_F(ObjectStoreTest, StoredSkillKeepsItsJsonForm)
{
    // Of the module template only the id and the prompt title are stored, next to the step's own
    // form data, setting data and env.
    AgentWorkflowModule step;
    step.moduleTemplate.id = 8;
    step.moduleTemplate.config.promptTitle = "Title";
    step.formData.insert("task", "go");
    auto skill = AgentSkill::create(4, "n", "d", AgentWorkflow{{step}});
    StorageAgentSkill::saveSkill(skill, 1, *store);
    const auto rows = StorageAgentSkill::fetchRows(1, *store);
    ASSERT_EQ(rows.size(), 1);
    // Compared byte by byte, so a renamed key or a changed order shows up here before it meets
    // stores that were written earlier.
    EXPECT_EQ(rows[0].json,
              QByteArray(R"({"id":4,"name":"n","description":"d","workflow":{"modules":[{"moduleId":8,)"
                         R"("promptTitle":"Title","formData":{"task":"go"},"settingData":{},"env":{}}]}})"));
    reopen();
    const auto back = StorageAgentSkill::fetchSkills(1, *store);
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0]->skillMarkdown(), skill->skillMarkdown());
}

TEST_F(ObjectStoreTest, SaveSkillUpdatesOrInserts)
{
    auto skill = saved(10, 1, "first");
    skill->setName("second");
    StorageAgentSkill::saveSkill(skill, 2, *store); // another agent id: only the JSON changes
    // The row is found by the skill's id alone, so skill 10 stays with agent 1 and agent 2 gains
    // nothing.
    EXPECT_EQ(storedIdsOf(1), QList<qint64>{10});
    EXPECT_TRUE(storedIdsOf(2).isEmpty());
    EXPECT_EQ(StorageAgentSkill::fetchSkills(1, *store)[0]->name(), "second");
}

TEST_F(ObjectStoreTest, NewSkillIdsNeverReuseStoredOnes)
{
    const qint64 before = nowSeconds();
    auto fresh = AgentSkill::create();
    StorageAgentSkill::saveSkill(fresh, 1, *store);
    // Saving writes the new id back into the caller's skill, so it can be compared with the clock
    // readings on both sides of the save.
    EXPECT_GE(fresh->id(), before);
    EXPECT_LE(fresh->id(), nowSeconds());
    EXPECT_EQ(StorageAgentSkill::fetchSkills(1, *store)[0]->id(), fresh->id());

    // Another skill saved within the same second gets the next id instead of overwriting.
    auto second = AgentSkill::create();
    StorageAgentSkill::saveSkill(second, 2, *store);
    EXPECT_GT(second->id(), fresh->id());
    EXPECT_EQ(storedIdsOf(1), QList<qint64>{fresh->id()});
    EXPECT_EQ(storedIdsOf(2), QList<qint64>{second->id()});

    // An id ahead of the clock must push the next one beyond it: with now + 1000 stored,
    // allocation gives now + 1001 and not now. The skill belongs to agent 3, as ids are unique
    // across all agents.
    const qint64 future = nowSeconds() + 1000;
    saved(future, 3);
    EXPECT_EQ(StorageAgentSkill::allocateSkillId(*store), future + 1);
}

TEST_F(ObjectStoreTest, DeleteSkillAndSkills)
{
    saved(1, 1);
    saved(2, 1);
    saved(3, 2);
    StorageAgentSkill::deleteSkill(*AgentSkill::create(99), *store); // no row: succeeds
    // The row is matched by id, so a newly made skill with id 2 is enough to delete it.
    StorageAgentSkill::deleteSkill(*AgentSkill::create(2), *store);
    EXPECT_EQ(storedIdsOf(1), QList<qint64>{1});
    StorageAgentSkill::deleteSkills(1, *store);
    EXPECT_TRUE(storedIdsOf(1).isEmpty());
    EXPECT_EQ(storedIdsOf(2), QList<qint64>{3});
}

TEST_F(ObjectStoreTest, CopySkillsGivesConsecutiveNewIds)
{
    saved(1, 1, "a");
    saved(2, 1, "b");
    saved(3, 1, "c");
    // Copying replaces what the target agent had, so skill 50 must be gone when the rows of agent
    // 7 are compared with the copies.
    saved(50, 7, "old target skill");
    const qint64 s = nowSeconds();
    const auto copies = StorageAgentSkill::copySkills(1, 7, *store);
    const qint64 after = nowSeconds();
    ASSERT_EQ(copies.size(), 3);
    // Skill i gets the seconds read for it plus i: s, s+1, s+2 within one second, higher ones
    // only when the clock moved on during the copy.
    for (qsizetype i = 0; i < copies.size(); ++i) {
        // With readings of 1000 before and 1001 after, the second copy may have id 1001 or 1002.
        EXPECT_GE(copies[i]->id(), s + i);
        EXPECT_LE(copies[i]->id(), after + i);
        if (i > 0) {
            EXPECT_GT(copies[i]->id(), copies[i - 1]->id());
        }
    }
    // Consecutive ids can be demanded only when both readings are equal, as otherwise the clock
    // may have moved on between two skills.
    if (after == s) {
        EXPECT_EQ(copies[1]->id(), copies[0]->id() + 1);
        EXPECT_EQ(copies[2]->id(), copies[1]->id() + 1);
    }
    EXPECT_EQ(copies[2]->name(), "c");
    EXPECT_EQ(storedIdsOf(7), idsOf(copies));
    EXPECT_EQ(storedIdsOf(1), (QList<qint64>{1, 2, 3}));
    reopen();
    EXPECT_EQ(idsOf(StorageAgentSkill::fetchSkills(7, *store)), idsOf(copies));

    // Copying again in the same second cannot reuse the ids just given.
    const auto again = StorageAgentSkill::copySkills(1, 8, *store);
    EXPECT_GT(again[0]->id(), copies[2]->id());
    EXPECT_EQ(storedIdsOf(7), idsOf(copies));
}

TEST_F(ObjectStoreTest, CopyFromNothingOrFromAnUnreadableRow)
{
    saved(50, 7);
    // A source without skills still empties the target: the copy succeeds, returns nothing and
    // skill 50 is gone.
    EXPECT_TRUE(StorageAgentSkill::copySkills(1, 7, *store).isEmpty());
    EXPECT_TRUE(storedIdsOf(7).isEmpty());

    saved(51, 7);
    saved(1, 1);
    // The unreadable row sits between two good ones, so a copy that went row by row would leave
    // skill 1 behind in the target.
    storeRawRow(2, 1, "not json");
    saved(3, 1);
    // Copying reports the unreadable row with an exception, where fetchSkills answers with an
    // empty list.
    EXPECT_THROW(StorageAgentSkill::copySkills(1, 7, *store), DecodingError);
    EXPECT_TRUE(storedIdsOf(7).isEmpty()); // the target's rows were removed first
    EXPECT_EQ(storedIdsOf(1), (QList<qint64>{1, 2, 3}));
}

TEST_F(ObjectStoreTest, FailedCopyRollsBackItsInserts)
{
    saved(1, 1, "a");
    // The trigger below sees no rows for agent 7 at the first insert and lets it through, then
    // sees one at the second and aborts, so there is one finished insert to undo.
    saved(2, 1, "b");
    saved(3, 1, "c");
    // The disk fills up after the first copied row.
    store->run("CREATE TRIGGER fill_up BEFORE INSERT ON StorageAgentSkill "
               "WHEN NEW.agentId = 7 AND (SELECT COUNT(*) FROM StorageAgentSkill WHERE agentId = 7) >= 1 "
               "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    EXPECT_THROW(StorageAgentSkill::copySkills(1, 7, *store), StoreError);
    EXPECT_TRUE(storedIdsOf(7).isEmpty());
    // Opened again to make sure that the rollback holds in the file and not just in the connection
    // that failed.
    reopen();
    EXPECT_TRUE(storedIdsOf(7).isEmpty());
    EXPECT_EQ(storedIdsOf(1), (QList<qint64>{1, 2, 3}));
}

TEST_F(ObjectStoreTest, FailedSaveLeavesSkillAndStoreUnchanged)
{
    // Without a WHEN clause this trigger refuses every insert into the table.
    store->run("CREATE TRIGGER refuse BEFORE INSERT ON StorageAgentSkill BEGIN SELECT RAISE(ABORT, 'read-only'); END");
    auto fresh = AgentSkill::create(0, "new");
    EXPECT_THROW(StorageAgentSkill::saveSkill(fresh, 1, *store), StoreError);
    // The id is given to the caller's skill only with a successful save; after a failure it is
    // still 0, as if nothing had been tried.
    EXPECT_EQ(fresh->id(), 0);
    EXPECT_TRUE(storedIdsOf(1).isEmpty());
}

TEST_F(ObjectStoreTest, RuntimeRows)
{
    EXPECT_FALSE(StorageRuntime::fetch(RuntimeMessage::Category::Chromium, *store));
    StorageRuntime::replace(StorageRuntime::make(RuntimeMessage::Category::Python, "3.11", QUrl("https://d/py.zip")), *store);
    // The second row for Python takes the place of the first, and its address contains a space to
    // show that it survives storage.
    StorageRuntime::replace(StorageRuntime::make(RuntimeMessage::Category::Python, "3.12", QUrl("https://d/py 2.zip")), *store);
    reopen();
    const auto python = StorageRuntime::fetch(RuntimeMessage::Category::Python, *store);
    ASSERT_TRUE(python);
    EXPECT_EQ(python->id, "python");
    EXPECT_EQ(python->version, "3.12");
    EXPECT_EQ(python->url, QUrl("https://d/py 2.zip"));
    EXPECT_EQ(StorageRuntime::fetchMatching(RuntimeMessage::Category::Python, *store).size(), 1);
    // The stored Python row must not answer for another category.
    EXPECT_FALSE(StorageRuntime::fetch(RuntimeMessage::Category::Dependencies, *store));
    // The address is printed with its space and not as %20, and the text ends with a line break
    // and four spaces.
    EXPECT_EQ(python->description(), QStringLiteral("\n    id: python\n    version: 3.12\n    url: https://d/py 2.zip\n    "));
}

#include "model/Constants.h"

#include <QDir>

// The application's own store lives in the data directory. Only inside the private test session,
// whose home folder is a throw-away one. (Creating a missing folder is covered above.)
TEST(SharedObjectStore, OpensInTheDataDirectory)
{
    // Skipping returns from the test body at once, so outside that session nothing below opens or
    // creates a store in the user's home folder.
    if (qgetenv("QUORVEL_IN_PRIVATE_SESSION") != "1")
        GTEST_SKIP() << "needs the private test session (tests/support/with-secret-service.sh)";
    const QString dataDirectory = Constants::dataDirectory();
    // Checked fatally before the store is opened, so a data directory outside the home folder
    // stops the test first.
    ASSERT_TRUE(dataDirectory.startsWith(QDir::homePath()));
    EXPECT_EQ(ModelContainer::defaultFilePath(), dataDirectory + "/Agent.store");
    ModelContainer& store = Constants::modelContainer();
    // Both accessors must give the same object, so that the application works with one store.
    EXPECT_EQ(&store, &ModelContainer::shared());
    EXPECT_TRUE(QFile::exists(dataDirectory + "/Agent.store"));
    EXPECT_EQ(store.schemaVersion(), "1.0.0");
}
