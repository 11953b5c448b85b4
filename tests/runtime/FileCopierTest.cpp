#include "api/APIManager.h"
#include "model/Errors.h"
#include "runtime/AgentsManager.h"
#include "runtime/FileCopier.h"
#include "runtime/FileSystemError.h"
#include "support/RunTask.h"
#include "runtime/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace quorvel;
using quorvel::test::exists;
using quorvel::test::readFile;
using quorvel::test::runTask;
using quorvel::test::writeFile;

namespace {

class FileCopierTest : public ::testing::Test {
protected:
    QString path(const QString& relative) const { return m_temp.path() + QLatin1Char('/') + relative; }
    QTemporaryDir m_temp;
};

} // namespace

TEST_F(FileCopierTest, MergesTreesReplacesFilesAndSkipsHiddenEntries)
{
    writeFile(path("src/a.txt"), "new a");
    writeFile(path("src/sub/b.txt"), "new b");
    writeFile(path("src/.hidden"), "secret");
    writeFile(path("src/sub/.git/config"), "x");
    writeFile(path("dst/a.txt"), "old a");
    writeFile(path("dst/keep.txt"), "keep");
    writeFile(path("dst/sub/c.txt"), "c");

    FileCopier().copy(path("src"), path("dst"));

    EXPECT_EQ(readFile(path("dst/a.txt")), "new a");
    EXPECT_EQ(readFile(path("dst/sub/b.txt")), "new b");
    EXPECT_EQ(readFile(path("dst/keep.txt")), "keep");
    EXPECT_EQ(readFile(path("dst/sub/c.txt")), "c");
    EXPECT_FALSE(exists(path("dst/.hidden")));
    EXPECT_FALSE(exists(path("dst/sub/.git")));
}

TEST_F(FileCopierTest, SourceGivenDirectlyIsCopiedEvenWhenHidden)
{
    writeFile(path(".env"), "K=V");
    FileCopier().copy(path(".env"), path("out/deeper/.env"));
    EXPECT_EQ(readFile(path("out/deeper/.env")), "K=V");
}

TEST_F(FileCopierTest, FolderReplacesFileOfSameName)
{
    writeFile(path("src/item/inner.txt"), "inner");
    writeFile(path("dst/item"), "a plain file");
    FileCopier().copy(path("src"), path("dst"));
    EXPECT_TRUE(QFileInfo(path("dst/item")).isDir());
    EXPECT_EQ(readFile(path("dst/item/inner.txt")), "inner");
}

TEST_F(FileCopierTest, MissingSourceCopiesNothing)
{
    EXPECT_NO_THROW(FileCopier().copy(path("nothing"), path("dst")));
    EXPECT_FALSE(exists(path("dst")));
}

TEST_F(FileCopierTest, ProtectedDestinations)
{
    writeFile(path("src/MEMORY.md"), "template memory");
    writeFile(path("src/MEMORY.md.bak"), "template backup");
    writeFile(path("src/notes/a.md"), "template a");
    writeFile(path("src/notes/b.md"), "template b");
    writeFile(path("dst/MEMORY.md"), "edited memory");
    writeFile(path("dst/MEMORY.md.bak"), "old backup");
    writeFile(path("dst/notes/a.md"), "edited a");

    // A trailing "/" protects what lies below without a doubled separator; a name that merely
    // starts with a protected name is not protected.
    FileCopier().copy(path("src"), path("dst"), {path("dst/MEMORY.md"), path("dst/notes/")});

    EXPECT_EQ(readFile(path("dst/MEMORY.md")), "edited memory");
    EXPECT_EQ(readFile(path("dst/MEMORY.md.bak")), "template backup");
    EXPECT_EQ(readFile(path("dst/notes/a.md")), "edited a");
    EXPECT_EQ(readFile(path("dst/notes/b.md")), "template b"); // missing, so created
}

TEST_F(FileCopierTest, IsExcludedRules)
{
    writeFile(path("d/E/x"), "x");
    writeFile(path("d/Ex"), "x");
    const QSet<QString> protectedPaths = {path("d/E")};
    const FileCopier copier;
    EXPECT_TRUE(copier.isExcluded(path("d/E"), protectedPaths));
    EXPECT_TRUE(copier.isExcluded(path("d/./E/x"), protectedPaths));
    EXPECT_FALSE(copier.isExcluded(path("d/Ex"), protectedPaths));
    EXPECT_FALSE(copier.isExcluded(path("d/E/missing"), protectedPaths));
}

TEST_F(FileCopierTest, FailureIsThrownWithThePath)
{
    writeFile(path("src/a/file.txt"), "x");
    writeFile(path("blocker"), "a file where a folder is needed");
    try {
        FileCopier().copy(path("src"), path("blocker/dst"));
        FAIL() << "expected a failure";
    } catch (const FileSystemError& error) {
        EXPECT_TRUE(error.description().contains(path("blocker/dst"))) << error.description().toStdString();
    }
}

namespace {

class AgentFoldersTest : public ::testing::Test {
protected:
    // A data directory whose path holds spaces and letters outside ASCII.
    QString dataDirectory() const { return m_temp.path() + QStringLiteral("/Data Dir ünï/.quorvel"); }
    QString path(const QString& relative) const { return dataDirectory() + QLatin1Char('/') + relative; }
    QTemporaryDir m_temp;
    // Folder work never reaches the backend.
    APIManager m_api{QUrl(), QUrl(), QString()};
};

} // namespace

