// The EVM JSON-RPC client against scripted replies of the stand-in server: request form, node
// errors, and replies that are not what a node should send.

#include "support/RunTask.h"
#include "wallet/EvmRpcClient.h"
#include "wallet/JsonRpcError.h"
#include "wallet/WalletManager.h"

#include "standin/StandinServer.h"

#include <QNetworkAccessManager>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace quorvel;
using quorvel::standin::StandinReply;
using quorvel::standin::StandinServer;
using quorvel::test::runTask;

namespace {

const evm::Address someAddress = *evm::parseAddress("0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed");

// Each test gets its own server and network manager, so no recorded request or scripted reply
// carries over from another test.
class EvmRpcClientTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a server.
    void SetUp() override { ASSERT_TRUE(m_server.start()); }

    // Returns a new client, whose first request has id 1; a second call on the same client would
    // no longer match the scripted replies. The temporary lives until the end of the full
    // expression, so the task must be run in the statement that creates it.
    EvmRpcClient client() { return EvmRpcClient(m_network, m_server.url(QStringLiteral("/rpc")), 1); }
    void reply(const QByteArray& body, int status = 200)
    {
        m_server.setReply("POST", QStringLiteral("/rpc"), StandinReply::json(body, status));
    }

    // Runs a call that is expected to fail and hands back its error for closer checks.
    JsonRpcError errorOf(QCoro::Task<BigUInt> task)
    {
        try {
            runTask(std::move(task));
        } catch (const JsonRpcError& error) {
            return error;
        }
        // This records the failure; the error returned below only satisfies the return type.
        ADD_FAILURE() << "expected an JsonRpcError";
        return JsonRpcError::badReply(WalletChainType::eip155, {});
    }

    QNetworkAccessManager m_network;
    StandinServer m_server;
};

} // namespace

TEST_F(EvmRpcClientTest, SendsOneJsonRpcRequestAndReadsQuantitiesWithoutLoss)
{
    // 2^256 - 1: wider than any built-in integer.
    reply("{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":\"0x" + QByteArray(64, 'f') + "\"}");
    const BigUInt balance = runTask(client().getBalance(someAddress));
    EXPECT_EQ(balance, (BigUInt(1) << 256) - 1);

    // Fatal, because front() needs at least one request.
    ASSERT_EQ(m_server.requests().size(), 1);
    const auto& request = m_server.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    const JsonValue body = JsonValue::parse(request.body);
    EXPECT_EQ(body[u"jsonrpc"].toString(), "2.0");
    EXPECT_EQ(body[u"id"].toInt64(), 1);
    EXPECT_EQ(body[u"method"].toString(), "eth_getBalance");
    ASSERT_EQ(body[u"params"].array().size(), 2u);
    // Lower case, although the address was parsed from mixed case: the parsed bytes do not keep
    // the checksum's capitals.
    EXPECT_EQ(body[u"params"].array()[0].toString(), "0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed");
    EXPECT_EQ(body[u"params"].array()[1].toString(), "latest");
}

TEST_F(EvmRpcClientTest, EstimatesCarryTheSender)
{
    reply("{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":\"0x5208\"}");
    EvmCall call;
    call.from = someAddress;
    call.to = someAddress;
    call.value = 1000;
    call.data = {0xa9, 0x05};
    // 0x5208 is 21000.
    EXPECT_EQ(runTask(client().estimateGas(call)), 21000);
    // Kept as a value because the parsed body is a temporary; object below then refers into it.
    const JsonValue params = JsonValue::parse(m_server.requests().front().body)[u"params"];
    const JsonValue& object = params.array()[0];
    EXPECT_EQ(object[u"from"].toString(), "0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed");
    EXPECT_EQ(object[u"to"].toString(), "0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed");
    // 1000 as a quantity, in hex without leading zeros. The data below is bytes instead, two
    // digits for each.
    EXPECT_EQ(object[u"value"].toString(), "0x3e8");
    EXPECT_EQ(object[u"data"].toString(), "0xa905");
    EXPECT_EQ(params.array()[1].toString(), "latest");
}

TEST_F(EvmRpcClientTest, NodeErrorsKeepTheirCodeAndMessage)
{
    // Whatever the HTTP status, a JSON-RPC error object is the node's error.
    for (int status : {200, 400, 500}) {
        reply(
            "{\"jsonrpc\":\"2.0\",\"id\":1,\"error\":{\"code\":-32000,\"message\":\"insufficient funds for gas * price + value\","
            "\"data\":{\"reason\":\"x\"}}}",
            status);
        // The error object decides the kind even under status 400 or 500, so callers see the
        // node's reason and not a transport failure.
        const JsonRpcError error = errorOf(client().gasPrice());
        EXPECT_EQ(error.kind(), JsonRpcError::Kind::Node) << status;
        EXPECT_EQ(error.code(), -32000);
        EXPECT_EQ(error.description(), "insufficient funds for gas * price + value");
        EXPECT_EQ(error.data()[u"reason"].toString(), "x");
    }
}

