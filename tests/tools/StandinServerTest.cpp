// The stand-in backend's HTTP side: scripted routes, the recorded wire form, the upload target
// and downloads, driven by a real QNetworkAccessManager.
#include "standin/RequestTap.h"
#include "standin/StandinReply.h"
#include "standin/StandinScript.h"
#include "standin/StandinServer.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryFile>

#include <memory>

using namespace quorvel::standin;

namespace {

struct Result {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    qint64 contentLength = -1;
    int progressSignals = 0;
};

class StandinServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_server.start()); }

    Result send(const QByteArray& method, const QString& pathAndQuery, const QByteArray& body = {},
                const QList<QPair<QByteArray, QByteArray>>& headers = {})
    {
        QNetworkRequest request(m_server.url(pathAndQuery));
        for (const auto& [name, value] : headers)
            request.setRawHeader(name, value);
        std::unique_ptr<QNetworkReply> reply(body.isNull() ? m_nam.sendCustomRequest(request, method)
                                                           : m_nam.sendCustomRequest(request, method, body));
        Result result;
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(), [&](qint64 received, qint64) {
            if (received > 0)
                ++result.progressSignals;
        });
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        EXPECT_TRUE(finished.wait(10000));
        result.error = reply->error();
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.body = reply->readAll();
        result.contentType = reply->rawHeader("Content-Type");
        bool ok = false;
        const qint64 length = reply->rawHeader("Content-Length").toLongLong(&ok);
        result.contentLength = ok ? length : -1;
        return result;
    }

    StandinServer m_server;
    QNetworkAccessManager m_nam;
};

TEST_F(StandinServerTest, AnswersQueuedThenStickyThenFallback)
{
    m_server.addReply("GET", "/v1/agents", StandinReply::json(R"({"n":1})", 500));
    m_server.addReply("GET", "/v1/agents", StandinReply::json(R"({"n":2})"));
    m_server.setReply("GET", "/v1/agents", StandinReply::bytes("sticky"));
    m_server.setReply("", "/v1/agent/", StandinReply::bytes("prefix"), StandinServer::Match::Prefix);

    const Result first = send("GET", "/v1/agents");
    EXPECT_EQ(first.status, 500);
    EXPECT_EQ(first.body, R"({"n":1})");
    EXPECT_EQ(first.contentType, "application/json");
    EXPECT_EQ(send("GET", "/v1/agents").body, R"({"n":2})");
    EXPECT_EQ(send("GET", "/v1/agents").body, "sticky");
    EXPECT_EQ(send("GET", "/v1/agents").body, "sticky");
    EXPECT_EQ(m_server.queuedReplies(), 0);

    EXPECT_EQ(send("POST", "/v1/agent/7/delete").body, "prefix");
    const Result wrongMethod = send("POST", "/v1/agents");
    EXPECT_EQ(wrongMethod.status, 404);
    EXPECT_EQ(send("GET", "/nowhere").status, 404);
    EXPECT_EQ(m_server.requests().size(), 7);
}

TEST_F(StandinServerTest, RecordsTheWireForm)
{
    m_server.setReply("POST", "/v1/app/version/5/1.2 beta", StandinReply::envelope(QJsonValue::Undefined));
    QSignalSpy received(&m_server, &StandinServer::requestReceived);
    const Result result
        = send("POST", "/v1/app/version/5/1.2%20beta?domain_id=-3&x=a%2Fb", R"({"a":1})",
               {{"User-Agent", "Quorvel/1.0"}, {"Authorization", "Bearer "}, {"Content-Type", "application/json"}});
    EXPECT_EQ(result.body, R"({"code":0,"msg":"success"})");
    ASSERT_EQ(received.size(), 1);

    const RecordedRequest& request = m_server.requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/v1/app/version/5/1.2%20beta");
    EXPECT_EQ(request.decodedPath(), "/v1/app/version/5/1.2 beta");
    EXPECT_TRUE(request.hasQuery);
    EXPECT_EQ(request.query, "domain_id=-3&x=a%2Fb");
    EXPECT_EQ(request.queryItems().queryItemValue("domain_id"), "-3");
    EXPECT_EQ(request.body, R"({"a":1})");
    // The blank after "Bearer" survives, and our headers keep their order ahead of Qt's own.
    EXPECT_EQ(request.header("authorization"), "Bearer ");
    EXPECT_EQ(request.headerCount("Authorization"), 1);
    const QList<QByteArray> names = request.headerNames();
    const auto userAgent = names.indexOf("User-Agent");
    ASSERT_GE(userAgent, 0);
    EXPECT_EQ(names.indexOf("Authorization"), userAgent + 1);
    EXPECT_EQ(request.header("Content-Length"), "7");

    // A request without query and body on the same keep-alive connection.
    send("GET", "/plain");
    const RecordedRequest& plain = m_server.requests().at(1);
    EXPECT_EQ(plain.target, "/plain");
    EXPECT_FALSE(plain.hasQuery);
    EXPECT_TRUE(plain.body.isEmpty());
    EXPECT_FALSE(plain.hasHeader("Authorization"));
}

