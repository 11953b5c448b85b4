#pragma once
// Watches the bytes a client sends on one connection, ahead of the HTTP server's own parser, and
// keeps each request's head exactly as it went over the wire (the server's parser drops the
// header order's details and trims values).

#include "standin/RecordedRequest.h"

#include <QObject>
#include <QQueue>

class QTcpSocket;

namespace quorvel::standin {

class RequestTap : public QObject {
    Q_OBJECT
public:
    // Attaches to the socket as its child; must be made before anyone else reads the socket.
    explicit RequestTap(QTcpSocket* socket);

    // The head of the oldest request not yet taken (body left empty), if one has arrived.
    bool hasHead() const { return !m_heads.isEmpty(); }
    RecordedRequest takeHead();

    // Parses raw bytes; exposed so the parser can be fed directly.
    void feed(const QByteArray& bytes);

private:
    enum class State { Head, Body, ChunkSize, ChunkData, ChunkTrailer, Passthrough };

    void onReadyRead();
    bool parseHead(const QByteArray& head);

    QTcpSocket* m_socket;
    QByteArray m_buffer;
    State m_state = State::Head;
    qint64 m_remaining = 0;
    QQueue<RecordedRequest> m_heads;
};

} // namespace quorvel::standin
