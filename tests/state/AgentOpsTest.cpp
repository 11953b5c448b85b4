// Agent operations of AppState against the stand-in backend and a real object store: what goes
// on the wire, what the listed agents show afterwards, and how failures come back.
#include "state/AgentOpsFixture.h"

#include "model/Errors.h"
#include "model/StorageAgentSkill.h"
#include "runtime/ArchiveBuilder.h"

using namespace quorvel;
using namespace quorvel::test;
using standin::StandinReply;

namespace {

// Builds a one-module skill whose form value may appear in a log while its setting and environment
// values may not. The distinct texts let a test tell which of them leaked. An id of 0 is passed
// for a skill that has not been saved yet; 5 or 500 stand for existing ones.
AgentSkillPtr skillWithSecrets(qint64 id, const QString& name)
{
    AgentWorkflowModule step;
    step.moduleTemplate.id = 3;
    step.formData = {{"topic", "visible-form-value"}};
    step.settingData = {{"api_key", "setting-secret-1"}};
    step.env = {{"WALLET_SEED", "env-secret-2"}};
    AgentWorkflow workflow;
    workflow.modules = {step};
    return AgentSkill::create(id, name, QStringLiteral("What %1 does").arg(name), workflow);
}

// Keeps the list's order and any duplicates, so comparing the result checks position and count as
// well as membership.
QList<qint64> skillIds(const AgentSkillList& skills)
{
    QList<qint64> ids;
    for (const AgentSkillPtr& skill : skills)
        ids.append(skill->id());
    return ids;
}

// Order is kept here too: the tests rely on it to show that a new copy lands in front, as in 70,
// 7, 8.
QList<qint64> agentIds(const AgentList& agents)
{
    QList<qint64> ids;
    for (const AgentPtr& agent : agents)
        ids.append(agent->id());
    return ids;
}

// Everything written to the Qt message handler while it lives.
class MessageCapture {
public:
    // Only one capture may live at a time. A second one would store handle() itself as the
    // previous handler, and forwarding would then call itself without end.
    MessageCapture() { s_previous = qInstallMessageHandler(&MessageCapture::handle); }
    ~MessageCapture() { qInstallMessageHandler(s_previous); }
    // Static, so the captured text is still readable after the capturing object has gone out of
    // scope. Nothing in this class clears it, so it grows over successive captures.
    static QString text() { return s_text; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        s_text += message + QLatin1Char('\n');
        // Passing the message on keeps it visible in the normal test output as well.
        if (s_previous)
            s_previous(type, context, message);
    }
    // Qt takes a plain function pointer with no user data, so both the previous handler and the
    // text have to be static.
    static inline QtMessageHandler s_previous = nullptr;
    static inline QString s_text;
};

} // namespace

// Shared base of the tests below. allOutput() joins the separate logging channels into one string,
// so that a search for a secret cannot miss one of them.
class AgentOpsTest : public AgentOpsFixture {
protected:
    // All the debug output: the state's lines, the REST client's log and the Qt messages.
    QString allOutput() const { return m_debug.join('\n') + '\n' + m_apiLog + '\n' + MessageCapture::text(); }
};

