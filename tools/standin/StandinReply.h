#pragma once
// What the stand-in backend answers to one request: status, headers and body, and for file
// downloads how the body is delivered (all at once, in slow pieces, or cut off part-way).

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

namespace quorvel::standin {

struct StandinReply {
    int status = 200;
    // Sent in this order; "Content-Length" is added unless given here or contentLength is off.
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // When set, the body is this file's content, read when the reply goes out.
    QString filePath;

    // Delivery of the body. chunkSize 0 sends it in one write.
    qint64 chunkSize = 0;
    int chunkIntervalMs = 0;
    // When not negative, the connection is closed after this many body bytes (a failure
    // part-way through, with the full Content-Length announced).
    qint64 failAfterBytes = -1;
    // Announce "Content-Length"; without it the connection is closed after the body.
    bool contentLength = true;

    StandinReply& header(const QByteArray& name, const QByteArray& value);

    // A reply with any body and no Content-Type of its own.
    static StandinReply bytes(const QByteArray& body, int status = 200);
    // A reply with a JSON body given as text, with "Content-Type: application/json".
    static StandinReply json(const QByteArray& body, int status = 200);
    // The backend's envelope {"code":code,"msg":msg,"data":data}; data left out when undefined.
    static StandinReply envelope(const QJsonValue& data, qint64 code = 0, const QString& msg = QStringLiteral("success"),
                                 int status = 200);
    // A file download served from disk.
    static StandinReply file(const QString& path);
    // The fallback for unscripted routes.
    static StandinReply notFound();
};

} // namespace quorvel::standin
