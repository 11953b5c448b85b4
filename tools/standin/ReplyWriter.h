#pragma once
// Writes one scripted reply on a client connection: the status line and headers, then the body
// at once or in timed pieces, closing the connection early when the script asks for a failure.

#include "standin/StandinReply.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QIODevice;
class QTcpSocket;
class QTimer;

namespace quorvel::standin {

class ReplyWriter : public QObject {
    Q_OBJECT
public:
    // Starts writing at once; the writer lives as the socket's child until it is done.
    static void start(QTcpSocket* socket, const StandinReply& reply, bool headOnly);

private:
    ReplyWriter(QTcpSocket* socket, const StandinReply& reply, std::unique_ptr<QIODevice> source, qint64 total);
    void writeMore();
    void finish();

    QPointer<QTcpSocket> m_socket;
    StandinReply m_reply;
    std::unique_ptr<QIODevice> m_source;
    qint64 m_total = 0;
    qint64 m_limit = 0;
    qint64 m_sent = 0;
    QTimer* m_timer = nullptr;
    bool m_finished = false;
};

} // namespace quorvel::standin