// Sends one set of values and lets the reply carry another, so each check on the listed agent
// shows whether it took the backend's value or the one that was sent. Then it goes through
// refusal, an unlisted agent and a signed-out user.
TEST_F(AgentOpsTest, ConfigurationUpdateShowsWhatTheBackendReturned)
{
    signIn();
    // This pointer is kept for the whole test. The later checks read through it, so they pass only
    // if the listed object is changed in place and not swapped for a new one.
    const AgentPtr listed = listAgents({agentJson(7, AgentHostType::Cloud)}).first();
    QJsonObject replied = agentJson(7, AgentHostType::Cloud);
    // Differs on purpose from the "gpt-4o" that is sent, so a model copied from the request would
    // be noticed.
    replied["model"] = "gpt-4o-2026";
    replied["memory_summary"] = true;
    replied["introduction"] = "Sharper.";
    replied["updated_at"] = "2026-12-10T00:00:00Z";
    reply("POST", "/v1/agent/7", QJsonObject{{"agent", replied}});
    QSignalSpy levelChanges(listed.get(), &Agent::thinkDeepLevelChanged);

    // A copy of the agent (as a screen may hold) is enough: the listed object is the one changed.
    runTask(m_state->updateAgentConfig(decodeAgent(agentJson(7, AgentHostType::Cloud)), "gpt-4o", 1, true, "Sharper."));

    // The whole object is compared, so a surplus key in the request fails the test just as a
    // missing one does.
    EXPECT_EQ(
        bodyOf(m_server.requestsTo("/v1/agent/7").last()),
        (QJsonObject{{"model", "gpt-4o"}, {"think_deep_level", 1}, {"memory_summary", true}, {"introduction", "Sharper."}}));
    EXPECT_EQ(listed->model(), "gpt-4o-2026");
    EXPECT_TRUE(listed->memorySummary()); // a second save from the same screen keeps the switch
    EXPECT_EQ(listed->introduction(), "Sharper.");
    EXPECT_EQ(listed->updatedAt(), QDateTime(QDate(2026, 12, 10), QTime(0, 0), Qt::UTC));
    // The reply leaves the thinking level as it was, so no change signal may fire even though
    // other fields did change.
    EXPECT_EQ(levelChanges.count(), 0);

    // A refusal changes nothing and reaches the toast as the backend's text.
    refuse("POST", "/v1/agent/7", 5, "model unavailable");
    // The expected text has the form code:message, here code 5 and the backend's own wording. The
    // values passed all differ from the current ones, so a premature local change would show in
    // the next two checks.
    const QString failure = failureOf(m_state->updateAgentConfig(listed, "x", 3, false, "y"));
    EXPECT_EQ(failure, "5:model unavailable");
    EXPECT_EQ(listed->model(), "gpt-4o-2026");
    EXPECT_EQ(listed->thinkDeepLevel(), 1);
    // The same refusal again, this time handed to showError the way a caller would do it. If
    // nothing were thrown no toast would be set, and the assertion after the block would catch
    // that.
    try {
        runTask(m_state->updateAgentConfig(listed, "x", 3, false, "y"));
    } catch (...) {
        m_state->showError(std::current_exception());
    }
    ASSERT_TRUE(m_state->toastMessage().has_value());
    EXPECT_EQ(m_state->toastMessage()->text, "5:model unavailable");

    // A reply for an agent no longer listed completes and changes nothing.
    reply("POST", "/v1/agent/9", QJsonObject{{"agent", agentJson(9, AgentHostType::Cloud)}});
    // An empty string from failureOf means that the task completed without an error.
    EXPECT_EQ(failureOf(m_state->updateAgentConfig(decodeAgent(agentJson(9, AgentHostType::Cloud)), "m", 1, false, "")), "");

    // Signed out: refused before anything is sent.
    const qsizetype sent = m_server.requests().size();
    m_state->setUser(nullptr);
    EXPECT_EQ(failureOf(m_state->updateAgentConfig(listed, "x", 3, false, "y")), "Invalid user");
    EXPECT_EQ(m_server.requests().size(), sent);
}

// Covers both targets for a cloud source. In each case the copy is listed and selected as soon as
// the backend has answered; for a desktop target the package import follows, and its failure does
// not undo the listing.
TEST_F(AgentOpsTest, DuplicationOfACloudAgent)
{
    signIn();
    const QString host = m_state->hostId();
    const AgentList listed = listAgents({agentJson(7, AgentHostType::Cloud), agentJson(8, AgentHostType::Cloud)});
    const AgentPtr source = listed.first();

    // To the cloud: exactly two keys, the copy listed first and selected.
    reply("POST", "/v1/agent/7/duplicate", QJsonObject{{"agent", agentJson(70, AgentHostType::Cloud)}});
    runTask(m_state->duplicateAgent(source, false));
    // Host type 1 goes with an empty host id. The desktop case further down sends 2 together with
    // this installation's id.
    EXPECT_EQ(bodyOf(m_server.requestsTo("/v1/agent/7/duplicate").last()), (QJsonObject{{"host_type", 1}, {"host_id", ""}}));
    EXPECT_EQ(agentIds(m_state->agents()), (QList<qint64>{70, 7, 8}));
    ASSERT_TRUE(m_state->selectedAgent());
    EXPECT_EQ(m_state->selectedAgent()->id(), 70);

    // To the desktop: the returned package is unpacked into the copy's folder.
    const QString archive = m_temp.path() + "/package.zip";
    // The archive is closed before the server is told to deliver it, so that a finished file is
    // served.
    ArchiveBuilder(archive).file("code/main.py", "print('copied')\n").close();
    // Registered without the query string, although the download address carries one.
    m_server.setReply("GET", "/packages/71.zip", StandinReply::file(archive));
    reply("POST", "/v1/agent/7/duplicate",
          QJsonObject{{"agent", agentJson(71, AgentHostType::Desktop, host)},
                      {"package_url", m_server.url("/packages/71.zip?X-Signature=package-secret").toString()}});
    runTask(m_state->duplicateAgent(source, true));
    EXPECT_EQ(bodyOf(m_server.requestsTo("/v1/agent/7/duplicate").last()), (QJsonObject{{"host_type", 2}, {"host_id", host}}));
    EXPECT_TRUE(pathExists(agentFolder(71) + "/code/main.py"));
    EXPECT_EQ(m_state->selectedAgent()->id(), 71);
    // The query of a package address can grant access to the file, so the log may show the path
    // but must replace everything after the question mark.
    EXPECT_FALSE(allOutput().contains("package-secret")) << allOutput().toStdString();
    EXPECT_TRUE(allOutput().contains("/packages/71.zip?<hidden>"));

    // A package that cannot be fetched: the copy is still listed and selected, and the import's
    // failure is reported.
    reply("POST", "/v1/agent/7/duplicate",
          QJsonObject{{"agent", agentJson(72, AgentHostType::Desktop, host)},
                      {"package_url", m_server.url("/packages/missing.zip").toString()}});
    // No reply was set up for this path. Only the fact of the failure is checked, because its
    // wording belongs to the download and not to the duplication.
    EXPECT_FALSE(failureOf(m_state->duplicateAgent(source, true)).isEmpty());
    EXPECT_EQ(m_state->agents().first()->id(), 72);
    EXPECT_EQ(m_state->selectedAgent()->id(), 72);

    // A package location that is no web address counts as no package.
    reply("POST", "/v1/agent/7/duplicate",
          QJsonObject{{"agent", agentJson(73, AgentHostType::Desktop, host)}, {"package_url", "file:///etc/hostname"}});
    EXPECT_EQ(failureOf(m_state->duplicateAgent(source, true)), "");
    // Had the file address been followed, the local file it names could have ended up in the
    // copy's folder.
    EXPECT_FALSE(pathExists(agentFolder(73) + "/hostname"));
    EXPECT_EQ(m_state->selectedAgent()->id(), 73);
}

