#include "chat/ChatConnection.h"

namespace quorvel {

ChatConnection::ChatConnection(const QNetworkRequest& request, const QSslConfiguration& tls,
                               std::chrono::milliseconds handshakeTimeout, KeepAlive keepAlive, QObject* parent)
    : QObject(parent), m_request(request)
{
    m_socket.setSslConfiguration(tls);
    m_socket.setMaxAllowedIncomingMessageSize(maxIncomingMessageSize);
    m_socket.setMaxAllowedIncomingFrameSize(maxIncomingMessageSize);

    m_handshakeTimer.setSingleShot(true);
    m_handshakeTimer.setInterval(handshakeTimeout);
    QObject::connect(&m_handshakeTimer, &QTimer::timeout, this,
                     [this] { finish(ChatSocketEvent::error(QStringLiteral("The connection timed out"))); });

    m_pingTimer.setInterval(keepAlive.pingInterval);
    QObject::connect(&m_pingTimer, &QTimer::timeout, this, &ChatConnection::sendPing);
    m_pongTimer.setSingleShot(true);
    m_pongTimer.setInterval(keepAlive.pongTimeout);
    QObject::connect(&m_pongTimer, &QTimer::timeout, this,
                     [this] { finish(ChatSocketEvent::error(QStringLiteral("The connection stopped answering"))); });

    QObject::connect(&m_socket, &QWebSocket::connected, this, [this] {
        if (m_ended)
            return;
        m_handshakeTimer.stop();
        m_pingTimer.start();
        Q_EMIT socketEvent(ChatSocketEvent::established());
    });
    QObject::connect(&m_socket, &QWebSocket::disconnected, this,
                     [this] { finish(ChatSocketEvent::closed(int(m_socket.closeCode()), m_socket.closeReason())); });
    QObject::connect(&m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                     [this](QAbstractSocket::SocketError) { finish(ChatSocketEvent::error(m_socket.errorString())); });
    QObject::connect(&m_socket, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
        heardFromPeer();
        if (!m_ended)
            Q_EMIT socketEvent(ChatSocketEvent::textFrame(text));
    });
    QObject::connect(&m_socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray& data) {
        heardFromPeer();
        if (!m_ended)
            Q_EMIT socketEvent(ChatSocketEvent::binaryFrame(data));
    });
    QObject::connect(&m_socket, &QWebSocket::pong, this, [this](quint64, const QByteArray&) {
        heardFromPeer();
        if (!m_ended)
            Q_EMIT socketEvent(ChatSocketEvent::pongFrame());
    });
}

ChatConnection::~ChatConnection()
{
    m_ended = true;
    stopTimers();
    m_socket.disconnect(this);
    m_socket.abort();
}

void ChatConnection::resume()
{
    if (m_started)
        return;
    m_started = true;
    m_handshakeTimer.start();
    m_socket.open(m_request);
}

void ChatConnection::cancel()
{
    m_ended = true;
    stopTimers();
    m_socket.abort();
}

bool ChatConnection::isOpen() const
{
    return !m_ended && m_socket.state() == QAbstractSocket::ConnectedState;
}

bool ChatConnection::write(const QString& text)
{
    if (!isOpen())
        return false;
    const qint64 written = m_socket.sendTextMessage(text);
    return written > 0 || (written == 0 && text.isEmpty());
}

void ChatConnection::fail(const QString& reason)
{
    finish(ChatSocketEvent::error(reason));
}

void ChatConnection::stopTimers()
{
    m_handshakeTimer.stop();
    m_pingTimer.stop();
    m_pongTimer.stop();
}

void ChatConnection::sendPing()
{
    if (m_ended || m_pongTimer.isActive())
        return;
    m_pongTimer.start();
    m_socket.ping();
}

void ChatConnection::heardFromPeer()
{
    m_pongTimer.stop();
}

void ChatConnection::finish(const ChatSocketEvent& event)
{
    if (m_ended)
        return;
    m_ended = true;
    stopTimers();
    // Whatever the transport still holds is of no use once the connection has failed.
    m_socket.abort();
    Q_EMIT socketEvent(event);
}

} // namespace quorvel
