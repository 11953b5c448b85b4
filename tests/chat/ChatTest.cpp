// The chat's state machine, reply matching, bad frames, debug output and send failures, driven by
// the connection reports and frames the chat handles (no server needed).
#include "ChatFixtures.h"
#include "ChatRecorder.h"
#include "model/Helpers.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QSignalSpy>

using namespace quorvel;
using quorvel::test::ChatRecorder;
using K = ChatSubscribe::Kind;
using S = Chat::Status;

namespace {

// Nothing listens there; as long as a test does not run the event loop, the attempt stays open and
// only the reports the test hands in count.
const QUrl kNowhere(QStringLiteral("ws://127.0.0.1:9/ws/user"));

ChatSubscribeEvent request(std::int64_t id, ChatSubscribeEvent::EventMethod method)
{
    ChatSubscribeEvent event;
    event.id = id;
    event.method = method;
    return event;
}

class ChatOffline : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLoggingCategory::setFilterRules(QStringLiteral("quorvel.chat.debug=true"));
        m_chat.setDebugOutput(m_recorder.debugOutput());
        m_chat.connect(QStringLiteral("token"), m_recorder.subscriber());
    }
    void TearDown() override { QLoggingCategory::setFilterRules(QString()); }
    void established() { m_chat.handleSocketEvent(ChatSocketEvent::established()); }

    ChatRecorder m_recorder;
    Chat m_chat{kNowhere};
};

} // namespace

TEST_F(ChatOffline, StatusMovesOnlyAsTheTableSays)
{
    EXPECT_EQ(m_chat.status(), S::ready);
    // The very first attempt fails: one disconnected, even with an error and then a close.
    m_chat.handleSocketEvent(ChatSocketEvent::error(QStringLiteral("refused")));
    m_chat.handleSocketEvent(ChatSocketEvent::closed());
    EXPECT_EQ(m_chat.status(), S::disconnected);
    EXPECT_EQ(m_recorder.kinds(), QList<K>{K::disconnected});

    // A later attempt that fails while disconnected is still told, as connectFailed, once.
    m_chat.connect(QStringLiteral("token"), m_recorder.subscriber());
    m_chat.handleSocketEvent(ChatSocketEvent::cancelled());
    m_chat.handleSocketEvent(ChatSocketEvent::closed());
    EXPECT_EQ(m_recorder.kinds(), (QList<K>{K::disconnected, K::connectFailed}));

    // An attempt that comes up: connected, and the remembered requests are dropped.
    m_chat.connect(QStringLiteral("token"), m_recorder.subscriber());
    m_chat.send(request(1, ChatSubscribeEvent::EventMethod::subscribeUser));
    established();
    EXPECT_EQ(m_chat.status(), S::connected);
    EXPECT_TRUE(m_chat.events().isEmpty());
    // Established again while connected: nothing, and what was sent since stays remembered.
    m_chat.send(request(2, ChatSubscribeEvent::EventMethod::subscribeUser));
    established();
    EXPECT_EQ(m_chat.events().size(), 1);
    // One drop reported as an error and then a close: exactly one disconnected, requests kept.
    m_chat.handleSocketEvent(ChatSocketEvent::error(QStringLiteral("reset")));
    m_chat.handleSocketEvent(ChatSocketEvent::closed(1006));
    EXPECT_EQ(m_recorder.kinds(), (QList<K>{K::disconnected, K::connectFailed, K::connected, K::disconnected}));
    EXPECT_EQ(m_chat.events().size(), 1);

    // disconnect() tells nobody, and a late close report changes nothing.
    m_chat.connect(QStringLiteral("token"), m_recorder.subscriber());
    established();
    m_recorder.received.clear();
    m_chat.disconnect();
    m_chat.handleSocketEvent(ChatSocketEvent::closed());
    EXPECT_EQ(m_chat.status(), S::disconnected);
    EXPECT_TRUE(m_recorder.received.isEmpty());
    // A later connection that comes up is told as usual.
    m_chat.connect(QStringLiteral("token"), m_recorder.subscriber());
    established();
    EXPECT_EQ(m_recorder.kinds(), QList<K>{K::connected});
    // So is one that replaces a connection that is up.
    m_chat.connect(QStringLiteral("token"), m_recorder.subscriber());
    established();
    EXPECT_EQ(m_recorder.kinds(), (QList<K>{K::connected, K::connected}));
    EXPECT_EQ(m_chat.status(), S::connected);
}