// Duplicating from desktop to cloud takes three steps in order: ask the backend for an upload
// slot, PUT the packed folder to the given address, then request the duplicate with the file's
// address and the skills. The secrets must travel in that last request yet stay out of the log.
TEST_F(AgentOpsTest, DuplicationOfADesktopAgentToTheCloudUploadsItsPackageAndKeepsSecretsOutOfTheLog)
{
    signIn();
    const AgentPtr source = listAgents({agentJson(9, AgentHostType::Desktop, m_state->hostId())}).first();
    // Set on the listed agent only and not saved to the store, so the skills in the request come
    // from memory.
    source->setSkills({skillWithSecrets(5, "Trade")});
    writeTextFile(agentFolder(9) + "/code/main.py", "print('agent nine')\n");

    // No upload: no duplication request, the upload's failure reported.
    refuse("POST", "/v1/user/upload", 5, "storage full");
    EXPECT_EQ(failureOf(m_state->duplicateAgent(source, false)), "5:storage full");
    // The order matters: a duplicate requested before the upload succeeded would be a cloud copy
    // without its files.
    EXPECT_TRUE(m_server.requestsTo("/v1/agent/9/duplicate").isEmpty());

    // The secret sits in the query, so the test can tell the full address in the request body from
    // a shortened one in the log.
    const QString fileUrl = m_server.url("/storage/files/p9.zip?X-Key=url-secret-3").toString();
    reply("POST", "/v1/user/upload",
          QJsonObject{{"upload_url", m_server.url("/storage/upload?X-Signature=s").toString()},
                      {"file_url", fileUrl},
                      {"method", "PUT"},
                      {"expires_at", "2030-01-01T00:00:00Z"},
                      {"max_size", 104857600},
                      {"size", 0}});
    m_server.setReply("PUT", "/storage/upload", StandinReply::bytes(""));
    // The reply echoes the copy's skills with their settings and environment, and its MCP token.
    QJsonObject copy = agentJson(90, AgentHostType::Cloud);
    copy["mcp_token"] = "mcp-secret-4";
    // Adds API_SECRET, which the request does not contain. Finding that name in the log later can
    // therefore only come from the reply.
    const QJsonObject echoedModule{{"module_id", 3},
                                   {"form_data", QJsonObject{{"topic", "visible-form-value"}}},
                                   {"setting_data", QJsonObject{{"api_key", "setting-secret-1"}}},
                                   {"env", QJsonObject{{"WALLET_SEED", "env-secret-2"}, {"API_SECRET", "sk-secret"}}}};
    copy["skills"] = QJsonArray{QJsonObject{{"id", 5},
                                            {"name", "Trade"},
                                            {"description", "What Trade does"},
                                            {"workflow", QJsonObject{{"modules", QJsonArray{echoedModule}}}}}};
    reply("POST", "/v1/agent/9/duplicate", QJsonObject{{"agent", copy}, {"package_url", fileUrl}});
    // Drops what the sign-in and the refused attempt wrote, so that the count of visible values
    // below covers a single duplication.
    m_debug.clear();
    m_apiLog.clear();
    {
        // Lives just for this one call; its text is read after the block through allOutput().
        const MessageCapture messages;
        runTask(m_state->duplicateAgent(source, false));
    }

    const QJsonObject body = bodyOf(m_server.requestsTo("/v1/agent/9/duplicate").last());
    EXPECT_EQ(body["host_type"], QJsonValue(1));
    EXPECT_EQ(body["host_id"], "");
    // The storage address from the upload reply is handed on unchanged, including its query.
    EXPECT_EQ(body["package_url"], fileUrl);
    const QJsonObject skill = body["skills"].toArray().first().toObject();
    EXPECT_EQ(skill["id"], QJsonValue(5));
    EXPECT_EQ(skill["name"], "Trade");
    const QJsonObject module = skill["workflow"].toObject()["modules"].toArray().first().toObject();
    // The real values go over the wire, because the cloud copy needs them to run. Hiding applies
    // to the log alone.
    EXPECT_EQ(module["setting_data"], (QJsonObject{{"api_key", "setting-secret-1"}}));
    EXPECT_EQ(module["env"], (QJsonObject{{"WALLET_SEED", "env-secret-2"}}));
    // The refused attempt got no upload address, so the single PUT belongs to the second attempt.
    EXPECT_EQ(m_server.requestsTo("/storage/upload").size(), 1);

    // The request and the reply are both logged, each with the secrets left out.
    const QString log = allOutput();
    // Confirms that the request was logged at all; without this the missing secrets would prove
    // nothing.
    EXPECT_TRUE(log.contains("/v1/agent/9/duplicate\"\n\"Parameters: ")) << log.toStdString();
    // One occurrence comes from the request's form data and one from the echoed module in the
    // reply. A count of 1 would mean one side is not logged, or that harmless form values are
    // hidden too.
    EXPECT_EQ(log.count("visible-form-value"), 2) << log.toStdString();
    EXPECT_TRUE(log.contains("API_SECRET")) << "names stay readable";
    // The last entry is the signed-in user's token, which goes out in the Authorization header and
    // must not be logged either.
    for (const char* secret : {"setting-secret-1", "env-secret-2", "sk-secret", "url-secret-3", "mcp-secret-4", "user-token-42"})
        EXPECT_FALSE(log.contains(secret)) << secret << "\n" << log.toStdString();
    EXPECT_EQ(m_state->selectedAgent()->id(), 90);

    // Without skills the key is left out, not sent empty.
    source->setSkills({});
    runTask(m_state->duplicateAgent(source, false));
    EXPECT_FALSE(bodyOf(m_server.requestsTo("/v1/agent/9/duplicate").last()).contains("skills"));
}

