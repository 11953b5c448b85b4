// The token price client against the stand-in server, and the mapping of the request and the
// prices onto assets.

#include "model/Errors.h"
#include "model/JsonCoding.h"
#include "support/RunTask.h"
#include "wallet/VantuAPIManager.h"
#include "wallet/WalletAsset.h"
#include "wallet/WalletManager.h"

#include "standin/StandinServer.h"

#include <QTcpServer>

#include <gtest/gtest.h>

using namespace quorvel;
using quorvel::standin::StandinReply;
using quorvel::standin::StandinServer;
using quorvel::test::runTask;

namespace {

// The full path as the server sees it. The client is built with a base URL ending in /api and adds
// the rest, so a base path that got lost or doubled would miss this reply.
const QString pricePath = QStringLiteral("/api/v1/tokens/prices/conditions");
// The smallest envelope that counts as a success: code 0 and non-null data. The empty address
// stands for the chain's native coin, and the price is text, since a JSON number there is refused.
const QByteArray okBody = R"({"code":0,"message":"ok","data":{"prices":[{"chain":{"chain_type":"EVM","chain_id":"1"},)"
                          R"("tokens":[{"address":"","last_price":"3012.55"}]}]}})";

// Each test gets its own server and client, so replies and recorded requests do not carry over
// from one test to the next.
class VantuAPIManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // server.
        ASSERT_TRUE(m_server.start());
        // Built here and not in the member list because its URL is taken from the server once that
        // is running.
        m_manager = std::make_unique<VantuAPIManager>(m_server.url(QStringLiteral("/api")),
                                                      QStringLiteral("quorvel/1.0.0 (Linux; debian 12)"));
    }

    // Sets the answer for the requests that follow. A test may call it again to change the answer
    // between two fetches.
    void reply(const QByteArray& body, int status = 200)
    {
        m_server.setReply("POST", pricePath, StandinReply::json(body, status));
    }

    // Declared before the client so that it is destroyed after it; the client does not outlive the
    // server it talks to.
    StandinServer m_server;
    std::unique_ptr<VantuAPIManager> m_manager;
};

} // namespace

TEST_F(VantuAPIManagerTest, SendsTheConditionsAndReturnsThePrices)
{
    reply(okBody);
    // The first two groups name the same chain on purpose, to show that the client sends groups as
    // given. Merging by chain is the work of WalletManager::priceConditions.
    const std::vector<VantuAsset> conditions{
        {{QStringLiteral("EVM"), QStringLiteral("1")},
         {{QStringLiteral("ETH"), QString()},
          {QStringLiteral("USDC"), QStringLiteral("0xA0b86991c6218b36c1d19D4a2e9Eb0cE3606eB48")}}},
        {{QStringLiteral("EVM"), QStringLiteral("1")}, {{QStringLiteral("ETH"), QString()}}},
        {{QStringLiteral("SOLANA"), QStringLiteral("5eykt4UsFv8P8NJdTREpY1vzqKqZKvdpKuc147dw2N9d")},
         {{QStringLiteral("SOL"), QString()}}},
    };
    const VantuMarketResp prices = runTask(m_manager->fetchPrices(conditions));
    ASSERT_EQ(prices.prices.size(), 1u);
    EXPECT_EQ(prices.prices[0].chain, (VantuChain{QStringLiteral("EVM"), QStringLiteral("1")}));
    EXPECT_EQ(prices.prices[0].tokens[0].lastPrice, "3012.55");

    // Fatal, because front() needs at least one recorded request. It also shows that three groups
    // went out in a single request.
    ASSERT_EQ(m_server.requests().size(), 1);
    const auto& request = m_server.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.decodedPath(), pricePath);
    // Everything asked for travels in the body.
    EXPECT_FALSE(request.hasQuery);
    EXPECT_EQ(request.header("User-Agent"), "quorvel/1.0.0 (Linux; debian 12)");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    // Prices are asked for without credentials.
    EXPECT_FALSE(request.hasHeader("Authorization"));
    // Two groups of the same chain stay two condition objects, in the order given.
    const JsonValue expected = JsonValue::parse(R"({"base_coin_alias":"USD","conditions":[
        {"chain_type":"EVM","chain_id":"1","tokens":[{"symbol":"ETH","address":""},
            {"symbol":"USDC","address":"0xA0b86991c6218b36c1d19D4a2e9Eb0cE3606eB48"}]},
        {"chain_type":"EVM","chain_id":"1","tokens":[{"symbol":"ETH","address":""}]},
        {"chain_type":"SOLANA","chain_id":"5eykt4UsFv8P8NJdTREpY1vzqKqZKvdpKuc147dw2N9d","tokens":[{"symbol":"SOL","address":""}]}]})");
    // Both sides are compared as parsed values, so spacing in the body does not matter, while the
    // order of the condition and token arrays does.
    EXPECT_EQ(JsonValue::parse(request.body), expected) << request.body.toStdString();

    // No conditions still makes the request.
    runTask(m_manager->fetchPrices({}));
    ASSERT_EQ(m_server.requests().size(), 2);
    EXPECT_EQ(JsonValue::parse(m_server.requests()[1].body), JsonValue::parse(R"({"base_coin_alias":"USD","conditions":[]})"));
}

