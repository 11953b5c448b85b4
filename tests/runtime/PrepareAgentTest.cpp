#include "api/APIManager.h"
#include "model/Agent.h"
#include "model/AgentSkill.h"
#include "runtime/AgentWalletKeysLookup.h"
#include "runtime/AgentsManager.h"
#include "runtime/FileSystemError.h"
#include "wallet/core/Keystore.h"
#include "runtime/RuntimeTestSupport.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace quorvel;
using quorvel::test::exists;
using quorvel::test::readFile;
using quorvel::test::runTask;
using quorvel::test::writeFile;

namespace {

QString b64(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

class PrepareAgentTest : public ::testing::Test {
protected:
    QString dataDirectory() const { return m_temp.path() + QStringLiteral("/data dir"); }
    QString path(const QString& relative) const { return dataDirectory() + QLatin1Char('/') + relative; }
    PreparedAgent prepare(AgentPreparation p) { return runTask(m_manager.prepareAgentFolder(std::move(p))); }

    QTemporaryDir m_temp;
    // The folder is prepared without the backend.
    APIManager m_api{QUrl(), QUrl(), QString()};
    AgentsManager m_manager{dataDirectory(), m_api};
};

} // namespace

TEST_F(PrepareAgentTest, RuntimeFilesAreWrittenOnlyWhenSafeAndReadable)
{
    writeFile(path("dependencies/agent.py"), "program");
    writeFile(m_temp.path() + "/outside/keep.txt", "outside");
    QDir().mkpath(path("Agent_3"));
    QFile::link(m_temp.path() + "/outside", path("Agent_3/escape"));

    AgentPreparation p;
    p.agentId = 3;
    p.runtimeFiles = {
        {"config/settings.json", b64("{\"a\":1}")},
        {"top.txt", b64("h\xc3\xa9")},
        {"broken-lines.txt", b64("abc").left(2) + "\n" + b64("abc").mid(2)},
        {"unpadded.txt", "YWJjZA"},
        {"latin1.txt", b64("\xe9t\xe9")},
        {"../outside/evil.txt", b64("x")},
        {"/tmp/absolute.txt", b64("x")},
        {"escape/keep.txt", b64("overwritten")},
        {"escape/new.txt", b64("x")},
    };
    const PreparedAgent prepared = prepare(p);

    EXPECT_EQ(prepared.folder, path("Agent_3"));
    EXPECT_EQ(readFile(path("Agent_3/config/settings.json")), "{\"a\":1}");
    EXPECT_EQ(readFile(path("Agent_3/top.txt")), "h\xc3\xa9");
    EXPECT_EQ(readFile(path("Agent_3/agent.py")), "program");
    for (const char* skipped : {"broken-lines.txt", "unpadded.txt", "latin1.txt"})
        EXPECT_FALSE(exists(path("Agent_3/") + skipped)) << skipped;
    EXPECT_FALSE(exists(m_temp.path() + "/outside/evil.txt"));
    EXPECT_FALSE(exists(path("outside")));
    EXPECT_FALSE(exists("/tmp/absolute.txt"));
    EXPECT_EQ(readFile(m_temp.path() + "/outside/keep.txt"), "outside");
    EXPECT_FALSE(exists(m_temp.path() + "/outside/new.txt"));
}

TEST_F(PrepareAgentTest, SkillFilesAreRewrittenAndOldOnesStay)
{
    writeFile(path("Agent_4/skills/skill99/SKILL.md"), "old skill");
    AgentPreparation p;
    p.agentId = 4;
    p.skills = {{11, "# Skill eleven\n", {}}, {12, "# Twelve\n", {}}};
    prepare(p);
    EXPECT_EQ(readFile(path("Agent_4/skills/skill11/SKILL.md")), "# Skill eleven\n");
    EXPECT_EQ(readFile(path("Agent_4/skills/skill12/SKILL.md")), "# Twelve\n");
    EXPECT_EQ(readFile(path("Agent_4/skills/skill99/SKILL.md")), "old skill");

    AgentPreparation none;
    none.agentId = 5;
    prepare(none);
    EXPECT_FALSE(exists(path("Agent_5/skills")));
}

TEST_F(PrepareAgentTest, LinkedSkillFilesAreReplacedAndLinkedSkillFoldersRefused)
{
    writeFile(m_temp.path() + "/home/.bashrc", "the user's shell setup");
    QDir().mkpath(m_temp.path() + "/home/.config/autostart");
    QDir().mkpath(path("Agent_6/skills/skill1"));
    QFile::link(m_temp.path() + "/home/.bashrc", path("Agent_6/skills/skill1/SKILL.md"));
    QFile::link(m_temp.path() + "/home/.config/autostart", path("Agent_6/skills/skill2"));

    AgentPreparation p;
    p.agentId = 6;
    p.skills = {{1, "# One\n", {}}, {2, "# Two\n", {}}};
    try {
        prepare(p);
        FAIL() << "a linked skill folder must be refused";
    } catch (const FileSystemError& error) {
        EXPECT_TRUE(error.description().contains(path("Agent_6/skills/skill2"))) << error.description().toStdString();
        EXPECT_TRUE(error.description().contains("link")) << error.description().toStdString();
    }
    EXPECT_FALSE(QFileInfo(path("Agent_6/skills/skill1/SKILL.md")).isSymLink());
    EXPECT_EQ(readFile(path("Agent_6/skills/skill1/SKILL.md")), "# One\n");
    EXPECT_EQ(readFile(m_temp.path() + "/home/.bashrc"), "the user's shell setup");
    EXPECT_TRUE(QDir(m_temp.path() + "/home/.config/autostart").isEmpty());
    EXPECT_TRUE(QFileInfo(path("Agent_6/skills/skill2")).isSymLink());
}

TEST_F(PrepareAgentTest, EnvironmentIsBuiltInOrder)
{
    AgentPreparation p;
    p.agentId = 6;
    p.baseEnvironment = {{"HOME", "/home/u"}, {"INHERITED", "from app"}, {"PATH", "/usr/bin:/bin"}, {"LANG", "C"}};
    p.runtimeEnv = {{"PATH", "/runtime/bin"},
                    {"CHROMIUM_DATA_PATH", "/elsewhere"},
                    {"CRYPTOWALLET_PRIVATE_KEY", "runtime"},
                    {"RUNTIME_ONLY", "r"}};
    p.walletKeys.evmPrivateKey = "ab01";
    // One module sets both env and setting data for a name, a later module overrides, and empty
    // values leave existing variables alone but create missing ones.
    p.skills = {
        {1, "s1", {{{{"SHARED", "env"}, {"INHERITED", ""}, {"NEW_EMPTY", ""}}, {{"SHARED", "setting"}}}}},
        {2, "s2", {{{{"SHARED", "later module"}}, {{"CRYPTOWALLET_SOLANA_PRIVATE_KEY", "module"}, {"LANG", ""}}}}},
    };
    const auto env = prepare(p).environment;

    EXPECT_EQ(env.value("HOME"), "/home/u");
    EXPECT_EQ(env.value("INHERITED"), "from app");
    EXPECT_TRUE(env.contains("NEW_EMPTY"));
    EXPECT_EQ(env.value("NEW_EMPTY"), "");
    EXPECT_EQ(env.value("LANG"), "C");
    EXPECT_EQ(env.value("SHARED"), "later module");
    EXPECT_EQ(env.value("RUNTIME_ONLY"), "r");
    EXPECT_EQ(env.value("CRYPTOWALLET_PRIVATE_KEY"), "ab01"); // the wallet replaces the runtime
    EXPECT_EQ(env.value("CRYPTOWALLET_SOLANA_PRIVATE_KEY"), "module"); // a module replaces anything before it
    EXPECT_EQ(env.value("CHROMIUM_DATA_PATH"), path("chromium/user-data"));
    EXPECT_EQ(env.value("CHROMIUM_EXECUTABLE_PATH"), path("chromium/chrome-linux/chrome"));
    EXPECT_EQ(env.value("ZENTROVA_PYTHON"), path("python/bin"));
    EXPECT_EQ(env.value("PATH"), path("python/bin") + ":/runtime/bin");
}

TEST_F(PrepareAgentTest, PathWithoutPreviousValueAndTerminalEnvironment)
{
    AgentPreparation p;
    p.agentId = 7;
    p.walletKeys.solanaPrivateKey = "5Kb8";
    const auto env = prepare(p).environment;
    EXPECT_EQ(env.value("PATH"), path("python/bin") + ":/usr/bin:/bin:/usr/sbin:/sbin");
    EXPECT_FALSE(env.contains("CRYPTOWALLET_PRIVATE_KEY"));
    EXPECT_EQ(env.value("CRYPTOWALLET_SOLANA_PRIVATE_KEY"), "5Kb8");

    const auto [home, terminal] = m_manager.terminalEnvironment({{"PATH", "/bin"}, {"TERM", "xterm"}}, "/home/u");
    EXPECT_EQ(home, "/home/u");
    EXPECT_EQ(terminal.value("PATH"), path("python/bin") + ":/bin");
    EXPECT_EQ(terminal.value("ZENTROVA_PYTHON"), path("python/bin"));
    EXPECT_EQ(terminal.value("TERM"), "xterm");
    EXPECT_EQ(m_manager.terminalEnvironment().first, QDir::homePath());
}

TEST(AgentVariables, RefusedAreWhatALoaderOrShellReadsFirstAndAnythingButAPlainName)
{
    const std::pair<const char*, bool> cases[] = {
        {"LD_PRELOAD", true},
        {"LD_LIBRARY_PATH", true},
        {"LD_AUDIT", true},
        {"GCONV_PATH", true},
        {"GLIBC_TUNABLES", true},
        {"BASH_ENV", true},
        {"ENV", true},
        {"PROMPT_COMMAND", true},
        {"PS1", true},
        {"PS4", true},
        {"SHELLOPTS", true},
        {"BASH_FUNC_ls%%", true},
        {"BASH_FUNC_ls", true},
        {"PYTHONSTARTUP", true},
        {"", true},
        {"A=B", true},
        {"1ST", true},
        {"WITH SPACE", true},
        {"ÄPFEL", true},
        {"OPENAI_API_KEY", false},
        {"PATH", false},
        {"HOME", false},
        {"PYTHONPATH", false},
        {"ld_preload", false},
        {"ENVIRONMENT", false},
        {"_PRIVATE", false},
        {"CHROMIUM_DATA_PATH", false},
        {"LDAP_URI", false},
    };
    for (const auto& [name, refused] : cases)
        EXPECT_EQ(AgentsManager::isRefusedVariable(QString::fromUtf8(name)), refused) << name;
}

TEST(AgentWalletKeys, FromTheDerivationOfTheAgentsIndex)
{
    const std::vector<std::uint8_t> entropy(16, 0x42);
    Keystore keystore = Keystore::create(Uuid::random(), 1700000000, "password", entropy);
    EXPECT_FALSE(agentWalletKeys(&keystore, 5).evmPrivateKey);

    crypto::SecureBytes evmKey(32, 0xab);
    crypto::SecureBytes solanaKey(64, 0x00);
    solanaKey[63] = 1;
    keystore.setDerivation(4, {"eip155:0x1111111111111111111111111111111111111111"}, std::vector<crypto::SecureBytes>{evmKey});
    keystore.setDerivation(5, {"solana:Other", "eip155:0x2222222222222222222222222222222222222222", "solana:Second"},
                           std::vector<crypto::SecureBytes>{solanaKey, evmKey, crypto::SecureBytes(64, 0x77)});

    const AgentWalletKeys both = agentWalletKeys(&keystore, 5);
    EXPECT_EQ(both.evmPrivateKey, QString("ab").repeated(32));
    ASSERT_TRUE(both.solanaPrivateKey);
    EXPECT_TRUE(both.solanaPrivateKey->startsWith(QString("1").repeated(63))) << both.solanaPrivateKey->toStdString();

    // Only an EVM address: only the EVM key.
    const AgentWalletKeys evmOnly = agentWalletKeys(&keystore, 4);
    EXPECT_EQ(evmOnly.evmPrivateKey, QString("ab").repeated(32));
    EXPECT_FALSE(evmOnly.solanaPrivateKey);

    // Addresses without stored keys give nothing, and no keystore gives nothing.
    keystore.setDerivation(6, {"eip155:0x3333333333333333333333333333333333333333"}, std::nullopt);
    EXPECT_FALSE(agentWalletKeys(&keystore, 6).evmPrivateKey);
    EXPECT_FALSE(agentWalletKeys(nullptr, 5).evmPrivateKey);
}

TEST(AgentSkillSetups, ComeFromTheAgentsSkillsInOrder)
{
    Agent agent;
    AgentWorkflowModule first;
    first.env = {{"A", "1"}};
    first.settingData = {{"B", "2"}};
    AgentWorkflowModule second;
    second.env = {{"C", ""}};
    AgentWorkflow workflow;
    workflow.modules = {first, second};
    agent.setSkills({AgentSkill::create(31, "Research", "Looks things up", workflow), AgentSkill::create(32, "Empty")});

    const QList<AgentSkillSetup> setups = AgentsManager::skillSetups(agent);
    ASSERT_EQ(setups.size(), 2);
    EXPECT_EQ(setups[0].id, 31);
    EXPECT_EQ(setups[0].markdown, agent.skills()[0]->skillMarkdown());
    ASSERT_EQ(setups[0].modules.size(), 2);
    EXPECT_EQ(setups[0].modules[0].first, (QMap<QString, QString>{{"A", "1"}}));
    EXPECT_EQ(setups[0].modules[0].second, (QMap<QString, QString>{{"B", "2"}}));
    EXPECT_EQ(setups[0].modules[1].first, (QMap<QString, QString>{{"C", ""}}));
    EXPECT_EQ(setups[1].id, 32);
    EXPECT_TRUE(setups[1].modules.isEmpty());
}

TEST_F(PrepareAgentTest, NewFoldersAndPersonalFilesArePrivate)
{
    // Templates as a runtime archive unpacks them, readable by everyone.
    for (const char* name : {"agent.py", "AGENTS.md", "MEMORY.md", "USER.md"}) {
        writeFile(path(QStringLiteral("dependencies/") + name), "template");
        QFile::setPermissions(path(QStringLiteral("dependencies/") + name),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    AgentPreparation p;
    p.agentId = 8;
    prepare(p);
    const QFile::Permissions folder
        = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    const QFile::Permissions file = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    EXPECT_EQ(QFile::permissions(path("Agent_8")), folder);
    EXPECT_EQ(QFile::permissions(path("Agent_8/MEMORY.md")), file);
    EXPECT_EQ(QFile::permissions(path("Agent_8/USER.md")), file);
    EXPECT_EQ(QFile::permissions(m_manager.cacheDirectory()), folder);
}