TEST_F(AgentFoldersTest, FoldersAreCreatedOnDemand)
{
    AgentsManager manager(dataDirectory(), m_api);
    EXPECT_EQ(manager.agentDirectory(42), path("Agent_42"));
    EXPECT_TRUE(QFileInfo(path("Agent_42")).isDir());
    EXPECT_EQ(manager.agentDataDirectory(7), path("Agent_7/data"));
    EXPECT_TRUE(QFileInfo(path("Agent_7/data")).isDir());
    EXPECT_EQ(manager.cacheDirectory(), path(".cache"));
    EXPECT_TRUE(QFileInfo(path(".cache")).isDir());

    writeFile(path("Agent_42/code/x.py"), "print(1)");
    manager.removeAgentDirectory(42);
    EXPECT_FALSE(exists(path("Agent_42")));
    EXPECT_NO_THROW(manager.removeAgentDirectory(999)); // never had a folder
}

TEST_F(AgentFoldersTest, WithoutDataDirectoryEveryOperationFails)
{
    AgentsManager manager(std::nullopt, m_api);
    auto kindOf = [](auto&& call) {
        try {
            call();
        } catch (const AgentError& error) {
            return error.kind();
        }
        return AgentError::Kind::Unknown;
    };
    EXPECT_EQ(kindOf([&] { manager.agentDirectory(1); }), AgentError::Kind::InvalidAgentFile);
    EXPECT_EQ(kindOf([&] { manager.cacheDirectory(); }), AgentError::Kind::InvalidAgentFile);
    EXPECT_EQ(kindOf([&] { manager.agentDataDirectory(1); }), AgentError::Kind::InvalidAgentFile);
    EXPECT_EQ(kindOf([&] { manager.removeAgentDirectory(1); }), AgentError::Kind::InvalidAgentFile);
    EXPECT_EQ(kindOf([&] { runTask(manager.seedTemplateFiles(1)); }), AgentError::Kind::InvalidZentrovaDirectory);
    EXPECT_EQ(kindOf([&] { runTask(manager.downloadDependency("python", QUrl("http://127.0.0.1:9/x"), true, true, 0, 1)); }),
              AgentError::Kind::InvalidZentrovaDirectory);
}

TEST_F(AgentFoldersTest, CopyAgentFilesCopiesTheWorkspaceOnly)
{
    AgentsManager manager(dataDirectory(), m_api);
    writeFile(path("Agent_1/data/d.txt"), "data");
    writeFile(path("Agent_1/agent.py"), "program");
    writeFile(path("Agent_1/USER.md"), "user");
    writeFile(path("Agent_1/other.txt"), "other");
    // The copy runs on a worker thread: the task is still pending when the call returns.
    QCoro::Task<void> copying = manager.copyAgentFiles(1, 2);
    EXPECT_FALSE(copying.isReady());
    runTask(std::move(copying));
    EXPECT_EQ(readFile(path("Agent_2/data/d.txt")), "data");
    EXPECT_EQ(QDir(path("Agent_2")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"data"});

    writeFile(path("Agent_1/code/main.py"), "code");
    writeFile(path("Agent_1/skills/skill5/SKILL.md"), "skill");
    writeFile(path("Agent_1/SOUL.md"), "soul");
    runTask(manager.copyAgentFiles(1, 3));
    EXPECT_EQ(QDir(path("Agent_3")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
              (QStringList{"SOUL.md", "code", "data", "skills"}));
}

TEST_F(AgentFoldersTest, SeedingKeepsThePersonalFilesOfTheAgent)
{
    AgentsManager manager(dataDirectory(), m_api);
    // A missing dependencies folder copies nothing and is no error.
    EXPECT_EQ(runTask(manager.seedTemplateFiles(5)), path("Agent_5"));

    writeFile(path("dependencies/agent.py"), "v1");
    writeFile(path("dependencies/AGENTS.md"), "agents v1");
    writeFile(path("dependencies/IDENTITY.md"), "template identity");
    writeFile(path("dependencies/.DS_Store"), "junk");
    // The copy runs on a worker thread: the task is still pending when the call returns.
    QCoro::Task<QString> seeding = manager.seedTemplateFiles(5);
    EXPECT_FALSE(seeding.isReady());
    runTask(std::move(seeding));
    EXPECT_EQ(readFile(path("Agent_5/IDENTITY.md")), "template identity");
    EXPECT_FALSE(exists(path("Agent_5/.DS_Store")));

    writeFile(path("Agent_5/IDENTITY.md"), "edited identity");
    writeFile(path("dependencies/agent.py"), "v2");
    writeFile(path("dependencies/IDENTITY.md"), "template identity v2");
    runTask(manager.seedTemplateFiles(5));
    EXPECT_EQ(readFile(path("Agent_5/agent.py")), "v2");
    EXPECT_EQ(readFile(path("Agent_5/IDENTITY.md")), "edited identity");
}

TEST_F(AgentFoldersTest, ADataDirectoryReachedThroughTheUsersLinkWorks)
{
    // The user moved the data directory and left a link in its place: that link is theirs.
    writeFile(m_temp.path() + "/moved/dependencies/agent.py", "program");
    writeFile(m_temp.path() + "/moved/Agent_1/data/d.txt", "data");
    QDir().mkpath(QFileInfo(dataDirectory()).path());
    ASSERT_TRUE(QFile::link(m_temp.path() + "/moved", dataDirectory()));
    AgentsManager manager(dataDirectory(), m_api);
    runTask(manager.seedTemplateFiles(1));
    EXPECT_EQ(readFile(path("Agent_1/agent.py")), "program");
    runTask(manager.copyAgentFiles(1, 2));
    EXPECT_EQ(readFile(path("Agent_2/data/d.txt")), "data");
    EXPECT_EQ(manager.agentDataDirectory(2), path("Agent_2/data"));
    manager.removeAgentDirectory(1);
    EXPECT_FALSE(exists(m_temp.path() + "/moved/Agent_1"));
}
