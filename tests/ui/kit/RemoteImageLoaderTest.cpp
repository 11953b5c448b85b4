// The shared image loader against the stand-in: memory and disk caches, shared requests, refused
// schemes and failures that leave the placeholder.
#include "ui/kit/RemoteImageLoader.h"
#include "ui/kit/RemoteImageView.h"

#include "standin/StandinServer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace quorvel;
using namespace quorvel::kit;
using quorvel::standin::StandinReply;
using quorvel::standin::StandinServer;

namespace {

// The picture is 4 by 2 so that swapped sides would show in the size check, and PNG is lossless,
// so its colour can be compared exactly.
QByteArray png(const QColor& color)
{
    QImage image(4, 2, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes into bytes, which is declared first and so outlives it; saving to a device
    // needs it open for writing.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Each test gets its own server and an empty cache folder, so request counts and cached files
// never carry over from another test.
class RemoteImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.start());
        m_server.setReply("GET", QStringLiteral("/img/red.png"),
                          StandinReply::bytes(png(Qt::red)).header("Content-Type", "image/png"));
        m_server.setReply("GET", QStringLiteral("/img/not-an-image.png"), StandinReply::bytes("<html>nope</html>"));
        // The redirect leads from an HTTP address to a local file. The loader has to report a
        // failure here and not deliver what the target holds.
        m_server.setReply("GET", QStringLiteral("/img/to-file"),
                          StandinReply::bytes({}, 302).header("Location", "file:///etc/hostname"));
    }

    QUrl url(const QString& path) const { return m_server.url(path); }

    StandinServer m_server;
    QTemporaryDir m_cache;
};

} // namespace

TEST_F(RemoteImageLoaderTest, LoadsOnceThenServesFromMemoryAndDisk)
{
    QObject context;
    QList<QImage> got;
    {
        // The inner scope destroys this loader and its memory cache, leaving the folder as the
        // only thing the second loader can draw on.
        RemoteImageLoader loader(m_cache.path());
        QSignalSpy finished(&loader, &RemoteImageLoader::finished);
        // Two requests while the first is under way share one download.
        loader.load(url("/img/red.png"), &context, [&](const QImage& image) { got.append(image); });
        loader.load(url("/img/red.png"), &context, [&](const QImage& image) { got.append(image); });
        ASSERT_TRUE(finished.wait(10000));
        // A single finished signal serves both callers: each callback has run by the time the wait
        // returns.
        ASSERT_EQ(got.size(), 2);
        EXPECT_EQ(got[0].size(), QSize(4, 2));
        EXPECT_EQ(QColor(got[0].pixel(0, 0)), QColor(Qt::red));
        EXPECT_EQ(m_server.requestsTo(QStringLiteral("/img/red.png")).size(), 1);

        // From memory: at once, no request.
        loader.load(url("/img/red.png"), &context, [&](const QImage& image) { got.append(image); });
        // There is no wait in between, so the callback must have run inside load().
        EXPECT_EQ(got.size(), 3);
    }
    // A new loader over the same folder reads the disk cache.
    RemoteImageLoader again(m_cache.path());
    again.load(url("/img/red.png"), &context, [&](const QImage& image) { got.append(image); });
    // A disk hit is also delivered inside load(), and the request count below stays at the one
    // made by the first loader.
    EXPECT_EQ(got.size(), 4);
    EXPECT_EQ(m_server.requestsTo(QStringLiteral("/img/red.png")).size(), 1);
}

TEST_F(RemoteImageLoaderTest, FailuresAndRefusedAddressesLeaveThePlaceholder)
{
    RemoteImageLoader loader(m_cache.path());
    QSignalSpy finished(&loader, &RemoteImageLoader::finished);
    QObject context;
    int delivered = 0;
    auto count = [&](const QImage&) { ++delivered; };

    for (const QString& path :
         {QStringLiteral("/img/missing.png"), QStringLiteral("/img/not-an-image.png"), QStringLiteral("/img/to-file")}) {
        SCOPED_TRACE(path.toStdString());
        // Clearing the spy makes first() below the result for this path and not for the previous
        // one.
        finished.clear();
        loader.load(url(path), &context, count);
        ASSERT_TRUE(finished.wait(10000));
        // The signal is emitted for failures too; its second argument tells whether an image was
        // obtained.
        EXPECT_FALSE(finished.first().at(1).toBool());
    }
    EXPECT_EQ(delivered, 0);

    // Not fetched again while the application runs.
    const qsizetype before = m_server.requests().size();
    loader.load(url("/img/missing.png"), &context, count);
    // Other schemes and empty texts are never requested.
    for (const char* text : {"file:///etc/passwd", "ftp://127.0.0.1/a.png", "", "not a url", "data:image/png;base64,AAAA"})
        EXPECT_TRUE(RemoteImageLoader::imageUrl(QString::fromUtf8(text)).isEmpty()) << text;
    // This address goes straight to load() without passing through imageUrl(), so load() has to
    // refuse the scheme by itself.
    loader.load(QUrl(QStringLiteral("file:///etc/passwd")), &context, count);
    EXPECT_EQ(m_server.requests().size(), before);
    EXPECT_EQ(delivered, 0);
}

TEST_F(RemoteImageLoaderTest, ViewShowsPlaceholderUntilLoadedAndDropsLateResults)
{
    RemoteImageLoader loader(m_cache.path());
    QSignalSpy finished(&loader, &RemoteImageLoader::finished);
    RemoteImageView view(ImageResource::agent, 24, 8, nullptr, &loader);
    view.setSource(url("/img/red.png").toString());
    // The download needs the event loop, which has not run yet, so the placeholder must still be
    // in place.
    EXPECT_FALSE(view.hasImage());
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(view.hasImage());

    // An icon that fails keeps the placeholder.
    RemoteImageView broken(ImageResource::agent, 24, 8, nullptr, &loader);
    broken.setSource(url("/img/missing.png").toString());
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_FALSE(broken.hasImage());
    broken.setSource(QStringLiteral("javascript:alert(1)"));
    EXPECT_FALSE(broken.hasImage());

    // A view destroyed before its picture arrives is not called.
    auto gone = std::make_unique<RemoteImageView>(ImageResource::agent, 24, 8, nullptr, &loader);
    m_server.setReply("GET", QStringLiteral("/img/late.png"), StandinReply::bytes(png(Qt::blue)));
    gone->setSource(url("/img/late.png").toString());
    // Destroyed before the event loop runs again, so the reply can only be handled once the view
    // is gone.
    gone.reset();
    ASSERT_TRUE(finished.wait(10000));
    // The spy still holds the earlier results, hence last(). The download itself completes
    // successfully even though nobody is left to receive the picture.
    EXPECT_TRUE(finished.last().at(1).toBool());
}
