// The wallet's transfer tasks of AppState end to end: balances and prices read into the shown
// assets, fee levels estimated and transfers sent from the agent's own accounts on a real local
// EVM node (its coin and a token) and the Solana runtime (SOL and an SPL token), with the amounts
// read back from the chains. Also the checks that stand before a send, one transfer per account
// and chain at a time, and bad input that must never move anything.
#include "state/AgentOpsFixture.h"

#include "model/Errors.h"
#include "state/WalletSendCheck.h"
#include "wallet/VantuAPIManager.h"
#include "wallet/Wallet.h"
#include "wallet/evm/EvmTestNode.h"
#include "wallet/solana/SolanaPeer.h"

#include "support/TestWallet.h"

#include <QTcpServer>

using namespace quorvel;
using namespace quorvel::test;

namespace {

// Made of digits alone, so it has no letter case that could carry a checksum. Tests share this
// account on one chain and its balance grows, so they compare it with a reading taken beforehand.
const QString kEvmReceiver = QStringLiteral("0x1111111111111111111111111111111111111111");
const QString pricePath = QStringLiteral("/api/v1/tokens/prices/conditions");

// For literals known to parse: the result is dereferenced without a check.
Decimal dec(const char* text)
{
    return *Decimal::parse(std::string_view(text));
}

} // namespace

// Runs AppState's transfer tasks against chains that live as long as the suite, while the state,
// wallet, agent and assets are made anew for each test. A test funds the agent's accounts,
// estimates a fee, passes the values of one fee level to sendTransfer and then reads the chain
// directly, so the outcome does not rest on what the state reports.
class WalletTransferTest : public AgentOpsFixture {
protected:
    // The node must run before the token is deployed on it, and the Solana runtime before the mint
    // is created. release() hands the node to a raw static pointer, which makes TearDownTestSuite
    // responsible for deleting it.
    static void SetUpTestSuite()
    {
        s_node = EvmTestNode::start().release();
        s_token = s_node->deployToken(6, QStringLiteral("1000000000000000"));
        s_solana = new SolanaPeer;
        s_mint = s_solana->createMint(6, QStringLiteral("token"));
    }
    static void TearDownTestSuite()
    {
        delete s_node;
        s_node = nullptr;
        delete s_solana;
        s_solana = nullptr;
    }

    void SetUp() override
    {
        // The base set-up comes first because the lines below already use m_state.
        AgentOpsFixture::SetUp();
        // Each test has its own agent id, so its accounts start empty on the shared chains.
        m_agent = decodeAgent(agentJson(s_nextAgent++, AgentHostType::Desktop, m_state->hostId()));
        // All tests import the same phrase, so the agent id is what makes their accounts differ.
        // Passing the agent derives its addresses at once, which evmAddress() and solanaAddress()
        // depend on.
        runTask(m_state->createWallet(kMnemonic, kPassword, m_agent));
        ASSERT_TRUE(m_state->wallet());

        m_evm.chainId = s_node->chainId();
        m_evm.name = QStringLiteral("Local EVM");
        m_evm.primaryRpcUrl = s_node->rpcUrl();
        m_sol.chainId = QStringLiteral("solana:localnet");
        m_sol.name = QStringLiteral("Local Solana");
        m_sol.primaryRpcUrl = s_solana->endpoint().toString();
        // The last number is the count of decimals: 0.25 ETH is 250000000000000000 wei, 1.5 TOK is
        // 1500000 units. Each chain's coin has to be listed beside its token, since the token's
        // fees are paid in that coin.
        m_eth = makeAsset(1, QStringLiteral("ETH"), m_evm, 18);
        m_tok = makeAsset(2, QStringLiteral("TOK"), m_evm, 6, s_token);
        m_solCoin = makeAsset(3, QStringLiteral("SOL"), m_sol, 9);
        m_spl = makeAsset(4, QStringLiteral("SPL"), m_sol, 6, SolanaPeer::text(s_mint));
        m_state->setWalletAssets({m_eth, m_tok, m_solCoin, m_spl});
    }

