// Desktop agent runs through AppState: a real Python program under the real sandbox launcher,
// its runtime lookup and files from the stand-in backend, the stop request over the real chat
// connection, and the terminal hand-over.
#include "state/AgentOpsFixture.h"

#include "runtime/AgentProcess.h"
#include "runtime/AgentProcessLogSubject.h"
#include "runtime/ArchiveBuilder.h"

#include <QTimer>

using namespace quorvel;
using namespace quorvel::test;
using standin::StandinReply;

namespace {

// Prints, then either ends or waits to be stopped, as its runtime environment says.
const char* const kAgentProgram = R"PY(
import os, sys, time
print("started " + os.environ.get("AGENT_MODE", "?"), flush=True)
if os.environ.get("AGENT_MODE") == "wait":
    time.sleep(120)
sys.stderr.write("finishing\n")
print("done")
)PY";

// Each test first picks what the program will do with serveRuntime, then starts agent 8 and judges
// the run by what it left in m_lines and m_statuses, which are filled by connections made in
// SetUp.
class AgentRunsTest : public AgentOpsFixture {
protected:
    void SetUp() override
    {
        AgentOpsFixture::SetUp();
        const QString served = m_temp.path() + "/served";
        QDir().mkpath(served);
        // The interpreter in this archive is a shell script that hands its arguments to the
        // system's python3, so the machine needs /usr/bin/python3. Mode 0755 matters, because
        // without the execute bit the script could not be started.
        ArchiveBuilder(served + "/python.zip")
            .file("python/bin/python", "#!/bin/sh\nexec /usr/bin/python3 \"$@\"\n", 0755)
            .close();
        ArchiveBuilder(served + "/dependencies.zip").file("agent.py", kAgentProgram).close();
        m_server.setReply("GET", "/runtime/python.zip", StandinReply::file(served + "/python.zip"));
        m_server.setReply("GET", "/runtime/dependencies.zip", StandinReply::file(served + "/dependencies.zip"));
        // Both archives are fetched to the end here, so the interpreter and agent.py are ready
        // before any test starts an agent.
        runTask(m_agents.downloadDependency("python", m_server.url("/runtime/python.zip"), true, true, 0, 1));
        runTask(m_agents.downloadDependency("dependencies", m_server.url("/runtime/dependencies.zip"), true, false, 0, 1));

        // The lambda does not filter by agent, so m_lines takes in the output of whichever run
        // publishes. With m_state as context object the connection ends together with it.
        QObject::connect(&m_state->agentProcessLogPublisher(), &AgentProcessLogSubject::received, m_state.get(),
                         [this](const AgentProcessLog& log) { m_lines.append(log.line); });
        signIn();
        // Agent 8 carries this machine's host id and comes first, so first() yields the one that
        // can run here. The cloud agent 7 stays at index 1, which the terminal test relies on.
        m_agent
            = listAgents({agentJson(8, AgentHostType::Desktop, m_state->hostId()), agentJson(7, AgentHostType::Cloud)}).first();
        // Connected after the listing, so m_statuses starts empty and holds only changes made by
        // the test itself.
        QObject::connect(m_agent.get(), &Agent::statusChanged, m_agent.get(), [this] { m_statuses.append(m_agent->status()); });
    }

    // Must be called before the start, since the run looks its environment up there. "wait" makes
    // the program sleep 120 seconds, longer than any single wait in these tests; another value
    // lets it run through to "done".
    void serveRuntime(const QString& mode)
    {
        reply("GET", "/v1/agent/8/runtime",
              QJsonObject{{"runtime", "python"}, {"env", QJsonObject{{"AGENT_MODE", mode}}}, {"files", QJsonObject{}}});
    }

    // Matches by agent id, so it serves both to see that a run was listed and to poll until its
    // record is gone.
    bool runListed() const
    {
        for (const AgentProcess* record : m_state->agentProcesses()) {
            if (record->agentId() == 8)
                return true;
        }
        return false;
    }