// With source and target both on this machine nothing is uploaded: the request holds the host keys
// alone, and the folder and stored skills are copied locally once the reply gives the new agent's
// id.
TEST_F(AgentOpsTest, DuplicationOnTheDesktopCopiesWorkspaceAndSkillsOntoTheListedCopy)
{
    signIn();
    const QString host = m_state->hostId();
    const AgentPtr source = listAgents({agentJson(9, AgentHostType::Desktop, host)}).first();
    writeTextFile(agentFolder(9) + "/code/main.py", "print('agent nine')\n");
    writeTextFile(agentFolder(9) + "/SOUL.md", "calm\n");
    StorageAgentSkill::saveSkill(skillWithSecrets(5, "Trade"), 9, m_store);
    // Read back from the store, so that the agent's list and the stored skills agree before the
    // copy starts.
    source->setSkills(StorageAgentSkill::fetchSkills(9, m_store));

    // The agent_created event listed the copy before the reply came.
    reply("POST", "/v1/agent/9/duplicate", QJsonObject{{"agent", agentJson(91, AgentHostType::Desktop, host)}});
    // A separate object with the same id as the one in the reply. The pointer comparison below
    // then shows that the object already listed is kept, so screens holding it stay up to date.
    const AgentPtr early = decodeAgent(agentJson(91, AgentHostType::Desktop, host));
    m_state->addAgent(early);
    runTask(m_state->duplicateAgent(source, true));

    EXPECT_EQ(bodyOf(m_server.requestsTo("/v1/agent/9/duplicate").last()), (QJsonObject{{"host_type", 2}, {"host_id", host}}));
    EXPECT_TRUE(pathExists(agentFolder(91) + "/code/main.py"));
    EXPECT_TRUE(pathExists(agentFolder(91) + "/SOUL.md"));
    const AgentSkillList stored = StorageAgentSkill::fetchSkills(91, m_store);
    ASSERT_EQ(stored.size(), 1);
    // The copied skill gets an id of its own, so later edits or deletions by id do not mix up the
    // two agents' skills.
    EXPECT_NE(stored.first()->id(), 5);
    EXPECT_EQ(stored.first()->name(), "Trade");
    EXPECT_EQ(m_state->selectedAgent(), early);
    EXPECT_EQ(skillIds(early->skills()), skillIds(stored));
    // Agent 91 appears once: the reply finds the entry added earlier instead of adding a second
    // one.
    EXPECT_EQ(agentIds(m_state->agents()), (QList<qint64>{91, 9}));
}

TEST_F(AgentOpsTest, OneDuplicationPerAgentAtATime)
{
    signIn();
    const AgentPtr source = listAgents({agentJson(7, AgentHostType::Cloud)}).first();
    reply("POST", "/v1/agent/7/duplicate", QJsonObject{{"agent", agentJson(70, AgentHostType::Cloud)}});

    bool firstDone = false;
    // Started without waiting, so that the second call meets a duplication still in progress. Both
    // callbacks set the flag, which lets the wait below end on failure too.
    startTask(
        nullptr, m_state->duplicateAgent(source, false), [&] { firstDone = true; },
        [&](std::exception_ptr) { firstDone = true; });
    EXPECT_EQ(failureOf(m_state->duplicateAgent(source, false)), "Duplicate_In_Progress");
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstDone; }, 10000));
    // The refused call sent nothing, so a double click cannot produce two copies on the backend.
    EXPECT_EQ(m_server.requestsTo("/v1/agent/7/duplicate").size(), 1);

    // Once it has ended the next one may start.
    reply("POST", "/v1/agent/7/duplicate", QJsonObject{{"agent", agentJson(71, AgentHostType::Cloud)}});
    // Shows that the lock on the agent is released when a duplication ends; the newest copy is
    // again placed first.
    EXPECT_EQ(failureOf(m_state->duplicateAgent(source, false)), "");
    EXPECT_EQ(agentIds(m_state->agents()), (QList<qint64>{71, 70, 7}));
}