    // Needs the wallet and the derivation made in SetUp; the address is dereferenced unchecked.
    QString evmAddress() const { return *m_state->wallet()->address(WalletChainType::eip155, m_agent->id()); }
    solana::PublicKey solanaAddress() const
    {
        // The wallet keeps the address as text and SolanaPeer::key reads a JSON value, hence the
        // wrapping.
        return SolanaPeer::key(JsonValue(*m_state->wallet()->address(WalletChainType::solana, m_agent->id())));
    }
    // 10 ether and 5 whole tokens at the agent's EVM account.
    void fundEvm()
    {
        // Both calls take smallest units: 10^19 wei at 18 decimals, and 5000000 units at 6.
        s_node->fund(evmAddress(), QStringLiteral("10000000000000000000"));
        s_node->tokenTransfer(s_token, evmAddress(), QStringLiteral("5000000"));
    }

    // Runs the estimate to its end and returns the fee levels, whose values can be given to
    // sendTransfer as they are.
    QList<WalletFee> estimate(const WalletAssetPtr& asset, const char* amount, const QString& receiver)
    {
        return runTask(m_state->estimateTransferFee(asset, dec(amount), receiver, m_agent));
    }

    static inline EvmTestNode* s_node = nullptr;
    static inline QString s_token;
    static inline SolanaPeer* s_solana = nullptr;
    static inline solana::PublicKey s_mint{};
    // Counts up over the whole process and is not reset, because a reused id would bring back an
    // account that already holds funds.
    static inline qint64 s_nextAgent = 101;

    AgentPtr m_agent;
    Blockchain m_evm;
    Blockchain m_sol;
    WalletAssetPtr m_eth;
    WalletAssetPtr m_tok;
    WalletAssetPtr m_solCoin;
    WalletAssetPtr m_spl;
};

TEST_F(WalletTransferTest, EvmCoinAndTokenMoveExactlyTheAmountAtEachFeeLevel)
{
    fundEvm();
    // The order in which the estimate is expected to list its levels; the loop index selects the
    // same level from coinFees and tokenFees.
    const WalletFee::Key levels[] = {WalletFee::Key::slow, WalletFee::Key::standard, WalletFee::Key::fast};
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        // The coin: 0.25 ether arrives; the sender pays amount plus gas at the chosen price.
        const QList<WalletFee> coinFees = estimate(m_eth, "0.25", kEvmReceiver);
        // An assertion, not an expectation, because the list is indexed right after it.
        ASSERT_EQ(coinFees.size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(coinFees[i].key, levels[i]);
            EXPECT_EQ(coinFees[i].asset, m_eth); // paid in the chain's coin
            // An EVM fee carries two values, the gas price and the gas limit.
            EXPECT_EQ(coinFees[i].values.size(), 2u);
        }
        // Read anew in each round, since the rounds before it have already paid this account.
        const BigUInt receiverBefore = *bigUIntFromDecimal(s_node->balance(kEvmReceiver).toStdString());
        const QString hash
            = runTask(m_state->sendTransfer(m_eth, dec("0.25"), kEvmReceiver, coinFees[level].values, kPassword, m_agent));
        EXPECT_TRUE(hash.startsWith("0x"));
        // A hash alone shows that the transaction was submitted; status 0x1 in the receipt shows
        // that it also executed successfully.
        EXPECT_EQ(s_node->receipt(hash)[u"status"].toString(), "0x1");
        EXPECT_EQ(*bigUIntFromDecimal(s_node->balance(kEvmReceiver).toStdString()),
                  receiverBefore + *bigUIntFromDecimal("250000000000000000"));

        // The token: 1.5 tokens arrive, the gas is paid in ether.
        const QList<WalletFee> tokenFees = estimate(m_tok, "1.5", kEvmReceiver);
        ASSERT_EQ(tokenFees.size(), 3);
        EXPECT_EQ(tokenFees[level].asset, m_eth);
        const QString tokenBefore = s_node->tokenBalance(s_token, kEvmReceiver);
        runTask(m_state->sendTransfer(m_tok, dec("1.5"), kEvmReceiver, tokenFees[level].values, kPassword, m_agent));
        // 1.5 tokens at 6 decimals are 1500000 units.
        EXPECT_EQ(s_node->tokenBalance(s_token, kEvmReceiver).toLongLong(), tokenBefore.toLongLong() + 1500000);
    }
    // Three rounds of 1500000 leave 500000 of the 5000000 units funded.
    EXPECT_EQ(s_node->tokenBalance(s_token, evmAddress()), "500000");

    // A refresh shows what the chain holds, with the prices of the price service.
    m_server.setReply("POST", pricePath,
                      standin::StandinReply::json(
                          R"({"code":0,"message":"ok","data":{"prices":[{"chain":{"chain_type":"EVM","chain_id":"1337"},)"
                          R"("tokens":[{"address":"","last_price":"2000.5"}]}]}})"));
    // After the refresh the 500000 units left must show as 0.5, and the price in the reply must
    // land on the coin.
    runTask(m_state->refreshWalletAssets(m_agent));
    EXPECT_EQ(m_tok->amount(), dec("0.5"));
    ASSERT_TRUE(m_eth->amount());
    // The gas spent is not known in advance, so the expected amount is computed from the node's
    // balance in wei, scaled by 10^-18. Both sides are exact decimals, so plain equality holds.
    EXPECT_EQ(*m_eth->amount(), Decimal::fromParts(false, *bigUIntFromDecimal(s_node->balance(evmAddress()).toStdString()), -18));
    EXPECT_EQ(m_eth->market(), dec("2000.5"));
}

