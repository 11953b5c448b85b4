// The wallet's one JSON-RPC client against both real nodes (the local EVM node and the Solana
// runtime) and against scripted replies of the stand-in: the same transport and the same checks
// for both chain families, each family with its own wording.

#include "evm/EvmTestNode.h"
#include "solana/SolanaPeer.h"

#include "support/RunTask.h"
#include "wallet/EvmRpcClient.h"
#include "wallet/JsonRpcClient.h"
#include "wallet/JsonRpcError.h"
#include "wallet/SolanaRpcClient.h"

#include "standin/StandinServer.h"

#include <QNetworkAccessManager>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace quorvel;
using quorvel::standin::StandinReply;
using quorvel::standin::StandinServer;
using quorvel::test::EvmTestNode;
using quorvel::test::runTask;
using quorvel::test::SolanaPeer;

namespace {

JsonRpcError errorOf(QCoro::Task<JsonValue> task)
{
    try {
        runTask(std::move(task));
    } catch (const JsonRpcError& error) {
        return error;
    }
    ADD_FAILURE() << "expected a JsonRpcError";
    return JsonRpcError::badReply(WalletChainType::eip155, {});
}

QString badReplyPrefix(WalletChainType family)
{
    return family == WalletChainType::solana ? QStringLiteral("Invalid reply from the Solana RPC node: ")
                                             : QStringLiteral("Invalid reply from the RPC node: ");
}

// A URL where nothing listens (a port that was free a moment ago).
QUrl closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
}

// One real node of each family for the whole suite.
class JsonRpcNodes : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_evm = EvmTestNode::start().release();
        s_solana = new SolanaPeer();
    }
    static void TearDownTestSuite()
    {
        delete s_evm;
        s_evm = nullptr;
        delete s_solana;
        s_solana = nullptr;
    }

    struct Node {
        WalletChainType family;
        QUrl endpoint;
        QString method; // a call every node of the family answers
    };
    static std::vector<Node> nodes()
    {
        return {{WalletChainType::eip155, QUrl(s_evm->rpcUrl()), QStringLiteral("eth_chainId")},
                {WalletChainType::solana, s_solana->endpoint(), QStringLiteral("getLatestBlockhash")}};
    }

    QNetworkAccessManager m_network;
    static inline EvmTestNode* s_evm = nullptr;
    static inline SolanaPeer* s_solana = nullptr;
};

} // namespace

TEST_F(JsonRpcNodes, BothFamiliesAnswerThroughTheOneClient)
{
    const JsonRpcClient evm(m_network, QUrl(s_evm->rpcUrl()), WalletChainType::eip155);
    EXPECT_EQ(runTask(evm.request(QStringLiteral("eth_chainId"), {})).toString(), "0x539");

    const JsonRpcClient solana(m_network, s_solana->endpoint(), WalletChainType::solana);
    const JsonValue blockhash = runTask(solana.request(QStringLiteral("getLatestBlockhash"), {}));
    EXPECT_TRUE(blockhash[u"value"][u"blockhash"].isString());

    // The chain clients ride on it and keep their failures in the family's words.
    const SolanaRpcClient solanaCalls(m_network, s_solana->endpoint());
    s_solana->fault(QStringLiteral("getBalance"), -32005, QString());
    try {
        runTask(solanaCalls.getBalance(solana::programs::system));
        ADD_FAILURE() << "no error";
    } catch (const JsonRpcError& error) {
        EXPECT_EQ(error.family(), WalletChainType::solana);
        EXPECT_EQ(error.kind(), JsonRpcError::Kind::Node);
        EXPECT_EQ(error.code(), -32005);
    }
    s_solana->clearFault(QStringLiteral("getBalance"));
}

TEST_F(JsonRpcNodes, NodeErrorsKeepTheirCode)
{
    for (const Node& node : nodes()) {
        const JsonRpcClient client(m_network, node.endpoint, node.family);
        const JsonRpcError error = errorOf(client.request(QStringLiteral("no_such_method"), {}));
        EXPECT_EQ(error.family(), node.family);
        EXPECT_EQ(error.kind(), JsonRpcError::Kind::Node) << error.description().toStdString();
        // (Each node has its own code for an unknown method.)
        EXPECT_LT(error.code(), 0);
        EXPECT_EQ(error.description(), error.message());
        EXPECT_FALSE(error.message().isEmpty());
    }
}

TEST_F(JsonRpcNodes, OversizeRepliesAreRefused)
{
    for (const Node& node : nodes()) {
        JsonRpcClient client(m_network, node.endpoint, node.family);
        // The same call fits under the usual cap and is refused under a small one.
        runTask(client.request(node.method, {}));
        client.setReplyLimit(16);
        const JsonRpcError error = errorOf(client.request(node.method, {}));
        EXPECT_EQ(error.kind(), JsonRpcError::Kind::BadReply);
        EXPECT_EQ(error.description(), badReplyPrefix(node.family) + node.method + " sent a reply larger than 16 bytes");
        // The client stays usable.
        client.setReplyLimit(JsonRpcClient::maxReplyBytes);
        runTask(client.request(node.method, {}));
    }
}