TEST_F(StandinServerTest, UploadTargetRecordsBytesWithAnyMethod)
{
    const QString target = "/upload/agent.zip";
    m_server.addReply("", target,
                      StandinReply::bytes("<?xml version=\"1.0\"?><Error><Code>AccessDenied</Code></Error>", 403)
                          .header("Content-Type", "application/xml"));
    m_server.setReply("", target, StandinReply::bytes({}, 200));

    QByteArray bytes("PK\x03\x04\x00\xff", 6);
    const Result refused = send("PUT", target + "?X-Signature=secret", bytes, {{"Content-Type", "application/zip"}});
    EXPECT_EQ(refused.status, 403);
    EXPECT_TRUE(refused.body.contains("AccessDenied"));

    const Result stored = send("FROB", target, bytes);
    EXPECT_EQ(stored.status, 200);
    EXPECT_EQ(stored.error, QNetworkReply::NoError);

    const QList<RecordedRequest> uploads = m_server.requestsTo(target);
    ASSERT_EQ(uploads.size(), 2);
    EXPECT_EQ(uploads[0].method, "PUT");
    EXPECT_EQ(uploads[0].query, "X-Signature=secret");
    EXPECT_EQ(uploads[0].body, bytes);
    EXPECT_EQ(uploads[0].header("Content-Type"), "application/zip");
    EXPECT_EQ(uploads[1].method, "FROB");
    EXPECT_EQ(uploads[1].body, bytes);
}

TEST_F(StandinServerTest, ServesDownloadsWholeSlowOrCutShort)
{
    QByteArray content(200 * 1024, '\0');
    for (qsizetype i = 0; i < content.size(); ++i)
        content[i] = char(i * 31 % 251);
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(content);
    file.flush();

    m_server.setReply("GET", "/files/python.zip", StandinReply::file(file.fileName()));
    const Result whole = send("GET", "/files/python.zip");
    EXPECT_EQ(whole.error, QNetworkReply::NoError);
    EXPECT_EQ(whole.body, content);

    StandinReply slow = StandinReply::bytes(content);
    slow.chunkSize = 32 * 1024;
    slow.chunkIntervalMs = 60;
    m_server.setReply("GET", "/files/slow.bin", slow);
    const Result slowResult = send("GET", "/files/slow.bin");
    EXPECT_EQ(slowResult.body, content);
    EXPECT_GE(slowResult.progressSignals, 3);

    StandinReply broken = StandinReply::file(file.fileName());
    broken.failAfterBytes = 1000;
    m_server.setReply("GET", "/files/broken.bin", broken);
    const Result brokenResult = send("GET", "/files/broken.bin");
    // The cut is a connection reset after part of the body. Depending on timing the client either
    // reports the reset or (when the reset discards bytes it had not read yet) ends with a body
    // shorter than announced; either way the download can never look complete.
    EXPECT_EQ(brokenResult.contentLength, content.size());
    EXPECT_LT(brokenResult.body.size(), content.size());
    EXPECT_TRUE(brokenResult.error != QNetworkReply::NoError || brokenResult.body.size() < brokenResult.contentLength);

    m_server.setReply("GET", "/files/missing.bin", StandinReply::file(file.fileName() + ".gone"));
    EXPECT_EQ(send("GET", "/files/missing.bin").status, 404);
}

