/*
 * Drives one QWebSocket from the opening handshake to a single final event. resume() starts the
 * handshake timer and opens the socket; once connected, a repeating timer sends pings while
 * incoming frames are passed on as events. Errors, closes and expired timers all go through
 * finish(), which sets m_ended, the flag the socket handlers check before reporting. Two deadlines
 * run side by side: m_pongTimer accepts any frame as a sign of life, m_confirmTimer is settled by
 * a pong with a high enough number.
 */
#include "chat/ChatConnection.h"

#include <QtEndian>

#include <algorithm>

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
    m_confirmTimer.setSingleShot(true);
    m_confirmTimer.setInterval(keepAlive.pongTimeout);
    QObject::connect(&m_confirmTimer, &QTimer::timeout, this,
                     [this] { finish(ChatSocketEvent::error(QStringLiteral("The connection stopped answering"))); });

    QObject::connect(&m_socket, &QWebSocket::connected, this, [this] {
        if (m_ended)
            return;
        // Without this stop the handshake deadline would still expire and end a connection that
        // opened in time.
        m_handshakeTimer.stop();
        m_pingTimer.start();
        Q_EMIT socketEvent(ChatSocketEvent::established());
    });
    // A failing transport can raise both an error and a disconnect; finish() reports whichever
    // comes first and ignores the other.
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
    QObject::connect(&m_socket, &QWebSocket::pong, this, [this](quint64, const QByteArray& payload) {
        heardFromPeer();
        heardPong(payload);
    });
}

ChatConnection::~ChatConnection()
{
    m_ended = true;
    stopTimers();
    // Members are destroyed in reverse order, so m_socket outlives the timers and flags declared
    // after it; a signal raised while it is torn down must not reach handlers that use them.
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
    // Set before abort(), so that a disconnected signal raised by it finds finish() already closed
    // and nothing is reported.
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
    // Zero bytes count as success just for an empty text; for any other text they mean that
    // nothing was sent.
    return written > 0 || (written == 0 && text.isEmpty());
}

quint64 ChatConnection::confirmWritten()
{
    m_confirmAwaited = pingNext();
    // A running deadline is not pushed back, otherwise frequent calls could postpone it forever.
    // The awaited number still moves on to the newest ping, which covers the earlier writes too.
    if (!m_confirmTimer.isActive())
        m_confirmTimer.start();
    return m_confirmAwaited;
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
    m_confirmTimer.stop();
}

void ChatConnection::sendPing()
{
    // An unanswered ping keeps its deadline; restarting it here would let a ping interval shorter
    // than the pong time-out hide a dead peer.
    if (m_ended || m_pongTimer.isActive())
        return;
    m_pongTimer.start();
    pingNext();
}

quint64 ChatConnection::pingNext()
{
    // Counting up first makes the first ping number 1, which leaves 0 free to mean "none" in
    // m_confirmAwaited and in heardPong().
    ++m_pingsSent;
    QByteArray payload(8, '\0');
    qToBigEndian(m_pingsSent, payload.data());
    m_socket.ping(payload);
    return m_pingsSent;
}

void ChatConnection::heardPong(const QByteArray& payload)
{
    if (m_ended)
        return;
    // A pong answers the ping whose payload it echoes; one this connection never sent counts
    // for no ping.
    quint64 answered = 0;
    if (payload.size() == 8) {
        const quint64 number = qFromBigEndian<quint64>(payload.constData());
        if (number <= m_pingsSent)
            answered = number;
    }
    // The maximum keeps the reported number from falling: after pong 5, a late pong 3 still
    // reports 5. While 6 is awaited, pong 5 restarts the deadline and pong 7 settles it.
    m_pongsAnswered = std::max(m_pongsAnswered, answered);
    if (m_confirmAwaited != 0 && m_pongsAnswered >= m_confirmAwaited) {
        m_confirmAwaited = 0;
        m_confirmTimer.stop();
    } else if (m_confirmAwaited != 0 && answered != 0) {
        // Writes wait for a later ping: its answer has the full time-out from here.
        m_confirmTimer.start();
    }
    Q_EMIT socketEvent(ChatSocketEvent::pongFrame(m_pongsAnswered));
}

void ChatConnection::heardFromPeer()
{
    m_pongTimer.stop();
}

void ChatConnection::finish(const ChatSocketEvent& event)
{
    if (m_ended)
        return;
    // The flag goes up before abort(), whose disconnected signal may re-enter finish(). The event
    // goes out last, so its receivers find isOpen() false and the timers stopped.
    m_ended = true;
    stopTimers();
    // Whatever the transport still holds is of no use once the connection has failed.
    m_socket.abort();
    Q_EMIT socketEvent(event);
}

} // namespace quorvel
