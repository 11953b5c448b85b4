// The chat against the stand-in backend on 127.0.0.1: the handshake, the requests on the wire,
// replies and notifications, drops, failed retries, replaced connections, bad frames, large frames
// read on a worker, the handshake time-out, and TLS with a self-signed certificate.
#include "ChatRecorder.h"
#include "model/Helpers.h"
#include "standin/SelfSignedCertificate.h"
#include "standin/StandinChat.h"
#include "standin/StandinServer.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace quorvel;
using namespace quorvel::standin;
using quorvel::test::ChatRecorder;
using K = ChatSubscribe::Kind;

namespace {

constexpr int kWait = 5000;

// Waits until the recorder holds at least n notifications.
bool waitForReceived(ChatRecorder& recorder, int n)
{
    QSignalSpy spy(&recorder, &ChatRecorder::changed);
    while (recorder.received.size() < n) {
        if (!spy.wait(kWait))
            return false;
    }
    return true;
}

bool waitForFrames(StandinServer& server, int n)
{
    QSignalSpy spy(&server.chat(), &StandinChat::frameReceived);
    while (server.chat().frames().size() < n) {
        if (!spy.wait(kWait))
            return false;
    }
    return true;
}

bool waitForClients(StandinServer& server, int n)
{
    QSignalSpy up(&server.chat(), &StandinChat::clientConnected);
    QSignalSpy down(&server.chat(), &StandinChat::clientDisconnected);
    for (int i = 0; i < 50 && server.chat().clientCount() != n; ++i) {
        if (!up.wait(100) && !down.wait(100))
            continue;
    }
    return server.chat().clientCount() == n;
}

// Nothing more arrives within a short while.
bool staysQuiet(ChatRecorder& recorder)
{
    QSignalSpy spy(&recorder, &ChatRecorder::changed);
    return !spy.wait(300);
}

class ChatStandinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.start());
        m_server.chat().setExpectedToken("tok.EN-1");
        m_chat = std::make_unique<Chat>(m_server.chatUrl());
        m_chat->setDebugOutput(m_recorder.debugOutput());
        QLoggingCategory::setFilterRules(QStringLiteral("quorvel.chat.debug=true"));
    }
    void TearDown() override { QLoggingCategory::setFilterRules(QString()); }

    void connectChat()
    {
        m_chat->connect(QStringLiteral("tok.EN-1"), m_recorder.subscriber());
        ASSERT_TRUE(waitForReceived(m_recorder, int(m_recorder.received.size()) + 1));
        ASSERT_EQ(m_recorder.received.last().kind, K::connected);
        ASSERT_TRUE(waitForClients(m_server, 1));
    }

    StandinServer m_server;
    ChatRecorder m_recorder;
    std::unique_ptr<Chat> m_chat;
};

} // namespace

