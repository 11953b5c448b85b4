#include "model/Errors.h"
#include "runtime/TransferError.h"
#include "runtime/ZipError.h"
#include "runtime/AgentFolderFixture.h"
#include "runtime/ArchiveBuilder.h"
#include "runtime/RuntimeTestSupport.h"
#include "support/RunTask.h"

#include <QDir>
#include <QProcess>

#include <zip.h>

using namespace quorvel;
using namespace quorvel::test;
using quorvel::standin::StandinReply;

namespace {

// Names come back sorted, so the order inside the archive does not matter to a comparison. A file
// that cannot be opened yields one placeholder name instead of an empty list, which keeps it
// distinct from a valid archive without entries; allStored is then left untouched.
QStringList entriesOf(const QString& archivePath, bool* allStored = nullptr)
{
    int error = 0;
    zip_t* archive = zip_open(archivePath.toUtf8().constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {"<not an archive>"};
    QStringList names;
    // Starts true and is cleared by the first compressed entry, so an archive without entries
    // counts as stored.
    if (allStored)
        *allStored = true;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, zip_uint64_t(i), 0, &stat);
        // The name belongs to the open archive, so it has to be copied before zip_discard below.
        names.append(QString::fromUtf8(stat.name));
        if (allStored && stat.comp_method != ZIP_CM_STORE)
            *allStored = false;
    }
    zip_discard(archive);
    names.sort();
    return names;
}

// Hidden and system entries are listed too, so a leftover dot file or dangling link shows up. A
// folder that does not exist also gives an empty list, so an empty result alone does not prove
// that the folder is there.
QStringList topEntries(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

class AgentPackageTest : public AgentFolderFixture {
protected:
    // The space in the folder name puts a space into every path under the data directory.
    AgentPackageTest() : AgentFolderFixture(QStringLiteral("data dir")) {}

    // The bytes the last export sent to the storage.
    QByteArray uploadedBytes() const
    {
        const auto requests = m_server.requestsTo("/store/package.zip");
        return requests.isEmpty() ? QByteArray() : requests.last().body;
    }
};

} // namespace

