/*
 * Answers questions about a recorded request from its raw fields at each call, keeping no decoded
 * copy. Header lookups scan the list in arrival order and ignore case, so repeated fields stay
 * countable.
 */
#include "standin/RecordedRequest.h"

#include <QUrl>

namespace quorvel::standin {

QString RecordedRequest::decodedPath() const
{
    return QUrl::fromPercentEncoding(path);
}

QUrlQuery RecordedRequest::queryItems() const
{
    // Latin-1 maps each byte to one character, so percent-encoding reaches QUrlQuery untouched.
    return QUrlQuery(QString::fromLatin1(query));
}

QByteArray RecordedRequest::header(QByteArrayView name) const
{
    for (const auto& [key, value] : headers) {
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool RecordedRequest::hasHeader(QByteArrayView name) const
{
    // Counts instead of testing header(), whose empty result also fits a header sent with an empty
    // value.
    return headerCount(name) > 0;
}

int RecordedRequest::headerCount(QByteArrayView name) const
{
    int count = 0;
    for (const auto& entry : headers) {
        if (QByteArrayView(entry.first).compare(name, Qt::CaseInsensitive) == 0)
            ++count;
    }
    return count;
}

QList<QByteArray> RecordedRequest::headerNames() const
{
    QList<QByteArray> names;
    names.reserve(headers.size());
    for (const auto& entry : headers)
        names.append(entry.first);
    return names;
}

} // namespace quorvel::standin
