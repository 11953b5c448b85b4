// The session against the stand-in's REST and chat endpoints: loading, connecting, the frames
// after connect, server events, reconnects after drops and refusals, and the end of the session.

#include "StateFixture.h"

#include "model/StorageAgentSkill.h"

#include <QElapsedTimer>

namespace quorvel::test {
namespace {

class Session : public StateFixture {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first, because the lines after it use the state it prepares.
        StateFixture::SetUp();
        // These answer the calls a new connection makes. The empty messages object means that no
        // history is loaded, so tests start with an empty message list.
        m_server.chat().setRpcRule("subscribe_user", QJsonObject{{"success", true}, {"user_id", 7}});
        m_server.chat().setRpcRule("subscribe_executor", QJsonObject{{"success", true}, {"agent_id", 1}});
        m_server.chat().setRpcRule("chatbot_list_messages", QJsonObject{{"messages", QJsonObject{}}});
        // Agent 2 is the newer one, which makes it first in the list and the default selection.
        scriptSession(QJsonArray{agentJson(1, "2026-11-01T10:00:00Z"), agentJson(2, "2026-11-05T10:00:00Z")});
        m_state->setUser(makeUser(7, "standin-access-token"));
    }

    void startConnected()
    {
        runTask(m_state->startSession());
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->chatbotConnected(); }, 10000));
        // Being connected does not mean that the opening calls have gone out, so the three frames
        // are awaited too. The count is exact and frames add up, so this helper suits only the
        // first connection of a test.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_server.chat().frames().size() == 3; }, 10000));
    }

    // Builds a notification without an id, so no answer is due. The method names the subscription
    // and the type names the event. The envelope always carries 08:00, which tells its time apart
    // from the 09:00 used inside chat messages.
    void push(const QString& type, const QJsonObject& payload, const QString& method = "subscribe_user")
    {
        m_server.chat().pushJson(
            QJsonObject{{"jsonrpc", "2.0"},
                        {"method", method},
                        {"params", QJsonObject{{"type", type}, {"payload", payload}, {"timestamp", "2026-12-16T08:00:00Z"}}}});
    }

    // Looks the agent up anew on each call, as a reload or an event can change the list. It
    // returns null for an agent that is not listed, which is why the waits below test the result
    // before using it.
    AgentPtr listed(qint64 id)
    {
        for (const AgentPtr& agent : m_state->agents())
            if (agent->id() == id)
                return agent;
        return nullptr;
    }
};

TEST_F(Session, SignedInSessionLoadsConnectsAndSendsTheFramesOfAConnection)
{
    startConnected();
    // Newest first: agent 2 was created later; the first listed agent is selected.
    ASSERT_EQ(m_state->agents().size(), 2);
    EXPECT_EQ(m_state->agents().first()->id(), 2);
    EXPECT_EQ(m_state->selectedAgent()->id(), 2);
    EXPECT_EQ(m_state->models(), QStringList({"gpt-4o", "o3"}));
    EXPECT_EQ(m_state->domains().size(), 1);

    ASSERT_EQ(m_server.chat().handshakes().size(), 1);
    // The token is sent as it is, without a scheme word in front.
    EXPECT_EQ(m_server.chat().handshakes().first().header("Authorization"), "standin-access-token");
    EXPECT_EQ(sentMethods(), QStringList({"subscribe_user", "chatbot_list_messages", "subscribe_executor"}));
    const QJsonObject list = m_server.chat().frames()[1].json()["params"].toObject();
    // Only the session of the selected agent is asked for, and the executor subscription below
    // names the same agent, 2.
    EXPECT_EQ(list["session_ids"].toArray(), QJsonArray{"session-2"});
    EXPECT_EQ(list["limit"].toInt(), 50);
    EXPECT_EQ(m_server.chat().frames()[2].json()["params"].toObject()["agent_id"].toInt(), 2);
}

