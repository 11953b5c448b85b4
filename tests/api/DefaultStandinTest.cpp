// The default stand-in, which the application runs against end to end: every REST call of the
// client gets an answer it decodes (no 404), the runtime archives and stored files of its answers
// can be fetched, and what the user changes is what later answers hold.
#include "api/APIManager.h"
#include "api/AgentResp.h"
#include "api/DuplicateAgentResp.h"
#include "standin/StandinBackend.h"
#include "standin/StandinScript.h"
#include "standin/StandinServer.h"
#include "support/RunTask.h"
#include "wallet/VantuAPIManager.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace quorvel;
using quorvel::standin::StandinScript;
using quorvel::standin::StandinServer;
using quorvel::test::runTask;

namespace {

// The status stays 0 when no HTTP answer arrived, so a check for 200 also catches a failed
// connection.
struct Fetched {
    int status = 0;
    QByteArray body;
    QByteArray type;
};

// Gets a URL without the API client, the way a plain download would, and blocks until it is done
// or ten seconds have passed. The reply is declared after its network manager and so is destroyed
// before it.
Fetched fetch(const QUrl& url)
{
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(url)));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    // The spy's wait() returns only on a new signal. For a reply that had already finished it
    // would sit out the full ten seconds.
    if (!reply->isFinished())
        finished.wait(10000);
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
            reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()};
}

// Every test starts its own server, loads the default script into it and signs in, so changes made
// by one test are not seen by the next. The helpers build the request bodies that have no call of
// their own on the manager, and use the signed-in user's token.
class DefaultStandin : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.start());
        ASSERT_EQ(
            StandinScript::applyFile(m_server, qEnvironmentVariable("QUORVEL_SOURCE_DIR") + "/tools/standin/default-script.json"),
            QString());
        m_api = std::make_unique<APIManager>(m_server.baseUrl(), m_server.baseUrl(), QStringLiteral("quorvel/1.0"));
        m_api->setLogSink([](const QByteArray&) {});
        const auto request = WebSignInAuthReq::make(QUrl("quorvel://brelloxa.com"));
        ASSERT_TRUE(request);
        // The later calls need this user's token, so a failed sign-in ends the setup with an
        // exception.
        m_user = runTask(m_api->signIn(*request, "code"));
    }

    // Creates an agent as the application does (a desktop agent of this installation).
    AgentPtr create(const QString& introduction)
    {
        JsonObject body{{QStringLiteral("domain_id"), JsonValue(1LL)},
                        {QStringLiteral("model"), QStringLiteral("gpt-4o")},
                        {QStringLiteral("think_deep_level"), JsonValue(2LL)},
                        {QStringLiteral("memory_summary"), true},
                        {QStringLiteral("introduction"), introduction},
                        {QStringLiteral("host_type"), JsonValue(2LL)},
                        {QStringLiteral("host_id"), QStringLiteral("host-of-this-test")}};
        // send() gives back the raw reply, and unwrap takes the agent out of its envelope. The
        // returned agent carries the id that the server assigned, which callers need for every
        // further call.
        const QByteArray reply
            = runTask(m_api->send(APIManager::appendPath(m_server.baseUrl(), QStringLiteral("v1/agent")), "POST", std::move(body),
                                  APIManager::ParameterEncoding::JsonBody, m_user->accessToken(), CancelToken()));
        return APIManager::unwrap<AgentResp>(reply).agent;
    }

    // Duplicates an agent as the application does.
    DuplicateAgentResp duplicate(qint64 id, bool toDesktop, const JsonObject& more = {})
    {
        // The target decides both host fields: duplicate(1001, false) sends host_type 1 with an
        // empty host_id, and duplicate(1001, true) sends 2 with this test's host. Further fields,
        // such as package_url, come in through the last argument.
        JsonObject body{{QStringLiteral("host_type"), JsonValue(toDesktop ? 2LL : 1LL)},
                        {QStringLiteral("host_id"), toDesktop ? QStringLiteral("host-of-this-test") : QString()}};
        for (const auto& [key, value] : more)
            body.insert(key, value);
        const QByteArray reply
            = runTask(m_api->request(APIManager::appendPath(m_server.baseUrl(), QStringLiteral("v1/agent/%1/duplicate").arg(id)),
                                     "POST", body, APIManager::ParameterEncoding::JsonBody, m_user->accessToken(), true));
        return APIManager::unwrap<DuplicateAgentResp>(reply);
    }

    // Builds a local skill with a single step and sends only the catalogue request. Callers pass
    // it to createSkill and go on with the skill that call returns.
    AgentSkillPtr skillWithSearch(const QString& name, const QString& query)
    {
        const QList<AgentModuleCategory> categories = runTask(m_api->fetchModuleCategories(1, m_user));
        AgentWorkflowModule step = AgentWorkflowModule::fromModule(categories.first().modules.first());
        step.formData.insert(QStringLiteral("query"), query);
        AgentWorkflow workflow;
        workflow.modules.append(step);
        return AgentSkill::create(0, name, QStringLiteral("Finds things."), workflow);
    }

    StandinServer m_server;
    std::unique_ptr<APIManager> m_api;
    UserPtr m_user;
};

} // namespace