// The backend is asked first, and the list, stored skills and folder are cleared only after it
// agrees. A refusal must therefore leave all of them as they were.
TEST_F(AgentOpsTest, DeletionRemovesLocalTracesOnlyAfterTheBackendAgreed)
{
    signIn();
    const QString host = m_state->hostId();
    listAgents(
        {agentJson(7, AgentHostType::Cloud), agentJson(8, AgentHostType::Desktop, host), agentJson(9, AgentHostType::Cloud)});
    writeTextFile(agentFolder(8) + "/data/notes.txt", "mine\n");
    StorageAgentSkill::saveSkill(skillWithSecrets(5, "Trade"), 8, m_store);
    // Selects agent 8, the one to be deleted, so the test also covers the selection moving on.
    m_state->selectAgent(m_state->agents()[1]);

    // Refused: list, stored skills and folder stay; the toast carries the backend's text.
    refuse("POST", "/v1/agent/8/delete", 5, "agent busy");
    try {
        runTask(m_state->deleteAgent(m_state->agents()[1]));
        // Without this line a deletion that wrongly succeeded would skip the catch block and go on
        // unnoticed at this point.
        ADD_FAILURE() << "the deletion should fail";
    } catch (...) {
        m_state->showError(std::current_exception());
    }
    EXPECT_EQ(m_state->toastMessage()->text, "5:agent busy");
    EXPECT_EQ(agentIds(m_state->agents()), (QList<qint64>{7, 8, 9}));
    EXPECT_EQ(StorageAgentSkill::fetchSkills(8, m_store).size(), 1);
    EXPECT_TRUE(pathExists(agentFolder(8) + "/data/notes.txt"));

    // Agreed: the selected agent goes with its skills and folder; the first listed one is selected.
    m_server.setReply("POST", "/v1/agent/8/delete", StandinReply::envelope(QJsonValue::Null));
    // A freshly decoded agent is passed instead of the listed one, so the entry has to be found by
    // its id.
    runTask(m_state->deleteAgent(decodeAgent(agentJson(8, AgentHostType::Desktop, host))));
    EXPECT_EQ(agentIds(m_state->agents()), (QList<qint64>{7, 9}));
    EXPECT_TRUE(StorageAgentSkill::fetchSkills(8, m_store).isEmpty());
    EXPECT_FALSE(pathExists(agentFolder(8)));
    EXPECT_EQ(m_state->selectedAgent()->id(), 7);

    // An agent that is not selected (and has no folder) leaves the selection alone.
    m_server.setReply("POST", "/v1/agent/9/delete", StandinReply::envelope(QJsonValue::Null));
    // Index 1 is now agent 9, since 8 has left the list.
    runTask(m_state->deleteAgent(m_state->agents()[1]));
    EXPECT_EQ(agentIds(m_state->agents()), (QList<qint64>{7}));
    EXPECT_EQ(m_state->selectedAgent()->id(), 7);
}

