#include "runtime/FileDownload.h"

#include "runtime/FileCopier.h"
#include "runtime/FileSystemError.h"
#include "runtime/TransferError.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QScopeGuard>

#include <memory>

namespace quorvel {

namespace {

// Tells the awaiting download that its reply has ended: finished, or deleted with the network
// manager that owned it (its owner was released mid-download). The deletion is reported on the
// next turn of the event loop, never from inside the destructor that deleted the reply.
class ReplyEnd : public QObject {
    Q_OBJECT
public:
    explicit ReplyEnd(QNetworkReply* reply)
    {
        connect(reply, &QNetworkReply::finished, this, &ReplyEnd::ended);
        connect(reply, &QObject::destroyed, this, &ReplyEnd::ended, Qt::QueuedConnection);
    }
signals:
    void ended();
};

} // namespace

FileDownload::FileDownload(QNetworkAccessManager* network, QUrl source, QString destination)
    : m_network(network), m_source(std::move(source)), m_destination(std::move(destination))
{
}

QCoro::Task<void> FileDownload::run()
{
    const QString parent = QFileInfo(m_destination).path();
    if (!FileCopier::entryExists(parent))
        FileCopier::createDirectory(parent);
    if (QFileInfo(m_destination).isSymLink())
        QFile::remove(m_destination);
    QFile file(m_destination);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw FileSystemError(QStringLiteral("write"), m_destination, file.errorString());

    QNetworkRequest request(m_source);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // A download that sees no data for a while fails rather than waiting for ever.
    request.setTransferTimeout(int(m_transferTimeout.count()));
    // The network manager owns the reply and may delete it first: it is held through a QPointer.
    const QPointer<QNetworkReply> reply(m_network->get(request));
    const auto release = qScopeGuard([reply] {
        if (reply)
            reply->deleteLater();
    });
    QString writeFailure;
    qint64 written = 0;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        const QByteArray chunk = reply->readAll();
        written += chunk.size();
        if (writeFailure.isEmpty() && file.write(chunk) != chunk.size()) {
            writeFailure = file.errorString();
            reply->abort();
        }
    });
    if (m_progress) {
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [handler = m_progress](qint64 received, qint64 total) { handler(received, total); });
    }
    // Copies of the members needed after the wait: the download object may go with its owner.
    const QString destination = m_destination;
    const QUrl source = m_source;
    ReplyEnd end(reply);
    if (!reply->isFinished())
        co_await qCoro(&end, &ReplyEnd::ended);
    if (!reply) {
        file.close();
        QFile::remove(destination);
        throw TransferError(QStringLiteral("The download from %1 was cancelled.")
                                .arg(source.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
    }

    const QByteArray rest = reply->readAll();
    written += rest.size();
    if (writeFailure.isEmpty() && !rest.isEmpty() && file.write(rest) != rest.size())
        writeFailure = file.errorString();
    if (writeFailure.isEmpty() && !file.flush())
        writeFailure = file.errorString();
    file.close();

    if (!writeFailure.isEmpty()) {
        QFile::remove(m_destination);
        throw FileSystemError(QStringLiteral("write"), m_destination, writeFailure);
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        QFile::remove(m_destination);
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        throw TransferError(QStringLiteral("The download from %1 failed: the server answered %2%3.")
                                .arg(m_source.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery))
                                .arg(status.toInt())
                                .arg(reason.isEmpty() ? QString() : QLatin1Char(' ') + reason),
                            status.toInt());
    }
    if (reply->error() != QNetworkReply::NoError) {
        QFile::remove(m_destination);
        throw TransferError(reply->errorString());
    }
    // A connection closed part-way is not a complete download, even when the client says nothing.
    const QVariant expected = reply->header(QNetworkRequest::ContentLengthHeader);
    if (expected.isValid() && !reply->hasRawHeader("Content-Encoding") && expected.toLongLong() != written) {
        QFile::remove(m_destination);
        throw TransferError(QStringLiteral("The download from %1 ended after %2 of %3 bytes.")
                                .arg(m_source.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery))
                                .arg(written)
                                .arg(expected.toLongLong()));
    }
}

} // namespace quorvel

#include "FileDownload.moc"