TEST_F(VantuAPIManagerTest, EnvelopeRules)
{
    // The HTTP status is not looked at: a good envelope under 500 is a success.
    reply(okBody, 500);
    // Only the envelope decides, so the one price group comes through in spite of the 500.
    EXPECT_EQ(runTask(m_manager->fetchPrices({})).prices.size(), 1u);

    // The expected error text is the code and the message joined by a colon: code 7 with "rate
    // limited" gives "7:rate limited". Code 0 is refused too when data is null or absent.
    struct Case {
        const char* name;
        QByteArray body;
        QString text;
    } refused[] = {
        {"code 0 with null data", R"({"code":0,"message":"ok","data":null})", QStringLiteral("0:ok")},
        {"code 0 without data", R"({"code":0,"message":"ok"})", QStringLiteral("0:ok")},
        {"non-zero code with data", R"({"code":7,"message":"rate limited","data":{"prices":[]}})",
         QStringLiteral("7:rate limited")},
        {"code 1001", R"({"code":1001,"message":"bad chain"})", QStringLiteral("1001:bad chain")},
        // The price service is not the user's session: 401 there must not sign the user out.
        {"code 401", R"({"code":401,"message":"Unauthorized"})", QStringLiteral("401:Unauthorized")},
    };
    for (const Case& c : refused) {
        reply(c.body);
        try {
            runTask(m_manager->fetchPrices({}));
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << c.name;
        } catch (const APIError& error) {
            // Compares the whole error with a server error, so a 401 turned into some other kind
            // would show up here.
            EXPECT_EQ(error, APIError::server(c.text)) << c.name;
        }
    }

    // Bodies that cannot be read as the expected shape: not JSON, empty, a code given as text, a
    // token without a price, and a price given as a number. They raise DecodingError, which keeps
    // them apart from a refusal that the service put into words.
    const QByteArray undecodable[] = {
        "<html>502 Bad Gateway</html>",
        "",
        R"({"code":"0","message":"ok"})",
        R"({"code":0,"message":"ok","data":{"prices":[{"chain":{"chain_type":"EVM","chain_id":"1"},"tokens":[{"address":"0x1"}]}]}})",
        R"({"code":0,"message":"ok","data":{"prices":[{"chain":{"chain_type":"EVM","chain_id":"1"},"tokens":[{"address":"0x1","last_price":3.5}]}]}})",
    };
    for (const QByteArray& body : undecodable) {
        reply(body);
        EXPECT_THROW(runTask(m_manager->fetchPrices({})), DecodingError) << body.toStdString();
    }
}

TEST_F(VantuAPIManagerTest, NoReplyIsAServerError)
{
    // Listening without a port number lets the system choose a free one. After close() nothing
    // listens there, so a connection to that port is refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    // A client of its own, since the fixture's client points at a server that does answer.
    VantuAPIManager offline(QUrl(QStringLiteral("http://127.0.0.1:%1/api").arg(port)), QStringLiteral("ua"));
    try {
        runTask(offline.fetchPrices({}));
        ADD_FAILURE() << "expected a failure";
    } catch (const APIError& error) {
        EXPECT_EQ(error.kind(), APIError::Kind::Server);
        // The wording comes from the network layer and can differ between systems, so the test
        // asks only that there is some.
        EXPECT_FALSE(error.text().isEmpty());
    }
}

