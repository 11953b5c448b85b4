// Every endpoint operation against the stand-in backend: method, path, query, headers and body
// on the wire, and the reply mapping of each.
#include "api/APIManager.h"
#include "api/DuplicateAgentResp.h"
#include "standin/StandinServer.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorvel;
using quorvel::standin::RecordedRequest;
using quorvel::standin::StandinReply;
using quorvel::standin::StandinServer;
using quorvel::test::runTask;

namespace {

// The reply carries an access token of its own, so a test can tell whether the caller's token or
// the one in the reply ends up in the user.
const QByteArray userJson = R"({"id":7,"email":"ada@example.com","language":"en","balance":12.5,"level":2,"points":340,)"
                            R"("access_token":"from-reply"})";
// ReplyMappingPerOperation searches for the exact text "id":1001 to spoil the type of the id, so
// the spelling and spacing here matter to it.
const QByteArray agentJson = R"({"id":1001,"name":"Research","introduction":"hi","status":2,"host_type":1,"host_id":"",)"
                             R"("chatbot_session_id":"s-1","domain_id":1,"model":"gpt-4o","think_deep_level":1,)"
                             R"("mcp_status":0,"created_at":"2026-12-01T08:00:00Z","updated_at":"2026-12-15T09:30:00Z"})";
// The id 42 shows up in the paths of the update and delete calls, while the bodies of create and
// update are expected without it.
const QByteArray skillJson = R"({"id":42,"name":"Brief","description":"d","workflow":{"modules":[]}})";
const QByteArray domainJson = R"({"id":1,"name":"General","level":1,"default_model":"gpt-4o","default_think_deep_level":1})";
const QByteArray chainJson = R"({"chain_id":"eip155:1337","name":"Local","icon":""})";
const QByteArray tokenJson = R"({"id":1,"name":"Ether","symbol":"ETH","chain_id":"eip155:1337","decimal":18})";
const QByteArray versionJson
    = R"({"platform":5,"code":"1.2.0","name":"n","description":"d","download_url":"u","deprecated":false})";
// The runtime case wraps this under the camel-case key "runtimeVersion", although the fields
// inside are in snake case.
const QByteArray runtimeJson = R"({"code":"1.0.0","py_env_version":"3.11","py_env_url":"a","py_modules_version":"1",)"
                               R"("py_modules_url":"b","extra_data":{}})";

// Builds the reply by joining text, with no escaping or checking. That lets tests pass broken JSON
// as data, but a quote in msg would break the envelope. For example, envelope("null", 401, "")
// gives {"code":401,"msg":"","data":null}.
QByteArray envelope(const QByteArray& data, qint64 code = 0, const QByteArray& msg = "ok")
{
    QByteArray out = R"({"code":)" + QByteArray::number(code) + R"(,"msg":")" + msg + '"';
    // A null array leaves the "data" key out, while the text "null" writes a JSON null. The test
    // is isNull() and not isEmpty(), so an empty but non-null array would still write the key,
    // with nothing after it.
    if (!data.isNull())
        out += R"(,"data":)" + data;
    return out + '}';
}

// Decodes the shared user and then replaces the token from the JSON, so each test decides which
// token its calls send.
UserPtr makeUser(const QString& token)
{
    UserPtr user = decodeJson<UserPtr>(userJson, KeyStyle::SnakeCase);
    user->setAccessToken(token);
    return user;
}