// Checks the request in full, then runs through replies that must fail without touching the list,
// and ends with the unauthorized case, which signs the user out.
TEST_F(AgentOpsTest, CreationSendsADesktopAgentOfThisInstallationAndSelectsIt)
{
    signIn();
    listAgents({agentJson(7, AgentHostType::Cloud)});
    reply("POST", "/v1/agent", QJsonObject{{"agent", agentJson(300, AgentHostType::Desktop, m_state->hostId())}});
    Domain domain;
    domain.id = 4;

    runTask(m_state->createAgent(domain, "gpt-4o", 2, true, "Hello"));
    EXPECT_EQ(bodyOf(m_server.requestsTo("/v1/agent").last()),
              (QJsonObject{{"domain_id", 4},
                           {"model", "gpt-4o"},
                           {"think_deep_level", 2},
                           {"memory_summary", true},
                           {"introduction", "Hello"},
                           {"host_type", 2},
                           {"host_id", m_state->hostId()}}));
    EXPECT_EQ(m_server.requestsTo("/v1/agent").last().header("Authorization"), "Bearer user-token-42");
    EXPECT_EQ(agentIds(m_state->agents()), (QList<qint64>{300, 7}));
    EXPECT_EQ(m_state->selectedAgent()->id(), 300);
    // Nothing of the creation reaches the debug output.
    EXPECT_FALSE(m_apiLog.contains("v1/agent\"")) << m_apiLog.toStdString();
    // The introduction is the user's own text, so it serves as the marker for a leaked request
    // body.
    EXPECT_FALSE(m_debug.join('\n').contains("Hello"));

    struct Case {
        StandinReply reply;
        QString failure;
    };
    // In the first case the code is 0, the success code, but there is no agent in the data. That
    // still has to fail, and it reports "0:ok" from the envelope.
    const Case cases[] = {
        {StandinReply::envelope(QJsonValue::Null, 0, "ok"), "0:ok"},
        {StandinReply::envelope(QJsonValue::Null, 7, "quota"), "7:quota"},
        {StandinReply::json("<html>"), ""}, // the decoder's own text; only that it fails matters
    };
    for (const Case& c : cases) {
        m_server.setReply("POST", "/v1/agent", c.reply);
        const QString failure = failureOf(m_state->createAgent(domain, "gpt-4o", 2, true, "Again"));
        if (c.failure.isEmpty())
            EXPECT_FALSE(failure.isEmpty());
        else
            EXPECT_EQ(failure, c.failure);
        // Checked after each failing reply, so a half-made agent from any one of them would be
        // noticed.
        EXPECT_EQ(agentIds(m_state->agents()), (QList<qint64>{300, 7}));
    }

    // Unauthorized: reported as such, and showError signs the user out without a toast.
    m_server.setReply("POST", "/v1/agent", StandinReply::envelope(QJsonValue::Null, 401, "expired"));
    // Clears any earlier toast, so the final check speaks only about what showError did.
    m_state->setToastMessage(std::nullopt);
    try {
        runTask(m_state->createAgent(domain, "gpt-4o", 2, true, "Again"));
        ADD_FAILURE() << "the creation should fail";
    } catch (const APIError& error) {
        EXPECT_EQ(error.kind(), APIError::Kind::Unauthorized);
        m_state->showError(error);
    }
    // The sign-out is waited for, since it need not have finished when showError returns.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_state->user(); }, 10000));
    EXPECT_FALSE(m_state->toastMessage().has_value());
}

TEST_F(AgentOpsTest, McpAndWalletAddressesTakeTheBackendsAnswer)
{
    signIn();
    const AgentPtr listed = listAgents({agentJson(7, AgentHostType::Cloud)}).first();
    // The same reply answers every call below, including the one that disables. A status of 1
    // afterwards therefore shows that the agent follows the backend's answer and not the flag that
    // was sent.
    reply("POST", "/v1/agent/7/mcp",
          QJsonObject{{"mcp_status", 1}, {"mcp_token", "issued-token"}, {"mcp_url", "https://mcp.example/7"}});

    struct Case {
        bool enable;
        // An absent token and an empty one are different inputs here. Null, blank and absent all
        // lead to a body without the token key; only "chosen" is sent.
        std::optional<QString> token;
        QJsonObject body;
    };
    const Case cases[] = {
        {true, QString(), QJsonObject{{"enable", true}}}, // an empty token is never sent
        {true, QStringLiteral("  "), QJsonObject{{"enable", true}}},
        {true, QStringLiteral("chosen"), QJsonObject{{"enable", true}, {"token", "chosen"}}},
        {false, std::nullopt, QJsonObject{{"enable", false}}},
    };
    for (const Case& c : cases) {
        runTask(m_state->setAgentMcp(listed, c.enable, c.token));
        EXPECT_EQ(bodyOf(m_server.requestsTo("/v1/agent/7/mcp").last()), c.body);
    }
    EXPECT_EQ(listed->mcp().mcpStatus, 1);
    EXPECT_EQ(listed->mcp().mcpToken, QString("issued-token"));
    EXPECT_EQ(listed->mcp().mcpUrl, "https://mcp.example/7");

    QJsonObject replied = agentJson(7, AgentHostType::Cloud);
    // A changed name in the reply checks that the wallet update does not take over the rest of the
    // returned agent.
    replied["name"] = "Renamed elsewhere";
    replied["evm_wallet_address"] = "0xReturnedEvm";
    replied["solana_wallet_address"] = "ReturnedSolana";
    reply("POST", "/v1/agent/7", QJsonObject{{"agent", replied}});
    runTask(m_state->setAgentWalletAddresses(listed, "0xSent", "SentSolana"));
    EXPECT_EQ(bodyOf(m_server.requestsTo("/v1/agent/7").last()),
              (QJsonObject{{"evm_wallet_address", "0xSent"}, {"solana_wallet_address", "SentSolana"}}));
    EXPECT_EQ(listed->address().evm, "0xReturnedEvm");
    EXPECT_EQ(listed->address().solana, "ReturnedSolana");
    EXPECT_EQ(listed->name(), "Agent 7"); // only the addresses are taken over

    refuse("POST", "/v1/agent/7/mcp", 5, "mcp down");
    EXPECT_EQ(failureOf(m_state->setAgentMcp(listed, false, std::nullopt)), "5:mcp down");
    // The refused call asked to disable, yet the status stays at 1 because no answer was accepted.
    EXPECT_EQ(listed->mcp().mcpStatus, 1);
}

