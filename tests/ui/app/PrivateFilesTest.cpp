// The quorvel executable started for real on a fresh home folder and on one that an earlier
// version left readable by everyone: afterwards the data directory, the object store, the agents'
// folders and personal files and the settings file are the user's alone, and nothing a link in
// the data directory points to has changed. What interrupted installs and exports left in the data
// directory is removed at start, links among it as links.
#include "ui/app/AppStartFixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

using namespace quorvel;
using namespace quorvel::test;

namespace {

// The permission bits of what is at path (not following a link), or -1 when there is nothing.
int modeOf(const QString& path)
{
    struct stat st {};
    // lstat reads the link itself, so a planted link never reports its target's mode, and a link
    // whose target is gone still counts as present.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    // The mask drops the file type and keeps the twelve permission bits, so a directory whose
    // st_mode is 040700 gives 0700, while a stray setgid or sticky bit would make the comparison
    // fail.
    return int(st.st_mode & 07777);
}

void writeFile(const QString& path, const QByteArray& content, int mode)
{
    // Missing parent folders get whatever the umask allows, not mode. A test that depends on a
    // folder's own mode sets it with makeFolder().
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
    file.close();
    // The mode is set after writing because the umask limits what a new file gets, and truncating
    // an existing file keeps its old mode.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
}

void makeFolder(const QString& path, int mode)
{
    // mkpath() also succeeds when the folder already exists, and only the last folder of the path
    // gets mode: for Agent_5/data, the mode of Agent_5 itself is left to the umask.
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
}

class PrivateFilesTest : public AppStartFixture {
protected:
    // Starts the application, waits for its first page and quits it.
    void startAndQuit()
    {
        // A DriveError becomes a failure that carries the application's log. FAIL() only leaves
        // this helper, so the calling test still goes on to its own checks.
        try {
            m_driver->start();
            m_driver->waitForPage(QStringLiteral("login"), 60000);
            EXPECT_EQ(m_driver->quit(), 0) << m_driver->log().toStdString();
        } catch (const DriveError& error) {
            FAIL() << error.what() << "\n" << m_driver->log().toStdString();
        }
    }

    QString data(const QString& relative = {}) const
    {
        // Without an argument this is the data directory itself, with no trailing slash;
        // data("Agent.store") is the store inside it.
        const QString base = m_driver->home() + QStringLiteral("/.quorvel-dev");
        return relative.isEmpty() ? base : base + QLatin1Char('/') + relative;
    }
    QString settings() const { return m_driver->home() + QStringLiteral("/.config/quorvel/quorvel.conf"); }
};

} // namespace

TEST_F(PrivateFilesTest, FreshStartCreatesEverythingPrivate)
{
    // The modes checked below must come from this start, so the test ends here if the home already
    // holds a data directory.
    ASSERT_FALSE(QFileInfo::exists(data()));
    startAndQuit();
    EXPECT_EQ(modeOf(data()), 0700);
    // A missing file gives -1, so each of these comparisons proves that the file exists as well as
    // that its mode is right.
    EXPECT_EQ(modeOf(data("Agent.store")), 0600);
    EXPECT_EQ(modeOf(settings()), 0600);
}

TEST_F(PrivateFilesTest, StartAfterAnUpgradeMakesWhatWasLeftOpenPrivate)
{
    // As an earlier version left them: folders 0755, files 0644; and links an agent planted.
    const QString outside = m_temp.path() + QStringLiteral("/outside");
    makeFolder(outside + QStringLiteral("/folder"), 0755);
    writeFile(outside + QStringLiteral("/file.txt"), "outside", 0644);
    makeFolder(data(), 0755);
    writeFile(data("Agent.store"), QByteArray(), 0644);
    makeFolder(data("Agent_5/data"), 0755);
    writeFile(data("Agent_5/MEMORY.md"), "memory", 0644);
    writeFile(data("Agent_5/USER.md"), "about the user", 0644);
    makeFolder(data("Agent_-7"), 0755);
    writeFile(data("Agent_-7/MEMORY.md"), "memory", 0644);
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/file.txt"), data("Agent_-7/USER.md")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/folder"), data("Agent_6")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/file.txt"), data("Agent_8")));
    // chmod creates nothing, so the settings file must already exist at this point or the test
    // stops.
    ASSERT_EQ(::chmod(QFile::encodeName(settings()).constData(), 0644), 0);

    startAndQuit();

    // The empty path stands for the data directory itself. The three planted links are left out of
    // the table; they are judged by the modes of their targets further down.
    const std::pair<const char*, int> expected[] = {
        {"", 0700},
        {"Agent.store", 0600},
        {"Agent_5", 0700},
        {"Agent_5/MEMORY.md", 0600},
        {"Agent_5/USER.md", 0600},
        {"Agent_-7", 0700},
        {"Agent_-7/MEMORY.md", 0600},
    };
    for (const auto& [relative, mode] : expected)
        EXPECT_EQ(modeOf(data(QLatin1String(relative))), mode) << relative;
    EXPECT_EQ(modeOf(settings()), 0600);
    // Nothing was changed through a link.
    EXPECT_EQ(modeOf(outside + QStringLiteral("/folder")), 0755);
    EXPECT_EQ(modeOf(outside + QStringLiteral("/file.txt")), 0644);
}

