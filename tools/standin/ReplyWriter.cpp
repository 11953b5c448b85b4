/*
 * Sends a scripted reply in two stages: the head goes out in one write, then a heap-allocated
 * writer copies the body from a file or memory buffer to the socket. The static start() opens the
 * source and builds the head, and creates a writer only when a body may follow. From then on
 * either a timer or the socket's bytesWritten signal drives writeMore(), until finish() closes,
 * resets or keeps the connection and schedules the writer's deletion.
 */
#include "standin/ReplyWriter.h"

#include <QBuffer>
#include <QFile>
#include <QTcpSocket>
#include <QTimer>

namespace quorvel::standin {

namespace {

constexpr qint64 defaultPiece = 64 * 1024;
// Checked after each piece is queued, so the socket's buffer can pass this mark by up to one
// piece.
constexpr qint64 maxQueued = 256 * 1024;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 205: return "Reset Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

bool hasHeader(const StandinReply& reply, QByteArrayView name)
{
    for (const auto& entry : reply.headers) {
        if (QByteArrayView(entry.first).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

void ReplyWriter::start(QTcpSocket* socket, const StandinReply& reply, bool headOnly)
{
    std::unique_ptr<QIODevice> source;
    qint64 total = 0;
    if (!reply.filePath.isEmpty()) {
        auto file = std::make_unique<QFile>(reply.filePath);
        if (!file->open(QIODevice::ReadOnly)) {
            // No byte has been written yet, so the whole reply can still be replaced.
            start(socket, StandinReply::notFound(), headOnly);
            return;
        }
        total = file->size();
        source = std::move(file);
    } else {
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(reply.body);
        buffer->open(QIODevice::ReadOnly);
        total = reply.body.size();
        source = std::move(buffer);
    }

    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    for (const auto& [name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    const bool noBodyStatus = reply.status == 204 || reply.status == 304 || (reply.status >= 100 && reply.status < 200);
    // States the full size even when failAfterBytes will cut the body, which lets the client
    // notice the shortfall. A Content-Length among the scripted headers takes precedence.
    if (reply.contentLength && !noBodyStatus && !hasHeader(reply, "Content-Length"))
        head += "Content-Length: " + QByteArray::number(total) + "\r\n";
    // With no stated length, only the end of the connection tells the client where the body ends.
    if (!reply.contentLength)
        head += "Connection: close\r\n";
    head += "\r\n";
    socket->write(head);

    if (headOnly || noBodyStatus) {
        if (!reply.contentLength)
            socket->disconnectFromHost();
        return;
    }
    // No pointer is kept: the socket owns the writer as its parent, and finish() deletes it
    // earlier when the body is done.
    auto* writer = new ReplyWriter(socket, reply, std::move(source), total);
    writer->writeMore();
}

ReplyWriter::ReplyWriter(QTcpSocket* socket, const StandinReply& reply, std::unique_ptr<QIODevice> source, qint64 total)
    : QObject(socket), m_socket(socket), m_reply(reply), m_source(std::move(source)), m_total(total)
{
    // With a total of 1000, failAfterBytes 300 gives a limit of 300, while 5000 or a negative
    // value gives 1000, meaning no cut.
    m_limit = m_reply.failAfterBytes >= 0 ? qMin(m_reply.failAfterBytes, m_total) : m_total;
    if (m_reply.chunkIntervalMs > 0) {
        m_timer = new QTimer(this);
        m_timer->setInterval(m_reply.chunkIntervalMs);
        connect(m_timer, &QTimer::timeout, this, &ReplyWriter::writeMore);
    } else {
        connect(socket, &QTcpSocket::bytesWritten, this, &ReplyWriter::writeMore);
    }
}

void ReplyWriter::writeMore()
{
    if (m_finished || !m_socket)
        return;
    const qint64 piece = m_reply.chunkSize > 0 ? m_reply.chunkSize : defaultPiece;
    // Untimed, this fills the queue up to maxQueued and waits for bytesWritten to call again;
    // timed, it runs once per tick.
    do {
        if (m_sent >= m_limit) {
            finish();
            return;
        }
        const QByteArray bytes = m_source->read(qMin(piece, m_limit - m_sent));
        // m_total keeps the size taken at opening, so finish() sees a short body and resets the
        // connection.
        if (bytes.isEmpty()) {
            // The file shrank under us: end the connection rather than hang.
            m_limit = m_sent;
            m_reply.failAfterBytes = m_sent;
            finish();
            return;
        }
        m_socket->write(bytes);
        m_sent += bytes.size();
    } while (!m_timer && m_socket->bytesToWrite() < maxQueued);

    // The first call comes straight from start(), so the first piece leaves without delay. A
    // 2500-byte body with chunkSize 1000 sends 1000 at once, 1000 after one interval and 500 after
    // two.
    if (m_timer && !m_timer->isActive() && m_sent < m_limit)
        m_timer->start();
    if (m_sent >= m_limit && m_timer)
        finish();
}

void ReplyWriter::finish()
{
    // The socket's signal can still call in between finish() and the actual deletion.
    if (m_finished)
        return;
    m_finished = true;
    if (m_timer)
        m_timer->stop();
    if (m_socket && m_sent < m_total) {
        // A plain close after a short body is sometimes taken by the client for a complete
        // reply, so the cut is a reset, once the client has had time to read what was sent.
        m_socket->flush();
        // Passing this as context drops the callback if the socket, and the writer with it, is
        // destroyed during the wait.
        QTimer::singleShot(100, this, [this] {
            if (m_socket)
                m_socket->abort();
            deleteLater();
        });
        return;
    }
    // disconnectFromHost sends what is still queued before closing.
    if (m_socket && !m_reply.contentLength)
        m_socket->disconnectFromHost();
    deleteLater();
}

} // namespace quorvel::standin
