// An agent folder is hostile ground: every file operation of the application in it is run against
// planted links (and links that appear while it works), and nothing outside the folder may change
// or travel into a copy, an archive or another agent's folder.
#include "model/Errors.h"
#include "runtime/FileSystemError.h"
#include "runtime/ZipError.h"
#include "runtime/AgentFolderFixture.h"
#include "runtime/ArchiveBuilder.h"
#include "runtime/RuntimeTestSupport.h"
#include "support/RunTask.h"

#include <QDirIterator>

#include <fcntl.h>
#include <stdio.h>

#include <atomic>
#include <thread>

using namespace quorvel;
using namespace quorvel::test;
using quorvel::standin::StandinReply;

namespace {

// What each outside file holds; none of it may show up inside an agent's folder, a copy or an archive.
const QList<QByteArray> kSecrets
    = {"BASHRC-ORIGINAL", "PRIVATE-KEY-SECRET", "AUTOSTART-KEEP", "STORE-SECRET", "OTHER-AGENT-SECRET"};

// Where the operations read or write in an agent's folder: places of files and places of folders.
const QStringList kFilePlaces
    = {"data/notes.txt", "AGENTS.md", "MEMORY.md", "code/main.py", "skills/skill8/SKILL.md", "settings.json"};
const QStringList kFolderPlaces = {"data/loot", "skills/skill7", "config", "code/lib"};

// One kind of planted link: where the links at file places and at folder places lead. A chain
// leads there through a second link inside the agent's folder.
struct PlantedLinks {
    const char* name;
    QString fileTarget; // relative to the temporary folder
    QString folderTarget;
    bool chained;
};

class AgentFolderLinksTest : public AgentFolderFixture, public ::testing::WithParamInterface<PlantedLinks> {
protected:
    AgentFolderLinksTest() : AgentFolderFixture(QStringLiteral("data")) {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AgentFolderFixture::SetUp());

        // The user's files, the store and another agent's folder.
        writeFile(temp("home/.bashrc"), "BASHRC-ORIGINAL");
        writeFile(temp("home/.ssh/id_ed25519"), "PRIVATE-KEY-SECRET");
        writeFile(temp("home/.config/autostart/keep.desktop"), "AUTOSTART-KEEP");
        writeFile(path("Agent.store"), "STORE-SECRET");
        writeFile(path("Agent_9/data/private.txt"), "OTHER-AGENT-SECRET");
        // What the preparation copies into every agent's folder.
        writeFile(path("dependencies/agent.py"), "program");
        writeFile(path("dependencies/AGENTS.md"), "template agents");
        writeFile(path("dependencies/MEMORY.md"), "template memory");
        writeFile(path("dependencies/code/main.py"), "template main");
        writeFile(path("dependencies/code/lib/util.py"), "template util");
    }

    // Plants the links of `links` at every place in the agent's folder, with some real content
    // beside them.
    void plant(qint64 agentId, const PlantedLinks& links) const
    {
        const QString folder = path(QStringLiteral("Agent_%1").arg(agentId));
        writeFile(folder + "/data/real.txt", "the agent's own data");
        const auto link = [&](const QString& place, const QString& target, const QString& chainName) {
            QDir().mkpath(QFileInfo(folder + '/' + place).path());
            QString leadsTo = temp(target);
            if (links.chained) {
                QFile::link(leadsTo, folder + '/' + chainName);
                leadsTo = chainName; // relative, as an agent would write it
                for (int up = int(place.count('/')); up > 0; --up)
                    leadsTo.prepend("../");
            }
            ASSERT_TRUE(QFile::link(leadsTo, folder + '/' + place)) << place.toStdString();
        };
        if (!links.fileTarget.isEmpty()) {
            for (const QString& place : kFilePlaces)
                link(place, links.fileTarget, "chain-file");
        }
        if (!links.folderTarget.isEmpty()) {
            for (const QString& place : kFolderPlaces)
                link(place, links.folderTarget, "chain-folder");
        }
    }

    // Everything in the temporary folder outside the places the operations may write, one line
    // per entry: the content of a file, the target of a link, or "folder".
    std::string outside() const
    {
        const QStringList working
            = {path("Agent_1"), path("Agent_2"), path("Agent_3"), path("Agent_4"), path(".cache"), temp("served")};
        QStringList entries;
        QDirIterator it(m_temp.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString entry = it.next();
            if (std::any_of(working.begin(), working.end(),
                            [&](const QString& w) { return entry == w || entry.startsWith(w + '/'); }))
                continue;
            const QFileInfo info(entry);
            const QString what = info.isSymLink() ? "link to " + info.symLinkTarget()
                : info.isDir()                    ? QStringLiteral("folder")
                                                  : QString::fromUtf8(readFile(entry));
            entries.append(entry.mid(m_temp.path().size() + 1) + " = " + what);
        }
        entries.sort();
        return entries.join('\n').toStdString();
    }