TEST_F(ChatOffline, RepliesJoinTheOldestRememberedRequestWithThatId)
{
    established();
    m_chat.send(request(42, ChatSubscribeEvent::EventMethod::listMessages));
    m_chat.send(request(42, ChatSubscribeEvent::EventMethod::subscribeUser));
    m_chat.send(request(43, ChatSubscribeEvent::EventMethod::subscribeExecutor));
    m_recorder.received.clear();
    m_recorder.debugLines.clear();

    m_chat.receiveText(QStringLiteral(R"({"id":42,"jsonrpc":"2.0","result":{"messages":{}}})"));
    m_chat.receiveText(QStringLiteral(R"({"id":43,"jsonrpc":"2.0","result":{"success":true,"agent_id":7}})"));
    m_chat.receiveText(QStringLiteral(R"({"id":42,"jsonrpc":"2.0","result":null})"));
    m_chat.receiveText(QStringLiteral(R"({"id":44,"jsonrpc":"2.0","result":{}})")); // never sent: dropped
    const auto events = m_recorder.events();
    ASSERT_EQ(events.size(), 3);
    EXPECT_EQ(events[0].method, ChatSubscribeEvent::EventMethod::listMessages);
    EXPECT_EQ(events[0].result->toJson(), R"({"messages":{}})");
    EXPECT_EQ(events[1].decodeResult<ChatSubscribeEvent::ResultExecutor>()->agentId, 7);
    // An answered request is forgotten: the second reply with id 42 joins the next request.
    EXPECT_EQ(events[2].method, ChatSubscribeEvent::EventMethod::subscribeUser);
    EXPECT_TRUE(events[2].result->isNull());
    EXPECT_TRUE(m_recorder.debugLines.isEmpty()); // replies print nothing
    EXPECT_TRUE(m_chat.events().isEmpty());
    m_chat.receiveText(QStringLiteral(R"({"id":42,"jsonrpc":"2.0","result":{}})"));
    EXPECT_EQ(m_recorder.events().size(), 3);

    // After the connection comes up again, replies to earlier requests are dropped.
    m_chat.handleSocketEvent(ChatSocketEvent::closed());
    m_chat.connect(QStringLiteral("token"), m_recorder.subscriber());
    established();
    m_recorder.received.clear();
    m_chat.receiveText(QStringLiteral(R"({"id":42,"jsonrpc":"2.0","result":{}})"));
    EXPECT_TRUE(m_recorder.received.isEmpty());
}

TEST_F(ChatOffline, NotificationsComeFirstAndArePrinted)
{
    established();
    m_chat.send(request(42, ChatSubscribeEvent::EventMethod::subscribeUser));
    m_recorder.received.clear();
    m_recorder.debugLines.clear();

    // Both forms at once: read as a notification, never joined.
    m_chat.receiveText(QStringLiteral(R"({"id":42,"jsonrpc":"2.0","method":"ping","params":{"a":1},"result":{}})"));
    ASSERT_EQ(m_recorder.events().size(), 1);
    const ChatSubscribeEvent event = m_recorder.events().at(0);
    EXPECT_EQ(event.method, ChatSubscribeEvent::EventMethod::ping);
    EXPECT_FALSE(event.result.has_value());
    EXPECT_EQ(m_recorder.debugLines,
              (QStringList{"--------------------Event------------------",
                           "ping ->\n    id:     42 \n    params: {\"a\":1}\n    result: {}"}));

    m_chat.handleSocketEvent(ChatSocketEvent::textFrame(QString::fromUtf8(test::chatFixture("chatbot_message.json"))));
    ASSERT_EQ(m_recorder.events().size(), 2);
    EXPECT_EQ(m_recorder.events().at(1).decodeParams().type, ChatSubscribeEvent::Paramters::ParamtersType::chatbotMessage);
}

TEST_F(ChatOffline, NothingIsPrintedWhileTheDebugCategoryIsOff)
{
    QLoggingCategory::setFilterRules(QString());
    established();
    m_recorder.debugLines.clear();
    m_chat.send(request(9, ChatSubscribeEvent::EventMethod::sendMessage));
    m_chat.receiveText(QStringLiteral(R"({"jsonrpc":"2.0","method":"ping","params":{"a":1}})"));
    m_chat.writeDebug(Chat::reconnectNotice(3));
    EXPECT_EQ(m_recorder.events().size(), 1);
    EXPECT_TRUE(m_recorder.debugLines.isEmpty());
    EXPECT_FALSE(m_chat.isDebugEnabled());
}