TEST_F(WalletTransferTest, SolanaCoinAndTokenArrive)
{
    const solana::PublicKey owner = solanaAddress();
    // 2 SOL at 9 decimals, and below it 3 tokens at 6.
    s_solana->airdrop(owner, 2000000000ull);
    s_solana->createAssociatedAccount(s_mint, owner, QStringLiteral("token"), 3000000);
    const auto receiver = TestKeyPair::generate();
    const QString receiverText = SolanaPeer::text(receiver.publicKey);
    // SPL tokens sit in a separate account for each owner and mint. The receiver's is opened here
    // with nothing in it, and its address is kept for reading the balance later.
    const solana::PublicKey receiverTokens
        = s_solana->createAssociatedAccount(s_mint, receiver.publicKey, QStringLiteral("token"), 0);

    const QList<WalletFee> coinFees = estimate(m_solCoin, "0.5", receiverText);
    ASSERT_EQ(coinFees.size(), 3);
    EXPECT_EQ(coinFees[2].asset, m_solCoin);
    // A Solana fee carries three values where an EVM fee has two, so the values of one chain's
    // estimate do not fit the other.
    EXPECT_EQ(coinFees[2].values.size(), 3u);
    runTask(m_state->sendTransfer(m_solCoin, dec("0.5"), receiverText, coinFees[2].values, kPassword, m_agent));
    // The receiver is a freshly generated key, so the whole balance can be compared: 0.5 x 10^9
    // lamports.
    EXPECT_EQ(s_solana->lamports(receiver.publicKey), 500000000ull);

    const QList<WalletFee> tokenFees = estimate(m_spl, "1.25", receiverText);
    ASSERT_EQ(tokenFees.size(), 3);
    EXPECT_EQ(tokenFees[0].asset, m_solCoin);
    runTask(m_state->sendTransfer(m_spl, dec("1.25"), receiverText, tokenFees[0].values, kPassword, m_agent));
    EXPECT_EQ(s_solana->tokenAmount(receiverTokens), 1250000);

    // A reply without prices is still a success, and the amounts must be refreshed all the same.
    m_server.setReply("POST", pricePath, standin::StandinReply::json(R"({"code":0,"message":"ok","data":{"prices":[]}})"));
    runTask(m_state->refreshWalletAssets(m_agent));
    EXPECT_EQ(m_spl->amount(), dec("1.75"));
    ASSERT_TRUE(m_solCoin->amount());
    // 2 - 0.5 leaves 1.5 SOL, less the fees of the coin and the token transfer. The bounds require
    // that some fee was paid and that both together stay below 0.01 SOL.
    EXPECT_LT(*m_solCoin->amount(), dec("1.5"));
    EXPECT_GT(*m_solCoin->amount(), dec("1.49"));
}

