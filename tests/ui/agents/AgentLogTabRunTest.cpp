// The bottom panel's Log tab with a real desktop agent: a Python program run under the real
// sandbox launcher through AppState, its runtime and files from the stand-in backend; what it
// prints on both streams appears in the shown Log tab as it runs.
#include "state/AgentOpsFixture.h"

#include "runtime/ArchiveBuilder.h"
#include "ui/agents/AgentBottomPanelView.h"
#include "ui/agents/AgentExecutorLogView.h"
#include "ui/agents/AgentLogListModel.h"

#include <QListView>

using namespace quorvel;
using namespace quorvel::test;
using standin::StandinReply;

namespace {

// Prints a line, waits for the test to see it, then prints on both streams and ends.
const char* const kAgentProgram = R"PY(
import os, sys, time
print("agent started", flush=True)
while not os.path.exists("go"):
    time.sleep(0.05)
sys.stderr.write("warning: feed is slow\n")
sys.stderr.flush()
print("agent done", flush=True)
)PY";

class AgentLogTabRunTest : public AgentOpsFixture {
protected:
    void SetUp() override
    {
        AgentOpsFixture::SetUp();
        const QString served = m_temp.path() + "/served";
        QDir().mkpath(served);
        ArchiveBuilder(served + "/python.zip")
            .file("python/bin/python", "#!/bin/sh\nexec /usr/bin/python3 \"$@\"\n", 0755)
            .close();
        ArchiveBuilder(served + "/dependencies.zip").file("agent.py", kAgentProgram).close();
        m_server.setReply("GET", "/runtime/python.zip", StandinReply::file(served + "/python.zip"));
        m_server.setReply("GET", "/runtime/dependencies.zip", StandinReply::file(served + "/dependencies.zip"));
        runTask(m_agents.downloadDependency("python", m_server.url("/runtime/python.zip"), true, true, 0, 1));
        runTask(m_agents.downloadDependency("dependencies", m_server.url("/runtime/dependencies.zip"), true, false, 0, 1));
        reply("GET", "/v1/agent/8/runtime", QJsonObject{{"runtime", "python"}, {"env", QJsonObject{}}, {"files", QJsonObject{}}});

        signIn();
        m_agent = listAgents({agentJson(8, AgentHostType::Desktop, m_state->hostId())}).first();
        // As a connected session does: the agents' output becomes their log.
        connectChat();
        m_state->subscribeAgentProcessLogs();
    }

    QStringList rows(const AgentLogListModel* model) const
    {
        QStringList out;
        for (int row = 0; row < model->rowCount(); ++row)
            out.append(model->index(row).data().toString());
        return out;
    }

    AgentPtr m_agent;
};

} // namespace

TEST_F(AgentLogTabRunTest, TheLogTabShowsWhatTheSandboxedAgentPrints)
{
    AgentBottomPanelView panel(m_state.get(), m_agent);
    panel.resize(800, 300);
    panel.show();
    panel.selectOption(AgentBottomPanelView::Log);
    AgentExecutorLogView* log = panel.logView();
    ASSERT_TRUE(log->isVisible());
    EXPECT_TRUE(log->showsEmptyTip());

    bool ended = false;
    startTask(
        nullptr, m_state->startLocalAgent(m_agent), [&] { ended = true; }, [&](std::exception_ptr) { ended = true; });

    // The first line shows while the agent still runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows(log->model()).contains("agent started"); }, 60000))
        << m_debug.join('\n').toStdString();
    EXPECT_FALSE(ended);
    EXPECT_FALSE(log->showsEmptyTip());
    EXPECT_TRUE(log->listView()->isVisible());

    writeTextFile(agentFolder(8) + "/go", "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return log->model()->rowCount() == 3; }, 10000))
        << rows(log->model()).join('|').toStdString();
    QStringList shown = rows(log->model());
    EXPECT_EQ(shown.first(), "agent started");
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"agent done", "agent started", "warning: feed is slow"}));
    // The lines are the state's log of the agent, standard error at the error level.
    const ChatLogLines* lines = m_state->chatLogs(AppState::agentTraceId(8));
    ASSERT_NE(lines, nullptr);
    for (const ChatLog& line : *lines)
        EXPECT_EQ(line.level, line.log.startsWith("warning") ? "error" : "info") << line.log.toStdString();
    EXPECT_FALSE(m_state->toastMessage().has_value());
}