TEST(JsonRpcNodeDown, StoppedNodesAreNetworkFailures)
{
    QNetworkAccessManager network;
    std::unique_ptr<EvmTestNode> evm = EvmTestNode::start();
    auto solana = std::make_unique<SolanaPeer>();
    const std::vector<std::pair<WalletChainType, QUrl>> endpoints{{WalletChainType::eip155, QUrl(evm->rpcUrl())},
                                                                  {WalletChainType::solana, solana->endpoint()}};
    evm.reset();
    solana.reset();

    for (const auto& [family, endpoint] : endpoints) {
        const JsonRpcClient client(network, endpoint, family);
        const JsonRpcError error = errorOf(client.request(QStringLiteral("eth_chainId"), {}));
        EXPECT_EQ(error.family(), family);
        EXPECT_EQ(error.kind(), JsonRpcError::Kind::Network);
        EXPECT_FALSE(error.description().isEmpty());
    }
    // Never an endpoint that is not a web address.
    for (const char* endpoint : {"ftp://127.0.0.1/rpc", "file:///tmp/rpc", "relative/path", ""})
        EXPECT_THROW(JsonRpcClient(network, QUrl(QString::fromUtf8(endpoint)), WalletChainType::solana), JsonRpcError)
            << endpoint;
}

// Replies no node should send, served by the stand-in: a clear error of the right family, and
// the request sent exactly once.
TEST(JsonRpcScripted, MalformedAndHttpErrorRepliesAreClearErrors)
{
    StandinServer server;
    ASSERT_TRUE(server.start());
    QNetworkAccessManager network;
    struct Case {
        const char* name;
        QByteArray body;
        int status;
        const char* detail; // what the description says after the prefix
    } cases[] = {
        {"HTML gateway error", "<html><body>Bad Gateway</body></html>", 502,
         "m was answered with HTTP status 502 and a body that is not JSON"},
        {"empty 500", "", 500, "m was answered with HTTP status 500 and a body that is not JSON"},
        {"truncated JSON", "{\"jsonrpc\":\"2.0\",\"id\":1,\"res", 200,
         "m was answered with HTTP status 200 and a body that is not JSON"},
        {"batch answer", "[{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":1}]", 200,
         "m was answered with an array, not a JSON-RPC object"},
        {"wrong version", "{\"jsonrpc\":\"1.0\",\"id\":1,\"result\":1}", 200, "m was answered without \"jsonrpc\": \"2.0\""},
        {"another id", "{\"jsonrpc\":\"2.0\",\"id\":2,\"result\":1}", 200, "m was answered with another request's id"},
        {"error code as text", "{\"jsonrpc\":\"2.0\",\"id\":1,\"error\":{\"code\":\"-32000\",\"message\":\"x\"}}", 200,
         "m was answered with a malformed error object"},
        {"nothing", "{\"jsonrpc\":\"2.0\",\"id\":1}", 200, "m was answered with neither a result nor an error"},
    };
    for (const WalletChainType family : allWalletChainTypes) {
        for (const Case& c : cases) {
            server.clearRequests();
            server.setReply("POST", QStringLiteral("/rpc"), StandinReply::json(c.body, c.status));
            // A new client per case, so the request id is always 1.
            const JsonRpcClient client(network, server.url(QStringLiteral("/rpc")), family);
            const JsonRpcError error = errorOf(client.request(QStringLiteral("m"), {}));
            EXPECT_EQ(error.family(), family) << c.name;
            EXPECT_EQ(error.kind(), JsonRpcError::Kind::BadReply) << c.name;
            EXPECT_EQ(error.description(), badReplyPrefix(family) + QString::fromUtf8(c.detail)) << c.name;
            EXPECT_EQ(server.requests().size(), 1) << c.name;
        }
        // A node error without a message is named by its code, in the family's words.
        server.setReply("POST", QStringLiteral("/rpc"),
                        StandinReply::json("{\"jsonrpc\":\"2.0\",\"id\":1,\"error\":{\"code\":-32000,\"message\":\"\"}}", 200));
        const JsonRpcClient client(network, server.url(QStringLiteral("/rpc")), family);
        EXPECT_EQ(errorOf(client.request(QStringLiteral("m"), {})).description(),
                  family == WalletChainType::solana ? "Solana RPC error -32000" : "RPC error -32000");
    }

    // A redirect is not followed: the request (a signed transaction, say) goes nowhere else.
    server.clearRequests();
    server.setReply(
        "POST", QStringLiteral("/rpc"),
        StandinReply::bytes({}, 307).header("Location", server.url(QStringLiteral("/elsewhere")).toString().toUtf8()));
    const JsonRpcClient client(network, server.url(QStringLiteral("/rpc")), WalletChainType::eip155);
    EXPECT_EQ(errorOf(client.request(QStringLiteral("m"), {})).kind(), JsonRpcError::Kind::BadReply);
    EXPECT_TRUE(server.requestsTo(QStringLiteral("/elsewhere")).empty());

    // And a port where nothing listens.
    const JsonRpcClient nowhere(network, closedPort(), WalletChainType::solana);
    EXPECT_EQ(errorOf(nowhere.request(QStringLiteral("m"), {})).kind(), JsonRpcError::Kind::Network);
}