TEST_F(Session, PushedEventsChangeMessagesAgentsAndLogs)
{
    startConnected();
    const QJsonObject chat{{"message_id", "m1"},
                           {"session_id", "session-1"},
                           {"content", QJsonObject{{"text", "hello"}}},
                           {"sender", "agent:1"},
                           {"timestamp", "2026-12-16T09:00:00Z"}};
    // The same message is pushed twice on purpose; the second has to be recognised by its id and
    // dropped.
    push("chatbot_message", QJsonObject{{"message", chat}});
    push("chatbot_message", QJsonObject{{"message", chat}});
    push("agent_task_updated", QJsonObject{{"session_id", "session-1"}, {"agent_id", 1}, {"task_id", "t"}, {"status", 2}});
    // Events are handled in the order they were sent. Once the status has changed, both chat
    // messages before it are done, and their effect can be checked without another wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed(1) && listed(1)->status() == AgentStatus::Working; }, 10000));
    // One message, and the working notice of the agent's session after it.
    ASSERT_EQ(m_state->chatMessages().size(), 2);
    EXPECT_EQ(m_state->chatMessages()[0]->id(), "m1");
    EXPECT_EQ(m_state->chatMessages()[1]->sender().kind(), ChatMessageSender::Kind::systemStatus);
    EXPECT_EQ(m_state->chatMessages()[1]->content().text, "text:Status_Working");
    // The activity time comes from the chat message, 09:00, and not from the event envelope,
    // 08:00.
    EXPECT_EQ(listed(1)->chatbotSessionUpdatedAt(), QDateTime(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC));

    // Status 2 gave Working above; 9 ends up as Idle, which also takes the working notice away and
    // leaves just m1.
    push("agent_task_updated", QJsonObject{{"session_id", "session-1"}, {"agent_id", 1}, {"task_id", "t"}, {"status", 9}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed(1) && listed(1)->status() == AgentStatus::Idle; }, 10000));
    EXPECT_EQ(m_state->chatMessages().size(), 1);

    // Log lines of the executor subscription; the same type on the user subscription is ignored.
    push("executor_log", QJsonObject{{"trace_id", "agent-1"}, {"log", "step"}, {"level", "info"}}, "subscribe_executor");
    push("executor_log", QJsonObject{{"trace_id", "agent-1"}, {"log", "ignored"}, {"level", "info"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->agentChatLogs(1).size() == 1; }, 10000));
    // The payload has no time of its own, so the line takes that of the envelope.
    EXPECT_EQ(m_state->agentChatLogs(1).first().timestamp, "2026-12-16T08:00:00Z");

    // Created, updated and deleted agents; bad payloads and unknown methods change nothing.
    QJsonObject three = agentJson(3, "2026-01-01T00:00:00Z");
    // The event carries nothing but an id and the agent itself is fetched, so the reply has to be
    // in place before the push.
    reply("GET", "/v1/agent/3", QJsonObject{{"agent", three}});
    push("agent_created", QJsonObject{{"agent_id", 3}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed(3) != nullptr; }, 10000));
    // Agent 3 has the oldest creation date of the three and still comes first: an agent added by
    // an event goes to the front and is not sorted in.
    EXPECT_EQ(m_state->agents().first()->id(), 3);

    three["introduction"] = "Changed.";
    reply("GET", "/v1/agent/3", QJsonObject{{"agent", three}});
    push("agent_updated", QJsonObject{{"agent_id", 3}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed(3) && listed(3)->introduction() == "Changed."; }, 10000));

    // Gives agent 2 a stored skill, to show that deleting the agent clears its skills from the
    // store too.
    StorageAgentSkill::saveSkill(std::make_shared<AgentSkill>(5, "s", "d", AgentWorkflow()), 2, m_store);
    // Broken JSON, an id that is text and an unknown method come before the valid deletion. When
    // agent 2 disappears, all three have been passed over and the connection has survived them.
    m_server.chat().pushText("{not json");
    push("agent_deleted", QJsonObject{{"agent_id", "two"}});
    m_server.chat().pushJson(QJsonObject{{"jsonrpc", "2.0"}, {"method", "ping"}, {"params", QJsonObject{}}});
    push("agent_deleted", QJsonObject{{"agent_id", 2}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed(2) == nullptr; }, 10000));
    EXPECT_TRUE(StorageAgentSkill::fetchSkills(2, m_store).isEmpty());
    EXPECT_EQ(m_state->agents().size(), 2);
    EXPECT_EQ(sentMethods().size(), 3); // nothing answered the ping
}

TEST_F(Session, DropReconnectsAfterTheDelayAndKeepsTryingWhileRefused)
{
    // The test's own delay, so the attempts come soon.
    m_reconnectDelay = std::chrono::seconds(1);
    // Builds the state again so that it takes up the new delay. The new state has no user yet, so
    // the sign-in is repeated.
    build(false);
    m_state->setUser(makeUser(7, "standin-access-token"));
    startConnected();
    // The refusal is set before the drop, so that no attempt can get through in between.
    m_server.chat().setRefuseStatus(503);
    m_server.chat().dropConnections();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_state->chatbotConnected(); }, 10000));
    EXPECT_TRUE(m_debug.contains("ChatBot: Reconnect after 1 seconds"));
    // Refused twice (each after the wait), then let in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_server.chat().handshakes().size() >= 3; }, 20000));
    // Three handshakes are the first connection and two refused attempts. From here on the next
    // attempt is accepted.
    m_server.chat().setRefuseStatus(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->chatbotConnected(); }, 20000));
    // Every connection subscribes the user exactly once, and the data was loaded again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentMethods().count("subscribe_user") == 2; }, 10000));
    // A lower bound, since the number of loads made along the way is not fixed by this test.
    EXPECT_GE(m_server.requestsTo("/v1/agents").size(), 2);
}

