#include "model/ReplySizeGuard.h"

#include <QNetworkReply>

namespace quorvel {

ReplySizeGuard::ReplySizeGuard(QNetworkReply* reply, qint64 maxBytes) : m_maxBytes(maxBytes)
{
    // The connection lives on the reply, so it ends with it; the flag is shared with the guard.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, exceeded = m_exceeded, maxBytes](qint64 received, qint64 total) {
                         if (!*exceeded && (received > maxBytes || total > maxBytes)) {
                             *exceeded = true;
                             reply->abort();
                         }
                     });
}

} // namespace quorvel
