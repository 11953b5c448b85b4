// The two-step file upload: the ticket request, then the bytes to the presigned URL, which must
// answer with a 2xx status.
#include "api/APIManager.h"
#include "api/FileAccessError.h"
#include "api/HTTPClientError.h"
#include "standin/StandinServer.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvel;
using quorvel::standin::StandinReply;
using quorvel::standin::StandinServer;
using quorvel::test::runTask;

namespace {

class APIUploadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.start());
        ASSERT_TRUE(m_dir.isValid());
        m_api = std::make_unique<APIManager>(m_server.baseUrl(), m_server.baseUrl(), QStringLiteral("quorvel/1.0"));
        // Writes are kept one by one, because a test checks their number as well as their joined
        // text.
        m_api->setLogSink([this](const QByteArray& write) { m_log.append(write); });
    }

    // Returns the full path inside the temporary folder. The QFile closes when the function ends,
    // so the bytes are on disk before the caller uploads them. EXPECT_TRUE is used because the
    // ASSERT macros cannot stand in a function that returns a value.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    void scriptTicket(const QString& method, const QString& uploadURL, const QString& fileURL)
    {
        // All three values go into one arg() call, which fills the markers in a single pass, so a
        // percent sequence inside a signed URL is not taken for a marker. The sizes in the ticket
        // stay at 10 and 3 whatever file is uploaded, and the tests expect a 15-byte file to go
        // through with them.
        const QByteArray body = QStringLiteral(R"({"code":0,"msg":"ok","data":{"upload_url":"%1","file_url":"%2",)"
                                               R"("expires_at":"2026-12-16T10:00:00Z","method":"%3","max_size":10,"size":3}})")
                                    .arg(uploadURL, fileURL, method)
                                    .toUtf8();
        // setReply replaces the answer set before for this route, which lets a test script several
        // tickets in turn.
        m_server.setReply("POST", "/v1/user/upload", StandinReply::json(body));
    }

    StandinServer m_server;
    QTemporaryDir m_dir;
    std::unique_ptr<APIManager> m_api;
    QList<QByteArray> m_log;
};

// None of these paths is created here, so the type has to come from the name alone. Case does not
// matter, and a missing or unknown extension falls back to application/octet-stream.
TEST(APIManagerMime, FollowsTheLocalFilesExtension)
{
    EXPECT_EQ(APIManager::mimeTypeForFile("/tmp/a/agent.zip"), "application/zip");
    EXPECT_EQ(APIManager::mimeTypeForFile("/tmp/a/agent.ZIP"), "application/zip");
    EXPECT_EQ(APIManager::mimeTypeForFile("/tmp/a/agent"), "application/octet-stream");
    EXPECT_EQ(APIManager::mimeTypeForFile("/tmp/a/agent.qqqzzz"), "application/octet-stream");
    EXPECT_EQ(APIManager::mimeTypeForFile("/tmp/a/notes.json"), "application/json");
}

TEST_F(APIUploadTest, SendsTicketThenBytesAndReturnsTheFileURL)
{
    // The length is given because the text holds a zero byte, where a plain conversion would stop:
    // 4 signature bytes, 9 for "zip-bytes" and 2 at the end make 15. The ticket body below must
    // report that same size.
    const QByteArray bytes("PK\x03\x04zip-bytes\x00\xff", 15);
    const QString path = writeFile("export.zip", bytes);
    // Both URLs of the ticket are signed: the upload's and the stored file's.
    const QString fileURL = "https://cdn.example/pkg.zip?X-Amz-Expires=600&X-Amz-Signature=fileSig";
    scriptTicket("PUT", m_server.url("/store/pkg.zip?X-Amz-Signature=abc").toString(), fileURL);
    // The empty method lets the route answer whichever method the ticket names: PUT here, POST in
    // the test of the empty file.
    m_server.setReply("", "/store/pkg.zip", StandinReply::bytes({}, 200));

    const QUrl result = runTask(m_api->uploadFile(path, "f2a1.zip", "tok"));
    EXPECT_EQ(result, QUrl(fileURL));

    // The order matters: the ticket has to be the first request and the transfer the second, as
    // the indexes below rely on it.
    ASSERT_EQ(m_server.requests().size(), 2);
    const auto& ticket = m_server.requests()[0];
    EXPECT_EQ(ticket.method, "POST");
    EXPECT_EQ(ticket.body, R"({"file_name":"f2a1.zip","content_type":"application/zip","size":15})");
    EXPECT_EQ(ticket.header("Authorization"), "Bearer tok");
    const auto& transfer = m_server.requests()[1];
    EXPECT_EQ(transfer.method, "PUT");
    EXPECT_EQ(transfer.query, "X-Amz-Signature=abc");
    EXPECT_EQ(transfer.body, bytes);
    EXPECT_EQ(transfer.header("Content-Type"), "application/zip");
    // The presigned URL carries its own signature, so the user's token must not be sent along to
    // the storage.
    EXPECT_FALSE(transfer.hasHeader("Authorization"));
    // The ticket went through the logged request; neither signature reaches the log.
    ASSERT_EQ(m_log.size(), 6);
    // The writes are joined without a separator, so a signature split over two writes would still
    // be found.
    const QByteArray log = m_log.join();
    EXPECT_FALSE(log.contains("abc"));
    EXPECT_FALSE(log.contains("fileSig"));
    EXPECT_FALSE(log.contains("X-Amz-Expires"));
    EXPECT_TRUE(log.contains("https://cdn.example/pkg.zip?<hidden>")) << log.constData();
}