TEST_F(ChatStandinTest, HandshakeCarriesTheBareTokenAndRequestsHaveTheirExactForms)
{
    connectChat();
    ASSERT_EQ(m_server.chat().handshakes().size(), 1);
    const RecordedRequest& handshake = m_server.chat().handshakes().at(0);
    EXPECT_EQ(handshake.path, "/ws/user");
    EXPECT_EQ(handshake.headerCount("Authorization"), 1);
    EXPECT_EQ(handshake.header("Authorization"), "tok.EN-1");
    EXPECT_FALSE(handshake.hasHeader("Sec-WebSocket-Extensions")); // no compression

    const std::int64_t low = secondsSince1970(QDateTime::currentDateTimeUtc()) * 1000;
    m_chat->subscribeUser();
    m_chat->listMessages({QStringLiteral("s-1"), QStringLiteral("s-2")}, 50);
    m_chat->subscribeExecutor(7);
    m_chat->stopAgentHost(9007199254740993);
    m_chat->sendMessage(
        JsonObject{{QStringLiteral("message_id"), QStringLiteral("M-1")},
                   {QStringLiteral("session_id"), QStringLiteral("s-1")},
                   {QStringLiteral("content"), JsonObject{{QStringLiteral("text"), QStringLiteral("héllo \"x\"")}}},
                   {QStringLiteral("sender"), QStringLiteral("user:42")},
                   {QStringLiteral("timestamp"), QStringLiteral("2025-03-01T08:05:09Z")}},
        m_recorder.completion());
    const std::int64_t high = secondsSince1970(QDateTime::currentDateTimeUtc()) * 1000 + 9999;
    ASSERT_TRUE(waitForFrames(m_server, 5));

    const QStringList expected = {
        R"({"id":%1,"jsonrpc":"2.0","method":"subscribe_user","params":{}})",
        R"({"id":%1,"jsonrpc":"2.0","method":"chatbot_list_messages","params":{"session_ids":["s-1","s-2"],"limit":50}})",
        R"({"id":%1,"jsonrpc":"2.0","method":"subscribe_executor","params":{"agent_id":7}})",
        R"({"id":%1,"jsonrpc":"2.0","method":"agent_host_stop","params":{"agent_id":9007199254740993}})",
        R"({"id":%1,"jsonrpc":"2.0","method":"chatbot_send_message","params":{"message":{"message_id":"M-1",)"
        R"("session_id":"s-1","content":{"text":"héllo \"x\""},"sender":"user:42","timestamp":"2025-03-01T08:05:09Z"}}})",
    };
    const QRegularExpression idPattern(QStringLiteral(R"(^\{"id":(\d+),)"));
    QSet<QString> ids;
    for (int i = 0; i < 5; ++i) {
        const RecordedFrame& frame = m_server.chat().frames().at(i);
        EXPECT_FALSE(frame.binary);
        const auto match = idPattern.match(frame.text());
        ASSERT_TRUE(match.hasMatch()) << frame.text().toStdString();
        const std::int64_t id = match.captured(1).toLongLong();
        EXPECT_GE(id, low);
        EXPECT_LE(id, high);
        EXPECT_EQ(m_chat->events().at(i).id, id);
        ids.insert(match.captured(1));
        EXPECT_EQ(frame.text(), expected.at(i).arg(match.captured(1)));
    }
    EXPECT_EQ(ids.size(), 5);

    // The completion runs once the server has the frame (its pong came back), with no error.
    QSignalSpy completed(&m_recorder, &ChatRecorder::completed);
    if (m_recorder.completions.isEmpty()) {
        ASSERT_TRUE(completed.wait(kWait));
    }
    ASSERT_EQ(m_recorder.completions.size(), 1);
    EXPECT_FALSE(m_recorder.completions.at(0).has_value());
}

TEST_F(ChatStandinTest, RepliesJoinTheirRequestsAndNotificationsArrive)
{
    m_server.chat().setRpcRule(
        QStringLiteral("subscribe_user"), QJsonObject{{"success", true}, {"user_id", 42}},
        QJsonArray{QJsonObject{{"jsonrpc", "2.0"},
                               {"method", "subscribe_user"},
                               {"params", QJsonObject{{"type", "agent_updated"}, {"payload", QJsonObject{{"agent_id", 5}}}}}}});
    m_server.chat().setRpcRule(QStringLiteral("subscribe_executor"), QJsonObject{{"success", true}, {"agent_id", 7}});
    connectChat();
    m_chat->subscribeExecutor(7);
    m_chat->subscribeUser();
    m_chat->subscribeExecutor(8);
    ASSERT_EQ(m_chat->events().size(), 3);
    const std::int64_t firstId = m_chat->events().at(0).id;
    const std::int64_t lastId = m_chat->events().at(2).id;
    ASSERT_TRUE(waitForReceived(m_recorder, 5));

    const auto events = m_recorder.events();
    ASSERT_EQ(events.size(), 4);
    EXPECT_EQ(events[0].method, ChatSubscribeEvent::EventMethod::subscribeExecutor);
    EXPECT_EQ(events[0].id, firstId);
    EXPECT_EQ(events[0].decodeResult<ChatSubscribeEvent::ResultExecutor>()->agentId, 7);
    EXPECT_EQ(events[1].method, ChatSubscribeEvent::EventMethod::subscribeUser);
    EXPECT_EQ(events[1].decodeResult<ChatSubscribeEvent::ResultUser>()->userId, 42);
    EXPECT_FALSE(events[2].result.has_value());
    const auto params = events[2].decodeParams();
    EXPECT_EQ(params.type, ChatSubscribeEvent::Paramters::ParamtersType::agentUpdated);
    EXPECT_EQ(params.decodePayload<ChatSubscribeEvent::Paramters::AgentPayload>().agentId, 5);
    EXPECT_EQ(events[3].id, lastId);
    EXPECT_EQ(events[3].params.toJson(), R"({"agent_id":8})");
    EXPECT_TRUE(m_chat->events().isEmpty()); // every request was answered
    EXPECT_EQ(m_recorder.debugLines.count("--------------------Event------------------"), 1);
    EXPECT_EQ(m_recorder.debugLines.count("--------------------Send------------------"), 3);
}

