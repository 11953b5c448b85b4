#pragma once
// The debug log of APIManager::request: six writes after the reply (or failure) has arrived,
// each item in its debugging form, with every credential masked: the "Authorization" value, a
// parameter named "token", members of the reply named "token" or ending in "_token", and the
// query (the signature) of the presigned upload and file URLs in the reply.

#include "model/JsonValue.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <optional>

namespace quorvel {

class RequestLog {
public:
    // What stands in place of a value left out of the log.
    static constexpr QLatin1StringView mask{"<hidden>"};

    // A text in double quotes with quotes, backslashes and control characters escaped.
    static QString quoted(QStringView text);
    // "[:]" for none or an empty dictionary, else ["key": value, ...] in insertion order.
    static QString parametersText(const std::optional<JsonObject>& parameters);
    // One header per line, "Name: value"; the "Authorization" value masked.
    static QString headersText(const QList<QPair<QByteArray, QByteArray>>& headers);
    // The body read as UTF-8 (empty when it is not valid UTF-8) with credentials masked.
    static QString replyText(QByteArrayView body);

    // The six writes, each ending in a newline. Pass either the reply body or a failure text.
    static QList<QByteArray> writes(const QByteArray& method, const QUrl& url, const std::optional<JsonObject>& parameters,
                                    const QList<QPair<QByteArray, QByteArray>>& headers, const std::optional<QByteArray>& body,
                                    const QString& failure);
};

} // namespace quorvel
