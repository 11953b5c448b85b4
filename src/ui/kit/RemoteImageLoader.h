#pragma once
// Loads pictures named by web addresses (module and domain icons) with a memory cache and a disk
// cache, shared by every screen. Only http and https addresses are fetched; a picture that is
// missing, fails to download or does not decode is reported to no one, so callers keep showing
// their placeholder. Requests for the same address while one is under way share it.

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace quorvel::kit {

class RemoteImageLoader : public QObject {
    Q_OBJECT
public:
    // A loader with its disk cache in this folder (made when missing).
    explicit RemoteImageLoader(const QString& cacheFolder, QObject* parent = nullptr);
    ~RemoteImageLoader() override;

    // The application's loader, caching under the user's cache folder.
    static RemoteImageLoader* shared();

    // The address an icon text names, or an empty URL when it is not an http or https address.
    static QUrl imageUrl(const QString& text);

    // Calls onLoaded with the picture once it is available (at once when it is in memory), as long
    // as context still exists. Never calls it for an address that cannot be loaded.
    void load(const QUrl& url, QObject* context, std::function<void(const QImage&)> onLoaded);
    // The picture when it is in the memory cache.
    std::optional<QImage> cached(const QUrl& url) const;

    // Pictures larger than this are refused (bytes).
    static constexpr qint64 kMaxBytes = 8 * 1024 * 1024;

signals:
    // A load finished: the picture arrived (ok) or the address failed.
    void finished(const QUrl& url, bool ok);

private:
    struct Waiter {
        QPointer<QObject> context;
        std::function<void(const QImage&)> onLoaded;
    };

    QString diskPath(const QUrl& url) const;
    void deliver(const QUrl& url, const QImage& image);
    void onReplyFinished(QNetworkReply* reply, const QUrl& url);

    QString m_folder;
    QNetworkAccessManager* m_network;
    QCache<QString, QImage> m_memory;
    QHash<QString, QList<Waiter>> m_waiting;
    QSet<QString> m_failed; // not fetched again while the application runs
};

} // namespace quorvel::kit