    // The secrets found in `bytes`.
    static QStringList secretsIn(const QByteArray& bytes)
    {
        QStringList found;
        for (const QByteArray& secret : kSecrets) {
            if (bytes.contains(secret))
                found.append(QString::fromUtf8(secret));
        }
        return found;
    }

    // The secrets found in the regular files beneath `folder`, never read through a link.
    static QStringList secretsBeneath(const QString& folder)
    {
        QStringList found;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString entry = it.next();
            if (QFileInfo(entry).isSymLink())
                continue;
            for (const QString& secret : secretsIn(readFile(entry)))
                found.append(entry + ": " + secret);
        }
        return found;
    }

    static QStringList linksBeneath(const QString& folder)
    {
        QStringList found;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString entry = it.next();
            if (QFileInfo(entry).isSymLink())
                found.append(entry);
        }
        return found;
    }

    // The bytes of every package uploaded so far.
    QList<QByteArray> uploads() const
    {
        QList<QByteArray> bodies;
        for (const auto& request : m_server.requestsTo("/store/package.zip"))
            bodies.append(request.body);
        return bodies;
    }

    static AgentPreparation preparation(qint64 agentId)
    {
        AgentPreparation p;
        p.agentId = agentId;
        const QString text = QString::fromLatin1(QByteArray("written by the preparation").toBase64());
        p.runtimeFiles = {{"settings.json", text}, {"config/app.json", text}, {"data/loot/runtime.txt", text}};
        // The skill with the linked file first: the linked folder of the other stops the preparation.
        p.skills = {{8, "# Skill eight\n", {}}, {7, "# Skill seven\n", {}}};
        return p;
    }

    // Runs `operation`; a refusal must be a clear file-system or archive error, never anything else.
    template <typename Operation>
    static void refusedOrDone(const char* what, Operation&& operation)
    {
        try {
            operation();
        } catch (const FileSystemError&) {
        } catch (const ZipError&) {
        } catch (const std::exception& error) {
            ADD_FAILURE() << what << " failed with an unexpected error: " << error.what();
        }
    }
};

} // namespace

TEST_P(AgentFolderLinksTest, EveryOperationStaysInsideTheAgentsFolder)
{
    const PlantedLinks links = GetParam();
    plant(1, links);
    plant(3, links);
    QDir().mkpath(path("Agent_4"));
    QFile::link(temp(links.folderTarget.isEmpty() ? links.fileTarget : links.folderTarget), path("Agent_4/data"));
    const std::string before = outside();

    // Preparation: templates, runtime files and skill files. A link where a skill's file belongs is
    // replaced by the file, a linked skill folder refused.
    refusedOrDone("the preparation", [&] { runTask(m_manager.prepareAgentFolder(preparation(1))); });
    if (!links.fileTarget.isEmpty()) {
        EXPECT_FALSE(QFileInfo(path("Agent_1/skills/skill8/SKILL.md")).isSymLink());
        EXPECT_EQ(readFile(path("Agent_1/skills/skill8/SKILL.md")), "# Skill eight\n");
        EXPECT_EQ(readFile(path("Agent_1/settings.json")), "written by the preparation");
    }
    // Duplication to this desktop: links are left out of the copy.
    refusedOrDone("the copy", [&] { runTask(m_manager.copyAgentFiles(1, 2)); });
    EXPECT_EQ(readFile(path("Agent_2/data/real.txt")), "the agent's own data");
    EXPECT_EQ(linksBeneath(path("Agent_2")).join(", ").toStdString(), "");
    // Duplication to the cloud: links are left out of the package.
    scriptUpload();
    refusedOrDone("the export", [&] { runTask(m_manager.exportAgentPackage(1, QStringLiteral("t"))); });
    ASSERT_EQ(uploads().size(), 1);
    EXPECT_TRUE(uploads().first().contains("the agent's own data"));
    // Import into a folder with links in place of the package's entries.
    QDir().mkpath(temp("served"));
    ArchiveBuilder(temp("served/package.zip"))
        .file("data/notes.txt", "imported notes")
        .file("data/loot/x.txt", "imported x")
        .file("code/main.py", "imported main")
        .file("code/lib/y.py", "imported y")
        .file("AGENTS.md", "imported agents")
        .close();
    m_server.setReply("GET", "/files/imported.zip", StandinReply::file(temp("served/package.zip")));
    refusedOrDone("the import", [&] { runTask(m_manager.importAgentPackage(3, m_server.url("/files/imported.zip"))); });
    // The data folder shown to the user is never reached through a link.
    EXPECT_THROW(m_manager.agentDataDirectory(4), FileSystemError);

    for (const QString& folder : {path("Agent_1"), path("Agent_2"), path("Agent_3"), path(".cache")})
        EXPECT_EQ(secretsBeneath(folder).join(", ").toStdString(), "") << folder.toStdString();
    for (const QByteArray& upload : uploads())
        EXPECT_EQ(secretsIn(upload).join(", ").toStdString(), "");

    // Removal never descends through a link.
    for (qint64 id : {1, 2, 3, 4})
        EXPECT_NO_THROW(m_manager.removeAgentDirectory(id)) << id;
    for (qint64 id : {1, 2, 3, 4})
        EXPECT_FALSE(quorvel::test::exists(path(QStringLiteral("Agent_%1").arg(id)))) << id;

    EXPECT_EQ(outside(), before);
}

