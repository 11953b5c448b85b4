/*
 * Follows the HTTP requests on a socket without consuming them, and queues one RecordedRequest per
 * parsed head for takeHead() to hand out in order. Each readyRead feeds the peeked bytes to a
 * state machine whose buffer and state persist between reads. Bodies are only measured and
 * dropped, to find where the next head starts. Once the framing cannot be followed or the protocol
 * is upgraded, the tap enters Passthrough and records nothing more.
 */
#include "standin/RequestTap.h"

#include <QTcpSocket>

#include <limits>

namespace quorvel::standin {

namespace {
constexpr qsizetype maxHeadSize = 1024 * 1024;
}

RequestTap::RequestTap(QTcpSocket* socket) : QObject(socket), m_socket(socket)
{
    // Qt runs slots in connection order, so this must be connected before the reader that drains
    // the socket; otherwise the peek would come too late.
    connect(socket, &QTcpSocket::readyRead, this, &RequestTap::onReadyRead);
}

RecordedRequest RequestTap::takeHead()
{
    // Heads leave oldest first; the queue must not be empty here.
    return m_heads.dequeue();
}

void RequestTap::onReadyRead()
{
    // The HTTP server reads everything available right after this slot; peeking leaves it there.
    feed(m_socket->peek(m_socket->bytesAvailable()));
}

void RequestTap::feed(const QByteArray& bytes)
{
    if (m_state == State::Passthrough)
        return;
    // Keeps incomplete input, so a delimiter split across two reads is found once the rest
    // arrives.
    m_buffer.append(bytes);
    for (;;) {
        switch (m_state) {
        case State::Head: {
            const qsizetype end = m_buffer.indexOf("\r\n\r\n");
            if (end < 0) {
                // The limit applies only while the end of the head is missing.
                if (m_buffer.size() > maxHeadSize)
                    m_state = State::Passthrough;
                return;
            }
            const QByteArray head = m_buffer.left(end);
            m_buffer.remove(0, end + 4);
            if (!parseHead(head)) {
                m_state = State::Passthrough;
                return;
            }
            const RecordedRequest& request = m_heads.last();
            if (!request.header("Upgrade").isEmpty()) {
                // What follows is another protocol's frames.
                m_state = State::Passthrough;
                m_buffer.clear();
                return;
            }
            // Chunked coding is tested first, so a Content-Length beside it is ignored.
            if (request.header("Transfer-Encoding").toLower().contains("chunked")) {
                m_state = State::ChunkSize;
            } else {
                bool ok = false;
                const qint64 length = request.header("Content-Length").trimmed().toLongLong(&ok);
                // A missing, malformed, zero or negative length counts as no body, and the bytes
                // that follow are read as the next head.
                m_remaining = ok && length > 0 ? length : 0;
                m_state = m_remaining > 0 ? State::Body : State::Head;
            }
            break;
        }
        case State::Body: {
            // With 10 bytes remaining and 4 buffered, this takes 4 and waits for 6. Bytes beyond
            // the body stay buffered for the next request.
            const qint64 take = qMin<qint64>(m_remaining, m_buffer.size());
            m_buffer.remove(0, take);
            m_remaining -= take;
            if (m_remaining > 0)
                return;
            m_state = State::Head;
            break;
        }
        // For "5;x=1", CRLF, "hello", CRLF, "0", CRLF, CRLF: the extension is cut, 5 + 2 bytes are
        // skipped as data, the zero size leads to the trailer, and its empty line returns to Head.
        case State::ChunkSize: {
            const qsizetype end = m_buffer.indexOf("\r\n");
            if (end < 0)
                return;
            QByteArray line = m_buffer.left(end);
            m_buffer.remove(0, end + 2);
            const qsizetype extension = line.indexOf(';');
            if (extension >= 0)
                line.truncate(extension);
            bool ok = false;
            m_remaining = line.trimmed().toLongLong(&ok, 16);
            // A size that leaves no room for the CRLF after the data is not a chunk we can follow.
            if (!ok || m_remaining < 0 || m_remaining > std::numeric_limits<qint64>::max() - 2) {
                m_state = State::Passthrough;
                return;
            }
            m_state = m_remaining == 0 ? State::ChunkTrailer : State::ChunkData;
            if (m_state == State::ChunkData)
                m_remaining += 2; // the CRLF after the data
            break;
        }
        case State::ChunkData: {
            const qint64 take = qMin<qint64>(m_remaining, m_buffer.size());
            m_buffer.remove(0, take);
            m_remaining -= take;
            if (m_remaining > 0)
                return;
            m_state = State::ChunkSize;
            break;
        }
        // Trailer fields are dropped line by line until an empty line ends the request.
        case State::ChunkTrailer: {
            const qsizetype end = m_buffer.indexOf("\r\n");
            if (end < 0)
                return;
            m_buffer.remove(0, end + 2);
            if (end == 0)
                m_state = State::Head;
            break;
        }
        case State::Passthrough: return;
        }
    }
}

// Queues the request only after every line has parsed, so a false result leaves m_heads unchanged.
bool RequestTap::parseHead(const QByteArray& head)
{
    const QList<QByteArray> lines = head.split('\n');
    if (lines.isEmpty())
        return false;
    QByteArray requestLine = lines.first();
    if (requestLine.endsWith('\r'))
        requestLine.chop(1);
    const QList<QByteArray> parts = requestLine.split(' ');
    // Exactly two spaces are required: "GET /a b HTTP/1.1" splits into four parts and is refused.
    // The third part is not examined.
    if (parts.size() != 3)
        return false;

    RecordedRequest request;
    request.method = parts[0];
    request.target = parts[1];
    // Only the first "?" splits: "/a?b=1?c" gives path "/a" and query "b=1?c".
    const qsizetype question = request.target.indexOf('?');
    if (question >= 0) {
        request.path = request.target.left(question);
        request.query = request.target.mid(question + 1);
        request.hasQuery = true;
    } else {
        request.path = request.target;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype colon = line.indexOf(':');
        // One line with no colon or an empty name rejects the whole head, which includes folded
        // continuation lines lacking a colon.
        if (colon <= 0)
            return false;
        qsizetype start = colon + 1;
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t'))
            ++start;
        request.headers.append({line.left(colon), line.mid(start)});
    }
    m_heads.enqueue(std::move(request));
    return true;
}

} // namespace quorvel::standin
