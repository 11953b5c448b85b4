#pragma once
// The chat endpoint "/ws/user" of the stand-in backend: judges each WebSocket handshake by its
// "Authorization" header, records every message the clients send, and lets a test push
// notifications and replies, drop or close the connections, and answer JSON-RPC requests by rule;
// requests that no rule answers go to the request handler (the stand-in's backend), if one is set.

#include "standin/RecordedFrame.h"
#include "standin/RecordedRequest.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QWebSocketProtocol>

#include <functional>
#include <memory>
#include <optional>

class QWebSocket;

namespace quorvel::standin {

class StandinChat : public QObject {
    Q_OBJECT
public:
    static constexpr QByteArrayView path = "/ws/user";

    explicit StandinChat(QObject* parent = nullptr);
    ~StandinChat() override;

    // Handshakes must carry exactly this "Authorization" value (the bare token); unset accepts any.
    void setExpectedToken(const QByteArray& token);
    void clearExpectedToken();
    // Refuse every handshake with this HTTP status (0 accepts again).
    void setRefuseStatus(int status);

    // Every handshake request that reached the endpoint, accepted or not.
    const QList<RecordedRequest>& handshakes() const { return m_handshakes; }
    // Every message the clients sent, oldest first.
    const QList<RecordedFrame>& frames() const { return m_frames; }
    void clearFrames() { m_frames.clear(); }
    int clientCount() const { return int(m_clients.size()); }

    // Sends to every open connection; returns how many got it.
    int pushText(const QString& text);
    int pushJson(const QJsonObject& object);
    int pushBinary(const QByteArray& bytes);
    // Ends every connection at once, without the closing handshake.
    void dropConnections();
    // Ends every connection with the closing handshake.
    void closeConnections(QWebSocketProtocol::CloseCode code = QWebSocketProtocol::CloseCodeNormal, const QString& reason = {});

    // Answers each request with this method by {"id":<its id>,"jsonrpc":"2.0","result":result},
    // then pushes the given frames. In the result and the frames, a text "$params.<key>[.<key>...]"
    // stands for that member of the request's params, "$now" for the current time in ISO 8601
    // and "$uuid" for a fresh UUID.
    void setRpcRule(const QString& method, const QJsonValue& result, const QJsonArray& notifications = {});
    void clearRpcRules() { m_rules.clear(); }

    // Receives every request (a text frame with "method" and "id") that no rule answers, with the
    // connection it came on; the handler answers with reply() and sendTo().
    using RequestHandler = std::function<void(int connection, const QJsonObject& request)>;
    void setRequestHandler(RequestHandler handler) { m_handler = std::move(handler); }
    // Sends {"id":id,"jsonrpc":"2.0","result":result} on one connection; false when it is not open.
    bool reply(int connection, const QJsonValue& id, const QJsonValue& result);
    // Sends one frame on one connection; false when it is not open.
    bool sendTo(int connection, const QJsonObject& frame);

    // Used by the server: records the handshake and returns 0 to accept or the refusal status.
    int judgeHandshake(const RecordedRequest& request);
    // Used by the server: takes over an accepted connection.
    void adopt(std::unique_ptr<QWebSocket> socket);

signals:
    void handshakeReceived(int index);
    void handshakeRefused(int status);
    void clientConnected(int connection);
    void clientDisconnected(int connection);
    void frameReceived(int index);

private:
    struct Client {
        int id;
        QWebSocket* socket;
    };
    struct Rule {
        QJsonValue result;
        QJsonArray notifications;
    };

    void onText(int connection, const QString& text);
    void onBinary(int connection, const QByteArray& bytes);
    void onDisconnected(int connection);
    void answer(int connection, const QString& text);

    std::optional<QByteArray> m_expectedToken;
    int m_refuseStatus = 0;
    QList<RecordedRequest> m_handshakes;
    QList<RecordedFrame> m_frames;
    std::vector<Client> m_clients;
    int m_nextConnection = 1;
    QHash<QString, Rule> m_rules;
    RequestHandler m_handler;
};

} // namespace quorvel::standin
