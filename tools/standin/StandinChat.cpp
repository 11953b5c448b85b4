/*
 * Serves the server side of the chat connections: handshakes are judged first, accepted sockets
 * are then adopted under a numeric id, and from there their signals drive the rest. Each incoming
 * frame is recorded and signalled; a text frame then goes on to be answered by a matching rule or
 * else by the handler, while a binary frame stops at the record. Replies go to the one connection
 * that asked, pushed frames to every open one. The client list is shared by all of this and
 * shrinks when a socket reports that it has disconnected.
 */
#include "standin/StandinChat.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>
#include <QWebSocket>

namespace quorvel::standin {

namespace {

// Rebuilds the value recursively, replacing only texts that are a placeholder as a whole or start
// with "$params."; object keys stay as they are. With params {"agent":{"id":7}},
// "$params.agent.id" becomes the number 7, so the member keeps its JSON type.
QJsonValue substitute(const QJsonValue& value, const QJsonObject& params)
{
    if (value.isString()) {
        const QString text = value.toString();
        if (text == QLatin1String("$now"))
            return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        if (text == QLatin1String("$uuid"))
            return QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (text.startsWith(QLatin1String("$params."))) {
            QJsonValue found = params;
            // Skips the 8 characters of "$params." and descends one key at a time. A missing key,
            // or a step into something that is not an object, gives an undefined value, which an
            // enclosing object leaves out.
            for (const QString& key : text.mid(8).split(QLatin1Char('.')))
                found = found.toObject().value(key);
            return found;
        }
        return value;
    }
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue& item : value.toArray())
            array.append(substitute(item, params));
        return array;
    }
    if (value.isObject()) {
        QJsonObject object;
        const QJsonObject source = value.toObject();
        for (auto it = source.begin(); it != source.end(); ++it)
            object.insert(it.key(), substitute(it.value(), params));
        return object;
    }
    return value;
}

} // namespace

StandinChat::StandinChat(QObject* parent) : QObject(parent)
{
}

StandinChat::~StandinChat()
{
    // The signals are cut before the abort; otherwise onDisconnected() could erase from the list
    // while this loop walks it.
    for (const Client& client : m_clients) {
        client.socket->disconnect(this);
        client.socket->abort();
    }
}

void StandinChat::setExpectedToken(const QByteArray& token)
{
    m_expectedToken = token;
}

void StandinChat::clearExpectedToken()
{
    m_expectedToken.reset();
}

void StandinChat::setRefuseStatus(int status)
{
    m_refuseStatus = status;
}

// The request is recorded and signalled before it is judged, so a directly connected slot can
// still change the outcome. A wrong path gives 404 ahead of any set refusal status, and that
// status wins over the token check. With a token set, a repeated "Authorization" header is refused
// with 401 even if its value matches.
int StandinChat::judgeHandshake(const RecordedRequest& request)
{
    m_handshakes.append(request);
    emit handshakeReceived(int(m_handshakes.size() - 1));
    int status = 0;
    if (request.path != path)
        status = 404;
    else if (m_refuseStatus != 0)
        status = m_refuseStatus;
    else if (m_expectedToken
             && (request.headerCount("Authorization") != 1 || request.header("Authorization") != *m_expectedToken))
        status = 401;
    if (status != 0)
        emit handshakeRefused(status);
    return status;
}

void StandinChat::adopt(std::unique_ptr<QWebSocket> owned)
{
    QWebSocket* socket = owned.release();
    socket->setParent(this);
    const int id = m_nextConnection++;
    // The client is listed before clientConnected goes out, so a slot can already send to it. The
    // handlers capture the id, which is not reused, and look the client up by it.
    m_clients.push_back({id, socket});
    connect(socket, &QWebSocket::textMessageReceived, this, [this, id](const QString& text) { onText(id, text); });
    connect(socket, &QWebSocket::binaryMessageReceived, this, [this, id](const QByteArray& bytes) { onBinary(id, bytes); });
    connect(socket, &QWebSocket::disconnected, this, [this, id] { onDisconnected(id); });
    emit clientConnected(id);
}