TEST_F(Session, TheWaitBeforeAReconnectIsNeverShorterThanTheDelay)
{
    // A coarse timer of a second fires up to 50 ms early about every other time: six drops in a
    // row would show it.
    m_reconnectDelay = std::chrono::milliseconds(1000);
    build(false);
    m_state->setUser(makeUser(7, "standin-access-token"));
    startConnected();
    QElapsedTimer sinceDrop;
    QList<qint64> waits;
    // The clock starts at the moment the state reports the loss, which is where the wait is
    // expected to begin.
    QObject::connect(m_state.get(), &AppState::chatbotConnectedChanged, m_state.get(), [&] {
        if (!m_state->chatbotConnected())
            sinceDrop.start();
    });
    // The reload's first request comes once the wait is over.
    QObject::connect(&m_server, &standin::StandinServer::requestReceived, m_state.get(), [&](int index) {
        if (sinceDrop.isValid() && m_server.requests().at(index).decodedPath() == "/v1/agent_domains") {
            waits.append(sinceDrop.nsecsElapsed());
            // Stops the clock, so that later requests of the same reload are not counted and each
            // drop adds exactly one wait.
            sinceDrop.invalidate();
        }
    });
    for (int drop = 1; drop <= 6; ++drop) {
        m_server.chat().dropConnections();
        // Waits for the connection as well as the measurement, so that the next drop hits a live
        // connection.
        ASSERT_TRUE(QTest::qWaitFor([&] { return waits.size() == drop && m_state->chatbotConnected(); }, 10000)) << drop;
    }
    // The limit is one second in nanoseconds, and the message prints microseconds.
    for (qint64 wait : std::as_const(waits))
        EXPECT_GE(wait, 1000 * 1000 * 1000) << wait / 1000 << " µs";
}

TEST_F(Session, ReconnectKeepsTheSelectedAgentWhileItIsListed)
{
    m_reconnectDelay = std::chrono::milliseconds(100);
    build(false);
    m_state->setUser(makeUser(7, "standin-access-token"));
    startConnected();
    // Agent 1 is not the default choice, so finding it selected after a reload shows that the
    // selection was kept and not made afresh.
    m_state->selectAgent(listed(1));
    ASSERT_EQ(m_state->selectedAgent()->id(), 1);

    struct Case {
        QJsonArray agents; // what the reload after the drop lists
        qint64 selected;
    };
    // Created between the other two, so in the second case agent 2 is still the newest and becomes
    // the selection.
    const QJsonObject three = agentJson(3, "2026-11-03T10:00:00Z");
    const Case cases[] = {
        {QJsonArray{agentJson(1, "2026-11-01T10:00:00Z"), agentJson(2, "2026-11-05T10:00:00Z")}, 1}, // still listed: kept
        {QJsonArray{three, agentJson(2, "2026-11-05T10:00:00Z")}, 2}, // gone: the first listed (newest)
    };
    for (const Case& c : cases) {
        // The new list is scripted before the drop, so that the reload already finds it.
        scriptSession(c.agents);
        const qsizetype loads = m_server.requestsTo("/v1/agents").size();
        // The subscription follows the reload, so one more than this baseline means that the new
        // list has been applied.
        const qsizetype subscriptions = sentMethods().count("subscribe_user");
        m_server.chat().dropConnections();
        ASSERT_TRUE(QTest::qWaitFor([&] { return sentMethods().count("subscribe_user") > subscriptions; }, 20000));
        EXPECT_GT(m_server.requestsTo("/v1/agents").size(), loads);
        ASSERT_TRUE(m_state->selectedAgent());
        EXPECT_EQ(m_state->selectedAgent()->id(), c.selected);
        // Compares the pointers: the reload may bring new agent objects, and the selection has to
        // be the one in the list, not a stale copy with the same id.
        EXPECT_EQ(m_state->selectedAgent(), listed(c.selected)) << "the selection is the listed agent";
    }
}

