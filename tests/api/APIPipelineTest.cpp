// The REST pipeline against the stand-in backend: URL forming, headers in order, the two
// parameter encodings, the envelope's error mapping, Qt's defaults kept out of the way, the debug
// log with its masks, and cancellation.
#include "api/APIManager.h"
#include "api/RequestLog.h"
#include "standin/StandinServer.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace quorvel;
using quorvel::standin::StandinReply;
using quorvel::standin::StandinServer;
using quorvel::test::runTask;

namespace {

// Here both base URLs are the server's root, because most tests pass a complete URL to request()
// and skip the operations built on top of it.
class APIPipelineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The server has to be running first, since the manager is built from its address.
        ASSERT_TRUE(m_server.start());
        m_api = std::make_unique<APIManager>(m_server.baseUrl(), m_server.baseUrl(),
                                             QStringLiteral("quorvel/1.0 (Linux; debian 12)"));
        m_api->setLogSink([this](const QByteArray& write) { m_log.append(write); });
    }

    // Sends one request to a path below the server's root and waits for the reply body, which is
    // returned without unwrapping. Parameters that are nullopt mean no body or query, and a
    // nullopt token means no Authorization header. Failures arrive as exceptions.
    QByteArray call(const QString& path, const QByteArray& method, std::optional<JsonObject> parameters,
                    std::optional<QString> token, bool log = false,
                    APIManager::ParameterEncoding encoding = APIManager::ParameterEncoding::JsonBody)
    {
        return runTask(m_api->request(APIManager::appendPath(m_server.baseUrl(), path), method, std::move(parameters), encoding,
                                      std::move(token), log));
    }

    StandinServer m_server;
    std::unique_ptr<APIManager> m_api;
    QList<QByteArray> m_log;
};

// The expected text is the fully encoded URL, so escapes can be compared exactly.
struct PathCase {
    const char* base;
    const char* path;
    const char* expected;
};

// A path is split at its slashes and each piece is escaped on its own. A slash at the end of the
// base is not doubled, a path in the base is kept, and a slash at the end of the path survives.
TEST(APIManagerURL, AppendsRelativePathsSegmentBySegment)
{
    const PathCase cases[] = {
        {"https://api.example.com", "v1/agents", "https://api.example.com/v1/agents"},
        {"https://api.example.com/", "v1/agents", "https://api.example.com/v1/agents"},
        {"https://api.example.com/base", "v1/app/version/", "https://api.example.com/base/v1/app/version/"},
        {"http://127.0.0.1:8080", "v1/agent/-7/skill/42/delete", "http://127.0.0.1:8080/v1/agent/-7/skill/42/delete"},
        {"https://api.example.com", "v1/a b/ü?#", "https://api.example.com/v1/a%20b/%C3%BC%3F%23"},
    };
    // fromUtf8 is needed for the last row, whose letter outside ASCII must become the two escaped
    // bytes %C3%BC.
    for (const PathCase& c : cases)
        EXPECT_EQ(APIManager::appendPath(QUrl(c.base), QString::fromUtf8(c.path)).toString(QUrl::FullyEncoded), c.expected)
            << c.path;

    // A text put into the path as one segment keeps its "/" and "%" inside that segment.
    EXPECT_EQ(APIManager::appendSegments(QUrl("https://h"), {"v1", "app", "version", "5", "1.2/../x%2F y"})
                  .toString(QUrl::FullyEncoded),
              "https://h/v1/app/version/5/1.2%2F..%2Fx%252F%20y");
    // An empty last segment still adds its slash. The address therefore differs from
    // ".../version/5", and an empty version code stays visible in the path.
    EXPECT_EQ(APIManager::appendSegments(QUrl("https://h"), {"v1", "app", "version", "5", ""}).toString(QUrl::FullyEncoded),
              "https://h/v1/app/version/5/");
}