TEST_F(VantuAPIManagerTest, AReplyCutOffPartWayIsAServerError)
{
    StandinReply cut = StandinReply::json(okBody);
    // Half of the body goes out before the connection fails. The part that arrived must not be
    // decoded: that would raise DecodingError, which the catch below does not take.
    cut.failAfterBytes = okBody.size() / 2;
    m_server.setReply("POST", pricePath, cut);
    try {
        runTask(m_manager->fetchPrices({}));
        ADD_FAILURE() << "expected a failure";
    } catch (const APIError& error) {
        EXPECT_EQ(error.kind(), APIError::Kind::Server);
    }
}

TEST(PriceMapping, ConditionsFromAssets)
{
    using Key = WalletManager::PriceKey;
    // Seven keys of chain id, symbol and contract address. The id with three parts and the cosmos
    // one cannot be asked for and are dropped, so five remain: three on eip155:1, one on Solana
    // and one on eip155:8453.
    const std::vector<Key> tokens{
        {QStringLiteral("eip155:1"), QStringLiteral("ETH"), QString()},
        {QStringLiteral("solana:EtWTRABZaYq6iMfeYKouRu166VU2xqa1"), QStringLiteral("SOL"), QString()},
        {QStringLiteral("eip155:8453"), QStringLiteral("USDC"), QStringLiteral("0x833589fCD6eDb6E08f4c7C32D4f71b54bdA02913")},
        {QStringLiteral("eip155:1"), QStringLiteral("USDT"), QStringLiteral("0xdAC17F958D2ee523a2206206994597C13D831ec7")},
        {QStringLiteral("eip155:1:extra"), QStringLiteral("BAD"), QString()},
        {QStringLiteral("cosmos:hub"), QStringLiteral("ATOM"), QString()},
        {QStringLiteral("eip155:1"), QStringLiteral("ETH"), QString()},
    };
    const auto groups = WalletManager::priceConditions(tokens);
    // One group per chain, in order of first appearance. The later eip155:1 keys join group 0
    // instead of opening new ones.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].chain, (VantuChain{QStringLiteral("EVM"), QStringLiteral("1")}));
    ASSERT_EQ(groups[0].tokens.size(), 3u); // a token that two assets carry is listed twice
    EXPECT_EQ(groups[0].tokens[1],
              (VantuToken{QStringLiteral("USDT"), QStringLiteral("0xdAC17F958D2ee523a2206206994597C13D831ec7")}));
    // The key carried another Solana cluster id, yet the group asks under the mainnet id.
    EXPECT_EQ(groups[1].chain,
              (VantuChain{QStringLiteral("SOLANA"), QStringLiteral("5eykt4UsFv8P8NJdTREpY1vzqKqZKvdpKuc147dw2N9d")}));
    EXPECT_EQ(groups[2].chain, (VantuChain{QStringLiteral("EVM"), QStringLiteral("8453")}));
}