// Gives each test its own server, manager, log and user, so scripted replies and recorded requests
// cannot leak from one test into another.
class APIEndpointsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The server must run before its URLs are read below. A fatal failure here makes
        // GoogleTest skip the test body.
        ASSERT_TRUE(m_server.start());
        // The two base URLs differ in "/sso", so a call sent to the wrong one arrives at a path
        // with no scripted reply. Sign-in and sign-out use the first, the /v1 operations the
        // second.
        m_api = std::make_unique<APIManager>(m_server.url("/sso"), m_server.baseUrl(),
                                             QStringLiteral("quorvel/1.0 (Linux; debian 12)"));
        // Every write is kept as its own entry, which lets tests count the writes as well as
        // search their text.
        m_api->setLogSink([this](const QByteArray& write) { m_log.append(write); });
        m_user = makeUser("tok-1");
    }

    // Scripts one envelope for the route and returns the one request the call made.
    void reply(const QByteArray& method, const QString& path, const QByteArray& body)
    {
        // Earlier scripts and recordings go first, so that only() counts just the call that
        // follows.
        m_server.clearReplies();
        m_server.clearRequests();
        m_server.setReply(method, path, StandinReply::json(body));
    }

    // ASSERT macros need a function that returns void, so the count is checked with EXPECT. If a
    // call made two requests, the test fails but still gets the first one to inspect.
    const RecordedRequest& only()
    {
        EXPECT_EQ(m_server.requests().size(), 1);
        return m_server.requests().first();
    }

    // Runs a task that should fail and hands back its APIError for comparison. The type parameter
    // lets it take the task of any operation, and the task is consumed. Other exceptions, such as
    // DecodingError, pass through and fail the test.
    template <typename T>
    APIError apiError(QCoro::Task<T> task)
    {
        try {
            runTask(std::move(task));
        } catch (const APIError& e) {
            return e;
        }
        // Reached when the call succeeded. The failure is recorded without leaving the function,
        // because a value still has to be returned.
        ADD_FAILURE() << "expected an APIError";
        return APIError::unknown();
    }

    // Declared before the manager, so it is destroyed after it and outlives the client that talks
    // to it.
    StandinServer m_server;
    std::unique_ptr<APIManager> m_api;
    QList<QByteArray> m_log;
    UserPtr m_user;
};

// One row of the table. Method, path and data script the server, call runs the operation, and
// method, target, authorization and body are then compared with the request that arrived.
struct WireCase {
    const char* name;
    QByteArray method;
    // Differs from target where characters need escaping or a query is added: "1.2/x y" is
    // scripted as it stands but must arrive as "1.2%2Fx%20y".
    QString path; // as scripted (decoded)
    QByteArray target; // as it must arrive
    const char* authorization; // nullptr: no header
    QByteArray body; // empty: no body
    QByteArray data; // envelope data to answer with
    // A std::function and not a plain function pointer, because the skill rows capture a local
    // variable. An ASSERT inside such a lambda leaves the lambda, not the test, so the checks on
    // the request still run.
    std::function<void(APIManager&, const UserPtr&)> call;
};