TEST_F(WalletTransferTest, OneTransferPerAccountAndChainAtATime)
{
    fundEvm();
    const QList<WalletFee> fees = estimate(m_eth, "0.1", kEvmReceiver);
    ASSERT_EQ(fees.size(), 3);
    const BigUInt before = *bigUIntFromDecimal(s_node->balance(kEvmReceiver).toStdString());
    // Must be connected before the first send starts, or the change at its start would be missed.
    QSignalSpy changes(m_state.get(), &AppState::sendingTransfersChanged);

    // The first send marks the account and chain before it waits for anything.
    std::optional<QString> firstHash;
    QString firstError;
    // startTask returns while the send is still pending, so the checks below see the state in the
    // middle of a transfer.
    startTask(
        nullptr, m_state->sendTransfer(m_eth, dec("0.1"), kEvmReceiver, fees[1].values, kPassword, m_agent),
        [&](QString hash) { firstHash = hash; }, [&](std::exception_ptr error) { firstError = AppState::errorText(error); });
    // The mark belongs to the pair of agent and chain: the same agent on Solana, or another agent
    // on this chain, stays free to send.
    EXPECT_TRUE(m_state->isSendingTransfer(m_agent->id(), m_evm.chainId));
    EXPECT_FALSE(m_state->isSendingTransfer(m_agent->id(), m_sol.chainId));
    EXPECT_FALSE(m_state->isSendingTransfer(m_agent->id() + 1, m_evm.chainId));
    EXPECT_EQ(changes.count(), 1);

    // A second one (a second click, a review opened again) is refused and sends nothing.
    EXPECT_EQ(failureOf(m_state->sendTransfer(m_eth, dec("0.1"), kEvmReceiver, fees[1].values, kPassword, m_agent)),
              "Wallet_Send_In_Progress");

    // Waits for either outcome, so a failed send ends the wait at once and its error is shown by
    // the next check.
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstHash || !firstError.isEmpty(); }, 60000));
    EXPECT_EQ(firstError, "");
    EXPECT_FALSE(m_state->isSendingTransfer(m_agent->id(), m_evm.chainId));
    // One change when the mark was set and one when it was cleared; the refused second send adds
    // none.
    EXPECT_EQ(changes.count(), 2);
    // Exactly one payment of 0.1 ether, 10^17 wei, arrived although two were asked for.
    EXPECT_EQ(*bigUIntFromDecimal(s_node->balance(kEvmReceiver).toStdString()),
              before + *bigUIntFromDecimal("100000000000000000"));

    // A failed send frees the account as well.
    EXPECT_EQ(failureOf(m_state->sendTransfer(m_eth, dec("0.1"), kEvmReceiver, fees[1].values, "wrong", m_agent)),
              "Incorrect password");
    EXPECT_FALSE(m_state->isSendingTransfer(m_agent->id(), m_evm.chainId));
}