    AgentPtr m_agent;
    QStringList m_lines;
    QList<AgentStatus> m_statuses;
};

} // namespace

TEST_F(AgentRunsTest, AStartedAgentRunsUnderTheSandboxAndEndsIdle)
{
    // Any mode but "wait" would do. The program prints the value back, so "started quick" also
    // proves that the served environment reached it.
    serveRuntime("quick");
    runTask(m_state->startLocalAgent(m_agent), std::chrono::seconds(60));

    // Both streams arrive; their lines interleave in arrival order.
    QStringList lines = m_lines;
    // Sorting removes the dependence on which stream was read first.
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"done", "finishing", "started quick"}));
    EXPECT_EQ(m_statuses, (QList<AgentStatus>{AgentStatus::Submitted, AgentStatus::Idle}));
    // A finished run leaves no record behind, which is also what lets the agent be started again.
    EXPECT_TRUE(m_state->agentProcesses().isEmpty());
    EXPECT_FALSE(m_state->toastMessage().has_value());
    EXPECT_EQ(m_server.requestsTo("/v1/agent/8/runtime").last().header("Authorization"), "Bearer user-token-42");
}

TEST_F(AgentRunsTest, OneRunPerAgentAndStopEndsIt)
{
    serveRuntime("wait");
    // The stop request leaves as a chat frame, so the connection has to stand before stopAgent is
    // called.
    connectChat();
    // Set by success and by failure alike: the test needs to know that the run is over, not how it
    // came out.
    bool ended = false;
    startTask(
        nullptr, m_state->startLocalAgent(m_agent), [&] { ended = true; }, [&](std::exception_ptr) { ended = true; });
    // Listed at once, before the preparation: an invocation arriving now finds it running.
    EXPECT_TRUE(runListed());
    // Waiting for the program's own output makes sure that the stop below meets a running program
    // and not the preparation. The collected debug lines are printed if it never gets there.
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_lines.contains("started wait"); }, 60000)) << m_debug.join('\n').toStdString();

    // This agent is decoded anew from JSON and shares only the id with m_agent, so the second
    // start has to be recognised by id and not by object.
    runTask(m_state->startLocalAgent(decodeAgent(agentJson(8, AgentHostType::Desktop, m_state->hostId()))));
    EXPECT_TRUE(m_debug.contains("Agent_8 is already running"));
    EXPECT_EQ(m_state->agentProcesses().size(), 1);
    // The refused second start has returned while the first run goes on undisturbed.
    EXPECT_FALSE(ended);

    m_state->stopAgent(m_agent);
    // Checked without waiting: stopAgent sets Cancelled at once, and Idle follows only when the
    // process has really ended.
    EXPECT_EQ(m_agent->status(), AgentStatus::Cancelled);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 30000));
    EXPECT_EQ(m_agent->status(), AgentStatus::Idle);
    EXPECT_TRUE(m_state->agentProcesses().isEmpty());
    EXPECT_FALSE(m_lines.contains("done")); // it was ended, not left to finish
    EXPECT_FALSE(m_state->toastMessage().has_value());

    // The frame travels over a real connection and may arrive later than the end of the process,
    // so it gets its own wait.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_server.chat().frames().isEmpty(); }, 10000));
    const QJsonObject stop = m_server.chat().frames().last().json();
    EXPECT_EQ(stop["method"], "agent_host_stop");
    EXPECT_EQ(stop["params"], (QJsonObject{{"agent_id", 8}}));
}