TEST_F(Session, SignOutWhileLoadingConnectsNothing)
{
    standin::StandinReply slow = standin::StandinReply::envelope(QJsonObject{{"agents", QJsonArray{agentJson(1)}}});
    // Eight bytes every 20 ms stretch the reply, so the sign-out, made as the request arrives,
    // falls well before the agents are complete.
    slow.chunkSize = 8;
    slow.chunkIntervalMs = 20;
    m_server.setReply("GET", "/v1/agents", slow);
    QObject::connect(&m_server, &standin::StandinServer::requestReceived, m_state.get(), [this](int index) {
        if (m_server.requests().at(index).decodedPath() == "/v1/agents")
            m_state->setUser(nullptr);
    });
    // Returns only when the start has run to its end, so the checks below see what it left behind.
    runTask(m_state->startSession());
    EXPECT_TRUE(m_state->agents().isEmpty());
    EXPECT_TRUE(m_server.chat().handshakes().isEmpty());
    // The sign-out closed the session's chat; no connection was started for it.
    EXPECT_EQ(m_state->chatbot().status(), Chat::Status::disconnected);
    EXPECT_FALSE(m_state->chatbotConnected());
}

TEST_F(Session, FailedLoadKeepsTheListsAndStillConnects)
{
    startConnected();
    // Holds the agent pointers, so the comparison after the reload succeeds only if the very same
    // objects are still listed.
    const AgentList before = m_state->agents();
    // One failing request is enough: the agents could still be loaded, but the lists are kept as
    // they were instead of being partly replaced.
    refuse("GET", "/v1/agent_models", 500, "down");
    m_server.chat().dropConnections();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->chatbotConnected(); }, 20000));
    EXPECT_EQ(m_state->agents(), before);
    EXPECT_EQ(m_state->models(), QStringList({"gpt-4o", "o3"}));
}

TEST_F(Session, EndSessionClosesWithoutReconnectAndKeepsMessagesButNotStatusNotices)
{
    startConnected();
    m_state->addChatMessages({message("kept", "session-1", QDateTime::currentDateTimeUtc())});
    listed(1)->setStatus(AgentStatus::Working);
    // Adds a working notice beside the real message, so that the end of the session has one of
    // each to tell apart.
    m_state->applyAgentChatActivity("session-1", std::nullopt);
    ASSERT_EQ(m_state->chatMessages().size(), 2);

    m_state->endSession();
    // Checked directly after endSession, without a wait, so the lists have to be cleared before it
    // returns.
    EXPECT_TRUE(m_state->agents().isEmpty());
    EXPECT_FALSE(m_state->selectedAgent());
    ASSERT_EQ(m_state->chatMessages().size(), 1);
    EXPECT_EQ(m_state->chatMessages().first()->id(), "kept");
    EXPECT_FALSE(m_state->chatbotConnected());
    EXPECT_FALSE(
        std::any_of(m_debug.begin(), m_debug.end(), [](const QString& l) { return l.startsWith("ChatBot: Reconnect"); }));
}

TEST_F(Session, TheUsersRepliesMarkWhatTheyAnswerAndAreNotListed)
{
    // Leaves reply_to out when there is none, so a card is not taken for an answer.
    const auto messageJson = [](const QString& id, const QString& sender, const QString& replyTo) {
        QJsonObject json{{"message_id", id},
                         {"session_id", "session-2"},
                         {"content", QJsonObject{{"data", "0x1234"}}},
                         {"sender", sender},
                         {"timestamp", "2026-12-16T09:00:00Z"}};
        if (!replyTo.isEmpty())
            json["reply_to"] = replyTo;
        return json;
    };
    // The history the session loads, and a reply announced after it.
    m_server.chat().setRpcRule(
        "chatbot_list_messages",
        QJsonObject{{"messages",
                     QJsonObject{{"session-2",
                                  QJsonArray{messageJson("card-1", "agent:2", ""), messageJson("a-1", "user:7", "card-1")}}}}});
    startConnected();
    // The reply a-1 is part of the loaded history, so card-1 has to be marked without any event.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->isAnswered("card-1"); }, 10000));
    push("chatbot_message", QJsonObject{{"message", messageJson("card-2", "agent:2", "")}});
    push("chatbot_message", QJsonObject{{"message", messageJson("a-2", "user:7", "card-2")}});
    // The agent's own reply to a message answers nothing.
    push("chatbot_message", QJsonObject{{"message", messageJson("a-3", "agent:2", "card-3")}});
    // Serves as an end marker: when it becomes the third listed message, the replies pushed before
    // it have been handled, and the checks that card-3 is unanswered are meaningful.
    push("chatbot_message", QJsonObject{{"message", messageJson("last", "agent:2", "")}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->chatMessages().size() == 3; }, 10000));
    EXPECT_TRUE(m_state->isAnswered("card-2"));
    EXPECT_FALSE(m_state->isAnswered("card-3"));
    EXPECT_FALSE(m_state->isAnswered("last"));
    QStringList listed;
    for (const ChatMessagePointer& message : m_state->chatMessages())
        listed.append(message->id());
    // The six messages share one timestamp, so the three that are listed keep their order of
    // arrival.
    EXPECT_EQ(listed, (QStringList{"card-1", "card-2", "last"}));
}

} // namespace
} // namespace quorvel::test