TEST_F(WalletTransferTest, BadInputAndUnreachableNodesNeverMoveAnything)
{
    fundEvm();
    // Taken after funding and compared at the very end. Even a transfer that failed on the chain
    // would show up here, because its gas would be charged.
    const QString balanceBefore = s_node->balance(evmAddress());
    const QString tokensBefore = s_node->tokenBalance(s_token, evmAddress());
    // Estimated while everything is in order, so the sends below carry well-formed fee values and
    // fail because of their one bad argument.
    const QList<WalletFee> fees = estimate(m_eth, "0.1", kEvmReceiver);
    ASSERT_EQ(fees.size(), 3);

    // Addresses of the wrong chain or with a broken checksum, and a negative amount.
    const QString solanaText = SolanaPeer::text(solanaAddress());
    // EIP-55 stores the checksum in the case of the hex letters. Flipping the first letter after
    // "0x" keeps the same 20 bytes but makes the checksum wrong.
    QString badChecksum = evmAddress();
    for (qsizetype i = 2; i < badChecksum.size(); ++i) {
        if (badChecksum[i].isLetter()) {
            badChecksum[i] = badChecksum[i].isUpper() ? badChecksum[i].toLower() : badChecksum[i].toUpper();
            break;
        }
    }
    for (const QString& receiver : {solanaText, badChecksum, QStringLiteral("0x1234"), QString()}) {
        SCOPED_TRACE(receiver.toStdString());
        EXPECT_FALSE(failureOf(m_state->estimateTransferFee(m_eth, dec("0.1"), receiver, m_agent)).isEmpty());
        EXPECT_FALSE(failureOf(m_state->sendTransfer(m_eth, dec("0.1"), receiver, fees[1].values, kPassword, m_agent)).isEmpty());
    }
    EXPECT_EQ(failureOf(m_state->estimateTransferFee(m_eth, dec("-1"), kEvmReceiver, m_agent)), "Insufficient Balance");
    EXPECT_EQ(failureOf(m_state->sendTransfer(m_eth, dec("-1"), kEvmReceiver, fees[1].values, kPassword, m_agent)),
              "Insufficient Balance");
    EXPECT_EQ(failureOf(m_state->sendTransfer(m_tok, dec("1"), kEvmReceiver, fees[1].values, "wrong", m_agent)),
              "Incorrect password");

    // A chain whose node does not answer: the estimate and the send fail, nothing is sent.
    QTcpServer silent;
    // Listening lets the system choose a free port; closing the server then leaves that port with
    // nobody behind it.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const quint16 port = silent.serverPort();
    silent.close(); // connections are refused from now on
    // A copy, so m_evm still points to the running node. The chain id stays the same, which is why
    // isSendingTransfer can be asked with m_evm.chainId below.
    Blockchain dead = m_evm;
    dead.primaryRpcUrl = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    m_eth->setBlockchain(dead);
    EXPECT_FALSE(failureOf(m_state->estimateTransferFee(m_eth, dec("0.1"), kEvmReceiver, m_agent)).isEmpty());
    EXPECT_FALSE(failureOf(m_state->sendTransfer(m_eth, dec("0.1"), kEvmReceiver, fees[1].values, kPassword, m_agent)).isEmpty());
    EXPECT_FALSE(m_state->isSendingTransfer(m_agent->id(), m_evm.chainId));

    // Without a native coin listed for the chain there is no fee asset.
    m_state->setWalletAssets({m_tok});
    EXPECT_EQ(failureOf(m_state->estimateTransferFee(m_tok, dec("1"), kEvmReceiver, m_agent)), "Insufficient handling fees");

    // Read from s_node itself, which the changed asset does not affect.
    EXPECT_EQ(s_node->balance(evmAddress()), balanceBefore);
    EXPECT_EQ(s_node->tokenBalance(s_token, evmAddress()), tokensBefore);
}

TEST_F(WalletTransferTest, PasswordKeyDerivationRunsOffTheMainThread)
{
    // Each task suspends while the worker derives: none of them ends before the event loop runs.
    bool exported = false;
    // The callback sets the flag only for 64 characters, a 32-byte key in hex. An error leaves it
    // false, so the wait below would time out and fail the test.
    startTask(
        nullptr, m_state->exportPrivateKey(WalletChainType::eip155, m_agent, kPassword),
        [&](QString key) { exported = key.size() == 64; }, [](std::exception_ptr) {});
    bool revealed = false;
    startTask(
        nullptr, m_state->revealMnemonic(kPassword), [&](QString words) { revealed = words == kMnemonic; },
        [](std::exception_ptr) {});
    QString refused;
    startTask(
        nullptr, m_state->deleteWallet("wrong"), [] {}, [&](std::exception_ptr error) { refused = AppState::errorText(error); });
    // No event loop has run since the first startTask. Had a derivation blocked this thread, its
    // callback would already have fired and one of the three results would be set.
    EXPECT_FALSE(exported || revealed || !refused.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return exported && revealed && !refused.isEmpty(); }, 30000));
    EXPECT_EQ(refused, "Incorrect password");
    EXPECT_TRUE(m_state->wallet());
}