// Three failures in a row on one agent, where each step builds on the state the last one left: the
// second signs the user out, and the third needs exactly that.
TEST_F(AgentRunsTest, AStartThatCannotPrepareIsReportedAndLeavesTheAgentIdle)
{
    // Refused runtime lookup: shown as a toast.
    refuse("GET", "/v1/agent/8/runtime", 5, "no runtime");
    runTask(m_state->startLocalAgent(m_agent));
    ASSERT_TRUE(m_state->toastMessage().has_value());
    // The toast joins the backend's code and message with a colon: 5 and "no runtime" give "5:no
    // runtime".
    EXPECT_EQ(m_state->toastMessage()->text, "5:no runtime");
    // Read before the next start, which would append further changes to the same list.
    EXPECT_EQ(m_statuses, (QList<AgentStatus>{AgentStatus::Submitted, AgentStatus::Idle}));
    EXPECT_TRUE(m_state->agentProcesses().isEmpty());

    // Unauthorized lookup: signed out silently.
    m_state->setToastMessage(std::nullopt);
    refuse("GET", "/v1/agent/8/runtime", 401, "expired");
    runTask(m_state->startLocalAgent(m_agent));
    // The sign-out may follow after the start task has returned, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_state->user(); }, 10000));
    EXPECT_FALSE(m_state->toastMessage().has_value());
    EXPECT_TRUE(m_state->agentProcesses().isEmpty());

    // Signed out: "Invalid user", nothing asked of the backend.
    const qsizetype asked = m_server.requestsTo("/v1/agent/8/runtime").size();
    runTask(m_state->startLocalAgent(m_agent));
    EXPECT_EQ(m_state->toastMessage()->text, "Invalid user");
    // The count was taken after both earlier lookups, so an equal count shows that the third start
    // stopped before asking.
    EXPECT_EQ(m_server.requestsTo("/v1/agent/8/runtime").size(), asked);
    EXPECT_EQ(m_agent->status(), AgentStatus::Idle);
}

TEST_F(AgentRunsTest, DeletingARunningAgentStopsItAndRemovesItsFolderAfterItEnded)
{
    serveRuntime("wait");
    // Both callbacks are empty because this test follows the end of the run through runListed
    // instead.
    startTask(
        nullptr, m_state->startLocalAgent(m_agent), [] {}, [](std::exception_ptr) {});
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_lines.contains("started wait"); }, 60000));
    // Without this check, the missing folder at the end could also mean that it was never made.
    ASSERT_TRUE(pathExists(agentFolder(8) + "/agent.py"));

    m_server.setReply("POST", "/v1/agent/8/delete", StandinReply::envelope(QJsonValue::Null));
    runTask(m_state->deleteAgent(m_agent));
    // The agent leaves the list with the backend's reply, while its process may still be ending;
    // only the cloud agent remains.
    EXPECT_EQ(m_state->agents().size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !runListed(); }, 30000));
    // The folder may outlast the run's record for a moment, so its removal is waited for
    // separately.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !pathExists(agentFolder(8)); }, 10000));
    EXPECT_FALSE(m_lines.contains("done"));
}

TEST_F(AgentRunsTest, AnAgentDeletedElsewhereHasItsRunEndedAndPassesTheSelectionOn)
{
    serveRuntime("wait");
    reply("GET", "/v1/agent/7", QJsonObject{{"agent", agentJson(7, AgentHostType::Cloud)}});
    // This handler passes pushed events on to the state, which is how the deletion gets there.
    // Changes that carry no event are skipped.
    m_state->chatbot().connect(QStringLiteral("user-token-42"), [this](const ChatSubscribe& change) {
        if (change.event)
            m_state->handleChatEvent(*change.event);
    });
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_state->chatbot().status() == Chat::Status::connected; }, 10000));
    // Agent 8 must be the selected one, or its deletion would have no selection to pass on.
    m_state->selectAgent(m_agent);
    bool ended = false;
    startTask(
        nullptr, m_state->startLocalAgent(m_agent), [&] { ended = true; }, [&](std::exception_ptr) { ended = true; });
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_lines.contains("started wait"); }, 60000));

    m_server.chat().pushJson(QJsonObject{{"jsonrpc", "2.0"},
                                         {"method", "subscribe_user"},
                                         {"params",
                                          QJsonObject{{"type", "agent_deleted"},
                                                      {"payload", QJsonObject{{"agent_id", 8}}},
                                                      {"timestamp", "2026-12-16T08:00:00Z"}}}});
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_state->agents().size() == 1; }, 10000));
    ASSERT_TRUE(m_state->selectedAgent());
    EXPECT_EQ(m_state->selectedAgent()->id(), 7);
    // Its program is ended, not left running with no way to stop it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 30000));
    EXPECT_FALSE(runListed());
    EXPECT_FALSE(m_lines.contains("done"));
}

