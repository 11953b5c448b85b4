#include "api/APIManager.h"
#include "model/Errors.h"
#include "runtime/AgentsManager.h"
#include "runtime/FileDownload.h"
#include "runtime/TransferError.h"
#include "runtime/ZipError.h"
#include "runtime/ArchiveBuilder.h"
#include "runtime/RuntimeTestSupport.h"
#include "support/RunTask.h"

#include "standin/StandinServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <fcntl.h>
#include <stdio.h>

#include <atomic>
#include <thread>

using namespace quorvel;
using quorvel::standin::StandinReply;
using quorvel::standin::StandinServer;
using quorvel::test::ArchiveBuilder;
using quorvel::test::exists;
using quorvel::test::readFile;
using quorvel::test::runTask;
using quorvel::test::writeFile;

namespace {

struct Sample {
    double value;
    qint64 atMs;
};

class DownloadDependencyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_server.start()); }

    QString dataDirectory() const { return m_temp.path() + QStringLiteral("/data dir"); }
    QString path(const QString& relative) const { return dataDirectory() + QLatin1Char('/') + relative; }
    QString served(const QString& name) const { return m_temp.path() + QStringLiteral("/served/") + name; }

    // Serves a file in slow pieces so the transfer reports progress more than once.
    void serve(const QString& route, const QString& file, qint64 chunk = 0, int intervalMs = 0)
    {
        StandinReply reply = StandinReply::file(file);
        reply.chunkSize = chunk;
        reply.chunkIntervalMs = intervalMs;
        m_server.setReply("GET", route, reply);
    }

    QCoro::Task<void> download(AgentsManager& manager, const QString& name, const QString& route, bool unzip, bool intoData,
                               double base = 0, double span = 1, bool withProgress = true)
    {
        AgentsManager::ProgressCallback callback;
        if (withProgress)
            callback = [this](double value) { m_samples.push_back({value, m_clock.elapsed()}); };
        m_clock.start();
        return manager.downloadDependency(name, m_server.url(route), unzip, intoData, base, span, callback);
    }

    QTemporaryDir m_temp;
    StandinServer m_server;
    // Downloads never reach the backend client.
    APIManager m_api{QUrl(), QUrl(), QString()};
    std::vector<Sample> m_samples;
    QElapsedTimer m_clock;
};

} // namespace

TEST_F(DownloadDependencyTest, InstallsIntoTheDataDirectoryWithTwoPhaseProgress)
{
    // Many entries and some volume so the unpack takes more than one sampling interval.
    {
        ArchiveBuilder builder(served("python.zip"));
        QDir().mkpath(QFileInfo(served("python.zip")).path());
        builder.file("python/bin/python3.11", "#!/bin/sh\n", 0755).link("python/bin/python", "python3.11");
        for (int i = 0; i < 400; ++i)
            builder.file(qPrintable(QStringLiteral("python/lib/module%1.py").arg(i)), QByteArray(64 * 1024, char('a' + i % 26)));
        builder.close();
    }
    serve("/files/python.zip", served("python.zip"), 1024 * 1024, 20);
    writeFile(path("python/stale.txt"), "from the old version");

    AgentsManager manager(dataDirectory(), m_api);
    runTask(download(manager, "python", "/files/python.zip", true, true));

    EXPECT_TRUE(QFileInfo(path("python/bin/python3.11")).isExecutable());
    EXPECT_EQ(QFileInfo(path("python/bin/python")).symLinkTarget(), path("python/bin/python3.11"));
    EXPECT_FALSE(exists(path("python/stale.txt"))); // the old folder is replaced completely
    EXPECT_FALSE(exists(path("python.zip")));
    EXPECT_EQ(QDir(dataDirectory()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"python"});

    // The transfer ends at 0.5 and the unpack's first sample is 0.5 again; after it the unpack
    // samples rise to 1, at least half a second apart (timer slack allowed).
    ASSERT_GE(m_samples.size(), 4u);
    EXPECT_TRUE(std::any_of(m_samples.begin(), m_samples.end(), [](const Sample& s) { return s.value > 0 && s.value < 0.5; }));
    auto unpackStart = std::find_if(m_samples.rbegin(), m_samples.rend(), [](const Sample& s) { return s.value == 0.5; });
    ASSERT_NE(unpackStart, m_samples.rend());
    ASSERT_NE(unpackStart + 1, m_samples.rend());
    EXPECT_EQ((unpackStart + 1)->value, 0.5); // the transfer's last report
    for (auto it = unpackStart + 1; it != m_samples.rend(); ++it)
        EXPECT_LE(it->value, 0.5);
    const auto first = unpackStart.base() - 1;
    for (auto it = first + 1; it != m_samples.end(); ++it) {
        EXPECT_GT(it->value, (it - 1)->value);
        EXPECT_GE(it->atMs - (it - 1)->atMs, 450);
    }
    EXPECT_EQ(m_samples.back().value, 1.0);
}