// The manager released while the bytes are on their way: the call fails as cancelled and never
// touches the released manager (checked under ASan).
TEST_F(APIUploadTest, ReleasingTheManagerMidUploadCancelsTheCall)
{
    // The 16-byte chunks come a minute apart, so the 4096-byte answer cannot finish within the ten
    // seconds that runTask allows. The call can then end in time only by being cancelled.
    const QString path = writeFile("a.zip", QByteArray(64 * 1024, 'z'));
    scriptTicket("PUT", m_server.url("/store/a.zip").toString(), "https://cdn.example/a.zip");
    StandinReply slow = StandinReply::bytes(QByteArray(4096, 'x'), 200);
    slow.chunkSize = 16;
    slow.chunkIntervalMs = 60000;
    m_server.setReply("", "/store/a.zip", slow);
    auto task = m_api->uploadFile(path, "a.zip", "tok");
    // Waiting for the storage request puts the release into the second step, after the ticket was
    // answered. The task must already be under way here, before runTask is given it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_server.requestsTo("/store/a.zip").isEmpty(); }, 10000));
    m_api.reset();
    try {
        runTask(std::move(task), std::chrono::seconds(10));
        FAIL() << "the upload went on";
    } catch (const APIError& e) {
        // Only an APIError is caught, and its text must match, so a timeout or another kind of
        // error does not pass for a cancellation.
        EXPECT_EQ(e, APIError::server("The request was cancelled."));
    }
}

TEST_F(APIUploadTest, EmptyFileAndUnknownExtension)
{
    // The local file has no extension while the remote name ends in .zip. The ticket must say
    // application/octet-stream, which shows that the type follows the local path and not the name
    // sent.
    const QString path = writeFile("blob", {});
    scriptTicket("POST", m_server.url("/store/blob").toString(), "https://cdn.example/blob");
    // Status 201 with a body counts as success too, so the check is not for 200 alone.
    m_server.setReply("", "/store/blob", StandinReply::bytes("stored", 201));
    runTask(m_api->uploadFile(path, "name.zip", ""));
    EXPECT_EQ(m_server.requests()[0].body, R"({"file_name":"name.zip","content_type":"application/octet-stream","size":0})");
    EXPECT_EQ(m_server.requests()[1].method, "POST");
    // An empty file is still transferred: the second request is made, with no body.
    EXPECT_TRUE(m_server.requests()[1].body.isEmpty());
}

TEST_F(APIUploadTest, RefusedTransferIsAFailure)
{
    const QString path = writeFile("a.zip", "abc");
    scriptTicket("PUT", m_server.url("/store/a.zip").toString(), "https://cdn.example/a.zip");
    // addReply queues answers, so the first upload meets the 403 and the second the 500. The
    // ticket was set with setReply and serves both rounds.
    m_server.addReply("", "/store/a.zip",
                      StandinReply::bytes("<?xml version=\"1.0\"?><Error><Code>SignatureDoesNotMatch</Code></Error>", 403)
                          .header("Content-Type", "application/xml"));
    m_server.addReply("", "/store/a.zip", StandinReply::bytes({}, 500));
    for (int status : {403, 500}) {
        try {
            runTask(m_api->uploadFile(path, "a.zip", "tok"));
            FAIL() << status;
        } catch (const HTTPClientError& e) {
            // The storage's status has to reach the caller unchanged, whether or not the answer
            // had a body.
            EXPECT_EQ(e.httpStatus(), status);
        }
    }
}

TEST_F(APIUploadTest, BadTicketsAndFiles)
{
    const QString path = writeFile("a.zip", "abc");

    // An empty file URL, or an upload URL that is not a web address, stops before any byte is sent.
    scriptTicket("PUT", m_server.url("/store/a.zip").toString(), "");
    EXPECT_THROW(runTask(m_api->uploadFile(path, "a.zip", "tok")), APIError);
    scriptTicket("PUT", "file:///tmp/overwritten", "https://cdn.example/a.zip");
    try {
        runTask(m_api->uploadFile(path, "a.zip", "tok"));
        FAIL();
    } catch (const APIError& e) {
        EXPECT_EQ(e, APIError::server("Invalid file"));
    }
    // Counted after both bad tickets, so neither of them led to a transfer.
    EXPECT_EQ(m_server.requestsTo("/store/a.zip").size(), 0);
    // Were the file address followed, the upload could write to the local disk.
    EXPECT_FALSE(QFile::exists("/tmp/overwritten"));

    // A ticket without "max_size" does not decode; a refused ticket keeps its code and message.
    m_server.setReply("POST", "/v1/user/upload",
                      StandinReply::json(R"({"code":0,"msg":"","data":{"upload_url":"u","file_url":"f","expires_at":"",)"
                                         R"("method":"PUT","size":3}})"));
    EXPECT_THROW(runTask(m_api->uploadFile(path, "a.zip", "tok")), DecodingError);
    m_server.setReply("POST", "/v1/user/upload", StandinReply::json(R"({"code":7,"msg":"quota"})"));
    try {
        runTask(m_api->uploadFile(path, "a.zip", "tok"));
        FAIL();
    } catch (const APIError& e) {
        // The error text joins code and message with a colon: code 7 and "quota" give "7:quota".
        EXPECT_EQ(e, APIError::server("7:quota"));
    }

    // A missing file fails before the ticket is asked for.
    const int before = int(m_server.requests().size());
    EXPECT_THROW(runTask(m_api->uploadFile(m_dir.filePath("missing.zip"), "a.zip", "tok")), FileAccessError);
    // The count is compared with the one taken just before the call, since the earlier cases
    // already left ticket requests in the list.
    EXPECT_EQ(m_server.requests().size(), before);
}

} // namespace
