// The stand-in backend's chat endpoint: the handshake check, recorded frames, pushed frames,
// dropped connections, scripted JSON-RPC answers, and TLS with a self-signed certificate.
#include "standin/SelfSignedCertificate.h"
#include "standin/StandinChat.h"
#include "standin/StandinServer.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QWebSocket>

using namespace quorvel::standin;

namespace {

void openSocket(QWebSocket& socket, const QUrl& url, const QByteArray& authorization)
{
    QNetworkRequest request(url);
    if (!authorization.isNull())
        request.setRawHeader("Authorization", authorization);
    socket.open(request);
}

class StandinChatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.start());
        m_server.chat().setExpectedToken("token-1");
    }

    StandinServer m_server;
};

TEST_F(StandinChatTest, RefusesHandshakesWithoutTheBareToken)
{
    QSignalSpy refused(&m_server.chat(), &StandinChat::handshakeRefused);
    for (const QByteArray& authorization : {QByteArray("Bearer token-1"), QByteArray("token-2"), QByteArray()}) {
        QWebSocket socket;
        QSignalSpy errors(&socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error));
        openSocket(socket, m_server.chatUrl(), authorization);
        EXPECT_TRUE(errors.wait(5000)) << authorization.constData();
        EXPECT_NE(socket.state(), QAbstractSocket::ConnectedState);
    }
    EXPECT_EQ(refused.size(), 3);
    ASSERT_EQ(m_server.chat().handshakes().size(), 3);
    EXPECT_EQ(m_server.chat().handshakes().at(0).header("Authorization"), "Bearer token-1");
    EXPECT_EQ(m_server.chat().clientCount(), 0);

    // Told to refuse, even the right token is turned away.
    m_server.chat().setRefuseStatus(503);
    QWebSocket socket;
    QSignalSpy errors(&socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error));
    openSocket(socket, m_server.chatUrl(), "token-1");
    EXPECT_TRUE(errors.wait(5000));
    EXPECT_EQ(refused.size(), 4);
    EXPECT_EQ(refused.last().at(0).toInt(), 503);
}

TEST_F(StandinChatTest, RecordsPushesAnswersAndDrops)
{
    m_server.chat().setRpcRule(
        "subscribe_user", QJsonObject{{"success", true}, {"user_id", 42}},
        QJsonArray{QJsonObject{{"jsonrpc", "2.0"},
                               {"method", "subscribe_user"},
                               {"params", QJsonObject{{"type", "chatbot_message"}, {"payload", "$params.note.text"}}}}});
    QWebSocket socket;
    QSignalSpy connected(&socket, &QWebSocket::connected);
    QSignalSpy clientConnected(&m_server.chat(), &StandinChat::clientConnected);
    openSocket(socket, m_server.chatUrl(), "token-1");
    ASSERT_TRUE(connected.wait(5000));
    if (clientConnected.isEmpty()) {
        ASSERT_TRUE(clientConnected.wait(5000));
    }
    EXPECT_EQ(m_server.chat().handshakes().at(0).path, "/ws/user");

    QSignalSpy texts(&socket, &QWebSocket::textMessageReceived);
    QSignalSpy frames(&m_server.chat(), &StandinChat::frameReceived);
    const QByteArray request
        = R"({"id":1765870000123,"jsonrpc":"2.0","method":"subscribe_user","params":{"note":{"text":"hi"}}})";
    socket.sendTextMessage(QString::fromUtf8(request));
    socket.sendBinaryMessage("\x01\x02");
    while (frames.size() < 2)
        ASSERT_TRUE(frames.wait(5000));
    ASSERT_EQ(m_server.chat().frames().size(), 2);
    EXPECT_EQ(m_server.chat().frames().at(0).data, request);
    EXPECT_FALSE(m_server.chat().frames().at(0).binary);
    EXPECT_TRUE(m_server.chat().frames().at(1).binary);

    while (texts.size() < 2)
        ASSERT_TRUE(texts.wait(5000));
    EXPECT_EQ(texts.at(0).at(0).toString(), R"({"id":1765870000123,"jsonrpc":"2.0","result":{"success":true,"user_id":42}})");
    const QJsonObject notification = QJsonDocument::fromJson(texts.at(1).at(0).toString().toUtf8()).object();
    EXPECT_EQ(notification["params"].toObject()["payload"].toString(), "hi");

    EXPECT_EQ(m_server.chat().pushText(R"({"jsonrpc":"2.0","method":"ping","params":{}})"), 1);
    ASSERT_TRUE(texts.wait(5000));
    EXPECT_EQ(texts.last().at(0).toString(), R"({"jsonrpc":"2.0","method":"ping","params":{}})");

    // Dropped without the closing handshake: the client sees the peer vanish.
    QSignalSpy disconnected(&socket, &QWebSocket::disconnected);
    QSignalSpy errors(&socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error));
    m_server.chat().dropConnections();
    ASSERT_TRUE(disconnected.wait(5000));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.at(0).at(0).value<QAbstractSocket::SocketError>(), QAbstractSocket::RemoteHostClosedError);
    EXPECT_EQ(m_server.chat().clientCount(), 0);
}

TEST_F(StandinChatTest, ClosesWithTheClosingHandshake)
{
    QWebSocket socket;
    QSignalSpy connected(&socket, &QWebSocket::connected);
    openSocket(socket, m_server.chatUrl(), "token-1");
    ASSERT_TRUE(connected.wait(5000));
    QSignalSpy disconnected(&socket, &QWebSocket::disconnected);
    m_server.chat().closeConnections(QWebSocketProtocol::CloseCodeGoingAway, "bye");
    ASSERT_TRUE(disconnected.wait(5000));
    EXPECT_EQ(socket.closeCode(), QWebSocketProtocol::CloseCodeGoingAway);
}

TEST(StandinTlsTest, SelfSignedCertificateIsRefusedUnlessTrusted)
{
    const SelfSignedCertificate tls = SelfSignedCertificate::generate();
    ASSERT_FALSE(tls.isNull());
    StandinServer server;
    ASSERT_TRUE(server.startTls(tls.certificate, tls.key));
    EXPECT_EQ(server.chatUrl().scheme(), "wss");

    {
        QWebSocket socket;
        QSignalSpy sslErrors(&socket, &QWebSocket::sslErrors);
        QSignalSpy disconnected(&socket, &QWebSocket::disconnected);
        openSocket(socket, server.chatUrl(), "any");
        ASSERT_TRUE(disconnected.wait(5000));
        EXPECT_FALSE(sslErrors.isEmpty());
        EXPECT_EQ(server.chat().clientCount(), 0);
    }
    {
        QWebSocket socket;
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificate(tls.certificate);
        socket.setSslConfiguration(configuration);
        QSignalSpy connected(&socket, &QWebSocket::connected);
        openSocket(socket, server.chatUrl(), "any");
        ASSERT_TRUE(connected.wait(5000));
        QSignalSpy frames(&server.chat(), &StandinChat::frameReceived);
        socket.sendTextMessage("over tls");
        ASSERT_TRUE(frames.wait(5000));
        EXPECT_EQ(server.chat().frames().at(0).text(), "over tls");
        EXPECT_EQ(server.chat().handshakes().at(0).header("Authorization"), "any");
    }
}

} // namespace