// Makes the calls one after another, checking the answers on the way, and at the end compares the
// requests the server recorded with the list of endpoints. A new client call should be added both
// to the walk and to that list.
TEST_F(DefaultStandin, AnswersEveryCallOfTheClient)
{
    EXPECT_EQ(m_user->accessToken(), "standin-access-token");
    EXPECT_EQ(runTask(m_api->fetchUser(m_user))->id(), m_user->id());
    EXPECT_FALSE(runTask(m_api->fetchInviteCodes(m_user)).isEmpty());

    // The versions, and the runtime archives that the manifest names.
    const Bootstrap bootstrap = runTask(m_api->fetchBootstrap());
    EXPECT_EQ(runTask(m_api->fetchVersion(5, bootstrap.latestVersion)).code, bootstrap.latestVersion);
    const Runtime runtime = runTask(m_api->fetchRuntimeVersion(5, bootstrap.runtimeVersion));
    // Each address from the manifest is paired with the path of a file its archive has to contain.
    for (const auto& [url, entry] : {std::pair{runtime.pyEnvUrl, QByteArray("python/bin/python")},
                                     {runtime.pyModulesUrl, QByteArray("modules/web_search.py")},
                                     {runtime.extraData.dependenciesUrl, QByteArray("agent.py")},
                                     {runtime.extraData.chromiumUrl, QByteArray("chromium/chrome-linux/chrome")}}) {
        const Fetched archive = fetch(QUrl(url));
        EXPECT_EQ(archive.status, 200) << url.toStdString();
        // A ZIP file with entries starts with these four bytes, the signature of its first local
        // file header.
        EXPECT_TRUE(archive.body.startsWith("PK\x03\x04")) << url.toStdString();
        // ZIP headers hold entry names uncompressed, so a search in the raw bytes finds them
        // without unpacking the archive.
        EXPECT_TRUE(archive.body.contains(entry)) << url.toStdString();
    }

    // The lists and catalogues.
    EXPECT_EQ(runTask(m_api->fetchAgents(m_user)).size(), 2);
    EXPECT_FALSE(runTask(m_api->fetchAgentModels(m_user)).isEmpty());
    EXPECT_FALSE(runTask(m_api->fetchRandomStrategy(m_user)).indicators.isEmpty());
    const Catalogues catalogues = runTask(m_api->fetchCatalogues(m_user));
    EXPECT_EQ(catalogues.domains.size(), 2);

    // Every agent call, on the demo agents and on a new one.
    const AgentPtr created = create(QStringLiteral("Watches prices."));
    // The literals are cast because a braced list in a for loop needs one common type, and the
    // created agent's id is a qint64.
    for (const qint64 id : {qint64(1001), qint64(1002), created->id()}) {
        EXPECT_EQ(runTask(m_api->fetchAgent(id, m_user))->id(), id);
        runTask(m_api->updateAgentConfig(id, "deepseek-v3", 3, false, "intro", m_user));
        runTask(m_api->updateAgentWallets(id, "0xabc", "So1", m_user));
        EXPECT_EQ(runTask(m_api->updateAgentMCP(id, true, std::nullopt, m_user)).mcpStatus, 1);
        const AgentSkillPtr skill = runTask(m_api->createSkill(id, skillWithSearch("Find", "news"), m_user));
        runTask(m_api->updateSkill(id, skill, m_user));
        runTask(m_api->deleteSkill(id, skill, m_user));
        // The runtime answer has to be made for the agent asked about: for agent 1001 the variable
        // must read "1001".
        EXPECT_EQ(runTask(m_api->fetchAgentRuntime(id, m_user)).env.value("AGENT_ID"), QString::number(id));
    }

    // A package put into the storage, and the copies that carry it.
    QTemporaryDir dir;
    const QString path = dir.filePath("package.zip");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The smallest valid ZIP, an archive without entries: the 4-byte signature of the end record
    // and 18 zero bytes, 22 in all.
    file.write("PK\x05\x06" + QByteArray(18, '\0'));
    // The upload opens the path by itself, so the bytes must be on disk before it starts.
    file.close();
    const QUrl package = runTask(m_api->uploadFile(path, "9F1C.zip", m_user));
    EXPECT_EQ(fetch(package).body, "PK\x05\x06" + QByteArray(18, '\0'));
    // The package travels in two steps: the cloud copy is given its address, and a desktop copy
    // made from that cloud copy must hand the same address back.
    const DuplicateAgentResp toCloud
        = duplicate(created->id(), false, JsonObject{{QStringLiteral("package_url"), package.toString()}});
    EXPECT_EQ(toCloud.agent->hostType(), AgentHostType::Cloud);
    const DuplicateAgentResp back = duplicate(toCloud.agent->id(), true);
    EXPECT_EQ(back.packageUrl, package.toString());
    // Demo agent 1001 was never given a package, so its copy must leave the address out instead of
    // sending an empty one.
    EXPECT_FALSE(duplicate(1001, false).packageUrl.has_value());
    runTask(m_api->deleteAgent(back.agent->id(), m_user));

    // The price service, and the page a demo button opens.
    VantuAPIManager prices(m_server.baseUrl(), QStringLiteral("quorvel/1.0"));
    // One chain is asked about with two tokens: ETH with an empty address and USDC with a contract
    // address.
    const VantuMarketResp market = runTask(prices.fetchPrices(
        {VantuAsset{{QStringLiteral("EVM"), QStringLiteral("1337")},
                    {{QStringLiteral("ETH"), QString()}, {QStringLiteral("USDC"), QStringLiteral("0x5FbD")}}}}));
    // The two size checks are assertions, because the indexing below would be out of range on a
    // shorter answer.
    ASSERT_EQ(market.prices.size(), 1u);
    ASSERT_EQ(market.prices[0].tokens.size(), 2u);
    // Index 1 is the second token asked for, so the answer has to keep the order of the question.
    EXPECT_EQ(market.prices[0].tokens[1].address, QStringLiteral("0x5FbD"));
    EXPECT_EQ(market.prices[0].tokens[1].lastPrice, QStringLiteral("1"));
    const Fetched page = fetch(m_server.url(QStringLiteral("/pages/market")));
    EXPECT_EQ(page.status, 200);
    // Only the start is compared, since a content type may go on with a charset.
    EXPECT_TRUE(page.type.startsWith("text/html"));

    // Signing out comes after the calls that need the user's token, and before the requests are
    // collected, so that the list below finds it.
    runTask(m_api->signOut(m_user));

    // The walk reached every endpoint of the client.
    QStringList walked;
    // Each request becomes one line of method and path, such as "GET /v1/agent/1001/runtime", the
    // form the patterns below are written in.
    for (const auto& request : m_server.requests())
        walked.append(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.decodedPath());
    // The patterns are regular expressions: digits stand for ids, and \S+ for versions and stored
    // file names.
    const QStringList endpoints{"POST /api/v1/session/oauth2/token",
                                "POST /api/v1/session/sign_out",
                                "GET /v1/user",
                                "GET /v1/user/invite_codes",
                                "POST /v1/user/upload",
                                "PUT /storage/upload/\\S+",
                                "GET /v1/app/bootstrap",
                                "GET /v1/app/version/5/\\S+",
                                "GET /v1/app/runtime_version/5/\\S+",
                                "GET /v1/agents",
                                "POST /v1/agent",
                                "GET /v1/agent/\\d+",
                                "POST /v1/agent/\\d+",
                                "POST /v1/agent/\\d+/delete",
                                "POST /v1/agent/\\d+/mcp",
                                "POST /v1/agent/\\d+/skill",
                                "POST /v1/agent/\\d+/skill/\\d+",
                                "POST /v1/agent/\\d+/skill/\\d+/delete",
                                "POST /v1/agent/\\d+/duplicate",
                                "GET /v1/agent/\\d+/runtime",
                                "GET /v1/agent_models",
                                "GET /v1/agent_modules",
                                "GET /v1/agent_module_random_strategy",
                                "GET /v1/agent_domains",
                                "GET /v1/blockchains",
                                "GET /v1/blockchain_tokens",
                                "POST /v1/tokens/prices/conditions"};
    for (const QString& endpoint : endpoints) {
        // The anchors make the whole line match. Without them "POST /v1/agent" would be satisfied
        // by "POST /v1/agent/1001/delete", and a missing creation would go unnoticed.
        const QRegularExpression pattern(QLatin1Char('^') + endpoint + QLatin1Char('$'));
        // Reports every endpoint that was not reached, as an EXPECT does not stop the loop. It
        // checks that the call was made; whether the answer was good is left to the calls above.
        EXPECT_FALSE(walked.filter(pattern).isEmpty()) << endpoint.toStdString();
    }
}