TEST_F(ChatStandinTest, ADropIsToldOnceAndAFailedRetryIsObservable)
{
    connectChat();
    m_server.chat().dropConnections();
    ASSERT_TRUE(waitForReceived(m_recorder, 2));
    EXPECT_TRUE(staysQuiet(m_recorder));
    EXPECT_EQ(m_recorder.kinds(), (QList<K>{K::connected, K::disconnected}));
    EXPECT_EQ(m_chat->status(), Chat::Status::disconnected);

    // The retry is refused: no status change, but the subscriber learns of it.
    m_server.chat().setRefuseStatus(503);
    m_chat->connect(QStringLiteral("tok.EN-1"), m_recorder.subscriber());
    ASSERT_TRUE(waitForReceived(m_recorder, 3));
    EXPECT_TRUE(staysQuiet(m_recorder));
    EXPECT_EQ(m_recorder.received.last().kind, K::connectFailed);

    // A retry with a token the server does not take fails the same way.
    m_server.chat().setRefuseStatus(0);
    m_chat->connect(QStringLiteral("Bearer tok.EN-1"), m_recorder.subscriber());
    ASSERT_TRUE(waitForReceived(m_recorder, 4));
    EXPECT_EQ(m_recorder.received.last().kind, K::connectFailed);

    // The next one comes up.
    connectChat();
    EXPECT_EQ(m_recorder.kinds(), (QList<K>{K::connected, K::disconnected, K::connectFailed, K::connectFailed, K::connected}));

    // A close with the closing handshake is a drop too.
    m_server.chat().closeConnections(QWebSocketProtocol::CloseCodeGoingAway, QStringLiteral("restart"));
    ASSERT_TRUE(waitForReceived(m_recorder, 6));
    EXPECT_TRUE(staysQuiet(m_recorder));
    EXPECT_EQ(m_recorder.received.last().kind, K::disconnected);
}

TEST_F(ChatStandinTest, ATokenWithLineBreaksNeverReachesTheHandshake)
{
    m_chat->connect(QStringLiteral("tok.EN-1\r\nX-Injected: 1"), m_recorder.subscriber());
    ASSERT_TRUE(waitForReceived(m_recorder, 1));
    EXPECT_EQ(m_recorder.received.at(0).kind, K::disconnected);
    EXPECT_TRUE(m_server.chat().handshakes().isEmpty());
    connectChat();
    EXPECT_FALSE(m_server.chat().handshakes().at(0).hasHeader("X-Injected"));
}

TEST_F(ChatStandinTest, DisconnectNotifiesNobodyAndLaterSendsFailAtOnce)
{
    connectChat();
    QSignalSpy gone(&m_server.chat(), &StandinChat::clientDisconnected);
    m_chat->disconnect();
    ASSERT_TRUE(gone.wait(kWait));
    EXPECT_TRUE(staysQuiet(m_recorder));
    EXPECT_EQ(m_recorder.kinds(), QList<K>{K::connected});
    EXPECT_EQ(m_chat->status(), Chat::Status::disconnected);

    QSignalSpy completed(&m_recorder, &ChatRecorder::completed);
    m_chat->sendMessage(JsonObject{}, m_recorder.completion());
    ASSERT_TRUE(completed.wait(kWait));
    EXPECT_EQ(m_recorder.completions.at(0), ChatSendError(ChatSendError::Kind::noConnection));
    EXPECT_TRUE(m_server.chat().frames().isEmpty());
}

TEST_F(ChatStandinTest, AReplacedConnectionIsToldWhenItComesUp)
{
    connectChat();
    // Connecting while connected: the old connection ends unreported, the new one reports itself
    // (its subscriber subscribes again on "connected").
    m_chat->connect(QStringLiteral("tok.EN-1"), m_recorder.subscriber());
    ASSERT_TRUE(waitForReceived(m_recorder, 2));
    ASSERT_TRUE(waitForClients(m_server, 1));
    EXPECT_TRUE(staysQuiet(m_recorder));
    EXPECT_EQ(m_recorder.kinds(), (QList<K>{K::connected, K::connected}));
    EXPECT_EQ(m_chat->status(), Chat::Status::connected);

    // Only the new connection is open: a pushed frame arrives once, and requests go out on it.
    EXPECT_EQ(m_server.chat().pushText(QStringLiteral(R"({"jsonrpc":"2.0","method":"ping","params":{}})")), 1);
    ASSERT_TRUE(waitForReceived(m_recorder, 3));
    m_chat->subscribeUser();
    ASSERT_TRUE(waitForFrames(m_server, 1));
    EXPECT_EQ(m_server.chat().frames().at(0).connection, 2);
}