TEST_F(DownloadDependencyTest, WithoutUnzipTheArchiveStaysAndProgressSpansTheWholeRange)
{
    QDir().mkpath(QFileInfo(served("x")).path());
    writeFile(served("chromium.zip"), QByteArray(3 * 1024 * 1024, 'z'));
    serve("/files/chromium.zip", served("chromium.zip"), 256 * 1024, 5);
    writeFile(path("chromium/keep.txt"), "old");

    AgentsManager manager(dataDirectory(), m_api);
    runTask(download(manager, "chromium", "/files/chromium.zip", false, true, 2.0, 0.5));
    EXPECT_EQ(readFile(path("chromium.zip")), QByteArray(3 * 1024 * 1024, 'z'));
    EXPECT_EQ(readFile(path("chromium/keep.txt")), "old");
    ASSERT_FALSE(m_samples.empty());
    EXPECT_EQ(m_samples.back().value, 2.5);
    for (const Sample& s : m_samples) {
        EXPECT_GE(s.value, 2.0);
        EXPECT_LE(s.value, 2.5);
    }
}

TEST_F(DownloadDependencyTest, DependenciesUnpackIntoTheirOwnFolderAndWorkWithoutProgress)
{
    QDir().mkpath(QFileInfo(served("x")).path());
    ArchiveBuilder(served("deps.zip")).file("agent.py", "print('hi')\n").file("AGENTS.md", "# agents").close();
    serve("/files/deps.zip", served("deps.zip"));
    AgentsManager manager(dataDirectory(), m_api);
    runTask(download(manager, "dependencies", "/files/deps.zip", true, false, 0, 1, false));
    EXPECT_EQ(readFile(path("dependencies/agent.py")), "print('hi')\n");
    EXPECT_TRUE(m_samples.empty());
}

TEST_F(DownloadDependencyTest, FailuresLeaveTheWorkingComponentInPlace)
{
    QDir().mkpath(QFileInfo(served("x")).path());
    ArchiveBuilder(served("outside.zip")).file("python/bin/python", "x").file("dependencies/agent.py", "hijack").close();
    ArchiveBuilder(served("slip.zip")).file("python/../Agent_1/agent.py", "hijack").close();
    m_server.setReply("GET", "/files/error-page", StandinReply::bytes("<html>Not Found</html>", 404));
    m_server.setReply("GET", "/files/not-a-zip", StandinReply::bytes("<html>maintenance</html>", 200));
    serve("/files/outside.zip", served("outside.zip"));
    serve("/files/slip.zip", served("slip.zip"));
    StandinReply cut = StandinReply::file(served("outside.zip"));
    cut.failAfterBytes = 10;
    m_server.setReply("GET", "/files/cut", cut);

    struct Case {
        const char* route;
        const char* expected; // the error type
    };
    const Case cases[] = {
        {"/files/error-page", "transfer"}, {"/files/not-a-zip", "zip"}, {"/files/outside.zip", "zip"},
        {"/files/slip.zip", "zip"},        {"/files/cut", "transfer"},
    };
    AgentsManager manager(dataDirectory(), m_api);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        writeFile(path("python/bin/python"), "working interpreter");
        std::string caught;
        try {
            runTask(download(manager, "python", c.route, true, true));
        } catch (const TransferError&) {
            caught = "transfer";
        } catch (const ZipError&) {
            caught = "zip";
        }
        EXPECT_EQ(caught, c.expected);
        EXPECT_EQ(readFile(path("python/bin/python")), "working interpreter");
        EXPECT_FALSE(exists(path("dependencies")));
        EXPECT_FALSE(exists(path("Agent_1")));
        // Only the component and possibly its archive remain; no staging folders.
        QStringList entries = QDir(dataDirectory()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        entries.removeAll("python.zip");
        EXPECT_EQ(entries, QStringList{"python"});
    }
}

TEST_F(DownloadDependencyTest, UnreachableHostIsTheHttpClientsError)
{
    AgentsManager manager(dataDirectory(), m_api);
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    EXPECT_THROW(
        runTask(manager.downloadDependency("python", QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(port)), true, true, 0, 1)),
        TransferError);
}