TEST_F(StandinServerTest, DefaultScriptLoadsAndAnswersWithRoutesBeforeTheBackend)
{
    const QString path = qEnvironmentVariable("QUORVEL_SOURCE_DIR") + "/tools/standin/default-script.json";
    ASSERT_EQ(StandinScript::applyFile(m_server, path), QString());
    EXPECT_EQ(StandinScript::apply(m_server, QJsonObject{{"routes", QJsonArray{QJsonObject{{"path", "v1"}}}}}),
              "route 0: the path must begin with \"/\"");
    EXPECT_EQ(StandinScript::apply(m_server, QJsonObject{{"backend", "on"}}), "backend: the section must be an object");

    const QList<QPair<QByteArray, QByteArray>> signedIn{{"Authorization", "Bearer standin-access-token"}};
    for (const char* route : {"/v1/user", "/v1/agents", "/v1/agent/1001", "/v1/agent_domains", "/v1/blockchains",
                              "/v1/blockchain_tokens", "/v1/agent_models", "/v1/app/bootstrap", "/v1/app/version/5/1.0.0"}) {
        const Result result = send("GET", route, {}, signedIn);
        EXPECT_EQ(result.status, 200) << route;
        const QJsonObject envelope = QJsonDocument::fromJson(result.body).object();
        EXPECT_EQ(envelope["code"].toInteger(-1), 0) << route;
        EXPECT_TRUE(envelope["data"].isObject()) << route;
    }
    // The backend wants the signed-in user's token, as the backend does.
    const Result stranger = send("GET", "/v1/agents");
    EXPECT_EQ(stranger.status, 401);
    EXPECT_EQ(QJsonDocument::fromJson(stranger.body).object()["code"].toInt(), 401);

    const Result ticket
        = send("POST", "/v1/user/upload", R"({"file_name":"a.zip","content_type":"application/zip","size":5})", signedIn);
    const QJsonObject data = QJsonDocument::fromJson(ticket.body).object()["data"].toObject();
    const QString upload = data["upload_url"].toString();
    ASSERT_TRUE(upload.startsWith(m_server.baseUrl().toString() + "/storage/upload/")) << ticket.body.constData();
    EXPECT_EQ(send("PUT", upload.mid(m_server.baseUrl().toString().size()), "bytes").status, 200);
    EXPECT_EQ(send("PUT", upload.mid(m_server.baseUrl().toString().size()), "again").status, 403);
    EXPECT_EQ(send("GET", data["file_url"].toString().mid(m_server.baseUrl().toString().size())).body, "bytes");

    // A test's own route still wins over the backend.
    m_server.setReply("GET", "/v1/agents", StandinReply::envelope(QJsonObject{{"agents", QJsonArray{}}}));
    EXPECT_EQ(send("GET", "/v1/agents", {}, signedIn).body, R"({"code":0,"data":{"agents":[]},"msg":"success"})");
}
TEST(RequestTap, SplitsTheStreamIntoHeadsWhateverTheReadSizes)
{
    const QByteArray stream = "PUT /up?sig=a%2Fb HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\nX-Blank:   v \r\n\r\n"
                              "3;ext=1\r\nabc\r\n0\r\nTrailer: t\r\n\r\n"
                              "POST /b HTTP/1.1\r\nContent-Length: 4\r\nAuthorization: Bearer \r\n\r\nbody"
                              "GET /ws/user HTTP/1.1\r\nUpgrade: websocket\r\n\r\n\x81\x85garbage";
    for (const qsizetype step : {qsizetype(1), qsizetype(7), stream.size()}) {
        QTcpSocket socket;
        RequestTap tap(&socket);
        for (qsizetype i = 0; i < stream.size(); i += step)
            tap.feed(stream.mid(i, step));
        ASSERT_TRUE(tap.hasHead()) << step;
        const RecordedRequest put = tap.takeHead();
        EXPECT_EQ(put.method, "PUT");
        EXPECT_EQ(put.path, "/up");
        EXPECT_EQ(put.query, "sig=a%2Fb");
        EXPECT_EQ(put.header("x-blank"), "v ");
        ASSERT_TRUE(tap.hasHead()) << step;
        const RecordedRequest post = tap.takeHead();
        EXPECT_EQ(post.target, "/b");
        EXPECT_EQ(post.header("Authorization"), "Bearer ");
        ASSERT_TRUE(tap.hasHead()) << step;
        EXPECT_EQ(tap.takeHead().path, "/ws/user");
        EXPECT_FALSE(tap.hasHead()) << step;
    }
}

TEST(RequestTap, StopsFollowingAStreamWithAnImpossibleChunkSize)
{
    QTcpSocket socket;
    RequestTap tap(&socket);
    tap.feed("POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n7fffffffffffffff\r\nabc\r\n0\r\n\r\n"
             "GET /b HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(tap.hasHead());
    EXPECT_EQ(tap.takeHead().path, "/a");
    EXPECT_FALSE(tap.hasHead());
}

} // namespace