// For a desktop agent, saving and deleting work on the store and on the agent's list, and the two
// must keep the same ids in the same order. The request log stays empty from start to end.
TEST_F(AgentOpsTest, DesktopSkillsLiveInTheStoreOnly)
{
    signIn();
    const AgentPtr agent = listAgents({agentJson(8, AgentHostType::Desktop, m_state->hostId())}).first();

    // Id 0 marks the skill as new, so saving has to assign an id. The following save does the same
    // right away, which would expose ids taken from the clock in whole seconds.
    runTask(m_state->saveAgentSkill(skillWithSecrets(0, "First"), agent));
    runTask(m_state->saveAgentSkill(skillWithSecrets(0, "Second"), agent));
    EXPECT_TRUE(m_server.requests().isEmpty());
    const AgentSkillList saved = agent->skills();
    ASSERT_EQ(saved.size(), 2);
    EXPECT_NE(saved[0]->id(), saved[1]->id()); // saved within one second, still two skills
    EXPECT_EQ(skillIds(StorageAgentSkill::fetchSkills(8, m_store)), skillIds(saved));

    // An update replaces the skill in place, in memory and in the store.
    runTask(m_state->saveAgentSkill(AgentSkill::create(saved[0]->id(), "First, renamed", "", {}), agent));
    EXPECT_EQ(agent->skills()[0]->name(), "First, renamed");
    EXPECT_EQ(skillIds(agent->skills()), skillIds(saved));
    EXPECT_EQ(StorageAgentSkill::fetchSkills(8, m_store)[0]->name(), "First, renamed");

    // An update of a skill the list does not hold is stored and leaves the list alone.
    runTask(m_state->saveAgentSkill(AgentSkill::create(12345, "Elsewhere", "", {}), agent));
    EXPECT_EQ(skillIds(agent->skills()), skillIds(saved));

    // Deleting removes every listed skill with that id.
    agent->setSkills({saved[0], saved[1], saved[0]->copy()});
    runTask(m_state->deleteAgentSkill(agent, saved[0]));
    EXPECT_EQ(skillIds(agent->skills()), (QList<qint64>{saved[1]->id()}));
    EXPECT_FALSE(skillIds(StorageAgentSkill::fetchSkills(8, m_store)).contains(saved[0]->id()));
    EXPECT_TRUE(m_server.requests().isEmpty());
}

// For a cloud agent the backend's reply decides what is listed. Id 0 posts to the skill
// collection, an existing id posts to that skill's own path, and the local store stays empty
// throughout.
TEST_F(AgentOpsTest, CloudSkillsLiveOnTheBackendOnly)
{
    signIn();
    const AgentPtr agent = listAgents({agentJson(7, AgentHostType::Cloud)}).first();
    const QJsonObject returned{{"id", 500},
                               {"name", "Server named"},
                               {"description", "d"},
                               {"workflow", QJsonObject{{"modules", QJsonArray{}}}}};
    reply("POST", "/v1/agent/7/skill", QJsonObject{{"skill", returned}});
    runTask(m_state->saveAgentSkill(skillWithSecrets(0, "Typed"), agent));
    ASSERT_EQ(skillIds(agent->skills()), (QList<qint64>{500}));
    // The request carried "Typed", so this name can only have come from the reply.
    EXPECT_EQ(agent->skills()[0]->name(), "Server named");
    EXPECT_EQ(bodyOf(m_server.requestsTo("/v1/agent/7/skill").last())["name"], "Typed");

    QJsonObject updated = returned;
    updated["name"] = "Updated by server";
    reply("POST", "/v1/agent/7/skill/500", QJsonObject{{"skill", updated}});
    runTask(m_state->saveAgentSkill(AgentSkill::create(500, "Typed again", "d", {}), agent));
    EXPECT_EQ(agent->skills()[0]->name(), "Updated by server");

    refuse("POST", "/v1/agent/7/skill/500/delete", 5, "in use");
    // After the refusal the skill must still be listed; it is removed only once the backend has
    // agreed.
    EXPECT_EQ(failureOf(m_state->deleteAgentSkill(agent, agent->skills()[0])), "5:in use");
    EXPECT_EQ(skillIds(agent->skills()), (QList<qint64>{500}));

    m_server.setReply("POST", "/v1/agent/7/skill/500/delete", StandinReply::envelope(QJsonValue::Null));
    runTask(m_state->deleteAgentSkill(agent, agent->skills()[0]));
    EXPECT_TRUE(agent->skills().isEmpty());
    EXPECT_TRUE(StorageAgentSkill::fetchSkills(7, m_store).isEmpty());
}