int StandinChat::pushText(const QString& text)
{
    int sent = 0;
    for (const Client& client : m_clients) {
        if (client.socket->state() == QAbstractSocket::ConnectedState) {
            client.socket->sendTextMessage(text);
            ++sent;
        }
    }
    return sent;
}

int StandinChat::pushJson(const QJsonObject& object)
{
    return pushText(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

int StandinChat::pushBinary(const QByteArray& bytes)
{
    int sent = 0;
    for (const Client& client : m_clients) {
        if (client.socket->state() == QAbstractSocket::ConnectedState) {
            client.socket->sendBinaryMessage(bytes);
            ++sent;
        }
    }
    return sent;
}

void StandinChat::dropConnections()
{
    // Works on a copy, because an abort can report the disconnect at once and onDisconnected()
    // then erases from the member list.
    const auto clients = m_clients;
    for (const Client& client : clients)
        client.socket->abort();
}

void StandinChat::closeConnections(QWebSocketProtocol::CloseCode code, const QString& reason)
{
    const auto clients = m_clients;
    for (const Client& client : clients)
        client.socket->close(code, reason);
}

void StandinChat::setRpcRule(const QString& method, const QJsonValue& result, const QJsonArray& notifications)
{
    m_rules.insert(method, Rule{result, notifications});
}

void StandinChat::onText(int connection, const QString& text)
{
    m_frames.append(RecordedFrame{false, text.toUtf8(), connection});
    emit frameReceived(int(m_frames.size() - 1));
    answer(connection, text);
}

void StandinChat::onBinary(int connection, const QByteArray& bytes)
{
    m_frames.append(RecordedFrame{true, bytes, connection});
    emit frameReceived(int(m_frames.size() - 1));
}

void StandinChat::onDisconnected(int connection)
{
    for (auto it = m_clients.begin(); it != m_clients.end(); ++it) {
        if (it->id == connection) {
            it->socket->disconnect(this);
            // Deleted later, since this runs inside a signal of that very socket. The entry is
            // gone before clientDisconnected is emitted, so clientCount() no longer includes it.
            it->socket->deleteLater();
            m_clients.erase(it);
            emit clientDisconnected(connection);
            return;
        }
    }
}

bool StandinChat::sendTo(int connection, const QJsonObject& frame)
{
    for (const Client& client : m_clients) {
        if (client.id == connection && client.socket->state() == QAbstractSocket::ConnectedState) {
            client.socket->sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
            return true;
        }
    }
    return false;
}

bool StandinChat::reply(int connection, const QJsonValue& id, const QJsonValue& result)
{
    return sendTo(connection,
                  QJsonObject{{QStringLiteral("id"), id},
                              {QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                              {QStringLiteral("result"), result}});
}

void StandinChat::answer(int connection, const QString& text)
{
    if (m_rules.isEmpty() && !m_handler)
        return;
    const QJsonObject request = QJsonDocument::fromJson(text.toUtf8()).object();
    // Text that is not a JSON object parses to an empty object and ends here unanswered, as does a
    // request without an id.
    if (!request.contains(QLatin1String("id")) || !request.value(QLatin1String("method")).isString())
        return;
    const auto rule = m_rules.constFind(request.value(QLatin1String("method")).toString());
    if (rule == m_rules.constEnd()) {
        if (m_handler)
            m_handler(connection, request);
        return;
    }
    const QJsonObject params = request.value(QLatin1String("params")).toObject();
    // The requester gets its result before the notifications, which go to all open connections.
    // Each "$uuid" is made afresh, so the result and a notification don't share one.
    reply(connection, request.value(QLatin1String("id")), substitute(rule->result, params));
    for (const QJsonValue& notification : rule->notifications) {
        const QJsonObject frame = substitute(notification, params).toObject();
        pushJson(frame);
    }
}

} // namespace quorvel::standin