TEST_F(ChatStandinTest, BadFramesFromTheServerChangeNothing)
{
    connectChat();
    auto& chat = m_server.chat();
    chat.pushText(QStringLiteral("not json"));
    chat.pushText(QStringLiteral(R"({"id":1,"jsonrpc":"2.0","error":{"code":-32601,"message":"Method not found"}})"));
    chat.pushText(QStringLiteral(R"({"jsonrpc":"2.0","method":"subscribe_all","params":{}})"));
    chat.pushText(QStringLiteral(R"({"jsonrpc":"2.0","method":"subscribe_user","params":{"type":"agent_exploded"}})"));
    chat.pushBinary(QByteArray(R"({"jsonrpc":"2.0","method":"ping","params":{}})"));
    chat.pushText(QString(5000, u'[') + QString(5000, u']'));
    chat.pushText(QString(Chat::maxFrameLength + 1, u' '));
    // A frame that does get through shows that the connection is still up and in order.
    chat.pushText(QStringLiteral(R"({"id":77,"jsonrpc":"2.0","method":"ping","params":{}})"));
    ASSERT_TRUE(waitForReceived(m_recorder, 3));
    EXPECT_EQ(m_recorder.kinds(), (QList<K>{K::connected, K::SubscribeEvent, K::SubscribeEvent}));
    ASSERT_EQ(m_recorder.events().size(), 2);
    // The notification with the unlisted type is delivered: the type is read only by the dispatcher.
    EXPECT_THROW(m_recorder.events().at(0).decodeParams(), DecodingError);
    EXPECT_EQ(m_recorder.events().at(1).id, 77);
    EXPECT_EQ(m_chat->status(), Chat::Status::connected);
    EXPECT_EQ(m_recorder.count(K::disconnected), 0);
}

namespace {

// A ping notification with the given id whose parameters hold `numbers` one-digit numbers: slow
// enough to read that later frames arrive while it is still being read.
QString pingFrame(int id, qsizetype numbers = 0)
{
    const QString list = numbers > 0 ? QStringLiteral("7") + QStringLiteral(",7").repeated(numbers - 1) : QString();
    return QStringLiteral(R"({"id":%1,"jsonrpc":"2.0","method":"ping","params":{"rows":[%2]}})").arg(id).arg(list);
}

QList<std::int64_t> eventIds(const ChatRecorder& recorder)
{
    QList<std::int64_t> ids;
    for (const ChatSubscribeEvent& event : recorder.events())
        ids.append(event.id);
    return ids;
}

} // namespace