TEST_F(APIPipelineTest, SendsHeadersInOrderAndEncodesParameters)
{
    // The empty method and the prefix match let one reply serve all three calls below, both POST
    // and GET.
    m_server.setReply("", "/v1/", StandinReply::json(R"({"code":0,"msg":""})"), StandinServer::Match::Prefix);

    // The three calls cover a token with a body, an empty token without parameters, and no token
    // with query parameters.
    call("v1/agent/3", "POST", JsonObject{{"model", "gpt"}, {"think_deep_level", 2}, {"memory_summary", false}}, QString("tok"));
    call("v1/agent/3/delete", "POST", std::nullopt, QString(""));
    call("v1/agent_modules", "GET", JsonObject{{"domain_id", -3}}, std::nullopt, false, APIManager::ParameterEncoding::UrlQuery);

    ASSERT_EQ(m_server.requests().size(), 3);
    const auto& withBody = m_server.requests()[0];
    EXPECT_EQ(withBody.method, "POST");
    EXPECT_EQ(withBody.target, "/v1/agent/3");
    // The fields must appear in the order in which they were given, because the body is compared
    // as text.
    EXPECT_EQ(withBody.body, R"({"model":"gpt","think_deep_level":2,"memory_summary":false})");
    // Qt adds headers of its own, so the list is cut down to the three that matter while their
    // relative order is kept.
    QList<QByteArray> ours;
    for (const QByteArray& name : withBody.headerNames()) {
        if (name == "User-Agent" || name == "Authorization" || name == "Content-Type")
            ours.append(name);
    }
    EXPECT_EQ(ours, (QList<QByteArray>{"User-Agent", "Authorization", "Content-Type"}));
    EXPECT_EQ(withBody.header("User-Agent"), "quorvel/1.0 (Linux; debian 12)");
    EXPECT_EQ(withBody.header("Authorization"), "Bearer tok");
    EXPECT_EQ(withBody.header("Content-Type"), "application/json");

    const auto& noBody = m_server.requests()[1];
    // An empty token gives the header with nothing after the space, whereas the third request,
    // without a token, has no such header.
    EXPECT_EQ(noBody.header("Authorization"), "Bearer ");
    EXPECT_TRUE(noBody.body.isEmpty());
    // Without parameters there is neither a body nor a content type, even for a POST.
    EXPECT_FALSE(noBody.hasHeader("Content-Type"));

    const auto& query = m_server.requests()[2];
    EXPECT_EQ(query.method, "GET");
    // With the query encoding the same kind of parameters go behind the "?", so the body stays
    // empty.
    EXPECT_EQ(query.target, "/v1/agent_modules?domain_id=-3");
    EXPECT_FALSE(query.hasHeader("Authorization"));
    EXPECT_TRUE(query.body.isEmpty());
}

// Five replies are queued on one route and used in turn, so the order of the calls below must
// match the order of the replies.
TEST_F(APIPipelineTest, JudgesRepliesByTheEnvelopeNotTheStatus)
{
    // Statuses Qt treats as errors, an authentication challenge included, still deliver their body.
    m_server.addReply("GET", "/a", StandinReply::json(R"({"code":0,"msg":"ok","data":{"n":1}})", 500));
    // With such a challenge, Qt's network classes would normally look for credentials. The body
    // has to reach the caller as it does for other statuses.
    m_server.addReply("GET", "/a",
                      StandinReply::json(R"({"code":401,"msg":"expired"})", 401).header("WWW-Authenticate", "Basic realm=\"x\""));
    m_server.addReply("GET", "/a", StandinReply::json(R"({"code":-5,"msg":"bad thing"})", 404));
    m_server.addReply("GET", "/a", StandinReply::bytes({}, 200));
    m_server.addReply("GET", "/a", StandinReply::bytes({}, 204));

    // HTTP status 500 with code 0 is a success: the envelope decides, and the data is returned.
    EXPECT_EQ(APIManager::unwrap<JsonValue>(call("a", "GET", std::nullopt, std::nullopt))["n"].toInt64(), 1);
    EXPECT_THROW(APIManager::unwrap<JsonValue>(call("a", "GET", std::nullopt, QString("t"))), APIError);
    try {
        // Status 404 leaves no trace in the error, which consists of the envelope's own code and
        // message.
        APIManager::unwrap<JsonValue>(call("a", "GET", std::nullopt, std::nullopt));
        FAIL();
    } catch (const APIError& e) {
        EXPECT_EQ(e, APIError::server("-5:bad thing"));
    }
    // An empty body is no envelope, with any status (the cases below say more).
    try {
        // There is no unwrap here, because request() itself refuses an empty body. The error names
        // the method, path and status, as there is no envelope text to show.
        call("a", "GET", std::nullopt, std::nullopt);
        FAIL();
    } catch (const APIError& e) {
        EXPECT_EQ(e, APIError::server("GET /a got HTTP 200 (OK) and an empty reply."));
    }
    EXPECT_THROW(call("a", "GET", std::nullopt, std::nullopt), APIError);
}