TEST_F(PrivateFilesTest, StartRemovesWhatInterruptedInstallsAndExportsLeftBehind)
{
    const QString outside = m_temp.path() + QStringLiteral("/outside");
    writeFile(outside + QStringLiteral("/folder/keep.txt"), "the user's file", 0644);
    writeFile(outside + QStringLiteral("/file.txt"), "the user's other file", 0644);
    const QString unpacking = QStringLiteral(".chromium.unpacking-0f6c3a52-9d1e-4b7a-8c2f-5e4d3b2a1f00");
    writeFile(data(unpacking + QStringLiteral("/chromium/chrome-linux/chrome")), "half a browser", 0755);
    makeFolder(data(unpacking + QStringLiteral("/chromium/user-data")), 0700);
    // A removal that walked through this link would delete keep.txt in the user's folder.
    ASSERT_TRUE(
        QFile::link(outside + QStringLiteral("/folder"), data(unpacking + QStringLiteral("/chromium/user-data/Default"))));
    const QString retired = QStringLiteral(".python.old-1a2b3c4d-5e6f-4a0b-9c8d-7e6f5a4b3c2d");
    writeFile(data(retired + QStringLiteral("/bin/python")), "old python", 0755);
    const QString linked = QStringLiteral(".dependencies.unpacking-aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee");
    // Here the leftover itself is a link: it has to disappear while the folder it names stays.
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/folder"), data(linked)));
    const QString staging = QStringLiteral(".cache/7D3F0A1B-2C4D-4E5F-8A9B-0C1D2E3F4A5B");
    writeFile(data(staging + QStringLiteral("/data/notes.txt")), "notes", 0600);
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/file.txt"), data(staging + QStringLiteral("/data/linked.txt"))));
    writeFile(data(staging + QStringLiteral(".zip")), "an unfinished archive", 0600);
    const QString linkedArchive = QStringLiteral(".cache/0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D.zip");
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/file.txt"), data(linkedArchive)));
    // What is the application's own stays.
    writeFile(data(QStringLiteral("chromium/chrome-linux/chrome")), "the browser", 0755);
    writeFile(data(QStringLiteral("python/bin/python")), "python", 0755);
    writeFile(data(QStringLiteral("Agent_5/data/notes.txt")), "the agent's notes", 0600);

    const QStringList leftovers = {unpacking, retired, linked, staging, staging + QStringLiteral(".zip"), linkedArchive};
    const auto remaining = [&] {
        QStringList found;
        for (const QString& leftover : leftovers) {
            // exists() follows links and is false for a dangling one, so isSymLink() is needed to
            // notice a link that was left in place.
            if (QFileInfo::exists(data(leftover)) || QFileInfo(data(leftover)).isSymLink())
                found.append(leftover);
        }
        return found;
    };
    try {
        m_driver->start();
        m_driver->waitForPage(QStringLiteral("login"), 60000);
        // The removal may still be running when the login page appears, so it is awaited before
        // quit(); startAndQuit() would leave no time for it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return remaining().isEmpty(); }, 20000)) << remaining().join(", ").toStdString();
        EXPECT_EQ(m_driver->quit(), 0) << m_driver->log().toStdString();
    } catch (const DriveError& error) {
        FAIL() << error.what() << "\n" << m_driver->log().toStdString();
    }

    EXPECT_EQ(modeOf(outside + QStringLiteral("/folder/keep.txt")), 0644);
    EXPECT_EQ(modeOf(outside + QStringLiteral("/file.txt")), 0644);
    QFile keep(outside + QStringLiteral("/folder/keep.txt"));
    ASSERT_TRUE(keep.open(QIODevice::ReadOnly));
    EXPECT_EQ(keep.readAll(), "the user's file");
    // The .cache folder is in this list because only the leftovers inside it may go, not the
    // folder itself.
    for (const char* kept : {"chromium/chrome-linux/chrome", "python/bin/python", "Agent_5/data/notes.txt", ".cache"})
        EXPECT_NE(modeOf(data(QLatin1String(kept))), -1) << kept;
}
