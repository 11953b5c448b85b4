/*
 * Builds replies as plain values for others to send. The JSON envelope passes through json() and
 * that through bytes(), each step adding its part.
 */
#include "standin/StandinReply.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace quorvel::standin {

// Appends without replacing, so a name given twice stays as two entries; returning the reply
// itself allows chained calls.
StandinReply& StandinReply::header(const QByteArray& name, const QByteArray& value)
{
    headers.append({name, value});
    return *this;
}

StandinReply StandinReply::bytes(const QByteArray& body, int status)
{
    StandinReply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

StandinReply StandinReply::json(const QByteArray& body, int status)
{
    StandinReply reply = bytes(body, status);
    reply.header("Content-Type", "application/json");
    return reply;
}

StandinReply StandinReply::envelope(const QJsonValue& data, qint64 code, const QString& msg, int status)
{
    QJsonObject object{{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}};
    // Undefined and null differ here: null is still sent as "data":null. The envelope's code is
    // independent of the HTTP status, so code 5 travels with status 200 by default.
    if (!data.isUndefined())
        object.insert(QStringLiteral("data"), data);
    return json(QJsonDocument(object).toJson(QJsonDocument::Compact), status);
}

StandinReply StandinReply::file(const QString& path)
{
    StandinReply reply;
    reply.filePath = path;
    reply.header("Content-Type", "application/octet-stream");
    return reply;
}

StandinReply StandinReply::notFound()
{
    StandinReply reply = bytes("Not Found", 404);
    reply.header("Content-Type", "text/plain");
    return reply;
}

} // namespace quorvel::standin