TEST_F(AgentPackageTest, ExportPacksOnlyTheWorkspaceStoredAndRemovesItsOwnFiles)
{
    writeFile(path("Agent_1/data/notes.txt"), "notes");
    // Lies inside the workspace but is hidden; the entry list expected below leaves it out, just
    // like the program, USER.md and the skill.
    writeFile(path("Agent_1/data/.secret"), "hidden");
    writeFile(path("Agent_1/agent.py"), "program");
    writeFile(path("Agent_1/USER.md"), "user");
    writeFile(path("Agent_1/skills/skill3/SKILL.md"), "skill");
    writeFile(path(".cache/leftover.zip"), "from an earlier export");
    scriptUpload();

    const QUrl url = runTask(m_manager.exportAgentPackage(1, "token-1"));
    // The result is the ticket's file_url, not the upload_url the archive was sent to.
    EXPECT_EQ(url, m_server.url("/files/package.zip"));

    const auto tickets = m_server.requestsTo("/v1/user/upload");
    ASSERT_EQ(tickets.size(), 1);
    EXPECT_EQ(tickets[0].header("Authorization"), "Bearer token-1");
    // The ticket asks for a fresh upper-case UUID without braces as the file name, so the name
    // reveals nothing of the agent's id.
    EXPECT_TRUE(QRegularExpression(R"("file_name":"[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\.zip")")
                    .match(QString::fromUtf8(tickets[0].body))
                    .hasMatch())
        << tickets[0].body.toStdString();

    writeFile(m_temp.path() + "/uploaded.zip", uploadedBytes());
    bool stored = false;
    EXPECT_EQ(entriesOf(m_temp.path() + "/uploaded.zip", &stored), (QStringList{"data/", "data/notes.txt"}));
    EXPECT_TRUE(stored);
    // Only the export's own files are gone; what another export left is not its to remove.
    EXPECT_EQ(topEntries(path(".cache")), QStringList{"leftover.zip"});
}

TEST_F(AgentPackageTest, AnAgentThatNeverRanExportsAValidEmptyPackage)
{
    QDir().mkpath(path("Agent_1"));
    writeFile(path("Agent_1/agent.py"), "not part of a package");
    scriptUpload();
    EXPECT_EQ(runTask(m_manager.exportAgentPackage(1, "t")), m_server.url("/files/package.zip"));
    writeFile(m_temp.path() + "/uploaded.zip", uploadedBytes());
    // An empty list here means that the archive did open, since entriesOf would otherwise return
    // its placeholder.
    EXPECT_EQ(entriesOf(m_temp.path() + "/uploaded.zip"), QStringList());

    // It imports as a package without entries.
    m_server.setReply("GET", "/files/package.zip", StandinReply::bytes(uploadedBytes()));
    runTask(m_manager.importAgentPackage(2, m_server.url("/files/package.zip")));
    EXPECT_TRUE(topEntries(path("Agent_2")).isEmpty());
}

TEST_F(AgentPackageTest, ExportsAtTheSameTimeKeepTheirOwnArchives)
{
    writeFile(path("Agent_1/data/one.txt"), "one");
    writeFile(path("Agent_2/data/two.txt"), "two");
    scriptUpload();
    // Both exports are requested before either is waited for.
    auto first = m_manager.exportAgentPackage(1, "t");
    auto second = m_manager.exportAgentPackage(2, "t");
    EXPECT_EQ(runTask(std::move(first)), m_server.url("/files/package.zip"));
    EXPECT_EQ(runTask(std::move(second)), m_server.url("/files/package.zip"));

    const auto uploads = m_server.requestsTo("/store/package.zip");
    ASSERT_EQ(uploads.size(), 2);
    // Both tickets name the same upload address and either upload may arrive first, so the entries
    // of both are pooled and sorted. Each archive adds its own "data/"; had one export sent the
    // other's archive, one of the two text files would appear twice and the other not at all.
    QStringList uploaded;
    for (int i = 0; i < 2; ++i) {
        writeFile(m_temp.path() + QStringLiteral("/uploaded%1.zip").arg(i), uploads[i].body);
        uploaded += entriesOf(m_temp.path() + QStringLiteral("/uploaded%1.zip").arg(i));
    }
    uploaded.sort();
    EXPECT_EQ(uploaded, (QStringList{"data/", "data/", "data/one.txt", "data/two.txt"}));
    EXPECT_TRUE(topEntries(path(".cache")).isEmpty());
}

TEST_F(AgentPackageTest, ExportedPackageImportsIntoAnEmptyAgentFolder)
{
    writeFile(path("Agent_1/code/main.py"), "code");
    // Nested two folders deep and, at 70000 bytes, larger than 64 KiB (65536).
    writeFile(path("Agent_1/data/d/deep.bin"), QByteArray(70000, '\x01'));
    for (const char* name : {"AGENTS.md", "IDENTITY.md", "MEMORY.md", "SOUL.md", "BOOTSTRAP.md"})
        writeFile(path("Agent_1/") + name, name);
    scriptUpload();
    runTask(m_manager.exportAgentPackage(1, "t"));

    m_server.setReply("GET", "/files/package.zip", StandinReply::bytes(uploadedBytes()));
    runTask(m_manager.importAgentPackage(2, m_server.url("/files/package.zip")));

    EXPECT_EQ(topEntries(path("Agent_2")),
              (QStringList{"AGENTS.md", "BOOTSTRAP.md", "IDENTITY.md", "MEMORY.md", "SOUL.md", "code", "data"}));
    EXPECT_EQ(readFile(path("Agent_2/data/d/deep.bin")), QByteArray(70000, '\x01'));
    EXPECT_EQ(readFile(path("Agent_2/SOUL.md")), "SOUL.md");
    // The import made the cache folder again and removed its archive.
    EXPECT_TRUE(QFileInfo(path(".cache")).isDir());
    EXPECT_TRUE(topEntries(path(".cache")).isEmpty());
    const auto downloads = m_server.requestsTo("/files/package.zip");
    ASSERT_EQ(downloads.size(), 1);
    // The download carries no Authorization header, although the export had a token.
    EXPECT_TRUE(downloads[0].header("Authorization").isEmpty());
}

TEST_F(AgentPackageTest, FailedUploadRemovesTheExportsFiles)
{
    writeFile(path("Agent_1/data/a.txt"), "a");
    // 500 becomes the "code" field in the ticket's JSON body, where a successful ticket has 0.
    scriptUpload(500);
    EXPECT_THROW(runTask(m_manager.exportAgentPackage(1, "t")), APIError);
    EXPECT_TRUE(topEntries(path(".cache")).isEmpty()) << topEntries(path(".cache")).join(' ').toStdString();
}

TEST_F(AgentPackageTest, UploadedPackageKeepsItsURLWhenTheCacheCannotBeRemoved)
{
    writeFile(path("Agent_1/data/a.txt"), "a");
    writeFile(path(".cache/stuck/locked.txt"), "locked");
    // Setting the immutable flag needs privileges and a file system that supports it, hence the
    // skip.
    if (QProcess::execute("chattr", {"+i", path(".cache/stuck/locked.txt")}) != 0)
        GTEST_SKIP() << "cannot make a file that resists removal here";
    scriptUpload();
    QUrl url;
    EXPECT_NO_THROW(url = runTask(m_manager.exportAgentPackage(1, "t")));
    // The flag has to come off again or the temporary folder could not be deleted. EXPECT_NO_THROW
    // above catches an exception, so this line is reached even when the export fails.
    QProcess::execute("chattr", {"-i", path(".cache/stuck/locked.txt")});
    EXPECT_EQ(url, m_server.url("/files/package.zip"));
}

TEST_F(AgentPackageTest, FailedImportsAreReportedAndWriteNothingOutside)
{
    QDir().mkpath(m_temp.path() + "/served");
    // Seen from Agent_2, the second name leads to Agent_3/evil.txt; the valid entry before it must
    // not be unpacked either.
    ArchiveBuilder(m_temp.path() + "/served/slip.zip").file("data/ok.txt", "ok").file("../Agent_3/evil.txt", "x").close();
    // Were the link created first, data/evil.txt would be written through it to Agent_3/evil.txt.
    ArchiveBuilder(m_temp.path() + "/served/link.zip").link("data", "../Agent_3").file("data/evil.txt", "x").close();
    // The bad entries come last, so unpacking entry by entry would already have replaced mine.txt
    // and added code/new.py. By its text "b/.." is the folder itself, but with b linking to "." it
    // resolves to the parent, and a/x would land beside the agents' folders.
    ArchiveBuilder(m_temp.path() + "/served/late.zip")
        .file("data/mine.txt", "replaced")
        .file("code/new.py", "new")
        .link("a", "b/..")
        .link("b", ".")
        .file("a/x", "escaped")
        .close();
    writeFile(path("Agent_2/data/mine.txt"), "mine");
    m_server.setReply("GET", "/p/missing", StandinReply::bytes("not found", 404));
    m_server.setReply("GET", "/p/html", StandinReply::bytes("<html></html>"));
    m_server.setReply("GET", "/p/slip", StandinReply::file(m_temp.path() + "/served/slip.zip"));
    m_server.setReply("GET", "/p/link", StandinReply::file(m_temp.path() + "/served/link.zip"));
    m_server.setReply("GET", "/p/late", StandinReply::file(m_temp.path() + "/served/late.zip"));

    EXPECT_THROW(runTask(m_manager.importAgentPackage(2, m_server.url("/p/missing"))), TransferError);
    // The download itself succeeds here and only opening it as an archive fails, hence a different
    // error type than for the 404.
    EXPECT_THROW(runTask(m_manager.importAgentPackage(2, m_server.url("/p/html"))), ZipError);
    EXPECT_THROW(runTask(m_manager.importAgentPackage(2, m_server.url("/p/slip"))), ZipError);
    EXPECT_THROW(runTask(m_manager.importAgentPackage(2, m_server.url("/p/link"))), ZipError);
    EXPECT_THROW(runTask(m_manager.importAgentPackage(2, m_server.url("/p/late"))), ZipError);
    EXPECT_FALSE(exists(path("Agent_3/evil.txt")));
    EXPECT_FALSE(exists(path("evil.txt")));

    // Each failed import left the agent's folder as it was and took its download away.
    EXPECT_EQ(topEntries(path("Agent_2")), QStringList{"data"});
    EXPECT_EQ(topEntries(path("Agent_2/data")), QStringList{"mine.txt"});
    EXPECT_EQ(readFile(path("Agent_2/data/mine.txt")), "mine");
    EXPECT_TRUE(topEntries(path(".cache")).isEmpty()) << topEntries(path(".cache")).join(' ').toStdString();
}

// A package that unpacks to more than a workspace may hold is refused before anything is written:
// one that states so, and a deflate bomb that states little and inflates to much more.
TEST_F(AgentPackageTest, PackagesThatUnpackToTooMuchAreRefusedBeforeWriting)
{
    QDir().mkpath(m_temp.path() + "/served");
    const QString stating = m_temp.path() + "/served/stating.zip";
    ArchiveBuilder(stating).file("data/small.txt", "small").deflated("data/huge.bin", QByteArray(64 * 1024, '\0')).close();
    // The finished archive is altered to state 600 MiB, although its content is only about 64 KiB.
    ArchiveBuilder::stateUnpackedSize(stating, 600u * 1024 * 1024);
    const QString bomb = m_temp.path() + "/served/bomb.zip";
    ArchiveBuilder(bomb).deflated("data/bomb.bin", QByteArray(8 * 1024 * 1024, '\0')).close();
    // States 4096 bytes for content that inflates to 8 MiB, 2048 times as much, so the stated size
    // alone cannot give it away.
    ArchiveBuilder::stateUnpackedSize(bomb, 4096);
    m_server.setReply("GET", "/p/stating", StandinReply::file(stating));
    m_server.setReply("GET", "/p/bomb", StandinReply::file(bomb));
    writeFile(path("Agent_2/data/mine.txt"), "mine");

    for (const char* route : {"/p/stating", "/p/bomb"}) {
        SCOPED_TRACE(route);
        // Caught by hand so that the message can be examined: "more than" tells a refusal over
        // size from a ZipError about a damaged archive.
        try {
            runTask(m_manager.importAgentPackage(2, m_server.url(route)));
            ADD_FAILURE() << "imported";
        } catch (const ZipError& error) {
            EXPECT_TRUE(error.description().contains("more than")) << error.description().toStdString();
        }
        EXPECT_EQ(topEntries(path("Agent_2/data")), QStringList{"mine.txt"});
        EXPECT_TRUE(topEntries(path(".cache")).isEmpty());
    }
}