// Changes an agent through the client, then reads it back with a separate fetch, so the
// expectations are met from the server's state and not from objects the test still holds. The
// exact ids and counts hold because the fixture starts a fresh server.
TEST_F(DefaultStandin, KeepsWhatTheUserChangesForItsLifetime)
{
    // A new agent gets a new id and comes first; its settings, MCP endpoint and skills stay.
    const AgentPtr first = create(QStringLiteral("One"));
    const AgentPtr second = create(QStringLiteral("Two"));
    // Ids continue after the demo agents 1001 and 1002, so these two creations must give 1003 and
    // 1004 in that order.
    EXPECT_EQ(first->id(), 1003);
    EXPECT_EQ(second->id(), 1004);
    EXPECT_EQ(first->name(), QStringLiteral("General Agent 1003"));
    EXPECT_EQ(first->hostId(), QStringLiteral("host-of-this-test"));
    QList<qint64> ids;
    for (const AgentPtr& agent : runTask(m_api->fetchAgents(m_user)))
        ids.append(agent->id());
    // New agents go to the front, the latest first, while the demo agents keep their own order
    // behind them.
    EXPECT_EQ(ids, (QList<qint64>{1004, 1003, 1001, 1002}));

    runTask(m_api->updateAgentConfig(1003, "claude-sonnet", 3, false, "Changed", m_user));
    runTask(m_api->updateAgentWallets(1003, "0xabc", "So1", m_user));
    // Here a token is given, where the other test passes none. The answer is kept so that its URL
    // can be compared with the one fetched later.
    const AgentMCP mcp = runTask(m_api->updateAgentMCP(1003, true, QStringLiteral("secret"), m_user));
    const AgentSkillPtr skill = runTask(m_api->createSkill(1003, skillWithSearch("Find", "news"), m_user));
    // Renames the local object only; the server learns of it through updateSkill on the next line.
    skill->setName(QStringLiteral("Find more"));
    runTask(m_api->updateSkill(1003, skill, m_user));
    const AgentSkillPtr other = runTask(m_api->createSkill(1003, skillWithSearch("Other", "prices"), m_user));
    // Distinct ids matter here: were they equal, the deletion below could remove the wrong skill.
    EXPECT_NE(other->id(), skill->id());
    runTask(m_api->deleteSkill(1003, other, m_user));

    const AgentPtr kept = runTask(m_api->fetchAgent(1003, m_user));
    EXPECT_EQ(kept->model(), QStringLiteral("claude-sonnet"));
    EXPECT_EQ(kept->thinkDeepLevel(), 3);
    EXPECT_FALSE(kept->memorySummary());
    EXPECT_EQ(kept->introduction(), QStringLiteral("Changed"));
    EXPECT_EQ(kept->address().evm, QStringLiteral("0xabc"));
    EXPECT_EQ(kept->mcp().mcpStatus, 1);
    EXPECT_EQ(kept->mcp().mcpToken, QStringLiteral("secret"));
    EXPECT_EQ(kept->mcp().mcpUrl, mcp.mcpUrl);
    // Two skills were created and one deleted. The one left must be the renamed skill, so the
    // update replaced it and did not add another.
    ASSERT_EQ(kept->skills().size(), 1);
    EXPECT_EQ(kept->skills().first()->name(), QStringLiteral("Find more"));
    const AgentWorkflowModule& step = kept->skills().first()->workflow().modules.first();
    EXPECT_EQ(step.moduleTemplate.config.moduleName, QStringLiteral("web_search"));
    // The form data has to survive both the creation and the update, although the update changed
    // nothing but the name.
    EXPECT_EQ(step.formData.value(QStringLiteral("query")), QStringLiteral("news"));

    // A cloud copy of a cloud agent keeps its skills under new ids; a desktop copy has none.
    const AgentPtr cloud = duplicate(1001, false).agent;
    ASSERT_EQ(cloud->skills().size(), 1);
    // The copy's skill must not share id 501, so that a later change to one agent's skill cannot
    // be taken for the other's.
    EXPECT_NE(cloud->skills().first()->id(), 501);
    EXPECT_EQ(cloud->name(), QStringLiteral("Research Assistant (copy)"));
    // The desktop copy made here stays on the server too, and counts in the list size checked
    // below.
    EXPECT_TRUE(duplicate(1001, true).agent->skills().isEmpty());

    // Deleted agents are gone for good.
    runTask(m_api->deleteAgent(1003, m_user));
    // The list still holds the ids of the first fetch, 1003 among them, and would fail the next
    // check if it were not emptied.
    ids.clear();
    for (const AgentPtr& agent : runTask(m_api->fetchAgents(m_user)))
        ids.append(agent->id());
    EXPECT_FALSE(ids.contains(1003));
    // Two demo agents, two created ones and two copies make six, and the deletion of 1003 leaves
    // five.
    EXPECT_EQ(ids.size(), 5);
    try {
        runTask(m_api->fetchAgent(1003, m_user));
        // ADD_FAILURE records the failure and goes on, so the token check at the end still runs.
        ADD_FAILURE() << "a deleted agent was fetched";
    } catch (const APIError& error) {
        // The text is code and message joined by a colon, and the message names the id that was
        // asked for.
        EXPECT_EQ(error.text(), QStringLiteral("404:Agent 1003 not found"));
    }

    // Calls without the signed-in user's token are refused.
    const UserPtr stranger = std::make_shared<User>();
    EXPECT_THROW(runTask(m_api->fetchAgents(stranger)), APIError);
}