// Runs each operation against a fresh script and compares the raw request. A new operation is
// covered by adding a row; the log count at the end has to change if that operation is logged.
TEST_F(APIEndpointsTest, EveryOperationSendsItsWireForm)
{
    // Shared by the create, update and delete rows, which capture it by reference, so it has to be
    // declared before the table and live as long.
    const auto skill = decodeJson<AgentSkillPtr>(QByteArray(skillJson), KeyStyle::SnakeCase);
    const WireCase cases[] = {
        {"signOut",
         "POST",
         "/sso/api/v1/session/sign_out",
         "/sso/api/v1/session/sign_out",
         "Bearer tok-1",
         {},
         "null",
         [](APIManager& api, const UserPtr& u) { runTask(api.signOut(u)); }},
        {"fetchUser",
         "GET",
         "/v1/user",
         "/v1/user",
         "Bearer tok-1",
         {},
         R"({"user":)" + userJson + "}",
         [](APIManager& api, const UserPtr& u) {
             // The call returns a new user and leaves the one passed in alone. The new one keeps
             // the caller's token "tok-1", although the reply holds "from-reply".
             const UserPtr fresh = runTask(api.fetchUser(u));
             EXPECT_NE(fresh, u);
             EXPECT_EQ(fresh->accessToken(), "tok-1");
         }},
        {"fetchInviteCodes",
         "GET",
         "/v1/user/invite_codes",
         "/v1/user/invite_codes",
         "Bearer tok-1",
         {},
         R"({"invite_codes":[{"code":"A","invite_user_id":0},{"code":"B","invite_user_id":3}]})",
         [](APIManager& api, const UserPtr& u) {
             // The reply nests the list under "invite_codes", and the call returns the bare list
             // in the order of the reply.
             const auto codes = runTask(api.fetchInviteCodes(u));
             ASSERT_EQ(codes.size(), 2);
             EXPECT_EQ(codes[1].code, "B");
         }},
        {"fetchBootstrap",
         "GET",
         "/v1/app/bootstrap",
         "/v1/app/bootstrap",
         nullptr,
         {},
         R"({"latest_version":"1.2.0","runtime_version":"1.0.0","deprecated":false})",
         [](APIManager& api, const UserPtr&) { EXPECT_EQ(runTask(api.fetchBootstrap()).latestVersion, "1.2.0"); }},
        {"fetchVersion",
         "GET",
         "/v1/app/version/5/1.2.0",
         "/v1/app/version/5/1.2.0",
         nullptr,
         {},
         R"({"version":)" + versionJson + "}",
         [](APIManager& api, const UserPtr&) { EXPECT_EQ(runTask(api.fetchVersion(5, "1.2.0")).code, "1.2.0"); }},
        {"fetchVersion/segment",
         "GET",
         "/v1/app/version/5/1.2/x y",
         "/v1/app/version/5/1.2%2Fx%20y",
         nullptr,
         {},
         R"({"version":)" + versionJson + "}",
         [](APIManager& api, const UserPtr&) { runTask(api.fetchVersion(5, "1.2/x y")); }},
        {"fetchVersion/empty",
         "GET",
         "/v1/app/version/5/",
         "/v1/app/version/5/",
         nullptr,
         {},
         R"({"version":)" + versionJson + "}",
         [](APIManager& api, const UserPtr&) { runTask(api.fetchVersion(5, "")); }},
        {"fetchRuntimeVersion",
         "GET",
         "/v1/app/runtime_version/5/1.0.0",
         "/v1/app/runtime_version/5/1.0.0",
         nullptr,
         {},
         R"({"runtimeVersion":)" + runtimeJson + "}",
         [](APIManager& api, const UserPtr&) { EXPECT_EQ(runTask(api.fetchRuntimeVersion(5, "1.0.0")).pyEnvVersion, "3.11"); }},
        {"fetchAgents",
         "GET",
         "/v1/agents",
         "/v1/agents",
         "Bearer tok-1",
         {},
         R"({"agents":[)" + agentJson + "]}",
         [](APIManager& api, const UserPtr& u) {
             // Checked with ASSERT before the first element is read, since indexing an empty list
             // is not allowed.
             const auto agents = runTask(api.fetchAgents(u));
             ASSERT_EQ(agents.size(), 1);
             EXPECT_EQ(agents[0]->id(), 1001);
         }},
        {"fetchAgent",
         "GET",
         "/v1/agent/0",
         "/v1/agent/0",
         "Bearer tok-1",
         {},
         R"({"agent":)" + agentJson + "}",
         [](APIManager& api, const UserPtr& u) { EXPECT_EQ(runTask(api.fetchAgent(0, u))->name(), "Research"); }},
        {"deleteAgent",
         "POST",
         "/v1/agent/-3/delete",
         "/v1/agent/-3/delete",
         "Bearer tok-1",
         {},
         QByteArray(),
         [](APIManager& api, const UserPtr& u) { runTask(api.deleteAgent(-3, u)); }},
        {"updateAgentConfig", "POST", "/v1/agent/1001", "/v1/agent/1001", "Bearer tok-1",
         R"({"model":"gpt-4o","think_deep_level":3,"memory_summary":false,"introduction":""})", R"({"agent":)" + agentJson + "}",
         [](APIManager& api, const UserPtr& u) { runTask(api.updateAgentConfig(1001, "gpt-4o", 3, false, "", u)); }},
        {"updateAgentWallets", "POST", "/v1/agent/1001", "/v1/agent/1001", "Bearer tok-1",
         R"({"evm_wallet_address":"0xabc","solana_wallet_address":""})", R"({"agent":)" + agentJson + "}",
         [](APIManager& api, const UserPtr& u) { runTask(api.updateAgentWallets(1001, "0xabc", "", u)); }},
        {"updateAgentMCP/none", "POST", "/v1/agent/1001/mcp", "/v1/agent/1001/mcp", "Bearer tok-1", R"({"enable":true})",
         R"({"mcp_status":1})",
         [](APIManager& api, const UserPtr& u) {
             // Without a token the body has no "token" key at all, whereas the empty string in the
             // next row is sent as "token":"". The two must stay distinct on the wire.
             const AgentMCP mcp = runTask(api.updateAgentMCP(1001, true, std::nullopt, u));
             EXPECT_EQ(mcp.mcpStatus, 1);
             // The reply holds just mcp_status. The missing token and URL read as empty text and
             // are not a decoding error.
             EXPECT_EQ(mcp.mcpToken, QString(""));
             EXPECT_EQ(mcp.mcpUrl, "");
         }},
        {"updateAgentMCP/empty", "POST", "/v1/agent/1001/mcp", "/v1/agent/1001/mcp", "Bearer tok-1",
         R"({"enable":false,"token":""})", R"({"mcp_status":0,"mcp_token":"t","mcp_url":"u"})",
         [](APIManager& api, const UserPtr& u) { runTask(api.updateAgentMCP(1001, false, QString(""), u)); }},
        {"createSkill", "POST", "/v1/agent/7/skill", "/v1/agent/7/skill", "Bearer tok-1",
         R"({"name":"Brief","description":"d","workflow":{"modules":[]}})", R"({"skill":)" + skillJson + "}",
         [&skill](APIManager& api, const UserPtr& u) { EXPECT_EQ(runTask(api.createSkill(7, skill, u))->id(), 42); }},
        {"updateSkill", "POST", "/v1/agent/7/skill/42", "/v1/agent/7/skill/42", "Bearer tok-1",
         R"({"name":"Brief","description":"d","workflow":{"modules":[]}})", R"({"skill":)" + skillJson + "}",
         [&skill](APIManager& api, const UserPtr& u) { runTask(api.updateSkill(7, skill, u)); }},
        {"deleteSkill",
         "POST",
         "/v1/agent/7/skill/42/delete",
         "/v1/agent/7/skill/42/delete",
         "Bearer tok-1",
         {},
         "null",
         [&skill](APIManager& api, const UserPtr& u) { runTask(api.deleteSkill(7, skill, u)); }},
        {"fetchAgentModels",
         "GET",
         "/v1/agent_models",
         "/v1/agent_models",
         "Bearer tok-1",
         {},
         R"({"models":["a","b"]})",
         [](APIManager& api, const UserPtr& u) {
             // The extra parentheses keep the preprocessor from taking the comma inside the braces
             // as a separator between macro arguments.
             EXPECT_EQ(runTask(api.fetchAgentModels(u)), (QList<QString>{"a", "b"}));
         }},
        {"fetchModuleCategories",
         "GET",
         "/v1/agent_modules",
         "/v1/agent_modules?domain_id=0",
         "Bearer tok-1",
         {},
         R"({"categories":[]})",
         [](APIManager& api, const UserPtr& u) { EXPECT_TRUE(runTask(api.fetchModuleCategories(0, u)).isEmpty()); }},
        {"fetchModuleCategories/negative",
         "GET",
         "/v1/agent_modules",
         "/v1/agent_modules?domain_id=-2",
         "Bearer tok-1",
         {},
         R"({"categories":[]})",
         [](APIManager& api, const UserPtr& u) { runTask(api.fetchModuleCategories(-2, u)); }},
        {"fetchRandomStrategy",
         "GET",
         "/v1/agent_module_random_strategy",
         "/v1/agent_module_random_strategy",
         "Bearer tok-1",
         {},
         R"({"strategy":{"name":"n","description":"d","indicators":["a","b"],"entry":"e","exit":"x","risk_management":"r"}})",
         [](APIManager& api, const UserPtr& u) {
             const AgentModuleStrategy s = runTask(api.fetchRandomStrategy(u));
             // The wire name is "description" while the member is desc, so this field does not
             // follow the plain snake-case rule. ReplyMappingPerOperation checks that "desc" on
             // the wire is refused.
             EXPECT_EQ(s.desc, "d");
             EXPECT_EQ(s.riskManagement, "r");
         }},
        {"fetchAgentRuntime",
         "GET",
         "/v1/agent/0/runtime",
         "/v1/agent/0/runtime",
         "Bearer tok-1",
         {},
         R"({"runtime":"python","env":{"API_KEY_V2":"x","lower_case":"y"},"files":{"dir/a_b.txt":"aGk="}})",
         [](APIManager& api, const UserPtr& u) {
             // Names inside env and files are data, not field names, so the snake-case mapping
             // must leave them alone: "lower_case" must not turn into "lowerCase".
             const AgentRuntime runtime = runTask(api.fetchAgentRuntime(0, u));
             EXPECT_EQ(runtime.env.keys(), (QList<QString>{"API_KEY_V2", "lower_case"}));
             EXPECT_EQ(runtime.files.value("dir/a_b.txt"), "aGk=");
         }},
    };

    for (const WireCase& c : cases) {
        // Adds the row's name to each failure below, since all rows fail on the same source lines.
        SCOPED_TRACE(c.name);
        // The script is set per row, which also clears the request of the row before. The
        // deleteAgent row has null data and so gets an envelope without the key, while signOut
        // gets a JSON null; both must succeed.
        reply(c.method, c.path, envelope(c.data.isNull() ? QByteArray() : c.data));
        c.call(*m_api, m_user);
        const RecordedRequest& request = only();
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.target, c.target);
        EXPECT_EQ(request.header("User-Agent"), "quorvel/1.0 (Linux; debian 12)");
        // A null pointer means the header must be absent, which differs from a header with an
        // empty token.
        if (c.authorization) {
            EXPECT_EQ(request.headerCount("Authorization"), 1);
            EXPECT_EQ(request.header("Authorization"), c.authorization);
            // Checks the order too: Authorization must come directly after User-Agent, with no
            // header in between.
            const auto names = request.headerNames();
            EXPECT_EQ(names.indexOf("Authorization"), names.indexOf("User-Agent") + 1);
        } else {
            EXPECT_FALSE(request.hasHeader("Authorization"));
        }
        EXPECT_EQ(request.body, c.body);
        // The content type is sent exactly when there is a body, so a POST without parameters must
        // not announce JSON.
        EXPECT_EQ(request.hasHeader("Content-Type"), !c.body.isEmpty());
    }
    // Only the MCP call went through the logged request.
    EXPECT_EQ(m_log.size(), 12);
    // Two rows call updateAgentMCP and each writes six entries, which makes the twelve above. The
    // token went out in the headers of both, so its absence here shows that it was masked.
    EXPECT_FALSE(m_log.join().contains("tok-1"));
}