TEST(PriceMapping, PricesBackOntoAssets)
{
    using Key = WalletManager::PriceKey;
    // The position in this list matters: each match returned below names its token by index.
    const std::vector<Key> tokens{
        {QStringLiteral("eip155:1"), QStringLiteral("ETH"), QString()},
        {QStringLiteral("eip155:1"), QStringLiteral("USDT"), QStringLiteral("0xdAC17F958D2ee523a2206206994597C13D831ec7")},
        {QStringLiteral("solana:5eykt4UsFv8P8NJdTREpY1vzqKqZKvdpKuc147dw2N9d"), QStringLiteral("SOL"), QString()},
        {QStringLiteral("solana:EtWTRABZaYq6iMfeYKouRu166VU2xqa1"), QStringLiteral("SOL"), QString()},
    };
    // The chain types are written "evm" and "Solana" here, unlike the upper case of the request,
    // so the mapping has to ignore case.
    const auto response = decodeJson<VantuMarketResp>(QByteArrayView(R"({"prices":[
        {"chain":{"chain_type":"evm","chain_id":"1"},"tokens":[
            {"address":"0xdac17f958d2ee523a2206206994597c13d831ec7","last_price":"1.0002"},
            {"address":"0x0000000000000000000000000000000000000001","last_price":"5"},
            {"address":"","last_price":"not a number"}]},
        {"chain":{"chain_type":"Solana","chain_id":"5eykt4UsFv8P8NJdTREpY1vzqKqZKvdpKuc147dw2N9d"},"tokens":[
            {"address":"","last_price":"142.5"}]}]})"),
                                                      KeyStyle::SnakeCase);
    const auto matches = WalletManager::mapPrices(response, tokens);
    // Matches follow the order of the response: USDT, ETH, then the mainnet SOL. The address
    // ending in 01 belongs to no key and gives no match, and the SOL on the other cluster gets no
    // price.
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(matches[0].first, 1u); // contract address matched ignoring case; "evm" maps to eip155
    EXPECT_EQ(matches[0].second, Decimal::parse("1.0002"));
    EXPECT_EQ(matches[1].first, 0u);
    // The match itself is still returned, so a caller has to check the optional price before using
    // it.
    EXPECT_FALSE(matches[1].second); // a price that is not a number gives no market
    EXPECT_EQ(matches[2].first, 2u); // only the token listed under the mainnet id matches
    EXPECT_EQ(matches[2].second, Decimal::parse("142.5"));
}

TEST_F(VantuAPIManagerTest, AssetPricesComeBackAsNewAssets)
{
    Blockchain ethereum;
    ethereum.chainId = QStringLiteral("eip155:1");
    ethereum.name = QStringLiteral("Ethereum");
    BlockchainToken eth;
    eth.id = 1;
    eth.symbol = QStringLiteral("ETH");
    eth.chainId = ethereum.chainId;
    // Copied so that both tokens share a chain and end up in one condition group.
    BlockchainToken usdt = eth;
    usdt.id = 2;
    usdt.symbol = QStringLiteral("USDT");
    usdt.contractAddress = QStringLiteral("0xdAC17F958D2ee523a2206206994597C13D831ec7");
    const WalletAssetList assets{std::make_shared<WalletAsset>(eth, ethereum), std::make_shared<WalletAsset>(usdt, ethereum)};

    WalletManager manager(*m_manager);
    reply(R"({"code":0,"message":"ok","data":{"prices":[{"chain":{"chain_type":"EVM","chain_id":"1"},"tokens":[
        {"address":"0xdac17f958d2ee523a2206206994597c13d831ec7","last_price":"0.9998"},{"address":"","last_price":"3012.55"}]}]}})");
    const WalletAssetList priced = runTask(manager.fetchAssetPrices(assets));
    ASSERT_EQ(priced.size(), 2);
    // The reply lists USDT first, and the priced assets come in that order instead of the order
    // asked. Callers have to pair them by id and not by position.
    EXPECT_EQ(priced[0]->id(), 2);
    EXPECT_EQ(priced[0]->market(), Decimal::parse("0.9998"));
    // A price lookup reads no balance, so the amount stays unset and must not be taken for zero.
    EXPECT_FALSE(priced[0]->amount());
    EXPECT_EQ(priced[1]->id(), 1);
    EXPECT_EQ(priced[1]->market(), Decimal::parse("3012.55"));
    EXPECT_FALSE(assets[0]->market()); // the listed assets are not changed here

    // The request keeps the order of the assets and the contract's mixed case, although the reply
    // wrote that address in lower case and still matched.
    const JsonValue body = JsonValue::parse(m_server.requests().back().body);
    EXPECT_EQ(body, JsonValue::parse(R"({"base_coin_alias":"USD","conditions":[{"chain_type":"EVM","chain_id":"1","tokens":[
        {"symbol":"ETH","address":""},{"symbol":"USDT","address":"0xdAC17F958D2ee523a2206206994597C13D831ec7"}]}]})"));

    // A refused request fails the whole lookup.
    reply(R"({"code":5,"message":"busy"})");
    // The client's error passes through the manager unchanged; no partial list is returned.
    EXPECT_THROW(runTask(manager.fetchAssetPrices(assets)), APIError);
}
