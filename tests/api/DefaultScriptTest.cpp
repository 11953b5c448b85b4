// The stand-in's default script, which the application runs against end to end, answers every
// operation with data the records decode.
#include "api/APIManager.h"
#include "api/DuplicateAgentResp.h"
#include "standin/StandinScript.h"
#include "standin/StandinServer.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace quorvel;
using quorvel::standin::StandinScript;
using quorvel::standin::StandinServer;
using quorvel::test::runTask;

// One client walks through the operations in the order a session would: sign-in first, since its
// user authorises the later calls, and sign-out last. Many calls have no expectation of their own;
// for them the check is that runTask does not throw on a refused or undecodable answer.
TEST(StandinDefaultScript, AnswersEveryOperation)
{
    StandinServer server;
    ASSERT_TRUE(server.start());
    // The script is found through QUORVEL_SOURCE_DIR. When that is unset the path begins at the
    // file system's root, and the test stops here unless such a file exists.
    ASSERT_EQ(StandinScript::applyFile(server, qEnvironmentVariable("QUORVEL_SOURCE_DIR") + "/tools/standin/default-script.json"),
              QString());
    APIManager api(server.baseUrl(), server.baseUrl(), QStringLiteral("quorvel/1.0"));
    api.setLogSink([](const QByteArray&) {});

    const auto request = WebSignInAuthReq::make(QUrl("quorvel://brelloxa.com"));
    // The request is dereferenced below, so a callback URL that make() turns down has to end the
    // test here.
    ASSERT_TRUE(request);
    const UserPtr user = runTask(api.signIn(*request, "code"));
    EXPECT_EQ(user->accessToken(), "standin-access-token");
    EXPECT_EQ(runTask(api.fetchUser(user))->id(), user->id());
    EXPECT_FALSE(runTask(api.fetchInviteCodes(user)).isEmpty());

    const Bootstrap bootstrap = runTask(api.fetchBootstrap());
    // The version asked for is the one the bootstrap just named, so the two answers of the script
    // must agree with each other.
    EXPECT_EQ(runTask(api.fetchVersion(5, bootstrap.latestVersion)).code, bootstrap.latestVersion);
    EXPECT_EQ(runTask(api.fetchRuntimeVersion(5, bootstrap.runtimeVersion)).code, bootstrap.runtimeVersion);

    // The list is fetched once and held locally, so the deletions inside the loop do not disturb
    // the iteration.
    const QList<AgentPtr> agents = runTask(api.fetchAgents(user));
    ASSERT_EQ(agents.size(), 2);
    for (const AgentPtr& agent : agents) {
        const qint64 id = agent->id();
        EXPECT_EQ(runTask(api.fetchAgent(id, user))->id(), id);
        runTask(api.updateAgentConfig(id, "gpt-4o", 1, true, "intro", user));
        runTask(api.updateAgentWallets(id, "0xabc", "So1", user));
        EXPECT_EQ(runTask(api.updateAgentMCP(id, true, std::nullopt, user)).mcpStatus, 1);
        // The skill that the server returned, not the local one, goes into the update and the
        // deletion.
        const AgentSkillPtr skill = runTask(api.createSkill(id, AgentSkill::create(), user));
        runTask(api.updateSkill(id, skill, user));
        runTask(api.deleteSkill(id, skill, user));
        EXPECT_FALSE(runTask(api.fetchAgentRuntime(id, user)).files.isEmpty());
        // This goes through the general request(), which yields the raw reply, so the body is
        // unwrapped by hand into its record.
        const QByteArray duplicate
            = runTask(api.request(APIManager::appendPath(server.baseUrl(), QStringLiteral("v1/agent/%1/duplicate").arg(id)),
                                  "POST", JsonObject{}, APIManager::ParameterEncoding::JsonBody, user->accessToken(), true));
        EXPECT_EQ(APIManager::unwrap<DuplicateAgentResp>(duplicate).agent->id(), id);
        runTask(api.deleteAgent(id, user));
    }

    EXPECT_FALSE(runTask(api.fetchAgentModels(user)).isEmpty());
    EXPECT_FALSE(runTask(api.fetchModuleCategories(1, user)).isEmpty());
    EXPECT_FALSE(runTask(api.fetchRandomStrategy(user)).indicators.isEmpty());
    const Catalogues catalogues = runTask(api.fetchCatalogues(user));
    EXPECT_EQ(catalogues.domains.size(), 2);
    EXPECT_EQ(catalogues.blockchains.size(), 2);
    EXPECT_EQ(catalogues.tokens.size(), 3);

    QTemporaryDir dir;
    const QString path = dir.filePath("package.zip");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PK");
    // The file object lives on to the end of the test, so it is closed here to get its bytes to
    // disk before the upload reads the path.
    file.close();
    EXPECT_TRUE(runTask(api.uploadFile(path, "package.zip", user)).toString().startsWith(server.baseUrl().toString()));
    EXPECT_EQ(server.requestsTo("/storage/upload").size(), 1);

    runTask(api.signOut(user));
}