// Replies that are not a well-formed answer to the request: a clear error, the request sent once.
TEST_F(EvmRpcClientTest, MalformedRepliesAreClearErrors)
{
    // The quantity cases probe the edges of the format: 0x1 followed by 64 zeros is 2^256, one
    // more than the largest value accepted, and a bare 0x has no digits at all. The id has to
    // match in type as well as value, so "1" as text is refused.
    struct Case {
        const char* name;
        QByteArray body;
        int status;
    } cases[] = {
        {"HTML error page", "<html><body>Bad Gateway</body></html>", 502},
        {"empty body", "", 200},
        {"JSON array (batch answer)", "[{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":\"0x1\"}]", 200},
        {"no jsonrpc member", "{\"id\":1,\"result\":\"0x1\"}", 200},
        {"another request's id", "{\"jsonrpc\":\"2.0\",\"id\":7,\"result\":\"0x1\"}", 200},
        {"id as text", "{\"jsonrpc\":\"2.0\",\"id\":\"1\",\"result\":\"0x1\"}", 200},
        {"neither result nor error", "{\"jsonrpc\":\"2.0\",\"id\":1}", 200},
        {"error object without a code", "{\"jsonrpc\":\"2.0\",\"id\":1,\"error\":{\"message\":\"x\"}}", 200},
        {"error that is text", "{\"jsonrpc\":\"2.0\",\"id\":1,\"error\":\"boom\"}", 200},
        {"quantity with a non-hex digit", "{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":\"0x12g4\"}", 200},
        {"quantity without 0x", "{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":\"1234\"}", 200},
        {"quantity of only a prefix", "{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":\"0x\"}", 200},
        {"quantity wider than 256 bits", "{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":\"0x1" + QByteArray(64, '0') + "\"}", 200},
        {"quantity as a JSON number", "{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":21000}", 200},
        {"null result", "{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":null}", 200},
    };
    for (const Case& c : cases) {
        // Resets the record so that the count below covers this case alone.
        m_server.clearRequests();
        reply(c.body, c.status);
        const JsonRpcError error = errorOf(client().gasPrice());
        EXPECT_EQ(error.kind(), JsonRpcError::Kind::BadReply) << c.name;
        // Only the fixed start is compared; what follows depends on the case.
        EXPECT_TRUE(error.description().startsWith(QLatin1String("Invalid reply from the RPC node: "))) << c.name;
        EXPECT_EQ(m_server.requests().size(), 1) << c.name;
    }

    // Data and hashes have their own shapes.
    reply("{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":\"0xabc\"}");
    // Three hex digits are not whole bytes, so 0xabc cannot be call data, though it would pass as
    // a quantity.
    EvmCall call;
    call.to = someAddress;
    EXPECT_THROW(runTask(client().call(call)), JsonRpcError);
    reply("{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":\"0x1234\"}");
    m_server.clearRequests();
    // A transaction hash has 32 bytes and this reply has two. The count below shows that the
    // transaction was not sent again after the unusable answer.
    EXPECT_THROW(runTask(client().sendRawTransaction({0xf8, 0x00})), JsonRpcError);
    EXPECT_EQ(m_server.requests().size(), 1);
}

TEST_F(EvmRpcClientTest, NetworkFailuresAndBadEndpoints)
{
    // A port that was free a moment ago: nothing listens there.
    QTcpServer probe;
    // No port is given, so the system picks a free one.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    // Read before close(), after which the server no longer reports a port.
    const quint16 port = probe.serverPort();
    probe.close();
    EvmRpcClient closed(m_network, QUrl(QStringLiteral("http://127.0.0.1:%1/rpc").arg(port)), 1);
    try {
        runTask(closed.gasPrice());
        ADD_FAILURE() << "expected a network failure";
    } catch (const JsonRpcError& error) {
        EXPECT_EQ(error.kind(), JsonRpcError::Kind::Network);
        // The wording comes from the network layer, so the test asks only that there is some.
        EXPECT_FALSE(error.description().isEmpty());
    }
    // The constructor itself throws, so a bad endpoint is refused before any request is made.
    for (const char* endpoint : {"ftp://127.0.0.1/rpc", "relative/path", ""})
        EXPECT_THROW(EvmRpcClient(m_network, QUrl(QString::fromUtf8(endpoint)), 1), JsonRpcError) << endpoint;
}