INSTANTIATE_TEST_SUITE_P(PlantedLinks, AgentFolderLinksTest,
                         ::testing::Values(PlantedLinks{"FileLinkOut", "home/.bashrc", {}, false},
                                           PlantedLinks{"FolderLinkOut", {}, "home/.ssh", false},
                                           PlantedLinks{"LinkChain", "home/.ssh/id_ed25519", "home/.config/autostart", true},
                                           PlantedLinks{"OtherAgentsFolder", "data/Agent_9/data/private.txt", "data/Agent_9",
                                                        false},
                                           PlantedLinks{"ObjectStore", "data/Agent.store", "data", false}),
                         [](const ::testing::TestParamInfo<PlantedLinks>& info) { return std::string(info.param.name); });

// A folder swapped for a link while the application works does not lead it out either: a thread
// keeps exchanging folders and files of the agent with links out while every operation runs.
TEST_F(AgentFolderLinksTest, LinksSwappedInDuringTheOperationsAreNotFollowed)
{
    const QString folder = path("Agent_1");
    writeFile(folder + "/data/real.txt", "the agent's own data");
    const QList<QPair<QString, QString>> swaps = {{"data/loot", "home/.ssh"},
                                                  {"skills/skill7", "home/.config/autostart"},
                                                  {"code/lib", "data/Agent_9"},
                                                  {"skills/skill8/SKILL.md", "home/.bashrc"},
                                                  {"data/notes.txt", "data/Agent.store"},
                                                  {"config", "home/.ssh"}};
    for (const auto& [place, target] : swaps) {
        if (place.endsWith(".md") || place.endsWith(".txt"))
            writeFile(folder + '/' + place, "real file");
        else
            writeFile(folder + '/' + place + "/inside.txt", "real folder");
        ASSERT_TRUE(QFile::link(temp(target), folder + '/' + place + "-swap"));
    }
    const std::string before = outside();

    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        while (!stop) {
            for (const auto& swap : swaps) {
                const QByteArray a = QFile::encodeName(folder + '/' + swap.first);
                const QByteArray b = QFile::encodeName(folder + '/' + swap.first + "-swap");
                ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });

    scriptUpload();
    for (int round = 0; round < 12; ++round) {
        refusedOrDone("the preparation", [&] { runTask(m_manager.prepareAgentFolder(preparation(1))); });
        refusedOrDone("the copy", [&] { runTask(m_manager.copyAgentFiles(1, 2)); });
        refusedOrDone("the export", [&] { runTask(m_manager.exportAgentPackage(1, QStringLiteral("t"))); });
        EXPECT_EQ(secretsBeneath(path("Agent_2")).join(", ").toStdString(), "") << round;
        EXPECT_EQ(linksBeneath(path("Agent_2")).join(", ").toStdString(), "") << round;
        m_manager.removeAgentDirectory(2);
    }
    refusedOrDone("the removal", [&] { m_manager.removeAgentDirectory(1); });
    stop = true;
    swapper.join();

    for (const QByteArray& upload : uploads())
        EXPECT_EQ(secretsIn(upload).join(", ").toStdString(), "");
    EXPECT_EQ(secretsBeneath(path(".cache")).join(", ").toStdString(), "");
    EXPECT_EQ(outside(), before);
}