TEST_F(AgentRunsTest, QuittingEndsRunningAgentsAndTheirTasks)
{
    serveRuntime("wait");
    bool ended = false;
    startTask(
        nullptr, m_state->startLocalAgent(m_agent), [&] { ended = true; }, [&](std::exception_ptr) { ended = true; });
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_lines.contains("started wait"); }, 60000));

    // The application's event loop ends as it does when the window closes.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    // The quit is queued with a zero timer because it only works on a running loop; called before
    // exec it would have no effect.
    QCoreApplication::exec();
    // Everything of the run has finished by the time the loop has returned: nothing waits for a
    // turn of an event loop that will never come.
    EXPECT_TRUE(ended);
    // No qWaitFor is used from here on, since it would turn the event loop again and hide work
    // that was still outstanding.
    EXPECT_TRUE(m_state->agentProcesses().isEmpty());
    EXPECT_EQ(m_agent->status(), AgentStatus::Idle);
    EXPECT_FALSE(m_lines.contains("done"));
}

TEST_F(AgentRunsTest, TerminalGetsTheAgentsFolderAndEnvironmentOrTheHomeFolder)
{
    // The called flag tells a callback that delivered two empty values from one that has not come
    // yet.
    struct Outcome {
        bool called = false;
        std::optional<QString> folder;
        std::optional<QMap<QString, QString>> environment;
    };
    // The returned closure keeps a reference, so each Outcome has to outlive the callback that
    // writes to it.
    auto recorder = [](Outcome& outcome) {
        return [&outcome](std::optional<QString> folder, std::optional<QMap<QString, QString>> environment) {
            outcome = Outcome{true, std::move(folder), std::move(environment)};
        };
    };

    // A cloud agent: at once, the home folder and the base environment, no request.
    Outcome cloud;
    m_state->makeAgentTerminal(m_state->agents()[1], nullptr, recorder(cloud));
    // Asserted without a wait, so the callback must run inside makeAgentTerminal itself.
    ASSERT_TRUE(cloud.called);
    EXPECT_EQ(cloud.folder, QDir::homePath());
    ASSERT_TRUE(cloud.environment.has_value());
    // The downloaded interpreter's folder leads PATH, so a plain "python" finds it before one of
    // the system.
    EXPECT_TRUE(cloud.environment->value("PATH").startsWith(dataDirectory() + "/python/bin"));
    EXPECT_TRUE(m_server.requestsTo("/v1/agent/7/runtime").isEmpty());

    // A desktop agent of this machine: its prepared folder and environment.
    serveRuntime("terminal");
    Outcome desktop;
    m_state->makeAgentTerminal(m_agent, nullptr, recorder(desktop));
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.called; }, 30000));
    EXPECT_EQ(desktop.folder, agentFolder(8));
    ASSERT_TRUE(desktop.environment.has_value());
    EXPECT_EQ(desktop.environment->value("AGENT_MODE"), "terminal");

    // Preparation failing: neither, and no message.
    refuse("GET", "/v1/agent/8/runtime", 5, "no runtime");
    Outcome failed;
    m_state->makeAgentTerminal(m_agent, nullptr, recorder(failed));
    // A failed preparation still has to call back, or whoever asked for the terminal would wait
    // for ever.
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.called; }, 30000));
    EXPECT_FALSE(failed.folder.has_value());
    EXPECT_FALSE(failed.environment.has_value());
    EXPECT_FALSE(m_state->toastMessage().has_value());
}