// An empty token is still a token: the header goes out as "Bearer " with nothing after the space.
// Leaving it out is reserved for calls made without a token.
TEST_F(APIEndpointsTest, EmptyTokenStillSendsBearer)
{
    reply("GET", "/v1/agent_models", envelope("{}"));
    EXPECT_TRUE(runTask(m_api->fetchAgentModels(makeUser(""))).isEmpty());
    EXPECT_EQ(only().header("Authorization"), "Bearer ");
}

// Follows both steps of the sign-in: the code is exchanged for a token, and that token then
// fetches the user.
TEST_F(APIEndpointsTest, SignInExchangesTheCodeThenFetchesTheUser)
{
    // The verifier belongs to this request object, so the expected body below is put together from
    // it and not from a fixed text.
    const auto request = WebSignInAuthReq::make(QUrl("quorvel://brelloxa.com"));
    ASSERT_TRUE(request);
    // Both routes are set directly because reply() clears the earlier scripts, and the second call
    // would remove the first route.
    m_server.setReply("POST", "/sso/api/v1/session/oauth2/token", StandinReply::json(envelope(R"({"access_token":"fresh"})")));
    m_server.setReply("GET", "/v1/user", StandinReply::json(envelope(R"({"user":)" + userJson + "}")));

    const UserPtr user = runTask(m_api->signIn(*request, "code-9"));
    // The token comes from the exchange. The user reply carries "from-reply", which must not
    // replace it.
    EXPECT_EQ(user->accessToken(), "fresh");
    EXPECT_EQ(user->id(), 7);
    // Fatal on a wrong count, because the lines below index both requests.
    ASSERT_EQ(m_server.requests().size(), 2);
    const auto& exchange = m_server.requests()[0];
    EXPECT_EQ(exchange.method, "POST");
    // The user has no token yet at this point, so the exchange goes out without the header.
    EXPECT_FALSE(exchange.hasHeader("Authorization"));
    EXPECT_EQ(exchange.body,
              R"({"code":"code-9","client_id":"quorvel-desktop","code_verifier":")" + request->verifier.toUtf8() + R"("})");
    EXPECT_EQ(m_server.requests()[1].header("Authorization"), "Bearer fresh");

    // A refused exchange fetches no user.
    m_server.clearRequests();
    // Code 0 without data counts as a refusal here, since there is no token to go on with. The
    // user route is still scripted, so the single request below shows that the second step was not
    // tried.
    m_server.setReply("POST", "/sso/api/v1/session/oauth2/token", StandinReply::json(envelope(QByteArray(), 0, "no data")));
    EXPECT_EQ(apiError(m_api->signIn(*request, "code-9")), APIError::server("0:no data"));
    EXPECT_EQ(m_server.requests().size(), 1);
}

