// The default stand-in's chat, through the application's chat channel: each listed agent answers a
// message as an agent does (a working status, an answer that replies to nothing, the idle status)
// in its own voice; the demo trader's card carries the page, answer and wallet buttons, and the
// answers to them are recorded like any message and acknowledged; a desktop agent is invoked; the
// chats' times move with them; a stopped agent does not answer; the history lists everything.
#include "ChatRecorder.h"
#include "standin/StandinBackend.h"
#include "standin/StandinChat.h"
#include "standin/StandinScript.h"
#include "standin/StandinServer.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QUuid>

#include <functional>

using namespace quorvel;
using namespace quorvel::standin;
using quorvel::test::ChatRecorder;
using Type = ChatSubscribeEvent::Paramters::ParamtersType;

namespace {

const QString kAccount = QStringLiteral("0x9858EfFD232B4033E47d90003D41EC34EcaEda94");

// One notification of the user's or an executor's subscription, with its payload as JSON.
struct Notice {
    ChatSubscribeEvent::EventMethod method;
    Type type;
    QJsonObject payload;
};

QJsonObject toQt(const JsonValue& value)
{
    return QJsonDocument::fromJson(value.toJson()).object();
}

class ChatDefaultStandinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.start());
        ASSERT_EQ(StandinScript::applyFile(m_server,
                                           qEnvironmentVariable("QUORVEL_SOURCE_DIR")
                                               + QStringLiteral("/tools/standin/default-script.json")),
                  QString());
        m_server.backend()->setAnswerDelays(20, 80);
        m_chat = std::make_unique<Chat>(m_server.chatUrl());
        m_chat->setDebugOutput({});
        m_chat->connect(QStringLiteral("standin-access-token"), m_recorder.subscriber());
        ASSERT_TRUE(waitUntil([&] { return m_chat->status() == Chat::Status::connected; }));
        m_chat->subscribeUser();
    }

    bool waitUntil(const std::function<bool()>& done)
    {
        QSignalSpy spy(&m_recorder, &ChatRecorder::changed);
        while (!done()) {
            if (!spy.wait(5000))
                return false;
        }
        return true;
    }

    // Every notification so far; each one decodes, or the test fails.
    QList<Notice> notices() const
    {
        QList<Notice> out;
        for (const ChatSubscribeEvent& event : m_recorder.events()) {
            if (event.result)
                continue;
            const ChatSubscribeEvent::Paramters params = event.decodeParams();
            out.append({event.method, params.type, toQt(params.payload)});
        }
        return out;
    }

    // The messages of a session that the stand-in pushed, decoded as the application does.
    QList<ChatMessagePointer> pushed(const QString& session) const
    {
        QList<ChatMessagePointer> out;
        for (const Notice& notice : notices()) {
            if (notice.type != Type::chatbotMessage)
                continue;
            const ChatMessagePointer message = ChatMessage::fromJson(
                JsonValue::parse(QJsonDocument(notice.payload.value(QStringLiteral("message")).toObject()).toJson()));
            if (message->sessionId() == session)
                out.append(message);
        }
        return out;
    }

    QList<ChatMessagePointer> agentAnswers(const QString& session) const
    {
        QList<ChatMessagePointer> out;
        for (const ChatMessagePointer& message : pushed(session)) {
            if (message->sender().kind() == ChatMessageSender::Kind::agent)
                out.append(message);
        }
        return out;
    }

    // The statuses that agent_task_updated gave one agent, in order.
    QList<int> statuses(qint64 agentId) const
    {
        QList<int> out;
        for (const Notice& notice : notices()) {
            if (notice.type == Type::agentTaskUpdated && notice.payload.value(QStringLiteral("agent_id")).toInteger() == agentId)
                out.append(notice.payload.value(QStringLiteral("status")).toInt());
        }
        return out;
    }

    // Sends a user's message to a session and waits for the agent's answer to it.
    ChatMessagePointer say(const QString& session, const JsonObject& content, const QString& replyTo = {})
    {
        const qsizetype before = agentAnswers(session).size();
        JsonObject message{{QStringLiteral("message_id"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
                           {QStringLiteral("session_id"), session},
                           {QStringLiteral("content"), content},
                           {QStringLiteral("sender"), QStringLiteral("user:7")},
                           {QStringLiteral("timestamp"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}};
        if (!replyTo.isEmpty())
            message.insert(QStringLiteral("reply_to"), replyTo);
        m_chat->sendMessage(message, {});
        if (!waitUntil([&] { return agentAnswers(session).size() > before; }))
            return nullptr;
        return agentAnswers(session).last();
    }

    static JsonObject text(const QString& words) { return JsonObject{{QStringLiteral("text"), words}}; }
    static JsonObject data(const JsonValue& value) { return JsonObject{{QStringLiteral("data"), value}}; }

    StandinServer m_server;
    ChatRecorder m_recorder;
    std::unique_ptr<Chat> m_chat;
};

} // namespace

TEST_F(ChatDefaultStandinTest, EveryAgentAnswersAsAnAgentDoesInItsOwnVoice)
{
    const ChatMessagePointer note = say(QStringLiteral("session-1001"), text(QStringLiteral("What moved ETH today?")));
    ASSERT_TRUE(note);
    EXPECT_FALSE(note->replyTo().has_value());
    EXPECT_EQ(note->sender().text(), QStringLiteral("agent:1001"));
    EXPECT_TRUE(
        note->text().value_or(QString()).startsWith(QStringLiteral("**Research note** on \u201cWhat moved ETH today?\u201d")))
        << note->text().value_or(QString()).toStdString();
    EXPECT_EQ(statuses(1001), (QList<int>{2, 0}));
    // The user's own message came back first, as the application lists it.
    const QList<ChatMessagePointer> session = pushed(QStringLiteral("session-1001"));
    ASSERT_EQ(session.size(), 2);
    EXPECT_EQ(session.first()->sender().text(), QStringLiteral("user:7"));

    // The trader is a desktop agent: the message invokes it, and its card offers the buttons.
    const ChatMessagePointer card = say(QStringLiteral("session-1002"), text(QStringLiteral("Shall I buy?")));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->title(), QStringLiteral("Market check"));
    EXPECT_TRUE(card->text().value_or(QString()).contains(QStringLiteral("**Desktop Trader**")));
    ASSERT_TRUE(card->buttons());
    const ChatButtons buttons = *card->buttons();
    QStringList actions;
    for (const ChatMessageContentInteractiveButton& button : buttons)
        actions.append(ChatMessageContentInteractiveButton::actionText(button.action.value()) + QLatin1Char(' ')
                       + toQt(button.payload.value_or(JsonValue())).value(QStringLiteral("method")).toString()
                       + toQt(button.payload.value_or(JsonValue())).value(QStringLiteral("url")).toString());
    EXPECT_EQ(actions,
              (QStringList{QStringLiteral("open_url ") + m_server.baseUrl().toString() + QStringLiteral("/pages/market"),
                           QStringLiteral("click "), QStringLiteral("ethereum eth_requestAccounts")}));
    EXPECT_EQ(statuses(1002), (QList<int>{2, 0}));
    int invoked = 0;
    for (const Notice& notice : notices())
        invoked += notice.type == Type::agentInvoke && notice.payload.value(QStringLiteral("agent_id")).toInteger() == 1002;
    EXPECT_EQ(invoked, 1);
    EXPECT_EQ(m_server.backend()->agent(1002).value(QStringLiteral("status")).toInt(), 0);

    // The chats' times move with them, so the list sorted by recent chats keeps its order later.
    const auto chatted = [&](qint64 id) {
        return QDateTime::fromString(m_server.backend()->agent(id).value(QStringLiteral("chatbot_session_updated_at")).toString(),
                                     Qt::ISODateWithMs);
    };
    EXPECT_GT(chatted(1002), chatted(1001));
    EXPECT_GE(chatted(1001), QDateTime::currentDateTimeUtc().addSecs(-60));
}

