// The agent and message list rules, and the log model checked with QAbstractItemModelTester.

#include "StateFixture.h"

#include "model/StorageAgentSkill.h"
#include "state/AgentLogModel.h"

#include <QAbstractItemModelTester>

namespace quorvel::test {
namespace {

using Lists = StateFixture;

// Collects ids in list order, so a single comparison checks both which agents are present and how
// they are ordered.
QList<qint64> idsOf(const AgentList& agents)
{
    QList<qint64> ids;
    for (const AgentPtr& agent : agents)
        ids.append(agent->id());
    return ids;
}

TEST_F(Lists, AgentOrderIsStableNewestFirstAndFilterIgnoresCase)
{
    // The second date of agentJson is the creation time and the third the recent chat time. Agents
    // 1 and 2 tie on creation, agents 2 and 3 on recent chat, so each sort below also has to
    // settle a tie.
    QJsonObject a = agentJson(1, "2026-01-01T00:00:00Z", "2026-03-01T00:00:00Z");
    QJsonObject b = agentJson(2, "2026-01-01T00:00:00Z", "2026-01-01T00:00:00Z");
    QJsonObject c = agentJson(3, "2026-02-01T00:00:00Z", "2026-01-01T00:00:00Z");
    b["name"] = "Market WATCHER";
    c["introduction"] = "Watches the market.";
    m_state->applyAgents({decodeAgent(a), decodeAgent(b), decodeAgent(c)});
    // Equal creation times keep their order.
    EXPECT_EQ(idsOf(m_state->agents()), QList<qint64>({3, 1, 2}));
    // Agent 2 matches through its upper-case name and agent 3 through its introduction; agent 1
    // matches in neither.
    EXPECT_EQ(idsOf(m_state->filterAgents("watch")), QList<qint64>({3, 2}));
    EXPECT_EQ(idsOf(m_state->filterAgents("")), QList<qint64>({3, 1, 2}));
    m_state->setAgentSort(AgentSort::RecentChats);
    // Agent 1 has the March chat and moves to the front; 3 and 2 tie and stay in that order.
    EXPECT_EQ(idsOf(m_state->filterAgents("")), QList<qint64>({1, 3, 2}));

    // A listed id is never added twice; removal keeps the others' order.
    QJsonObject other = agentJson(1);
    other["name"] = "Other";
    // The list still holds agent 1, so the copy named "Other" has to be dropped whole, not merged.
    // The order read here is still 3, 1, 2: the RecentChats sort shows in filterAgents, not in
    // agents().
    m_state->addAgent(decodeAgent(other));
    EXPECT_EQ(m_state->agents().size(), 3);
    EXPECT_EQ(m_state->agents()[1]->name(), "Agent 1");
    // An id that is not yet listed goes in at the front, ahead of the agents already there.
    m_state->addAgent(decodeAgent(agentJson(4)));
    EXPECT_EQ(idsOf(m_state->agents()), QList<qint64>({4, 3, 1, 2}));
    m_state->removeAgent(3);
    EXPECT_EQ(idsOf(m_state->agents()), QList<qint64>({4, 1, 2}));
}

TEST_F(Lists, MergeKeepsTheListedObjectAndMergesSkillsById)
{
    // Skills 1 and 2 are stored for agent 5 before the agent is applied, because applyAgents is
    // what attaches stored skills to it; the size check below relies on that.
    StorageAgentSkill::saveSkill(std::make_shared<AgentSkill>(1, "one", "", AgentWorkflow()), 5, m_store);
    StorageAgentSkill::saveSkill(std::make_shared<AgentSkill>(2, "two", "", AgentWorkflow()), 5, m_store);
    m_state->applyAgents({decodeAgent(agentJson(5))});
    const AgentPtr agent = m_state->agents().first();
    ASSERT_EQ(agent->skills().size(), 2);

    QJsonObject json = agentJson(5);
    json["introduction"] = "Fresh.";
    const AgentPtr fetched = decodeAgent(json);
    // Skill 2 comes back renamed, skill 3 is new and skill 1 is absent. The merge keeps 1,
    // replaces 2 in its place and appends 3, giving "one", "two!", "three".
    fetched->setSkills({std::make_shared<AgentSkill>(2, "two!", "", AgentWorkflow()),
                        std::make_shared<AgentSkill>(3, "three", "", AgentWorkflow())});
    m_state->mergeAgent(fetched);
    // Compares object identity, not content: whoever already holds this AgentPtr has to see the
    // merged values without fetching the agent again.
    EXPECT_EQ(m_state->agents().first().get(), agent.get());
    EXPECT_EQ(agent->introduction(), "Fresh.");
    ASSERT_EQ(agent->skills().size(), 3);
    EXPECT_EQ(agent->skills()[0]->name(), "one");
    EXPECT_EQ(agent->skills()[1]->name(), "two!");
    EXPECT_EQ(agent->skills()[2]->name(), "three");

    // Merging an agent that is not listed adds nothing, so the size stays at one.
    m_state->mergeAgent(decodeAgent(agentJson(99)));
    EXPECT_EQ(m_state->agents().size(), 1);
}

TEST_F(Lists, MessagesAreListedOnceByIdInDateOrderWithoutAnswers)
{
    const QDateTime t(QDate(2026, 12, 1), QTime(12, 0), Qt::UTC);
    m_state->addChatMessages({message("b", "s", t), message("c", "s", t.addSecs(10))});
    // Leaves four messages: a at t-5, b and e at t, c at t+10. On equal dates b stays ahead of e,
    // which arrived later.
    m_state->addChatMessages({message("b", "s", t.addSecs(99)), // listed id: the listed one stays
                              message("r", "s", t, QStringLiteral("b")), // an answer: never listed
                              message("e", "s", t, QString()), // empty reply_to counts as none
                              message("a", "s", t.addSecs(-5)),
                              message("a", "s", t.addSecs(50))}); // same id twice: the first wins
    QStringList ids;
    for (const ChatMessagePointer& m : m_state->chatMessages())
        ids.append(m->id());
    EXPECT_EQ(ids, QStringList({"a", "b", "e", "c"}));
    // The date is still t, not t+99, which shows that the second "b" did not overwrite the first.
    EXPECT_EQ(m_state->chatMessages()[1]->date(), t);
}

TEST_F(Lists, WorkingNoticeIsReplacedAndRemovedWithTheAgentsStatus)
{
    m_state->applyAgents({decodeAgent(agentJson(1))});
    const AgentPtr agent = m_state->agents().first();
    agent->setStatus(AgentStatus::Working);
    // The notice depends on the agent's status at the time of the call, so the status is set
    // first. Passing no date refreshes the notice without reporting new chat activity.
    m_state->applyAgentChatActivity("session-1", std::nullopt);
    ASSERT_EQ(m_state->chatMessages().size(), 1);
    const QString first = m_state->chatMessages().first()->id();
    // The notice is dated more than 35000 seconds, close to ten hours, ahead, so that date order
    // keeps it below messages sent now.
    EXPECT_GT(m_state->chatMessages().first()->date(), QDateTime::currentDateTimeUtc().addSecs(35000));

    // An earlier date leaves the activity time; the notice is renewed.
    const QDateTime before = agent->chatbotSessionUpdatedAt();
    m_state->applyAgentChatActivity("session-1", before.addDays(-1));
    EXPECT_EQ(agent->chatbotSessionUpdatedAt(), before);
    ASSERT_EQ(m_state->chatMessages().size(), 1);
    // A different id shows that the old notice was removed and a new one added, while the count
    // stays at one.
    EXPECT_NE(m_state->chatMessages().first()->id(), first);

    agent->setStatus(AgentStatus::Completed);
    m_state->applyAgentChatActivity("session-1", std::nullopt);
    EXPECT_TRUE(m_state->chatMessages().isEmpty());
}

TEST_F(Lists, LogLinesAreOrderedByTimeAndEachTraceKeepsItsNewestLines)
{
    // The lines arrive out of order. A timestamp that does not parse, such as "soon", sorts before
    // the dated lines, and fractional seconds are accepted.
    m_state->addChatLog(ChatLog("agent-1", "late", "info", "2026-12-01T10:00:05Z"));
    m_state->addChatLog(ChatLog("agent-1", "early", "info", "2026-12-01T10:00:01.5Z"));
    m_state->addChatLog(ChatLog("agent-1", "undated", "info", "soon"));
    m_state->addChatLog(ChatLog("agent-2", "other", "info", "2026-12-01T10:00:00Z"));
    QStringList lines;
    for (const ChatLog& line : m_state->agentChatLogs(1))
        lines.append(line.log);
    EXPECT_EQ(lines, QStringList({"undated", "early", "late"}));

    // An agent printing without end keeps its newest lines only.
    for (qsizetype i = 0; i < AppState::maxLogLinesPerTrace + 10; ++i)
        m_state->addChatLog(ChatLog("agent-3", QString::number(i), "info", "2026-12-01T10:00:00Z"));
    const ChatLogLines* kept = m_state->chatLogs("agent-3");
    ASSERT_TRUE(kept);
    EXPECT_EQ(qsizetype(kept->size()), AppState::maxLogLinesPerTrace);
    EXPECT_EQ(kept->front().log, "10");
    // The limit counts per trace, so the flood in agent-3 costs agent-1 nothing.
    EXPECT_EQ(m_state->agentChatLogs(1).size(), 3);
}

TEST_F(Lists, LogModelReportsRowInsertsAndPassesTheModelTester)
{
    AgentLogModel log(m_state.get(), qint64(1));
    // Attached before any line is added, so that it watches the inserts as they happen. Fatal mode
    // ends the test program at the first broken model rule.
    QAbstractItemModelTester logTester(&log, QAbstractItemModelTester::FailureReportingMode::Fatal);

    // One row per line, in time order; other traces are not shown.
    QSignalSpy logInserted(&log, &QAbstractItemModel::rowsInserted);
    m_state->addChatLog(ChatLog("agent-1", "b", "info", "2026-12-01T10:00:02Z"));
    // This line is older than the one already shown, so the model has to announce an insert at row
    // 0 and not at the end. The agent-2 line after it must announce nothing.
    m_state->addChatLog(ChatLog("agent-1", "a", "error", "2026-12-01T10:00:01Z"));
    m_state->addChatLog(ChatLog("agent-2", "x", "info", "2026-12-01T10:00:01Z"));
    EXPECT_EQ(logInserted.count(), 2);
    ASSERT_EQ(log.rowCount(), 2);
    EXPECT_EQ(log.data(log.index(0)).toString(), "a");
    EXPECT_EQ(log.data(log.index(0), AgentLogModel::LevelRole).toString(), "error");
}

} // namespace
} // namespace quorvel::test
