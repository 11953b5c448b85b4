#include "runtime/FileDownload.h"

#include "runtime/FileCopier.h"
#include "runtime/FileSystemError.h"
#include "runtime/TransferError.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <QCoro/QCoroNetworkReply>

#include <memory>

namespace quorvel {

namespace {
struct LaterDeleter {
    void operator()(QObject* object) const { object->deleteLater(); }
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
    std::unique_ptr<QNetworkReply, LaterDeleter> reply(m_network->get(request));
    QString writeFailure;
    qint64 written = 0;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&] {
        const QByteArray chunk = reply->readAll();
        written += chunk.size();
        if (writeFailure.isEmpty() && file.write(chunk) != chunk.size()) {
            writeFailure = file.errorString();
            reply->abort();
        }
    });
    if (m_progress) {
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
            [handler = m_progress](qint64 received, qint64 total) { handler(received, total); });
    }
    co_await qCoro(reply.get()).waitForFinished();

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
