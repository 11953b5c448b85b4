#pragma once
// One WebSocket connection of the chat: opens with the prepared request (the "Authorization"
// header included) under the given TLS configuration, gives up after its own handshake time-out,
// writes text frames and reports what happens to it as ChatSocketEvent on the main thread.
//
// Once open it sends a ping every ping interval; when neither the pong nor any other frame comes
// within the pong time-out, the connection counts as lost (a half-open socket after the computer
// slept, say) and ends with an error.
//
// Pings are numbered. The peer reads frames in order and answers a ping only after reading what
// came before it, so the pong of a ping sent after a write shows that the write reached the peer:
// confirmWritten() asks for such a pong, which must come within the pong time-out (other frames do
// not count here), or the connection ends as lost.
//
// After its first error, close or time-out a connection reports nothing more. cancel() ends it at
// once, without the closing handshake, and reports nothing.

#include "chat/ChatSocketEvent.h"

#include <QNetworkRequest>
#include <QObject>
#include <QSslConfiguration>
#include <QTimer>
#include <QWebSocket>

#include <chrono>

namespace quorvel {

class ChatConnection : public QObject {
    Q_OBJECT
public:
    // Larger messages make the transport close the connection (1009, "too big").
    static constexpr quint64 maxIncomingMessageSize = 64ull * 1024 * 1024;

    struct KeepAlive {
        std::chrono::milliseconds pingInterval{30000};
        std::chrono::milliseconds pongTimeout{10000};
    };

    ChatConnection(const QNetworkRequest& request, const QSslConfiguration& tls, std::chrono::milliseconds handshakeTimeout,
                   KeepAlive keepAlive, QObject* parent = nullptr);
    ~ChatConnection() override;

    // Starts connecting (once).
    void resume();
    // Ends the connection at once, without the closing handshake; no further events.
    void cancel();
    // True while the handshake has completed and the connection has not ended.
    bool isOpen() const;
    // Writes one text frame; false, with nothing written, when the connection is not open.
    bool write(const QString& text);
    // Asks the peer to confirm that it has read everything written so far; returns the number
    // that the pong report carries once it has (a report with that number or a higher one).
    quint64 confirmWritten();
    // Ends the attempt with an error without having opened anything.
    void fail(const QString& reason);

Q_SIGNALS:
    void socketEvent(const quorvel::ChatSocketEvent& event);

private:
    void finish(const ChatSocketEvent& event);
    void stopTimers();
    void sendPing();
    // Sends the next numbered ping and returns its number.
    quint64 pingNext();
    void heardPong(const QByteArray& payload);
    // Any frame from the peer shows the connection is alive.
    void heardFromPeer();

    QNetworkRequest m_request;
    QWebSocket m_socket;
    QTimer m_handshakeTimer;
    QTimer m_pingTimer;
    QTimer m_pongTimer;
    QTimer m_confirmTimer;
    quint64 m_pingsSent = 0;
    quint64 m_pongsAnswered = 0;
    quint64 m_confirmAwaited = 0;
    bool m_started = false;
    bool m_ended = false;
};

} // namespace quorvel