// A download whose server stops sending fails after the transfer time-out and leaves no file.
TEST_F(DownloadDependencyTest, AStalledDownloadFailsAfterItsTimeOut)
{
    StandinReply stalled = StandinReply::bytes(QByteArray(4096, 'x'));
    stalled.chunkSize = 16;
    stalled.chunkIntervalMs = 60000;
    m_server.setReply("GET", "/stalled.zip", stalled);
    QNetworkAccessManager network;
    FileDownload download(&network, m_server.url(QStringLiteral("/stalled.zip")), m_temp.filePath(QStringLiteral("stalled.zip")));
    download.setTransferTimeout(std::chrono::milliseconds(300));
    EXPECT_THROW(runTask(download.run(), std::chrono::seconds(20)), TransferError);
    EXPECT_FALSE(QFile::exists(m_temp.filePath(QStringLiteral("stalled.zip"))));
}

// The manager released while its download is in flight (its network manager deletes the reply):
// the download ends with an error on the next turn of the event loop instead of waiting for ever,
// its partial archive is removed, and nothing touches the released objects (checked under ASan).
TEST_F(DownloadDependencyTest, ReleasingTheManagerMidDownloadEndsTheDownload)
{
    StandinReply stalled = StandinReply::bytes(QByteArray(4096, 'x'));
    stalled.chunkSize = 16;
    stalled.chunkIntervalMs = 60000;
    m_server.setReply("GET", "/slow.zip", stalled);
    auto manager = std::make_unique<AgentsManager>(dataDirectory(), m_api);
    QSignalSpy received(&m_server, &StandinServer::requestReceived);
    auto task = manager->downloadDependency("python", m_server.url(QStringLiteral("/slow.zip")), true, true, 0, 1);
    ASSERT_TRUE(received.wait(5000));
    ASSERT_TRUE(exists(path("python.zip")));

    manager.reset();
    try {
        runTask(std::move(task), std::chrono::seconds(10));
        FAIL() << "the download went on";
    } catch (const TransferError& error) {
        EXPECT_TRUE(error.description().contains(QStringLiteral("cancelled"))) << error.description().toStdString();
    }
    EXPECT_FALSE(exists(path("python.zip")));
}

// The old browser folder holds the profile that sandboxes write. Its removal never follows a link,
// not even one that a racing process swaps in for a folder while the removal walks it.
TEST_F(DownloadDependencyTest, RemovingTheOldComponentFollowsNoLinkSwappedIn)
{
    QDir().mkpath(served(""));
    ArchiveBuilder(served("chromium-1.zip")).file("chromium/chrome-linux/chrome", "one", 0755).close();
    ArchiveBuilder(served("chromium-2.zip")).file("chromium/chrome-linux/chrome", "two", 0755).close();
    serve("/files/chromium-1.zip", served("chromium-1.zip"));
    serve("/files/chromium-2.zip", served("chromium-2.zip"));
    AgentsManager manager(dataDirectory(), m_api);
    runTask(download(manager, "chromium", "/files/chromium-1.zip", true, true));

    const QString outside = m_temp.path() + "/outside";
    QList<QPair<QByteArray, QByteArray>> swaps;
    for (int i = 0; i < 40; ++i) {
        const QString target = outside + QStringLiteral("/folder %1").arg(i);
        writeFile(target + "/keep.txt", "the user's file " + QByteArray::number(i));
        const QString profile = path(QStringLiteral("chromium/user-data/Profile %1").arg(i));
        writeFile(profile + "/Cache/entry", "cache");
        ASSERT_TRUE(QFile::link(target, profile + ".swap"));
        swaps.append({QFile::encodeName(profile), QFile::encodeName(profile + ".swap")});
    }
    const auto snapshot = [&outside] {
        QStringList files;
        QDirIterator it(outside, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            files.append(file + " = " + QString::fromUtf8(readFile(file)));
        }
        files.sort();
        return files.join('\n').toStdString();
    };
    const std::string before = snapshot();

    // The swaps follow each other by path, like an agent's would: the profile's folder on the
    // retired side of the upgrade is swapped while it is removed.
    const QByteArray retiredPrefix = QFile::encodeName(dataDirectory());
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        while (!stop) {
            for (const auto& [a, b] : swaps)
                ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE);
            for (const QString& old : QDir(dataDirectory()).entryList({".chromium.old-*"}, QDir::Dirs | QDir::Hidden)) {
                for (int i = 0; i < swaps.size(); ++i) {
                    const QByteArray a
                        = retiredPrefix + '/' + QFile::encodeName(old) + "/user-data/Profile " + QByteArray::number(i);
                    ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, (a + ".swap").constData(), RENAME_EXCHANGE);
                }
            }
        }
    });
    const auto join = qScopeGuard([&] {
        stop = true;
        swapper.join();
    });
    try {
        runTask(download(manager, "chromium", "/files/chromium-2.zip", true, true));
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
    stop = true;
    EXPECT_EQ(readFile(path("chromium/chrome-linux/chrome")), "two");
    EXPECT_EQ(snapshot(), before);
}
