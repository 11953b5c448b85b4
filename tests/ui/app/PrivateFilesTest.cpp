// The quorvel executable started for real on a fresh home folder and on one that an earlier
// version left readable by everyone: afterwards the data directory, the object store, the agents'
// folders and personal files and the settings file are the user's alone, and nothing a link in
// the data directory points to has changed.
#include "ui/app/AppStartFixture.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

using namespace quorvel;
using namespace quorvel::test;

namespace {

// The permission bits of what is at path (not following a link), or -1 when there is nothing.
int modeOf(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

void writeFile(const QString& path, const QByteArray& content, int mode)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
}

void makeFolder(const QString& path, int mode)
{
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
}

class PrivateFilesTest : public AppStartFixture {
protected:
    // Starts the application, waits for its first page and quits it.
    void startAndQuit()
    {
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
        const QString base = m_driver->home() + QStringLiteral("/.quorvel-dev");
        return relative.isEmpty() ? base : base + QLatin1Char('/') + relative;
    }
    QString settings() const { return m_driver->home() + QStringLiteral("/.config/quorvel/quorvel.conf"); }
};

} // namespace

TEST_F(PrivateFilesTest, FreshStartCreatesEverythingPrivate)
{
    ASSERT_FALSE(QFileInfo::exists(data()));
    startAndQuit();
    EXPECT_EQ(modeOf(data()), 0700);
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
    ASSERT_EQ(::chmod(QFile::encodeName(settings()).constData(), 0644), 0);

    startAndQuit();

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