// Such bodies typically come from something between client and backend, so the error says what was
// asked and which status came back. Each row goes through request() and must fail there, before
// any decoding.
TEST_F(APIPipelineTest, RepliesThatAreNoEnvelopeNameTheStatusAndTheEndpoint)
{
    // White space at the start is skipped before the body is judged: the second row still counts
    // as HTML, and the last, which is nothing but white space, counts as empty. "[1,2]" is valid
    // JSON but not an object, so it is no envelope.
    const struct {
        StandinReply reply;
        const char* text;
    } cases[] = {
        {StandinReply::bytes("<!DOCTYPE html><html><body>Not Found</body></html>", 404),
         "POST /v1/agent got HTTP 404 (Not Found) and an HTML page instead of a backend reply."},
        {StandinReply::bytes("\n  <html>Bad Gateway</html>", 502),
         "POST /v1/agent got HTTP 502 (Bad Gateway) and an HTML page instead of a backend reply."},
        {StandinReply::bytes("upstream timed out", 503),
         "POST /v1/agent got HTTP 503 (Service Unavailable) and a reply that is not the backend's."},
        {StandinReply::json("[1,2]"), "POST /v1/agent got HTTP 200 (OK) and a reply that is not the backend's."},
        {StandinReply::bytes({}, 204), "POST /v1/agent got HTTP 204 (No Content) and an empty reply."},
        {StandinReply::bytes("  \r\n", 500), "POST /v1/agent got HTTP 500 (Internal Server Error) and an empty reply."},
    };
    for (const auto& c : cases) {
        // Replaces the reply of the row before on the same route.
        m_server.setReply("POST", "/v1/agent", c.reply);
        try {
            call("v1/agent", "POST", JsonObject{{"a", 1}}, QString("t"));
            // Recorded without ending the test, so the remaining rows still run.
            ADD_FAILURE() << c.text;
        } catch (const APIError& e) {
            EXPECT_EQ(e, APIError::server(QString::fromUtf8(c.text))) << e.text().toStdString();
        }
    }
    // A body that begins like an envelope is judged as one: its faults are the decoder's.
    m_server.setReply("POST", "/v1/agent", StandinReply::json(R"({"code":0,"msg":)", 404));
    // The body starts as an object but breaks off after "msg":. request() therefore passes it on
    // despite the 404, and unwrap() reports the fault.
    EXPECT_THROW(APIManager::unwrap<JsonValue>(call("v1/agent", "POST", std::nullopt, QString("t"))), DecodingError);
}

// The text is the decoded name for Data and the full error text for Server. It plays no part in
// the other two outcomes.
struct EnvelopeCase {
    const char* body;
    enum { Data, Unauthorized, Server, Decoding } outcome;
    const char* text;
};

// The smallest type unwrap() can produce: a static fromJson that takes a reader is all it needs.
// Unknown keys are ignored, as the row with "extra" shows.
struct Named {
    QString name;
    static Named fromJson(const JsonReader& reader) { return Named{reader.required<QString>(u"name")}; }
};