// Checks the order in which a reply is judged, using one or more operations for each rule. Each
// pair of lines scripts a reply and then makes the call that receives it.
TEST_F(APIEndpointsTest, ReplyMappingPerOperation)
{
    // Code 0 with null data: typed calls fail with "0:<msg>", the delete and sign-out calls succeed.
    reply("GET", "/v1/agents", envelope("null", 0, ""));
    // The text is the code, a colon and the message, so an empty message leaves "0:" and not an
    // empty text.
    EXPECT_EQ(apiError(m_api->fetchAgents(m_user)), APIError::server("0:"));
    reply("POST", "/v1/agent/5/delete", envelope("null"));
    // Deleting needs nothing from the reply but its code, so null data is no failure.
    EXPECT_NO_THROW(runTask(m_api->deleteAgent(5, m_user)));
    reply("POST", "/v1/agent/5/mcp", envelope("null", 0, "m"));
    EXPECT_EQ(apiError(m_api->updateAgentMCP(5, true, std::nullopt, m_user)), APIError::server("0:m"));
    reply("GET", "/v1/app/bootstrap", envelope("null", 0, "boot"));
    EXPECT_EQ(apiError(m_api->fetchBootstrap()), APIError::server("0:boot"));

    // Code 401 is unauthorized for every kind of call, with data or without, token or not.
    reply("POST", "/sso/api/v1/session/sign_out", envelope("null", 401, ""));
    EXPECT_EQ(apiError(m_api->signOut(m_user)), APIError::unauthorized());
    reply("GET", "/v1/app/bootstrap", envelope(QByteArray(), 401, "x"));
    EXPECT_EQ(apiError(m_api->fetchBootstrap()), APIError::unauthorized());
    reply("GET", "/v1/agent/1", envelope(R"({"agent":)" + agentJson + "}", 401, "x"));
    // The data is a complete agent, yet code 401 wins and the agent is dropped.
    EXPECT_EQ(apiError(m_api->fetchAgent(1, m_user)), APIError::unauthorized());

    // Data of the wrong shape fails with the decoder's error, before the code is looked at.
    reply("GET", "/v1/agents", envelope("{}", 500, "x"));
    // The object lacks "agents". If the code were judged first, this would be a server error with
    // the text "500:x".
    EXPECT_THROW(runTask(m_api->fetchAgents(m_user)), DecodingError);
    reply("GET", "/v1/agent/1", envelope("{}"));
    EXPECT_THROW(runTask(m_api->fetchAgent(1, m_user)), DecodingError);
    reply("GET", "/v1/user/invite_codes", envelope("{}"));
    EXPECT_THROW(runTask(m_api->fetchInviteCodes(m_user)), DecodingError);
    reply("GET", "/v1/app/version/5/1", envelope("{}"));
    EXPECT_THROW(runTask(m_api->fetchVersion(5, "1")), DecodingError);
    reply("POST", "/v1/agent/7/skill", envelope("{}"));
    EXPECT_THROW(runTask(m_api->createSkill(7, decodeJson<AgentSkillPtr>(QByteArray(skillJson), KeyStyle::SnakeCase), m_user)),
                 DecodingError);
    reply("GET", "/v1/agent_modules", envelope("{}"));
    EXPECT_THROW(runTask(m_api->fetchModuleCategories(1, m_user)), DecodingError);
    reply("GET", "/v1/agent_module_random_strategy",
          envelope(R"({"strategy":{"name":"n","desc":"d","indicators":[],"entry":"e","exit":"x","risk_management":"r"}})"));
    // The reply is complete except that it says "desc" where the wire name is "description", so a
    // required field is missing.
    EXPECT_THROW(runTask(m_api->fetchRandomStrategy(m_user)), DecodingError);
    reply("GET", "/v1/agent/0/runtime", envelope(R"({"runtime":"python","env":{}})"));
    // "files" is required even when the runtime has none; leaving it out is an error, not an empty
    // map.
    EXPECT_THROW(runTask(m_api->fetchAgentRuntime(0, m_user)), DecodingError);

    // Models: an empty object or a null list is an empty list.
    reply("GET", "/v1/agent_models", envelope(R"({"models":null})"));
    EXPECT_TRUE(runTask(m_api->fetchAgentModels(m_user)).isEmpty());

    // Bad bodies never crash: not JSON, truncated, a huge document.
    reply("GET", "/v1/agents", QByteArray("<html>oops</html>"));
    // Text that does not begin like an envelope is turned away before decoding, hence an APIError
    // here and a DecodingError for the two bodies below.
    EXPECT_THROW(runTask(m_api->fetchAgents(m_user)), APIError);
    // The first body leaves its agent list unclosed, so it is broken JSON. The second is
    // well-formed and holds 5001 agents, each with the text "x" where the id should be a number.
    for (const QByteArray& body : {envelope(R"({"agents":[)" + agentJson),
                                   envelope(R"({"agents":[)" + (agentJson + ",").repeated(5000) + agentJson + "]}")
                                       .replace("\"id\":1001", "\"id\":\"x\"")}) {
        reply("GET", "/v1/agents", body);
        EXPECT_THROW(runTask(m_api->fetchAgents(m_user)), DecodingError);
    }
}

