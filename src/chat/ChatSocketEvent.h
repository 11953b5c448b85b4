#pragma once
// One event that the chat's WebSocket connection reports to its event target.

#include <QByteArray>
#include <QString>

namespace quorvel {

struct ChatSocketEvent {
    enum class Kind {
        established, // the handshake succeeded
        closed, // the connection ended (closeCode and reason when the peer said why)
        error, // the connection failed (reason holds the transport's text)
        cancelled, // the attempt was given up (the handshake time-out)
        text, // a text frame (text)
        binary, // a binary frame (data)
        pong, // an answer to a ping (answered: the number of the latest ping it answers)
    };

    Kind kind = Kind::closed;
    QString text;
    QByteArray data;
    int closeCode = 0;
    QString reason;
    quint64 answered = 0;

    static ChatSocketEvent established() { return {Kind::established, {}, {}, 0, {}}; }
    static ChatSocketEvent closed(int code = 1000, QString reason = {})
    {
        return {Kind::closed, {}, {}, code, std::move(reason)};
    }
    static ChatSocketEvent error(QString reason) { return {Kind::error, {}, {}, 0, std::move(reason)}; }
    static ChatSocketEvent cancelled() { return {Kind::cancelled, {}, {}, 0, {}}; }
    static ChatSocketEvent textFrame(QString text) { return {Kind::text, std::move(text), {}, 0, {}}; }
    static ChatSocketEvent binaryFrame(QByteArray data) { return {Kind::binary, {}, std::move(data), 0, {}}; }
    static ChatSocketEvent pongFrame(quint64 answered = 0) { return {Kind::pong, {}, {}, 0, {}, answered}; }
};

} // namespace quorvel