TEST(APIManagerEnvelope, MapsCodesAndData)
{
    // The rows fix the order of judging. Code 3 with data {} is a decoding error, because the data
    // is read before the code. Code 3 without data would be "3:x", by the same rule that turns -12
    // into "-12:neg". Both "code" and "msg" are required, and the code must be a whole number.
    const EnvelopeCase cases[] = {
        {R"({"code":0,"msg":"ok","data":{"name":"a"}})", EnvelopeCase::Data, "a"},
        {R"({"msg":"ok","code":0,"data":{"name":"b","extra":1},"other":true})", EnvelopeCase::Data, "b"},
        {R"({"code":0,"msg":"nothing"})", EnvelopeCase::Server, "0:nothing"},
        {R"({"code":0,"msg":"","data":null})", EnvelopeCase::Server, "0:"},
        {R"({"code":401,"msg":"whatever"})", EnvelopeCase::Unauthorized, ""},
        {R"({"code":401,"msg":"x","data":{"name":"c"}})", EnvelopeCase::Unauthorized, ""},
        {R"({"code":-12,"msg":"neg"})", EnvelopeCase::Server, "-12:neg"},
        {R"({"code":500,"msg":"Server Error: a b"})", EnvelopeCase::Server, "500:Server Error: a b"},
        {R"({"code":3,"msg":"x","data":{}})", EnvelopeCase::Decoding, ""},
        {R"({"code":0,"data":{"name":"a"}})", EnvelopeCase::Decoding, ""},
        {R"({"code":"0","msg":"ok"})", EnvelopeCase::Decoding, ""},
        {R"({"code":0.5,"msg":"ok"})", EnvelopeCase::Decoding, ""},
        {R"(<html>Bad Gateway</html>)", EnvelopeCase::Decoding, ""},
        {R"({"code":0,"msg":"ok","data":{"name":"a")", EnvelopeCase::Decoding, ""},
        {R"([1,2])", EnvelopeCase::Decoding, ""},
    };
    for (const EnvelopeCase& c : cases) {
        SCOPED_TRACE(c.body);
        try {
            // Calls unwrap() directly, so the check in request() for bodies that are no envelope
            // does not apply. That is why the HTML row ends in a decoding error here.
            const Named named = APIManager::unwrap<Named>(QByteArray(c.body));
            // Reached for each reply that decoded, so a row that should have failed is caught
            // here.
            EXPECT_EQ(c.outcome, EnvelopeCase::Data);
            EXPECT_EQ(named.name, c.text);
        } catch (const APIError& e) {
            if (c.outcome == EnvelopeCase::Unauthorized)
                EXPECT_EQ(e, APIError::unauthorized());
            else
                EXPECT_EQ(e, APIError::server(QString::fromUtf8(c.text)));
        } catch (const DecodingError&) {
            EXPECT_EQ(c.outcome, EnvelopeCase::Decoding);
        }
    }
    // Calls whose data is not looked at succeed on code 0 alone.
    EXPECT_NO_THROW(APIManager::requireSuccess(R"({"code":0,"msg":""})"));
    // The data has a shape that no operation expects, yet it passes because its content is not
    // looked at.
    EXPECT_NO_THROW(APIManager::requireSuccess(R"({"code":0,"msg":"","data":[1,"x"]})"));
    EXPECT_THROW(APIManager::requireSuccess(R"({"code":401,"msg":""})"), APIError);
    // A deeply nested reply is refused by the decoder, not by the stack.
    const QByteArray deep = R"({"code":0,"msg":"","data":)" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}";
    // Unread data is still parsed, so 100000 nested arrays have to end in a DecodingError and not
    // exhaust the call stack.
    EXPECT_THROW(APIManager::requireSuccess(deep), DecodingError);
}

// Gets a port with nobody listening by starting a server and letting it go again.
TEST_F(APIPipelineTest, TransportFailureIsAServerErrorWithTheClientsText)
{
    // Declared outside the block so that the address outlives the server, which is destroyed at
    // the closing brace.
    QUrl url;
    {
        StandinServer gone;
        ASSERT_TRUE(gone.start());
        url = gone.url("/v1/user");
    }
    try {
        runTask(m_api->request(url, "GET", std::nullopt, APIManager::ParameterEncoding::JsonBody, std::nullopt, false));
        FAIL();
    } catch (const APIError& e) {
        EXPECT_EQ(e.kind(), APIError::Kind::Server);
        // The text comes from the network client unchanged, without the method and path that
        // replies without an envelope get.
        EXPECT_EQ(e.text(), "Connection refused");
    }
}

