#include "standin/StandinScript.h"

#include "standin/StandinBackend.h"
#include "standin/StandinChat.h"
#include "standin/StandinServer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace quorvel::standin {

namespace {

// Builds the reply of one route entry. The body comes from the first key present in the order
// envelope, json, file, body, so an entry with both "json" and "body" uses "json". An entry with
// none of them gets an empty body.
QString routeReply(const QJsonObject& entry, const QByteArray& base, StandinReply& reply)
{
    reply = StandinReply();
    // A missing status, or one that is not a number, becomes 200.
    reply.status = entry.value(QLatin1String("status")).toInt(200);
    for (const QJsonValue& header : entry.value(QLatin1String("headers")).toArray()) {
        const QJsonArray pair = header.toArray();
        if (pair.size() != 2 || !pair[0].isString() || !pair[1].isString())
            return QStringLiteral("a header must be a pair of texts");
        reply.header(pair[0].toString().toUtf8(), pair[1].toString().toUtf8());
    }
    if (entry.contains(QLatin1String("envelope"))) {
        const QJsonObject envelope{{QStringLiteral("code"), 0},
                                   {QStringLiteral("msg"), QStringLiteral("success")},
                                   {QStringLiteral("data"), entry.value(QLatin1String("envelope"))}};
        reply.body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
        reply.header("Content-Type", "application/json");
    } else if (entry.contains(QLatin1String("json"))) {
        reply.body = QJsonDocument::fromVariant(entry.value(QLatin1String("json")).toVariant()).toJson(QJsonDocument::Compact);
        reply.header("Content-Type", "application/json");
    } else if (entry.contains(QLatin1String("file"))) {
        reply.filePath = entry.value(QLatin1String("file")).toString();
    } else {
        reply.body = entry.value(QLatin1String("body")).toString().toUtf8();
    }
    reply.body.replace("${base}", base);
    return {};
}

} // namespace

QString StandinScript::apply(StandinServer& server, const QJsonObject& script)
{
    const QJsonArray routes = script.value(QLatin1String("routes")).toArray();
    for (qsizetype i = 0; i < routes.size(); ++i) {
        const QJsonObject entry = routes[i].toObject();
        const QString path = entry.value(QLatin1String("path")).toString();
        // This also catches an entry that is no object or has no path, as both read as an empty
        // text. Routes are numbered from 0 in the messages.
        if (!path.startsWith(QLatin1Char('/')))
            return QStringLiteral("route %1: the path must begin with \"/\"").arg(i);
        const QString match = entry.value(QLatin1String("match")).toString(QStringLiteral("exact"));
        if (match != QLatin1String("exact") && match != QLatin1String("prefix"))
            return QStringLiteral("route %1: match must be \"exact\" or \"prefix\"").arg(i);
        StandinReply reply;
        const QString problem = routeReply(entry, server.baseUrl().toString().toUtf8(), reply);
        if (!problem.isEmpty())
            return QStringLiteral("route %1: %2").arg(i).arg(problem);
        // An entry without a method passes an empty one, which the server matches against any
        // method. Since this sets the sticky reply, a later entry with the same method, path and
        // match replaces the earlier one.
        server.setReply(entry.value(QLatin1String("method")).toString().toUtf8(), path, reply,
                        match == QLatin1String("prefix") ? StandinServer::Match::Prefix : StandinServer::Match::Exact);
    }

    const QJsonObject chat = script.value(QLatin1String("chat")).toObject();
    // Without a "token" key the token that the chat endpoint already expects is left alone.
    if (chat.contains(QLatin1String("token")))
        server.chat().setExpectedToken(chat.value(QLatin1String("token")).toString().toUtf8());
    for (const QJsonValue& value : chat.value(QLatin1String("rpc")).toArray()) {
        const QJsonObject rule = value.toObject();
        const QString method = rule.value(QLatin1String("method")).toString();
        if (method.isEmpty())
            return QStringLiteral("chat rule without a method");
        server.chat().setRpcRule(method, rule.value(QLatin1String("result")), rule.value(QLatin1String("notify")).toArray());
    }
    // Presence is tested apart from type, so "backend": {} enables the backend with an empty seed,
    // while "backend": true is reported and not silently ignored.
    if (script.contains(QLatin1String("backend"))) {
        if (!script.value(QLatin1String("backend")).isObject())
            return QStringLiteral("backend: the section must be an object");
        return server.enableBackend().seed(script.value(QLatin1String("backend")).toObject());
    }
    return {};
}

QString StandinScript::applyFile(StandinServer& server, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("%1 is not JSON: %2 at offset %3").arg(path, error.errorString()).arg(error.offset);
    // Valid JSON may still be an array, which has no sections to apply.
    if (!document.isObject())
        return QStringLiteral("%1 does not hold a JSON object").arg(path);
    return apply(server, document.object());
}

} // namespace quorvel::standin
