#pragma once
// The debug log of APIManager::request: six writes after the reply (or failure) has arrived,
// each item in its debugging form, with every secret masked: the "Authorization" value, and in
// the parameters and the reply alike what LogMask leaves out (credentials, module settings and
// environments, the query of signed file URLs).

#include "model/JsonValue.h"
#include "model/LogMask.h"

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
    static constexpr QLatin1StringView mask = LogMask::mask;

    // A text in double quotes with quotes, backslashes and control characters escaped.
    static QString quoted(QStringView text);
    // "[:]" for none or an empty dictionary, else ["key": value, ...] in insertion order, masked.
    static QString parametersText(const std::optional<JsonObject>& parameters);
    // One header per line, "Name: value"; the "Authorization" value masked.
    static QString headersText(const QList<QPair<QByteArray, QByteArray>>& headers);
    // The body read as UTF-8 (empty when it is not valid UTF-8), masked like the parameters.
    static QString replyText(QByteArrayView body);

    // The six writes, each ending in a newline. Pass either the reply body or a failure text.
    static QList<QByteArray> writes(const QByteArray& method, const QUrl& url, const std::optional<JsonObject>& parameters,
                                    const QList<QPair<QByteArray, QByteArray>>& headers, const std::optional<QByteArray>& body,
                                    const QString& failure);
};

} // namespace quorvel