TEST_F(ChatOffline, BadFramesAreDroppedWithoutAStatusChange)
{
    established();
    m_chat.send(request(5, ChatSubscribeEvent::EventMethod::subscribeUser));
    m_recorder.received.clear();
    m_recorder.debugLines.clear();

    const JsonValue frames = JsonValue::parse(test::chatFixture("malformed_frames.json"));
    for (const JsonValue& frame : frames.array())
        m_chat.handleSocketEvent(ChatSocketEvent::textFrame(frame.toString()));
    // A binary frame is ignored even when it holds a valid notification.
    m_chat.handleSocketEvent(ChatSocketEvent::binaryFrame(R"({"jsonrpc":"2.0","method":"ping","params":{}})"));
    m_chat.handleSocketEvent(ChatSocketEvent::pongFrame());
    // Nesting beyond what the reader accepts, and a frame above the size limit.
    const QString deep = QString(100000, u'[') + QString(100000, u']');
    m_chat.receiveText(QStringLiteral(R"({"jsonrpc":"2.0","method":"ping","params":)") + deep + u'}');
    QString huge = QStringLiteral(R"({"jsonrpc":"2.0","method":"ping","params":")");
    huge += QString(Chat::maxFrameLength, u'x') + QStringLiteral("\"}");
    m_chat.receiveText(huge);

    EXPECT_TRUE(m_recorder.received.isEmpty());
    EXPECT_TRUE(m_recorder.debugLines.isEmpty());
    EXPECT_EQ(m_chat.status(), S::connected);
    EXPECT_EQ(m_chat.events().size(), 1);
}

TEST_F(ChatOffline, SendsPrintRememberAndReportWhatWasNotWritten)
{
    Chat idle(kNowhere);
    ChatRecorder recorder;
    idle.setDebugOutput(recorder.debugOutput());
    QSignalSpy completed(&recorder, &ChatRecorder::completed);

    // Before any connect: printed and remembered, not written, and the completion says so.
    idle.subscribeUser();
    idle.sendMessage(JsonObject{{QStringLiteral("message_id"), QStringLiteral("m-1")}}, recorder.completion());
    EXPECT_TRUE(recorder.completions.isEmpty()); // never inside send itself
    ASSERT_TRUE(completed.wait(1000));
    EXPECT_EQ(recorder.completions.at(0), ChatSendError(ChatSendError::Kind::noConnection));
    EXPECT_EQ(idle.events().size(), 2);
    ASSERT_EQ(recorder.debugLines.size(), 4);
    EXPECT_EQ(recorder.debugLines.at(0), "--------------------Send------------------");
    EXPECT_TRUE(recorder.debugLines.at(1).startsWith("subscribe_user ->\n    id:     "));

    // Connecting but not yet open: the frame is discarded and the completion says so.
    idle.connect(QStringLiteral("token"), recorder.subscriber());
    idle.sendMessage(JsonObject{}, recorder.completion());
    ASSERT_TRUE(completed.wait(1000));
    EXPECT_EQ(recorder.completions.at(1), ChatSendError(ChatSendError::Kind::notOpen));

    // A value without a faithful JSON text is neither written, printed nor remembered.
    const qsizetype remembered = idle.events().size();
    const qsizetype printed = recorder.debugLines.size();
    idle.sendMessage(JsonObject{{QStringLiteral("content"), QString(QChar(0xD800))}}, recorder.completion());
    ASSERT_TRUE(completed.wait(1000));
    EXPECT_EQ(recorder.completions.at(2), ChatSendError(ChatSendError::Kind::notEncodable));
    EXPECT_EQ(idle.events().size(), remembered);
    EXPECT_EQ(recorder.debugLines.size(), printed);
}

TEST_F(ChatOffline, RequestIdsAvoidRememberedRequests)
{
    // Remember all but ten of the ids that this second can draw.
    const std::int64_t base = secondsSince1970(QDateTime::currentDateTimeUtc()) * 1000;
    QSet<std::int64_t> taken;
    for (std::int64_t r = 0; r < 9990; ++r) {
        m_chat.send(request(base + r, ChatSubscribeEvent::EventMethod::ping));
        taken.insert(base + r);
    }
    for (int i = 0; i < 5; ++i) {
        const std::int64_t id = m_chat.nextRequestId();
        EXPECT_FALSE(taken.contains(id)) << id;
        EXPECT_GE(id, base);
    }
}
