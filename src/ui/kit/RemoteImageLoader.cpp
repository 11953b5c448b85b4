/*
 * Looks for a picture in memory, then in the disk folder, and only then on the network. Callers
 * that need the network queue in m_waiting under the address, and the first of them starts the
 * request. onReplyFinished then either stores the picture in both caches and hands it to the
 * queue, or remembers the address in m_failed and drops the queue. The finished signal belongs to
 * network loads alone: a picture found in a cache is reported just through its callback.
 */
#include "ui/kit/RemoteImageLoader.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStandardPaths>

namespace quorvel::kit {

namespace {
constexpr int kMemoryBytes = 32 * 1024 * 1024;
constexpr int kTimeoutMs = 20000;

// The one spelling of an address behind the memory cache, the queue, the failed set and the disk
// name; they must all use it, or a lookup would miss what another step stored.
QString key(const QUrl& url)
{
    return url.toString(QUrl::FullyEncoded);
}
} // namespace

RemoteImageLoader::RemoteImageLoader(const QString& cacheFolder, QObject* parent)
    : QObject(parent), m_folder(cacheFolder), m_network(new QNetworkAccessManager(this)), m_memory(kMemoryBytes)
{
    QDir().mkpath(m_folder);
    // Never follow a redirect from https to http (or to any other scheme).
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

RemoteImageLoader::~RemoteImageLoader() = default;

RemoteImageLoader* RemoteImageLoader::shared()
{
    // The loader is a child of the application object and is deleted with it; the QPointer then
    // turns null instead of dangling.
    static QPointer<RemoteImageLoader> instance;
    if (!instance) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
        instance = new RemoteImageLoader(folder, QCoreApplication::instance());
    }
    return instance;
}

QUrl RemoteImageLoader::imageUrl(const QString& text)
{
    // A text without a scheme, such as "example.com/a.png", has no host either and gives the empty
    // URL.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

QString RemoteImageLoader::diskPath(const QUrl& url) const
{
    // Hashing turns an address of whatever length into 64 hex digits, free of characters a file
    // name cannot hold.
    const QByteArray hash = QCryptographicHash::hash(key(url).toUtf8(), QCryptographicHash::Sha256).toHex();
    return m_folder + QLatin1Char('/') + QString::fromLatin1(hash) + QStringLiteral(".img");
}

std::optional<QImage> RemoteImageLoader::cached(const QUrl& url) const
{
    if (const QImage* image = m_memory.object(key(url)))
        return *image;
    return std::nullopt;
}

void RemoteImageLoader::load(const QUrl& url, QObject* context, std::function<void(const QImage&)> onLoaded)
{
    if (imageUrl(url.toString()).isEmpty())
        return;
    const QString k = key(url);
    if (const QImage* image = m_memory.object(k)) {
        onLoaded(*image);
        return;
    }
    if (m_failed.contains(k))
        return;
    // Icons are small files: read from the disk cache at once.
    QFile file(diskPath(url));
    if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxBytes) {
        QImage image;
        if (image.loadFromData(file.readAll())) {
            // The cost is the decoded size, capped at the cache's limit because QCache deletes at
            // once an object that costs more. A 4000 x 3000 picture of 4 bytes a pixel takes
            // 48,000,000 bytes, above the limit of 33,554,432, so it goes in at the limit and
            // pushes the others out.
            m_memory.insert(k, new QImage(image), int(std::min<qsizetype>(image.sizeInBytes(), kMemoryBytes)));
            onLoaded(image);
            return;
        }
        file.close();
        file.remove(); // a damaged cache entry is fetched again
    }
    auto& waiters = m_waiting[k];
    waiters.append({context, std::move(onLoaded)});
    // More than one waiter means that a request is already under way; its reply serves this one
    // too.
    if (waiters.size() > 1)
        return;
    QNetworkRequest request(url);
    request.setTransferTimeout(kTimeoutMs);
    QNetworkReply* reply = m_network->get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        // The total is -1 while the size is unknown, so the bytes received are checked as well.
        // Aborting ends in the finished signal with an error, which takes the failure path.
        if (received > kMaxBytes || total > kMaxBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] { onReplyFinished(reply, url); });
}

void RemoteImageLoader::onReplyFinished(QNetworkReply* reply, const QUrl& url)
{
    reply->deleteLater();
    const QString k = key(url);
    QImage image;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
        const QByteArray data = reply->readAll();
        if (data.size() <= kMaxBytes && image.loadFromData(data)) {
            // QSaveFile puts the file in place only on commit, so an interrupted write leaves no
            // half picture under this name. When saving fails the picture is still delivered.
            QSaveFile save(diskPath(url));
            if (save.open(QIODevice::WriteOnly)) {
                save.write(data);
                save.commit();
            }
        }
    }
    // Covers network errors, timeouts, other statuses, oversized data and data that does not
    // decode. The callbacks are dropped uncalled, and load returns early for this address from now
    // on.
    if (image.isNull()) {
        m_failed.insert(k);
        m_waiting.remove(k);
        emit finished(url, false);
        return;
    }
    m_memory.insert(k, new QImage(image), int(std::min<qsizetype>(image.sizeInBytes(), kMemoryBytes)));
    deliver(url, image);
    emit finished(url, true);
}

void RemoteImageLoader::deliver(const QUrl& url, const QImage& image)
{
    // Taken out of the map before any callback runs, so a callback that calls load cannot change
    // the list being walked.
    const QList<Waiter> waiters = m_waiting.take(key(url));
    for (const Waiter& waiter : waiters) {
        if (waiter.context)
            waiter.onLoaded(image);
    }
}

} // namespace quorvel::kit