// Needs no chain, wallet or fixture: the check is a plain call on assets, address, amount and fee.
TEST(WalletSendCheckTest, ChecksRunInOrderAndBalancesMustCoverAmountAndFee)
{
    Blockchain evm;
    evm.chainId = QStringLiteral("eip155:1");
    const WalletAssetPtr coin = makeAsset(1, QStringLiteral("ETH"), evm, 18);
    const WalletAssetPtr token
        = makeAsset(2, QStringLiteral("TOK"), evm, 6, QStringLiteral("0xA0b86991c6218b36c1d19D4a2e9Eb0cE3606eB48"));
    // 21000 gas at 1 gwei: 0.000021 ether.
    const WalletFee fee{WalletFee::Key::standard, coin, {BigUInt(1000000000), BigUInt(21000)}};
    const QString to = kEvmReceiver;
    using F = WalletSendCheck::Failure;

    struct Case {
        const char* name;
        // An empty optional stands for a balance that has not been read, which the check treats as
        // zero.
        std::optional<Decimal> coinBalance;
        std::optional<Decimal> tokenBalance;
        WalletAssetPtr sent;
        QString address;
        std::optional<Decimal> amount;
        std::optional<WalletFee> fee;
        F expected;
    };
    // The fee is 21000 x 10^9 wei, so sending 1 ether needs 1.000021; that exact balance passes
    // and one wei less fails. For a token the two balances are judged separately, and 0.00002
    // ether is short of the fee. The row with the foreign address lacks an amount and a fee as
    // well, so its result shows that the address is checked before both.
    const Case cases[] = {
        {"coin: balance equals amount plus fee", dec("1.000021"), {}, coin, to, dec("1"), fee, F::None},
        {"coin: one wei short", dec("1.000020999999999999"), {}, coin, to, dec("1"), fee, F::InsufficientBalance},
        {"coin: unknown balance counts as zero", std::nullopt, {}, coin, to, dec("0.1"), fee, F::InsufficientBalance},
        {"token: enough tokens, too little coin", dec("0.00002"), dec("5"), token, to, dec("5"), fee, F::InsufficientFee},
        {"token: too few tokens whatever the coin", dec("100"), dec("4.9"), token, to, dec("5"), fee, F::InsufficientBalance},
        {"token: both covered exactly", dec("0.000021"), dec("5"), token, to, dec("5"), fee, F::None},
        {"address of another chain first",
         dec("100"),
         {},
         coin,
         "5eykt4UsFv8P8NJdTREpY1vzqKqZKvdpKuc147dw2N9d",
         std::nullopt,
         std::nullopt,
         F::AddressInvalid},
        {"no amount", dec("100"), {}, coin, to, std::nullopt, fee, F::AmountInvalid},
        {"no fee estimated", dec("100"), {}, coin, to, dec("1"), std::nullopt, F::FeeInvalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share these two objects, so both balances are set each time, even to empty,
        // lest one row's balance leak into the next. The coin is also the fee's asset, so its
        // balance decides the token rows too.
        coin->setAmount(c.coinBalance);
        token->setAmount(c.tokenBalance);
        EXPECT_EQ(WalletSendCheck::check(*c.sent, c.address, c.amount, c.fee), c.expected);
    }
    EXPECT_EQ(WalletSendCheck::catalogKey(F::InsufficientFee), "Wallet_Insufficient_Fee");
}