TEST_F(ChatStandinTest, LargeFramesAreHandedOnInTheOrderTheyArrived)
{
    connectChat();
    // The large frames are read on a worker; the small ones behind them wait for their turn.
    const qsizetype large = Chat::asideFrameLength * 4;
    auto& server = m_server.chat();
    server.pushText(pingFrame(1, large));
    server.pushText(pingFrame(2));
    server.pushText(pingFrame(3));
    server.pushText(pingFrame(4, large));
    server.pushText(pingFrame(5, large));
    server.pushText(pingFrame(6));
    ASSERT_TRUE(waitForReceived(m_recorder, 7));
    EXPECT_EQ(eventIds(m_recorder), (QList<std::int64_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(m_recorder.events().at(3).params.object().find(u"rows")->array().size(), std::size_t(large));
    EXPECT_EQ(m_chat->waitingFrames(), 0);
}

TEST_F(ChatStandinTest, FramesStillBeingReadAreDroppedWithTheirConnection)
{
    const QString large = pingFrame(1, 2 * 1024 * 1024);
    // A large frame and a small one behind it, both waiting while the large one is read.
    const auto pushWhileReading = [&] {
        m_server.chat().pushText(large);
        m_server.chat().pushText(pingFrame(2));
        return QTest::qWaitFor([&] { return m_chat->waitingFrames() == 2; }, kWait);
    };

    // Disconnected.
    connectChat();
    ASSERT_TRUE(pushWhileReading());
    m_chat->disconnect();
    EXPECT_EQ(m_chat->waitingFrames(), 0);

    // Replaced by a new connection.
    connectChat();
    ASSERT_TRUE(pushWhileReading());
    m_chat->connect(QStringLiteral("tok.EN-1"), m_recorder.subscriber());
    EXPECT_EQ(m_chat->waitingFrames(), 0);
    ASSERT_TRUE(waitForReceived(m_recorder, 3));
    ASSERT_TRUE(waitForClients(m_server, 1));

    // Dropped by the server.
    ASSERT_TRUE(pushWhileReading());
    m_server.chat().dropConnections();
    ASSERT_TRUE(waitForReceived(m_recorder, 4));
    EXPECT_EQ(m_chat->waitingFrames(), 0);

    // One worker reads the frames one after the other: once a later large frame has come through,
    // every dropped one has been read, and none of them was handed on.
    connectChat();
    m_server.chat().pushText(pingFrame(3, 2 * 1024 * 1024));
    ASSERT_TRUE(waitForReceived(m_recorder, 6));
    EXPECT_EQ(m_recorder.kinds(),
              (QList<K>{K::connected, K::connected, K::connected, K::disconnected, K::connected, K::SubscribeEvent}));
    EXPECT_EQ(eventIds(m_recorder), QList<std::int64_t>{3});

    // The chat destroyed while a frame is read: the reading ends unheard.
    ASSERT_TRUE(pushWhileReading());
    m_chat.reset();
    auto next = std::make_unique<Chat>(m_server.chatUrl());
    ChatRecorder recorder;
    next->connect(QStringLiteral("tok.EN-1"), recorder.subscriber());
    ASSERT_TRUE(waitForReceived(recorder, 1));
    ASSERT_TRUE(waitForClients(m_server, 1));
    m_server.chat().pushText(pingFrame(3, 2 * 1024 * 1024));
    ASSERT_TRUE(waitForReceived(recorder, 2));
    EXPECT_EQ(eventIds(recorder), QList<std::int64_t>{3});
    EXPECT_EQ(eventIds(m_recorder), QList<std::int64_t>{3});
}

TEST_F(ChatStandinTest, TheHandshakeGivesUpAfterItsTimeOut)
{
    // A server that accepts the connection and never answers the handshake.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    Chat chat(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws/user").arg(silent.serverPort())));
    chat.setDebugOutput([](const QString&) {});
    chat.setHandshakeTimeout(std::chrono::milliseconds(300));
    ChatRecorder recorder;
    chat.connect(QStringLiteral("t"), recorder.subscriber());
    ASSERT_TRUE(waitForReceived(recorder, 1));
    EXPECT_EQ(recorder.received.at(0).kind, K::disconnected);
    EXPECT_TRUE(silent.hasPendingConnections() || silent.isListening());
    EXPECT_EQ(Chat::defaultHandshakeTimeout, std::chrono::seconds(10));
}

namespace {

// Answers one WebSocket handshake by hand and then reads nothing more: a peer that has gone away
// without closing (a half-open connection after sleep), which never answers a ping.
class SilentPeer : public QObject {
public:
    SilentPeer()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            m_socket = m_server.nextPendingConnection();
            QObject::connect(m_socket, &QTcpSocket::readyRead, this, &SilentPeer::answerHandshake);
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1/ws/user").arg(m_server.serverPort())); }

private:
    void answerHandshake()
    {
        m_request += m_socket->readAll();
        if (m_answered || !m_request.contains("\r\n\r\n"))
            return;
        m_answered = true;
        QByteArray key;
        for (const QByteArray& line : m_request.split('\n')) {
            if (line.toLower().startsWith("sec-websocket-key:"))
                key = line.mid(line.indexOf(':') + 1).trimmed();
        }
        const QByteArray accept
            = QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11", QCryptographicHash::Sha1).toBase64();
        m_socket->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                        "Sec-WebSocket-Accept: "
                        + accept + "\r\n\r\n");
        // From here on the peer reads nothing and answers nothing.
        QObject::disconnect(m_socket, &QTcpSocket::readyRead, this, nullptr);
    }

    QTcpServer m_server;
    QTcpSocket* m_socket = nullptr;
    QByteArray m_request;
    bool m_answered = false;
};

} // namespace

TEST(ChatKeepAlive, APeerThatStopsAnsweringPingsIsDroppedAndTold)
{
    SilentPeer peer;
    Chat chat(peer.url());
    chat.setKeepAlive(std::chrono::milliseconds(100), std::chrono::milliseconds(200));
    ChatRecorder recorder;
    chat.connect(QStringLiteral("t"), recorder.subscriber());
    ASSERT_TRUE(waitForReceived(recorder, 1));
    ASSERT_EQ(recorder.received.at(0).kind, K::connected);
    // No pong comes back: the connection is given up and the subscriber told, so it reconnects.
    ASSERT_TRUE(waitForReceived(recorder, 2));
    EXPECT_EQ(recorder.received.at(1).kind, K::disconnected);
    EXPECT_EQ(chat.status(), Chat::Status::disconnected);
}

TEST(ChatKeepAlive, ASendCountsAsDoneOnlyOnceThePeerHasReadIt)
{
    SilentPeer peer;
    Chat chat(peer.url());
    chat.setDebugOutput([](const QString&) {});
    // No keep-alive ping within the test; a pong must come within 300 ms.
    chat.setKeepAlive(std::chrono::seconds(30), std::chrono::milliseconds(300));
    ChatRecorder recorder;
    chat.connect(QStringLiteral("t"), recorder.subscriber());
    ASSERT_TRUE(waitForReceived(recorder, 1));
    ASSERT_EQ(recorder.received.at(0).kind, K::connected);

    // The frame is written, but the peer never reads it: the send is lost, and the connection
    // with it.
    QSignalSpy completed(&recorder, &ChatRecorder::completed);
    chat.sendMessage(JsonObject{{QStringLiteral("message_id"), QStringLiteral("M-1")}}, recorder.completion());
    ASSERT_TRUE(completed.wait(kWait));
    ASSERT_EQ(recorder.completions.size(), 1);
    EXPECT_EQ(recorder.completions.at(0), ChatSendError(ChatSendError::Kind::notOpen));
    ASSERT_TRUE(waitForReceived(recorder, 2));
    EXPECT_EQ(recorder.received.at(1).kind, K::disconnected);
}

TEST_F(ChatStandinTest, AnsweredPingsKeepTheConnection)
{
    m_chat->setKeepAlive(std::chrono::milliseconds(50), std::chrono::milliseconds(2000));
    connectChat();
    // Several ping rounds pass; the stand-in answers each, so nothing is reported.
    EXPECT_TRUE(staysQuiet(m_recorder));
    EXPECT_EQ(m_chat->status(), Chat::Status::connected);
}

TEST(ChatTls, ASelfSignedCertificateIsRefusedUnlessTrustedExplicitly)
{
    const SelfSignedCertificate certificate = SelfSignedCertificate::generate();
    ASSERT_FALSE(certificate.isNull());
    StandinServer server;
    ASSERT_TRUE(server.startTls(certificate.certificate, certificate.key));
    ASSERT_EQ(server.chatUrl().scheme(), "wss");

    // Validation against the system's trust store: refused before any handshake reaches the server.
    {
        Chat chat(server.chatUrl());
        chat.setDebugOutput([](const QString&) {});
        ChatRecorder recorder;
        chat.connect(QStringLiteral("t"), recorder.subscriber());
        ASSERT_TRUE(waitForReceived(recorder, 1));
        EXPECT_EQ(recorder.received.at(0).kind, K::disconnected);
        EXPECT_TRUE(server.chat().handshakes().isEmpty());
    }
    // Even a configuration that asks for no verification is validated.
    {
        QSslConfiguration lax = QSslConfiguration::defaultConfiguration();
        lax.setPeerVerifyMode(QSslSocket::VerifyNone);
        Chat chat(server.chatUrl(), lax);
        chat.setDebugOutput([](const QString&) {});
        ChatRecorder recorder;
        chat.connect(QStringLiteral("t"), recorder.subscriber());
        ASSERT_TRUE(waitForReceived(recorder, 1));
        EXPECT_EQ(recorder.received.at(0).kind, K::disconnected);
    }
    // Trusted explicitly through the configuration the test controls: accepted.
    {
        QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
        trusting.addCaCertificate(certificate.certificate);
        Chat chat(server.chatUrl(), trusting);
        chat.setDebugOutput([](const QString&) {});
        ChatRecorder recorder;
        chat.connect(QStringLiteral("t"), recorder.subscriber());
        ASSERT_TRUE(waitForReceived(recorder, 1));
        EXPECT_EQ(recorder.received.at(0).kind, K::connected);
        ASSERT_EQ(server.chat().handshakes().size(), 1);
        EXPECT_EQ(server.chat().handshakes().at(0).header("Authorization"), "t");
    }
}