TEST_F(ChatDefaultStandinTest, AnswersToTheTradersButtonsAreRecordedAndAcknowledged)
{
    const QString session = QStringLiteral("session-1002");
    const ChatMessagePointer card = say(session, text(QStringLiteral("Market?")));
    ASSERT_TRUE(card);
    const QString paperTrade = card->id() + QStringLiteral(":paper-trade");

    const ChatMessagePointer traded = say(session, data(JsonObject{{QStringLiteral("id"), paperTrade}}), card->id());
    ASSERT_TRUE(traded);
    EXPECT_FALSE(traded->replyTo().has_value());
    EXPECT_TRUE(traded->text().value_or(QString()).startsWith(QStringLiteral("Paper trade noted")));

    // Connecting names the agent's account: the backend keeps it, and the agent asks to sign in.
    const ChatMessagePointer connected = say(session, data(JsonArray{kAccount}), card->id());
    ASSERT_TRUE(connected && connected->buttons() && connected->buttons()->size() == 1);
    EXPECT_EQ(m_server.backend()->agent(1002).value(QStringLiteral("evm_wallet_address")).toString(), kAccount);
    const QJsonObject request = toQt(connected->buttons()->first().payload.value_or(JsonValue()));
    EXPECT_EQ(request.value(QStringLiteral("method")).toString(), QStringLiteral("personal_sign"));
    const QJsonArray params = request.value(QStringLiteral("params")).toArray();
    ASSERT_EQ(params.size(), 2);
    EXPECT_TRUE(
        QByteArray::fromHex(params[0].toString().mid(2).toLatin1()).startsWith("Sign in to the Quorvel stand-in exchange."));
    EXPECT_EQ(params[1].toString(), kAccount);

    const QString signature = QStringLiteral("0x") + QStringLiteral("ab").repeated(64) + QStringLiteral("1b");
    const ChatMessagePointer signedIn = say(session, data(signature), connected->id());
    ASSERT_TRUE(signedIn);
    EXPECT_TRUE(signedIn->text().value_or(QString()).startsWith(QStringLiteral("Signature received: `0xabab")));

    // A later message offers the signing at once, the account being known.
    const ChatMessagePointer again = say(session, text(QStringLiteral("And now?")));
    ASSERT_TRUE(again && again->buttons());
    EXPECT_EQ(again->buttons()->size(), 4);

    // The history holds every message, the answers to buttons with their reply_to.
    const QList<QJsonObject> history = m_server.backend()->messages(session);
    ASSERT_EQ(history.size(), 10);
    QStringList replies;
    for (const QJsonObject& message : history)
        replies.append(message.value(QStringLiteral("reply_to")).toString());
    EXPECT_EQ(replies, (QStringList{{}, {}, card->id(), {}, card->id(), {}, connected->id(), {}, {}, {}}));
    m_chat->listMessages({session}, 4);
    ASSERT_TRUE(waitUntil([&] {
        for (const ChatSubscribeEvent& event : m_recorder.events()) {
            if (event.method == ChatSubscribeEvent::EventMethod::listMessages && event.result)
                return true;
        }
        return false;
    }));
    for (const ChatSubscribeEvent& event : m_recorder.events()) {
        if (event.method != ChatSubscribeEvent::EventMethod::listMessages || !event.result)
            continue;
        const auto listed = event.decodeResult<ChatSubscribeEvent::ResultMessages>();
        ASSERT_TRUE(listed.has_value());
        ASSERT_EQ(listed->messages.value(session).size(), 4);
        EXPECT_EQ(listed->messages.value(session).last()->id(), again->id());
    }
}

TEST_F(ChatDefaultStandinTest, AStoppedAgentDoesNotAnswer)
{
    m_server.backend()->setAnswerDelays(20, 600);
    JsonObject message{{QStringLiteral("message_id"), QStringLiteral("m-1")},
                       {QStringLiteral("session_id"), QStringLiteral("session-1001")},
                       {QStringLiteral("content"), text(QStringLiteral("A long question"))},
                       {QStringLiteral("sender"), QStringLiteral("user:7")},
                       {QStringLiteral("timestamp"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}};
    m_chat->sendMessage(message, {});
    ASSERT_TRUE(waitUntil([&] { return statuses(1001) == QList<int>{2}; }));
    m_chat->stopAgentHost(1001);
    ASSERT_TRUE(waitUntil([&] { return statuses(1001) == (QList<int>{2, 5}); }));
    QSignalSpy spy(&m_recorder, &ChatRecorder::changed);
    EXPECT_FALSE(spy.wait(1000));
    EXPECT_TRUE(agentAnswers(QStringLiteral("session-1001")).isEmpty());
}