// Numbered secrets are placed wherever a credential can appear, so a failure names the spot that
// leaked. The first part checks the exact form of the six entries, the second nested and broken
// data, and the last the edge cases.
TEST_F(APIPipelineTest, DebugLogWritesSixItemsAfterTheReplyWithCredentialsMasked)
{
    StandinReply slow = StandinReply::json(
        R"({"code":0,"msg":"ok","data":{"access_token":"SECRET1","mcp_token":"SECRET2","token":{"a":"SECRET3"},)"
        R"("upload_url":"https://store.example/b/k?X-Amz-Signature=SECRET4&X-Amz-Credential=SECRET5","keep":"v"}})");
    // Sending 10 bytes every 5 ms stretches the reply out, so there is a moment when the request
    // has arrived and the reply is not complete.
    slow.chunkSize = 10;
    slow.chunkIntervalMs = 5;
    m_server.setReply("POST", "/v1/agent/9/mcp", slow);

    // The call starts without being awaited, which allows the log to be checked while the request
    // is under way.
    auto task = m_api->request(APIManager::appendPath(m_server.baseUrl(), u"v1/agent/9/mcp"), "POST",
                               JsonObject{{"enable", true}, {"token", "SECRET6"}}, APIManager::ParameterEncoding::JsonBody,
                               QString("SECRET7"), true);
    QSignalSpy received(&m_server, &StandinServer::requestReceived);
    // Returns once the server has seen the request, or fails after five seconds. Without this wait
    // an empty log would prove nothing.
    ASSERT_TRUE(received.wait(5000));
    EXPECT_TRUE(m_log.isEmpty()) << "nothing is written before the reply";
    runTask(std::move(task));

    // Fatal on a wrong count, because the entries are read by index below.
    ASSERT_EQ(m_log.size(), 6);
    const QByteArray all = m_log.join();
    // Numbers 1 to 5 are in the reply, 6 is a parameter and 7 is the bearer token.
    for (const char* secret : {"SECRET1", "SECRET2", "SECRET3", "SECRET4", "SECRET5", "SECRET6", "SECRET7"})
        EXPECT_FALSE(all.contains(secret)) << secret;
    EXPECT_EQ(m_log[0], "\">>>>>>>>>>>>>>>>Request\"\n");
    EXPECT_EQ(m_log[1], "\"POST " + m_server.baseUrl().toString().toUtf8() + "/v1/agent/9/mcp\"\n");
    // The name of a hidden parameter stays readable and harmless values are shown, so the log
    // still tells what was sent.
    EXPECT_EQ(m_log[2], "\"Parameters: \" [\"enable\": true, \"token\": <hidden>]\n");
    // The three headers form a single entry with one line each, in the order in which they are
    // sent.
    EXPECT_EQ(
        m_log[3],
        "\"Headers: \" User-Agent: quorvel/1.0 (Linux; debian 12)\nAuthorization: <hidden>\nContent-Type: application/json\n");
    EXPECT_EQ(m_log[4], "\"Response->\"\n");
    // The reply is logged as a quoted string, so each quote inside it appears with a backslash.
    EXPECT_TRUE(m_log[5].startsWith("\"{\\\"code\\\":0,")) << m_log[5].constData();
    // Just the query of the signed address is hidden; host and path remain.
    EXPECT_TRUE(m_log[5].contains("https://store.example/b/k?<hidden>")) << m_log[5].constData();
    EXPECT_TRUE(m_log[5].contains("\\\"keep\\\":\\\"v\\\"")) << m_log[5].constData();

    // Module settings and environments, nested in a request or echoed in a reply, keep their
    // names and lose their values, as do signed package URLs; malformed text loses them too.
    m_log.clear();
    // The reply breaks off inside its last value, so masking cannot rely on the text being valid
    // JSON. It also uses the camel-case "settingData", which must be hidden like "setting_data".
    // request() returns it without an error because it begins like an envelope.
    m_server.setReply(
        "POST", "/v1/agent/9/duplicate",
        StandinReply::json(
            R"({"code":0,"msg":"ok","data":{"agent":{"skills":[{"workflow":{"modules":[{"form_data":{"q":"shown"},)"
            R"("setting_data":{"api_key":"SECRET8"},"env":{"API_SECRET":"SECRET9","B":{"x":"SECRET10"}}}]}}]},)"
            R"("package_url":"https://cdn.example/p.zip?sig=SECRET11","env":"SECRET12","settingData":{"k":"SECRET13)"));
    // Of the three parts, form_data is the one that may be shown. The other two keep their inner
    // names and lose their values.
    const JsonObject module{{"form_data", JsonObject{{"q", "shown"}}},
                            {"setting_data", JsonObject{{"api_key", "SECRET14"}}},
                            {"env", JsonObject{{"API_SECRET", "SECRET15"}}}};
    // The module sits inside skills, workflow and modules, so the masking has to go down through
    // arrays as well as objects.
    call("v1/agent/9/duplicate", "POST",
         JsonObject{{"package_url", "https://cdn.example/p.zip?sig=SECRET16"},
                    {"skills", JsonArray{JsonObject{{"workflow", JsonObject{{"modules", JsonArray{module}}}}}}}},
         QString("t"), true);
    ASSERT_EQ(m_log.size(), 6);
    const QByteArray masked = m_log.join();
    // Numbers 8 to 13 come from the reply and 14 to 16 from the request.
    for (int n = 8; n <= 16; ++n)
        EXPECT_FALSE(masked.contains("SECRET" + QByteArray::number(n))) << n << "\n" << masked.constData();
    EXPECT_TRUE(m_log[2].contains(R"("env": ["API_SECRET": <hidden>])")) << m_log[2].constData();
    EXPECT_TRUE(m_log[2].contains(R"("q": "shown")")) << m_log[2].constData();
    // The nested object under "B" is replaced as a whole, so not even the name "x" inside it
    // remains.
    EXPECT_TRUE(m_log[5].contains(R"(\"env\":{\"API_SECRET\":\"<hidden>\",\"B\":\"<hidden>\"})")) << m_log[5].constData();
    EXPECT_TRUE(m_log[5].contains(R"(\"q\":\"shown\")")) << m_log[5].constData();
    EXPECT_TRUE(m_log[5].contains("p.zip?<hidden>")) << m_log[5].constData();

    // Without parameters the dictionary is empty; a body that is not UTF-8 is logged as "".
    m_log.clear();
    // The length is given because the bytes are not text. The opening brace makes the body pass as
    // the start of an envelope, so the call returns and the log can be checked.
    m_server.setReply("POST", "/x", StandinReply::bytes(QByteArray("{\xff\xfe", 3)));
    call("x", "POST", std::nullopt, std::nullopt, true);
    ASSERT_EQ(m_log.size(), 6);
    EXPECT_EQ(m_log[2], "\"Parameters: \" [:]\n");
    EXPECT_EQ(m_log[5], "\"\"\n");

    // With the switch off, nothing at all.
    m_log.clear();
    // The route still answers, so the empty log is due to the switch and not to a failed call.
    call("x", "POST", std::nullopt, QString("t"), false);
    EXPECT_TRUE(m_log.isEmpty());
}

// Replies that never finish, grow without bound or break off are transport failures.
TEST_F(APIPipelineTest, StalledOversizedAndCutRepliesAreServerErrors)
{
    const QByteArray body = R"({"code":0,"msg":"ok","data":{"a":"0123456789"}})";
    StandinReply stalled = StandinReply::json(body);
    stalled.chunkSize = 1;
    // At one byte a minute the reply cannot finish within the test, so the transfer timeout has to
    // end it.
    stalled.chunkIntervalMs = 60000;
    m_server.setReply("GET", "/stalled", stalled);
    // The header announces one byte more than the limit while the body itself stays short, which
    // avoids sending that much data.
    StandinReply huge = StandinReply::json(body).header("Content-Length", QByteArray::number(APIManager::maxReplyBytes + 1));
    m_server.setReply("GET", "/huge", huge);
    StandinReply cut = StandinReply::json(body);
    // The connection ends halfway through the body. The half that arrived must not be returned as
    // a reply.
    cut.failAfterBytes = body.size() / 2;
    m_server.setReply("GET", "/cut", cut);

    // Shortened from the default of 60 seconds so that the stalled reply fails quickly.
    m_api->setTransferTimeout(std::chrono::milliseconds(300));
    for (const char* path : {"/stalled", "/huge", "/cut"}) {
        try {
            // The 20 seconds allowed for the task are far above the 300 ms timeout, so the
            // manager's own error is what ends the call.
            runTask(m_api->request(m_server.url(QString::fromLatin1(path)), "GET", std::nullopt,
                                   APIManager::ParameterEncoding::JsonBody, std::nullopt, false),
                    std::chrono::seconds(20));
            ADD_FAILURE() << path;
        } catch (const APIError& e) {
            // Just the kind is compared, as the three failures come about in different ways.
            EXPECT_EQ(e.kind(), APIError::Kind::Server) << path;
        }
    }
    // Checks the constant, which the shorter setting on this manager does not affect.
    EXPECT_EQ(APIManager::defaultTransferTimeout, std::chrono::seconds(60));
}

// A manager released while its call waits: the call fails, and nothing of the manager is touched.
TEST_F(APIPipelineTest, ReleasingTheManagerEndsItsCallsInFlight)
{
    StandinReply never = StandinReply::json(R"({"code":0,"msg":"ok","data":{}})");
    // One byte a minute keeps the call waiting, so it cannot end by itself before the manager is
    // released.
    never.chunkSize = 1;
    never.chunkIntervalMs = 60000;
    m_server.setReply("GET", "/v1/app/bootstrap", never);
    auto task = m_api->fetchBootstrap();
    QSignalSpy received(&m_server, &StandinServer::requestReceived);
    // The request must have arrived first; otherwise the release could come before the call was
    // really under way.
    ASSERT_TRUE(received.wait(5000));
    // Destroys the manager while the task is still suspended, so the code that resumes afterwards
    // must not use its members.
    m_api.reset();
    try {
        // Ten seconds is well below the default transfer timeout of 60, so an error within that
        // time comes from the release and not from the timeout.
        runTask(std::move(task), std::chrono::seconds(10));
        FAIL();
    } catch (const APIError& e) {
        EXPECT_EQ(e.kind(), APIError::Kind::Server);
    }
}

TEST_F(APIPipelineTest, CancellingAbortsTheRequest)
{
    StandinReply never = StandinReply::json(R"({"code":0,"msg":"ok","data":1})");
    never.chunkSize = 1;
    never.chunkIntervalMs = 60000;
    m_server.setReply("GET", "/slow", never);

    // The token is cancelled after it was handed over, so the request must share its state with
    // this object.
    CancelToken cancel;
    auto task = m_api->request(m_server.url("/slow"), "GET", std::nullopt, APIManager::ParameterEncoding::JsonBody, std::nullopt,
                               true, cancel);
    QSignalSpy received(&m_server, &StandinServer::requestReceived);
    // Waiting for the request makes this a cancellation in flight; the check at the end covers a
    // token cancelled before the call.
    ASSERT_TRUE(received.wait(5000));
    cancel.cancel();
    try {
        // The reply would take far longer than five seconds, so finishing in time shows that the
        // request was aborted.
        runTask(std::move(task), std::chrono::seconds(5));
        FAIL();
    } catch (const APIError& e) {
        // The text is compared exactly, so callers can tell a cancelled call from other server
        // errors.
        EXPECT_EQ(e, APIError::server("Operation canceled"));
    }
    // Logging was switched on, and a cancelled call still writes all six entries, including those
    // for a reply that did not arrive in full.
    EXPECT_EQ(m_log.size(), 6);

    // A token cancelled beforehand stops the call at once.
    EXPECT_THROW(runTask(m_api->request(m_server.url("/slow"), "GET", std::nullopt, APIManager::ParameterEncoding::JsonBody,
                                        std::nullopt, false, cancel)),
                 APIError);
}

} // namespace
