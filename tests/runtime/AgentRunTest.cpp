// Desktop agents run for real: a Python runtime built from the system's python3 and the agent
// program are served by the stand-in backend, installed with downloadDependency, and agent.py runs
// under the real sandbox launcher and bubblewrap.
//
// The runtime archive holds python/bin/python, a small shell wrapper that starts /usr/bin/python3
// (the sandbox shows the system's /usr and /bin read-only); that is all the launcher needs: an
// executable D/python/bin/python.
#include "api/APIManager.h"
#include "model/Errors.h"
#include "model/User.h"
#include "runtime/AgentProcess.h"
#include "runtime/AgentProcessLogSubject.h"
#include "runtime/AgentsManager.h"
#include "runtime/ArchiveBuilder.h"
#include "runtime/RuntimeTestSupport.h"
#include "runtime/RuntimeTestSupport.h"
#include "support/RunTask.h"

#include "standin/StandinServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace quorvel;
using quorvel::standin::StandinReply;
using quorvel::standin::StandinServer;
using quorvel::test::ArchiveBuilder;
using quorvel::test::readFile;
using quorvel::test::runTask;
using quorvel::test::writeFile;

namespace {

const char* const kAgentProgram = R"PY(
import os, sys
print("hello from agent " + os.environ.get("AGENT_NAME", "?"))
print("cwd " + os.getcwd())
print("key " + ("set" if os.environ.get("CRYPTOWALLET_PRIVATE_KEY") else "unset"))
for label, path in [("other-agent", os.environ["OTHER_SECRET"]), ("store", os.environ["STORE_FILE"]),
                    ("home", os.environ["HOME_SECRET"])]:
    try:
        with open(path) as f:
            f.read()
        print(label + " readable")
    except OSError:
        print(label + " hidden")
with open("written.txt", "w") as f:
    f.write("written inside")
print("wrote own folder")
sys.stderr.write("to stderr\n")
sys.stdout.write("no newline at the end")
)PY";

class AgentRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.start());
        QDir().mkpath(served(""));
        ArchiveBuilder(served("python.zip"))
            .file("python/bin/python", "#!/bin/sh\nexec /usr/bin/python3 \"$@\"\n", 0755)
            .close();
        ArchiveBuilder(served("dependencies.zip")).file("agent.py", kAgentProgram).file("AGENTS.md", "# Agents\n").close();
        m_server.setReply("GET", "/runtime/python.zip", StandinReply::file(served("python.zip")));
        m_server.setReply("GET", "/runtime/dependencies.zip", StandinReply::file(served("dependencies.zip")));
        runTask(m_manager.downloadDependency("python", m_server.url("/runtime/python.zip"), true, true, 0, 1));
        runTask(m_manager.downloadDependency("dependencies", m_server.url("/runtime/dependencies.zip"), true, false, 0, 1));

        QObject::connect(&m_subject, &AgentProcessLogSubject::received, &m_subject, [this](const AgentProcessLog& log) {
            (log.kind == AgentProcessLog::Kind::StandardOutput ? m_out : m_err).append(log.line);
        });
    }

    QString dataDirectory() const { return m_temp.path() + QStringLiteral("/home dir/.quorvel-dev"); }
    QString path(const QString& relative) const { return dataDirectory() + QLatin1Char('/') + relative; }
    QString served(const QString& name) const { return m_temp.path() + QStringLiteral("/served/") + name; }

    AgentPreparation preparation(qint64 agentId) const
    {
        AgentPreparation p;
        p.agentId = agentId;
        p.baseEnvironment = {{"HOME", m_temp.path() + "/home dir"}, {"LANG", "C.UTF-8"}};
        p.runtimeEnv = {{"AGENT_NAME", "seven"},
            {"OTHER_SECRET", path("Agent_2/secret.txt")},
            {"STORE_FILE", path("Agent.store")},
            {"HOME_SECRET", m_temp.path() + "/home dir/private.txt"}};
        p.walletKeys.evmPrivateKey = QStringLiteral("11").repeated(32);
        return p;
    }

    QCoro::Task<void> run(AgentProcess* record, AgentPreparation p)
    {
        return m_manager.runPreparedAgent(record, [this, p]() { return m_manager.prepareAgentFolder(p); }, &m_subject);
    }

    QTemporaryDir m_temp;
    StandinServer m_server;
    AgentsManager m_manager {dataDirectory()};
    AgentProcessLogSubject m_subject;
    QStringList m_out;
    QStringList m_err;
};

} // namespace