// A send counts as delivered once the server announces that message, even if the connection drops
// before the send would otherwise complete. Without an announcement the drop makes it fail.
TEST_F(AgentOpsTest, ASendIsLostWithTheConnectionUnlessTheServerAnnouncedTheMessage)
{
    signIn(42);
    const AgentPtr agent = listAgents({agentJson(7, AgentHostType::Cloud)}).first();
    connectChat();

    QList<QString> outcomes;
    // A null exception pointer means success and is recorded as "ok". Collecting the outcomes in a
    // list also reveals a callback that runs twice.
    auto record = [&outcomes](std::exception_ptr error) { outcomes.append(error ? AppState::errorText(error) : "ok"); };
    // The server lists the first message before the line goes down; the second it never gets.
    m_state->sendChatMessage(JsonObject{{"text", "announced"}}, std::nullopt, agent, record);
    // Takes the message exactly as it was queued, with its generated id, so that the announcement
    // below matches this send.
    const JsonValue sent = m_state->chatbot().events().last().params["message"];
    const QByteArray announcement
        = R"({"jsonrpc":"2.0","method":"subscribe_user","params":{"type":"chatbot_message","payload":{"message":)" + sent.toJson()
        + "}}}";
    // Fed in directly instead of through the socket, which guarantees that the announcement is
    // handled before the connection drops.
    m_state->handleChatEvent(decodeJson<ChatSubscribeEvent>(announcement, KeyStyle::SnakeCase));
    m_state->sendChatMessage(JsonObject{{"text", "lost"}}, std::nullopt, agent, record);
    m_server.chat().dropConnections();
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes.size() == 2; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->chatbot().status() == Chat::Status::disconnected; }, 10000));
    // Gives a surplus completion the chance to arrive before the outcomes are compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(outcomes, (QList<QString>{"ok", "The chat is not connected"}));
    ASSERT_EQ(m_state->chatMessages().size(), 1);
    EXPECT_EQ(m_state->chatMessages().first()->content().text, "announced");
}

// Checks the frame that is sent, that the callback comes later and once, and that sending does not
// add to the message list; that is left to the server's announcement.
TEST_F(AgentOpsTest, ChatSendAlwaysCompletesOnceAndNeverListsTheMessageItself)
{
    signIn(42);
    const AgentPtr agent = listAgents({agentJson(7, AgentHostType::Cloud)}).first();
    connectChat();

    QList<QString> outcomes;
    auto record = [&outcomes](std::exception_ptr error) { outcomes.append(error ? AppState::errorText(error) : "ok"); };
    m_state->sendChatMessage(JsonObject{{"text", "hi"}}, std::nullopt, agent, record);
    m_state->sendChatMessage(JsonObject{{"text", "hi"}}, QStringLiteral("m-1"), agent, record);
    EXPECT_TRUE(outcomes.isEmpty()); // never inside the call
    // Frames and completions are counted on different sides of the connection, so the wait needs
    // both before either is examined.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_server.chat().frames().size() >= 2 && outcomes.size() == 2; }, 10000));
    EXPECT_EQ(outcomes, (QList<QString>{"ok", "ok"}));

    const QJsonObject first = m_server.chat().frames()[0].json()["params"].toObject()["message"].toObject();
    const QJsonObject second = m_server.chat().frames()[1].json()["params"].toObject()["message"].toObject();
    EXPECT_EQ(m_server.chat().frames()[0].json()["method"], "chatbot_send_message");
    // QJsonObject returns its keys sorted, which is why they are listed alphabetically. No
    // "reply_to" among them shows that the key is left out when there is nothing to reply to.
    EXPECT_EQ(first.keys(), (QStringList{"content", "message_id", "sender", "session_id", "timestamp"}));
    EXPECT_EQ(first["content"], (QJsonObject{{"text", "hi"}}));
    EXPECT_EQ(first["session_id"], "session-7");
    EXPECT_EQ(first["sender"], "user:42");
    // Whole seconds in UTC, ending in Z.
    EXPECT_EQ(first["timestamp"], "2026-12-16T08:05:09Z");
    // Comparing the id with its own upper-case form checks the letter case; the next line checks
    // that it parses as a UUID.
    EXPECT_EQ(first["message_id"].toString(), first["message_id"].toString().toUpper());
    EXPECT_FALSE(QUuid::fromString(first["message_id"].toString()).isNull());
    EXPECT_EQ(second["reply_to"], "m-1");
    EXPECT_NE(first["message_id"], second["message_id"]);
    EXPECT_TRUE(m_state->chatMessages().isEmpty());

    // Not connected: the chat's failure. Signed out: "Invalid user". Each exactly once.
    outcomes.clear();
    // The order gives each send its own reason to fail: the first still has a user but no
    // connection, the second has no user either and must report that first.
    m_state->chatbot().disconnect();
    m_state->sendChatMessage(JsonObject{{"text", "lost"}}, std::nullopt, agent, record);
    m_state->setUser(nullptr);
    m_state->sendChatMessage(JsonObject{{"text", "lost"}}, std::nullopt, agent, record);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes.size() == 2; }, 10000));
    QCoreApplication::processEvents();
    EXPECT_EQ(outcomes, (QList<QString>{"The chat is not connected", "Invalid user"}));
    // Still the two frames from before, so neither of the failed sends reached the server.
    EXPECT_EQ(m_server.chat().frames().size(), 2);
}