// The three catalogues are fetched one after another, and each failure below must leave the later
// ones unrequested. The request count shows how far the call got.
TEST_F(APIEndpointsTest, CataloguesStopAtTheFirstFailure)
{
    const QByteArray domains = envelope(R"({"domains":[)" + domainJson + "]}");
    const QByteArray chains = envelope(R"({"blockchains":[)" + chainJson + "]}");
    const QByteArray tokens = envelope(R"({"tokens":[)" + tokenJson + "]}");
    // These replies stay in place for the whole test; the blocks below put one failing reply ahead
    // of them.
    m_server.setReply("GET", "/v1/agent_domains", StandinReply::json(domains));
    m_server.setReply("GET", "/v1/blockchains", StandinReply::json(chains));
    m_server.setReply("GET", "/v1/blockchain_tokens", StandinReply::json(tokens));
    const Catalogues all = runTask(m_api->fetchCatalogues(m_user));
    EXPECT_EQ(all.domains.size(), 1);
    EXPECT_EQ(all.blockchains.at(0).chainId, "eip155:1337");
    EXPECT_EQ(all.tokens.at(0).symbol, "ETH");
    ASSERT_EQ(m_server.requests().size(), 3);
    EXPECT_EQ(m_server.requests()[0].path, "/v1/agent_domains");
    // With three requests and the chains already checked, the first and last paths settle the
    // order.
    EXPECT_EQ(m_server.requests()[2].path, "/v1/blockchain_tokens");

    m_server.clearRequests();
    // A reply given with addReply is used once, ahead of the standing one. The next block gets
    // past the domains again without being set up anew.
    m_server.addReply("GET", "/v1/agent_domains", StandinReply::json(envelope(QByteArray(), 9, "down")));
    EXPECT_EQ(apiError(m_api->fetchCatalogues(m_user)), APIError::server("9:down"));
    EXPECT_EQ(m_server.requests().size(), 1);

    m_server.clearRequests();
    // The chains are valid, but code 401 still ends the call, so the tokens are not requested.
    m_server.addReply("GET", "/v1/blockchains", StandinReply::json(envelope(R"({"blockchains":[)" + chainJson + "]}", 401, "")));
    EXPECT_EQ(apiError(m_api->fetchCatalogues(m_user)), APIError::unauthorized());
    EXPECT_EQ(m_server.requests().size(), 2);

    m_server.clearRequests();
    // The envelope's default message is "ok", so null data with code 0 gives the odd-looking error
    // "0:ok".
    m_server.addReply("GET", "/v1/blockchain_tokens", StandinReply::json(envelope("null")));
    EXPECT_EQ(apiError(m_api->fetchCatalogues(m_user)), APIError::server("0:ok"));
    // All three were requested: a failure in the last one discards the two catalogues that had
    // arrived.
    EXPECT_EQ(m_server.requests().size(), 3);
}

// Decodes envelopes directly, with no server. A missing package URL and a null one both mean none.
TEST(DuplicateAgentResp, PackageUrlIsOptional)
{
    const QByteArray agent = agentJson;
    EXPECT_FALSE(APIManager::unwrap<DuplicateAgentResp>(envelope(R"({"agent":)" + agent + "}")).packageUrl);
    EXPECT_FALSE(APIManager::unwrap<DuplicateAgentResp>(envelope(R"({"agent":)" + agent + R"(,"package_url":null})")).packageUrl);
    EXPECT_EQ(APIManager::unwrap<DuplicateAgentResp>(envelope(R"({"agent":)" + agent + R"(,"package_url":"p"})")).packageUrl,
              "p");
    // The agent, unlike the URL, is required.
    EXPECT_THROW(APIManager::unwrap<DuplicateAgentResp>(envelope(R"({"package_url":"p"})")), DecodingError);
}

} // namespace