TEST_F(AgentRunTest, AgentRunsConfinedToItsFolder)
{
    writeFile(path("Agent_2/secret.txt"), "another agent's secret");
    writeFile(path("Agent.store"), "the object store");
    writeFile(m_temp.path() + "/home dir/private.txt", "the user's file");

    AgentProcess record(test::makeAgent(7));
    runTask(run(&record, preparation(7)));

    EXPECT_EQ(m_out, (QStringList {"hello from agent seven", "cwd " + path("Agent_7"), "key set", "other-agent hidden",
                         "store hidden", "home hidden", "wrote own folder", "no newline at the end"}))
        << m_err.join('\n').toStdString();
    EXPECT_EQ(m_err, QStringList {"to stderr"});
    EXPECT_EQ(readFile(path("Agent_7/written.txt")), "written inside");
    EXPECT_EQ(readFile(path("Agent_7/AGENTS.md")), "# Agents\n");
    EXPECT_TRUE(m_manager.runningProcesses().isEmpty());
}

TEST_F(AgentRunTest, SandboxThatCannotBeSetUpFailsTheRunClearly)
{
    writeFile(path("dependencies/agent.py"), "print('x')\n");
    QFile::remove(path("dependencies/agent.py"));
    // The agent's folder has no agent.py: the launcher refuses before anything runs.
    AgentProcess record(test::makeAgent(8));
    try {
        runTask(run(&record, preparation(8)));
        FAIL() << "expected the run to fail";
    } catch (const AgentError& error) {
        EXPECT_TRUE(error.description().contains("sandbox")) << error.description().toStdString();
        EXPECT_TRUE(error.description().contains("agent program does not exist")) << error.description().toStdString();
    }
    EXPECT_TRUE(m_out.isEmpty());
}

TEST_F(AgentRunTest, SecondStartOfARunningAgentIsRefusedAndStopEndsEveryRun)
{
    writeFile(path("dependencies/agent.py"), "import time\nprint('up', flush=True)\nwhile True: time.sleep(1)\n");
    AgentProcess first(test::makeAgent(9));
    AgentProcess second(test::makeAgent(9));
    bool firstDone = false;
    auto firstRun = [&]() -> QCoro::Task<void> {
        co_await run(&first, preparation(9));
        firstDone = true;
    }();
    QObject::connect(&m_subject, &AgentProcessLogSubject::received, &m_subject, [&](const AgentProcessLog& log) {
        if (log.line == "up") {
            try {
                runTask(run(&second, preparation(9)));
                ADD_FAILURE() << "a second run of a running agent must be refused";
            } catch (const AgentError& error) {
                EXPECT_EQ(error.description(), "Agent_9 is already running");
            }
            EXPECT_TRUE(m_manager.isAgentRunning(9));
            m_manager.stopAgent(9);
        }
    });
    runTask([&]() -> QCoro::Task<void> { co_await std::move(firstRun); }());
    EXPECT_TRUE(firstDone);
    EXPECT_EQ(m_out, QStringList {"up"});
    EXPECT_FALSE(first.isRunning());
    EXPECT_FALSE(m_manager.isAgentRunning(9));
}

TEST_F(AgentRunTest, RunStoppedDuringPreparationStartsNothing)
{
    AgentProcess record(test::makeAgent(10));
    record.terminate();
    runTask(run(&record, preparation(10)));
    EXPECT_TRUE(m_out.isEmpty());
    EXPECT_EQ(record.process().state(), QProcess::NotRunning);
    EXPECT_EQ(record.process().processId(), 0);
}

TEST_F(AgentRunTest, RunAgentLooksUpTheRuntimeAndRunsTheProgram)
{
    writeFile(path("dependencies/agent.py"),
        "import os\nprint(os.environ['FROM_BACKEND'])\nprint(open('notes/hello.txt').read())\n");
    APIManager api(m_server.baseUrl(), m_server.baseUrl(), QStringLiteral("quorvel/1.0"));
    api.setLogSink([](const QByteArray&) {});
    m_manager.setAPIManager(&api);
    m_server.setReply("GET", "/v1/agent/11/runtime",
        StandinReply::envelope(QJsonObject {{"runtime", "python"}, {"env", QJsonObject {{"FROM_BACKEND", "backend value"}}},
            {"files", QJsonObject {{"notes/hello.txt", QString::fromLatin1(QByteArray("hello file").toBase64())}}}}));
    auto user = std::make_shared<User>();
    user->setAccessToken("t");

    AgentProcess record(test::makeAgent(11));
    runTask(m_manager.runAgent(&record, std::nullopt, user, &m_subject));
    EXPECT_EQ(m_out, (QStringList {"backend value", "hello file"})) << m_err.join('\n').toStdString();
}
