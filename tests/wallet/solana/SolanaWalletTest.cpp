// The wallet's Solana operations against the real Solana runtime (litesvm behind a local JSON-RPC
// server): balances, transfers of SOL, SPL Token and Token-2022 tokens, the fee estimate and
// agent-requested transactions. A transfer counts only when the runtime executed it and the
// balances read back from the runtime show it.

#include "SolanaPeer.h"

#include "model/Errors.h"
#include "wallet/JsonRpcError.h"
#include "wallet/SolanaWalletOperations.h"
#include "wallet/VantuAPIManager.h"
#include "wallet/WalletManager.h"
#include "wallet/core/Base58.h"
#include "wallet/core/Hex.h"
#include "wallet/core/SolanaPda.h"
#include "wallet/core/SolanaInstructions.h"
#include "wallet/core/SolanaTransaction.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace quorvel;
using quorvel::test::runTask;
using quorvel::test::SolanaPeer;
using quorvel::test::TestKeyPair;
using Ops = quorvel::SolanaWalletOperations;

namespace {

// Lamports in one SOL. The balances and amounts in these tests are whole lamports, so 10 * sol
// funds an account with ten SOL. The WalletManager test declares a token object of the same name,
// which hides this constant there.
constexpr std::uint64_t sol = 1000000000ull;

// Runs the task to its end and checks the kind of the AgentError it throws. The error comes back
// to the caller for further checks. An exception that is not an AgentError is not caught here, so
// it ends the test as an unexpected exception rather than being taken for the refusal.
template <typename Task>
AgentError expectAgentError(Task&& task, AgentError::Kind kind, const QString& text = {})
{
    try {
        runTask(std::forward<Task>(task));
    } catch (const AgentError& error) {
        EXPECT_EQ(error.kind(), kind) << error.description().toStdString();
        // The default argument is a null QString, which means that the wording does not matter to
        // the caller. The test is for null, not for empty, so an empty but non-null text would
        // still be compared.
        if (!text.isNull()) {
            EXPECT_EQ(error.description(), text);
        }
        return error;
    }
    // Reached only when the task finished without throwing. ADD_FAILURE records the failure but
    // does not leave the function, so a placeholder error is returned and the rest of the test
    // still runs.
    ADD_FAILURE() << "no AgentError";
    return AgentError::unknown();
}

// Lists the program each instruction calls, as Base58 text and in instruction order. A compiled
// instruction holds just an index into accountKeys, so the key is looked up there. Repeats are
// kept: a transfer followed by two compute budget instructions gives three entries, the last two
// equal.
std::vector<QString> programsOf(const JsonValue& decoded)
{
    std::vector<QString> out;
    const auto& keys = decoded[u"accountKeys"].array();
    for (const auto& instruction : decoded[u"instructions"].array())
        out.push_back(keys[std::size_t(*instruction[u"programIdIndex"].toInt64())].toString());
    return out;
}

QString programText(const solana::PublicKey& program)
{
    return SolanaPeer::text(program);
}

} // namespace

// All tests in the suite talk to one runtime, so accounts, mints and the count of sent
// transactions carry over from test to test. Each test therefore generates its own keys and mints,
// and compares sentCount with a value it took earlier instead of with a fixed number.
class SolanaWallet : public ::testing::Test {
protected:
    // googletest calls this once before the first test of the suite and not before each test, so
    // the peer starts once and serves them all.
    static void SetUpTestSuite() { s_peer = new SolanaPeer(); }
    static void TearDownTestSuite()
    {
        delete s_peer;
        s_peer = nullptr;
    }
    // A fault set on the shared peer would otherwise reach into the next test, also when the
    // current one stopped early at a failed ASSERT. A test that puts a fault on an RPC method not
    // listed here has to clear it itself or add the method to the list.
    void TearDown() override
    {
        for (const char* method : {"getTokenAccountsByOwner", "getBalance", "getFeeForMessage", "sendTransaction",
                                   "getLatestBlockhash", "getAccountInfo"})
            peer().clearFault(QString::fromLatin1(method));
    }

    // Valid only between SetUpTestSuite and TearDownTestSuite, as the pointer is null outside that
    // span.
    static SolanaPeer& peer() { return *s_peer; }
    static const SolanaRpcClient& client() { return s_peer->client(); }

    // A funded sender with token accounts holding `amounts` of a new mint of `program`.
    struct TokenSetup {
        TestKeyPair sender = TestKeyPair::generate();
        solana::PublicKey mint{};
        // In the order of the amounts passed in: accounts[i] started with amounts[i]. The tests
        // rely on this to tell which account a draw came from after the wallet has sorted them by
        // balance.
        std::vector<solana::PublicKey> accounts;
    };
    // The ten SOL pay for signatures, priority fees and the rent of accounts the transfer creates
    // for a receiver. The sender can hold several accounts of the one mint because
    // createTokenAccount is not bound to the associated address, of which there is one per owner,
    // mint and token program.
    static TokenSetup tokenSetup(const QString& program, std::vector<std::uint64_t> amounts, int decimals = 6)
    {
        TokenSetup setup;
        peer().airdrop(setup.sender.publicKey, 10 * sol);
        setup.mint = peer().createMint(decimals, program);
        for (const auto amount : amounts)
            setup.accounts.push_back(peer().createTokenAccount(setup.mint, setup.sender.publicKey, program, amount));
        return setup;
    }

    static inline SolanaPeer* s_peer = nullptr;
};

TEST_F(SolanaWallet, ClientReadsWhatTheRuntimeHolds)
{
    // Both minimums follow from 6960 lamports per byte, counted over the data plus 128 bytes of
    // account overhead: 128 * 6960 = 890880 for an account without data, and (165 + 128) * 6960 =
    // 2039280 for the 165 bytes of a token account. Later tests use both numbers.
    EXPECT_EQ(runTask(client().getMinimumBalanceForRentExemption(0)), 890880u);
    EXPECT_EQ(runTask(client().getMinimumBalanceForRentExemption(165)), 2039280u);
    const auto blockhash = runTask(client().getLatestBlockhash());
    EXPECT_NE(blockhash, solana::PublicKey{});

    const auto account = TestKeyPair::generate();
    // An address that was never funded is not an error to the client: the balance reads as 0 and
    // the account info is empty. The wallet tells a new receiver from an existing one by such
    // answers.
    EXPECT_EQ(runTask(client().getBalance(account.publicKey)), 0u);
    EXPECT_FALSE(runTask(client().getAccountInfo(account.publicKey)).has_value());
    peer().airdrop(account.publicKey, 1500000000ull);
    EXPECT_EQ(runTask(client().getBalance(account.publicKey)), 1500000000ull);
    const auto info = runTask(client().getAccountInfo(account.publicKey));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->owner, solana::programs::system);
    EXPECT_EQ(info->lamports, 1500000000ull);

    const auto mint = peer().createMint(6, QStringLiteral("token2022"));
    // The amount is in base units of the mint: 150 at 6 decimals is 0.00015 tokens. The listing
    // below gives it back as the text 150, with the decimals next to it and not yet applied.
    const auto tokenAccount = peer().createAssociatedAccount(mint, account.publicKey, QStringLiteral("token2022"), 150);
    const auto listed = runTask(client().getTokenAccountsByOwner(account.publicKey, mint));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].address, tokenAccount);
    EXPECT_EQ(listed[0].programOwner, solana::programs::token2022);
    EXPECT_EQ(listed[0].amountText, QStringLiteral("150"));
    EXPECT_EQ(listed[0].decimals, 6);
}

TEST_F(SolanaWallet, RpcFailuresAreClearErrors)
{
    // The peer answers this method with the given error from now on until the fault is cleared.
    // The client has to hand on the node's own code and message unaltered, under the kind Node.
    peer().fault(QStringLiteral("getBalance"), -32005, QStringLiteral("Node is behind by 42 slots"));
    try {
        runTask(client().getBalance(solana::programs::system));
        ADD_FAILURE() << "no error";
    } catch (const JsonRpcError& error) {
        EXPECT_EQ(error.kind(), JsonRpcError::Kind::Node);
        EXPECT_EQ(error.code(), -32005);
        EXPECT_EQ(error.description(), QStringLiteral("Node is behind by 42 slots"));
    }

    // Nobody listening.
    QTcpServer closed;
    // Listening without a port lets the system pick a free one. The port number must be read
    // before close(), since a server that no longer listens reports port 0. After the close a
    // connection to that port is refused.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QUrl nowhere(QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort()));
    closed.close();
    SolanaRpcClient unreachable(peer().network(), nowhere);
    EXPECT_THROW(runTask(unreachable.getLatestBlockhash()), JsonRpcError);

    // A server that answers, but not JSON-RPC.
    QTcpServer garbage;
    ASSERT_TRUE(garbage.listen(QHostAddress::LocalHost));
    // The handlers run from this thread's event loop, so the server accepts and answers while
    // runTask waits for the client's task.
    QObject::connect(&garbage, &QTcpServer::newConnection, &garbage, [&garbage] {
        QTcpSocket* socket = garbage.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->readAll();
            // Status 200 and well-formed JSON, so neither HTTP nor the JSON parser has anything to
            // object to. The body has no jsonrpc or id member, and its result is a bare number
            // where a blockhash is due. Content-Length counts the 14 bytes of the body and has to
            // change along with it.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 14\r\n"
                          "Connection: close\r\n\r\n{\"result\": 42}");
            // Qt sends the bytes still waiting in the socket before it closes the connection, so
            // the reply above is not cut off.
            socket->disconnectFromHost();
        });
    });
    SolanaRpcClient confused(peer().network(), QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(garbage.serverPort())));
    try {
        runTask(confused.getLatestBlockhash());
        ADD_FAILURE() << "no error";
    } catch (const JsonRpcError& error) {
        EXPECT_EQ(error.kind(), JsonRpcError::Kind::BadReply);
    }

    // The scheme is refused while the client is being constructed, so no request is needed to find
    // out that the URL is unusable.
    EXPECT_THROW(SolanaRpcClient(peer().network(), QUrl(QStringLiteral("ftp://127.0.0.1/"))), JsonRpcError);
}

TEST_F(SolanaWallet, BalancesOfSolAndTokens)
{
    const auto owner = TestKeyPair::generate();
    peer().airdrop(owner.publicKey, 1500000000ull);
    // A mint of nullopt asks for native SOL, and the result is in lamports.
    EXPECT_EQ(runTask(Ops::readBalance(client(), owner.publicKey, std::nullopt)), BigUInt(1500000000ull));

    const auto mint = peer().createMint(6, QStringLiteral("token"));
    // The owner has no account for this mint yet. That is a known balance of 0, unlike the nullopt
    // further down, which stands for a balance that could not be read.
    EXPECT_EQ(runTask(Ops::readBalance(client(), owner.publicKey, mint)), BigUInt(0));
    peer().createTokenAccount(mint, owner.publicKey, QStringLiteral("token"), 150);
    peer().createTokenAccount(mint, owner.publicKey, QStringLiteral("token"), 50);
    // The balance is the sum over all of the owner's accounts of the mint: 150 + 50 = 200 base
    // units.
    EXPECT_EQ(runTask(Ops::readBalance(client(), owner.publicKey, mint)), BigUInt(200));

    // A read that fails is unknown, not 0.
    peer().fault(QStringLiteral("getTokenAccountsByOwner"), -32603, QStringLiteral("internal"));
    EXPECT_EQ(runTask(Ops::readBalance(client(), owner.publicKey, mint)), std::nullopt);
    // SOL is read through a different RPC method than tokens, so it needs a fault of its own. The
    // fault set before stays in force, and TearDown clears both.
    peer().fault(QStringLiteral("getBalance"), -32603, QStringLiteral("internal"));
    EXPECT_EQ(runTask(Ops::readBalance(client(), owner.publicKey, std::nullopt)), std::nullopt);
}

// The three levels run one after another between the same two accounts, so the balances build up.
// The receiver starts at 1000000 lamports and gets 1000, 1001 and 1002, which ends at 1003003.
TEST_F(SolanaWallet, SolTransferAtEachFeeLevel)
{
    const auto sender = TestKeyPair::generate();
    const auto receiver = TestKeyPair::generate();
    peer().airdrop(sender.publicKey, 10 * sol);
    peer().airdrop(receiver.publicKey, 1000000); // not empty: no rent minimum applies

    const struct {
        int level;
        // The price is in micro-lamports per compute unit and the limit in compute units, so the
        // priority fee is price * limit / 1000000. Level 1 costs 10000 * 200000 / 1000000 = 2000
        // lamports and level 2 costs 15000 * 500000 / 1000000 = 7500, each on top of the 5000 for
        // the signature.
        std::uint64_t price, limit;
    } levels[] = {{0, 0, 0}, {1, 10000, 200000}, {2, 15000, 500000}};
    std::uint64_t received = 1000000;
    for (const auto& level : levels) {
        const std::uint64_t amount = 1000 + std::uint64_t(level.level);
        const auto transfer = runTask(Ops::buildTransfer(client(), sender.publicKey, receiver.publicKey, std::nullopt, amount));
        // The built transfer holds the payment alone. The compute budget instructions found in the
        // decoded transaction below are added by sendTransfer, from the fee values it is given.
        ASSERT_EQ(transfer.instructions.size(), 1u);
        const auto fees = runTask(Ops::estimateFees(client(), transfer, receiver.publicKey, true, amount, 9, "SOL"));
        // estimateFees returns one row for each level, indexed by the level number. A row holds
        // the fee in lamports, then the compute unit price, then the compute unit limit, and
        // sendTransfer takes a row in that same order.
        const auto& values = fees[std::size_t(level.level)];
        EXPECT_EQ(values, (std::vector<BigUInt>{5000, level.price, level.limit}));

        // Read after the estimate and right before sending, so the difference taken afterwards
        // covers this one transaction: the amount, the signature fee and the priority fee.
        const std::uint64_t before = peer().lamports(sender.publicKey);
        const QString signature = runTask(Ops::sendTransfer(client(), transfer, values, sender.secret));
        received += amount;
        EXPECT_EQ(peer().lamports(receiver.publicKey), received);
        // The runtime charged the base fee and the priority fee the level asked for.
        EXPECT_EQ(before - peer().lamports(sender.publicKey), amount + 5000 + level.price * level.limit / 1000000);

        // What went over the wire, as web3.js reads it.
        const JsonValue sent = peer().lastSent();
        EXPECT_EQ(sent[u"encoding"].toString(), QStringLiteral("base58"));
        const JsonValue decoded = peer().decode(sent[u"transaction"].toString());
        // Solana identifies a transaction by its first signature, so the text sendTransfer returns
        // must be the very one that went over the wire.
        EXPECT_EQ(decoded[u"signatures"].array()[0].toString(), signature);
        EXPECT_TRUE(decoded[u"signaturesValid"].array()[0].toBool());
        const auto programs = programsOf(decoded);
        // With price and limit at 0 nothing is added and the transaction consists of the system
        // transfer alone. Otherwise two compute budget instructions follow it, first the price and
        // then the limit.
        if (level.price == 0) {
            EXPECT_EQ(programs, std::vector<QString>{programText(solana::programs::system)});
        } else {
            ASSERT_EQ(programs.size(), 3u);
            EXPECT_EQ(programs[1], programText(solana::programs::computeBudget));
            EXPECT_EQ(programs[2], programText(solana::programs::computeBudget));
            EXPECT_EQ(decoded[u"instructions"].array()[1][u"data"].toString(),
                      QString::fromStdString(crypto::toHex(solana::setComputeUnitPrice(level.price).data)));
            EXPECT_EQ(decoded[u"instructions"].array()[2][u"data"].toString(),
                      QString::fromStdString(crypto::toHex(solana::setComputeUnitLimit(std::uint32_t(level.limit)).data)));
        }
    }
}

TEST_F(SolanaWallet, SolToAnEmptyAccountMustCoverTheRentMinimum)
{
    const auto sender = TestKeyPair::generate();
    const auto empty = TestKeyPair::generate();
    const auto funded = TestKeyPair::generate();
    peer().airdrop(sender.publicKey, 10 * sol);
    peer().airdrop(funded.publicKey, 1000000);

    // Below the 890880 lamports an account without data needs, so the transfer would leave a new
    // account under the rent minimum.
    const std::uint64_t amount = 500000; // 0.0005 SOL
    const auto toEmpty = runTask(Ops::buildTransfer(client(), sender.publicKey, empty.publicKey, std::nullopt, amount));
    // The error names the smallest amount that would pass: 890880 lamports shifted by 9 decimals
    // is 0.00089088 SOL. The C locale is passed so that the decimal separator in the expected text
    // does not depend on the machine. Note that building the transfer succeeded, and the estimate
    // is the step that refuses it.
    expectAgentError(Ops::estimateFees(client(), toEmpty, empty.publicKey, true, amount, 9, "SOL", QLocale::c()),
                     AgentError::Kind::ExecutionError, QStringLiteral("At least send 0.00089088 SOL"));

    const auto toFunded = runTask(Ops::buildTransfer(client(), sender.publicKey, funded.publicKey, std::nullopt, amount));
    // The same 500000 lamports are accepted here, as this receiver already holds 1000000 and is
    // above the minimum.
    EXPECT_EQ(runTask(Ops::estimateFees(client(), toFunded, funded.publicKey, true, amount, 9, "SOL"))[0][0], BigUInt(5000));

    // Exactly the minimum passes; a node that gives no fee leaves the 5000 lamports of one signature.
    peer().nullValue(QStringLiteral("getFeeForMessage"));
    const auto exact = runTask(Ops::buildTransfer(client(), sender.publicKey, empty.publicKey, std::nullopt, 890880));
    // Row 1 is checked rather than row 0 to show that the price and limit of a level are kept even
    // when the fee itself is the fallback.
    EXPECT_EQ(runTask(Ops::estimateFees(client(), exact, empty.publicKey, true, 890880, 9, "SOL"))[1],
              (std::vector<BigUInt>{5000, 10000, 200000}));
}

// Follows one token payment from building to the runtime. The accounts hold 30, 5 and 50, and 35
// are wanted. In ascending order the draw takes all 5, leaving 30 to find, then all 30, leaving 0,
// so the account with 50 is not touched and gets no instruction.
TEST_F(SolanaWallet, SplTransferDrawsSmallestFirstAndCreatesTheAssociatedAccount)
{
    auto setup = tokenSetup(QStringLiteral("token"), {30, 5, 50});
    const auto receiver = TestKeyPair::generate();

    const auto transfer = runTask(Ops::buildTransfer(client(), setup.sender.publicKey, receiver.publicKey, setup.mint, 35));
    // One instruction creates the receiver's account and two draw from the sender's. The creation
    // has to come first, as the transfers credit an account that does not exist before it has run.
    ASSERT_EQ(transfer.instructions.size(), 3u);
    const auto associated = solana::associatedTokenAddress(receiver.publicKey, setup.mint, solana::programs::token);
    ASSERT_TRUE(associated.has_value());
    EXPECT_EQ(transfer.instructions[0],
              solana::createAssociatedTokenAccount(setup.sender.publicKey, *associated, receiver.publicKey, setup.mint,
                                                   solana::programs::token));
    // Index 1 is the account with 5, drawn first although it was created second. The next
    // instruction empties index 0, which held 30.
    EXPECT_EQ(transfer.instructions[1], solana::tokenTransfer(setup.accounts[1], *associated, setup.sender.publicKey, 5));
    EXPECT_EQ(transfer.instructions[2], solana::tokenTransfer(setup.accounts[0], *associated, setup.sender.publicKey, 30));

    const auto fees = runTask(Ops::estimateFees(client(), transfer, receiver.publicKey, false, 35, 6, "TOK"));
    // The estimate includes the rent that the sender pays for the new 165-byte account: 2039280 +
    // 5000 = 2044280 lamports.
    EXPECT_EQ(fees[0][0], BigUInt(2039280 + 5000));

    // The row for level 1 has a price above 0, which is why two compute budget instructions are
    // expected at the end of the decoded transaction.
    runTask(Ops::sendTransfer(client(), transfer, fees[1], setup.sender.secret));
    EXPECT_EQ(peer().tokenAmount(*associated), 35);
    EXPECT_EQ(peer().tokenAmount(setup.accounts[0]), 0);
    EXPECT_EQ(peer().tokenAmount(setup.accounts[1]), 0);
    EXPECT_EQ(peer().tokenAmount(setup.accounts[2]), 50);

    // web3.js agrees on the associated address and reads our instructions back.
    const JsonValue ata = peer().helper(QStringLiteral("test_findAssociated"),
                                        {{QStringLiteral("owner"), JsonValue(SolanaPeer::text(receiver.publicKey))},
                                         {QStringLiteral("mint"), JsonValue(SolanaPeer::text(setup.mint))},
                                         {QStringLiteral("program"), JsonValue("token")}});
    EXPECT_EQ(ata.toString(), SolanaPeer::text(*associated));
    const JsonValue decoded = peer().decode(peer().lastSent()[u"transaction"].toString());
    EXPECT_EQ(programsOf(decoded),
              (std::vector<QString>{programText(solana::programs::associatedToken), programText(solana::programs::token),
                                    programText(solana::programs::token), programText(solana::programs::computeBudget),
                                    programText(solana::programs::computeBudget)}));
    // Instruction 1 is the draw of 5. Its data is one byte 03 followed by the amount in eight
    // bytes, lowest byte first, so 5 becomes 05 and seven zero bytes.
    EXPECT_EQ(decoded[u"instructions"].array()[1][u"data"].toString(), QStringLiteral("030500000000000000"));

    // A second transfer finds the receiver's account now and creates nothing. The emptied accounts
    // sort first and still get their (empty) transfers, as the draw goes through the accounts in order.
    const auto again = runTask(Ops::buildTransfer(client(), setup.sender.publicKey, receiver.publicKey, setup.mint, 40));
    // The count is three as before, but made up differently: then one creation and two draws, now
    // three draws of 0, 0 and 40 from accounts holding 0, 0 and 50.
    ASSERT_EQ(again.instructions.size(), 3u);
    EXPECT_EQ(again.instructions[0], solana::tokenTransfer(setup.accounts[0], *associated, setup.sender.publicKey, 0));
    EXPECT_EQ(again.instructions[1], solana::tokenTransfer(setup.accounts[1], *associated, setup.sender.publicKey, 0));
    EXPECT_EQ(again.instructions[2], solana::tokenTransfer(setup.accounts[2], *associated, setup.sender.publicKey, 40));
    // No account is created this time, so the estimate has no rent in it and is back to the fee
    // for one signature.
    EXPECT_EQ(runTask(Ops::estimateFees(client(), again, receiver.publicKey, false, 40, 6, "TOK"))[0][0], BigUInt(5000));
}

TEST_F(SolanaWallet, Token2022MintsUseTransferCheckedWithTheDecimals)
{
    // The accounts hold 20 and 7 at 4 decimals, and 25 are wanted. The draw takes all 7 from index
    // 1 and then 18 of the 20 at index 0, which leaves 2 there.
    auto setup = tokenSetup(QStringLiteral("token2022"), {20, 7}, 4);
    const auto receiver = TestKeyPair::generate();
    // The receiver already has its associated account with 1 unit in it, so no creation is needed.
    // After the transfer it holds 1 + 25 = 26.
    const auto receiverAccount = peer().createAssociatedAccount(setup.mint, receiver.publicKey, QStringLiteral("token2022"), 1);

    const auto transfer = runTask(Ops::buildTransfer(client(), setup.sender.publicKey, receiver.publicKey, setup.mint, 25));
    // Two draws and no creation. Each draw names the mint and its 4 decimals besides the amount,
    // and the program checks both when it executes the instruction.
    ASSERT_EQ(transfer.instructions.size(), 2u);
    EXPECT_EQ(transfer.instructions[0],
              solana::tokenTransferChecked(solana::programs::token2022, setup.accounts[1], setup.mint, receiverAccount,
                                           setup.sender.publicKey, 7, 4));
    EXPECT_EQ(transfer.instructions[1],
              solana::tokenTransferChecked(solana::programs::token2022, setup.accounts[0], setup.mint, receiverAccount,
                                           setup.sender.publicKey, 18, 4));
    runTask(Ops::sendTransfer(client(), transfer, {5000, 0, 0}, setup.sender.secret));
    EXPECT_EQ(peer().tokenAmount(receiverAccount), 26);
    EXPECT_EQ(peer().tokenAmount(setup.accounts[0]), 2);

    // A Token-2022 receiver without an account gets one under Token-2022.
    const auto fresh = TestKeyPair::generate();
    // The first transfer left 2 at index 0 and nothing at index 1. Asking for 2 thus takes 0 from
    // the empty account first and then the last 2 units.
    const auto created = runTask(Ops::buildTransfer(client(), setup.sender.publicKey, fresh.publicKey, setup.mint, 2));
    // The token program is part of what the associated address is derived from, so the same owner
    // and mint under the older token program would give a different address.
    const auto associated = solana::associatedTokenAddress(fresh.publicKey, setup.mint, solana::programs::token2022);
    ASSERT_EQ(created.instructions.size(), 3u); // create, 0 from the emptied account, 2 from the other
    EXPECT_EQ(created.instructions[0].programId, solana::programs::associatedToken);
    // The creation instruction lists payer, new account, owner, mint, system program and token
    // program, so index 5 tells which program will own the new account.
    EXPECT_EQ(created.instructions[0].accounts[5].pubkey, solana::programs::token2022);
    runTask(Ops::sendTransfer(client(), created, {5000, 10000, 200000}, setup.sender.secret));
    EXPECT_EQ(peer().tokenAmount(*associated), 2);
}

// The receiver here is the address of a token account itself and not of a wallet. Deriving an
// associated account from it would send the tokens elsewhere, so buildTransfer has to look at what
// the address is and credit it as it stands.
TEST_F(SolanaWallet, ReceiverThatIsATokenAccountGetsTheTokensDirectly)
{
    auto setup = tokenSetup(QStringLiteral("token"), {10});
    const auto owner = TestKeyPair::generate();
    const auto target = peer().createTokenAccount(setup.mint, owner.publicKey, QStringLiteral("token"), 0);

    const auto transfer = runTask(Ops::buildTransfer(client(), setup.sender.publicKey, target, setup.mint, 4));
    // A single draw of 4 from the account with 10, with no creation before it.
    ASSERT_EQ(transfer.instructions.size(), 1u);
    EXPECT_EQ(transfer.instructions[0], solana::tokenTransfer(setup.accounts[0], target, setup.sender.publicKey, 4));
    runTask(Ops::sendTransfer(client(), transfer, {5000, 0, 0}, setup.sender.secret));
    EXPECT_EQ(peer().tokenAmount(target), 4);
}

TEST_F(SolanaWallet, SplTransferRefusals)
{
    auto setup = tokenSetup(QStringLiteral("token"), {10, 10});
    const auto receiver = TestKeyPair::generate();
    // The peer is shared, so its count already includes transactions from other tests. What
    // matters is that it is the same at the end of this one.
    const long long sentBefore = peer().sentCount();

    // Accounts holding 20 in all cannot send 25: refused before anything is signed.
    expectAgentError(Ops::buildTransfer(client(), setup.sender.publicKey, receiver.publicKey, setup.mint, 25),
                     AgentError::Kind::InsufficientBalance, QStringLiteral("Insufficient Balance"));
    // No account of the mint at all.
    const auto otherMint = peer().createMint(6, QStringLiteral("token"));
    // The error text is left out here, so the kind alone is checked.
    expectAgentError(Ops::buildTransfer(client(), setup.sender.publicKey, receiver.publicKey, otherMint, 1),
                     AgentError::Kind::InsufficientBalance);

    // A receiver owned by some other program.
    const auto foreign = TestKeyPair::generate();
    // Plants an account in the runtime whose owner is neither the system program nor a token
    // program, so it is neither a wallet nor a token account.
    peer().helper(QStringLiteral("test_setAccount"),
                  {{QStringLiteral("address"), JsonValue(SolanaPeer::text(foreign.publicKey))},
                   {QStringLiteral("owner"), JsonValue(SolanaPeer::text(solana::programs::computeBudget))},
                   {QStringLiteral("lamports"), JsonValue(1000000)},
                   {QStringLiteral("dataHex"), JsonValue("00")}});
    // The sender holds 20 of this mint and asks for 1, so the balance cannot be the cause and the
    // refusal is about the receiver.
    expectAgentError(Ops::buildTransfer(client(), setup.sender.publicKey, foreign.publicKey, setup.mint, 1),
                     AgentError::Kind::ExecutionError, QStringLiteral("Invalid Address"));

    // RPC failures pass through unchanged.
    peer().fault(QStringLiteral("getAccountInfo"), -32000, QStringLiteral("boom"));
    // Building the transfer reads the receiver's account. When that read fails, the JsonRpcError
    // itself reaches the caller and is not turned into an AgentError, so a node failure stays
    // distinguishable from a refusal by the wallet.
    EXPECT_THROW(runTask(Ops::buildTransfer(client(), setup.sender.publicKey, receiver.publicKey, setup.mint, 1)), JsonRpcError);

    EXPECT_EQ(peer().sentCount(), sentBefore);
    EXPECT_EQ(peer().tokenAmount(setup.accounts[0]), 10);
    EXPECT_EQ(peer().tokenAmount(setup.accounts[1]), 10);
}

TEST_F(SolanaWallet, SendingRefusesBadKeysAndFeesAndPassesNodeErrorsOn)
{
    const auto sender = TestKeyPair::generate();
    const auto receiver = TestKeyPair::generate();
    peer().airdrop(sender.publicKey, sol);
    // Twice what the sender holds. Building does not compare a SOL amount with the balance, so the
    // transfer can be built, and it is left to the runtime to refuse it at the end of this test.
    const auto transfer = runTask(Ops::buildTransfer(client(), sender.publicKey, receiver.publicKey, std::nullopt, 2 * sol));
    const long long sentBefore = peer().sentCount();

    // A secret is 64 bytes: 32 secret bytes and then the 32 bytes of the public key. This one
    // stops after the first half.
    crypto::SecureBytes shortKey(sender.secret.begin(), sender.secret.begin() + 32);
    expectAgentError(Ops::sendTransfer(client(), transfer, {5000, 0, 0}, shortKey), AgentError::Kind::ExecutionError);
    const auto stranger = TestKeyPair::generate();
    crypto::SecureBytes mixed(stranger.secret.begin(), stranger.secret.begin() + 32);
    // The right length, and the public half is the sender's, but the secret half belongs to
    // another pair. Signatures made with it would not verify under the sender's key, so comparing
    // the public half with the sender is not enough to detect it.
    mixed.insert(mixed.end(), sender.publicKey.begin(), sender.publicKey.end());
    expectAgentError(Ops::sendTransfer(client(), transfer, {5000, 0, 0}, mixed), AgentError::Kind::ExecutionError);
    // Fee values need all three entries. Here the limit is left out.
    expectAgentError(Ops::sendTransfer(client(), transfer, {5000, 1}, sender.secret), AgentError::Kind::ExecutionError);
    // The limit goes into a 32-bit field, and 1 << 32 = 4294967296 is the first value that no
    // longer fits. It has to be refused, as cutting it to 32 bits would turn it into 0.
    expectAgentError(Ops::sendTransfer(client(), transfer, {5000, 1, BigUInt(1) << 32}, sender.secret),
                     AgentError::Kind::ExecutionError);
    // The four calls above were turned down by the wallet before anything reached the node.
    EXPECT_EQ(peer().sentCount(), sentBefore);

    // The runtime refuses to move more than the sender holds; its error reaches the caller.
    try {
        runTask(Ops::sendTransfer(client(), transfer, {5000, 0, 0}, sender.secret));
        ADD_FAILURE() << "no error";
    } catch (const JsonRpcError& error) {
        EXPECT_EQ(error.kind(), JsonRpcError::Kind::Node);
        EXPECT_EQ(error.code(), -32002);
    }
    // The receiver was never funded and the transfer did not run, so it still reads 0.
    EXPECT_EQ(peer().lamports(receiver.publicKey), 0u);
}

TEST_F(SolanaWallet, AgentRequestedTransactionsAreSignedAndSent)
{
    const auto agent = TestKeyPair::generate();
    const auto receiver = TestKeyPair::generate();
    peer().airdrop(agent.publicKey, sol);
    // Keeps the receiver above the rent minimum, so that payments as small as 777 lamports are
    // accepted.
    peer().airdrop(receiver.publicKey, 1000000);

    std::uint64_t expected = 1000000;
    // Goes through both message formats, the legacy one and version 0. Each round pays 777
    // lamports, which brings the receiver to 1000777 and then to 1001554.
    for (const JsonValue& version : std::vector<JsonValue>{JsonValue("legacy"), JsonValue(0)}) {
        // Fetched anew in each round, because the runtime accepts a transaction only with a recent
        // blockhash.
        const auto blockhash = runTask(client().getLatestBlockhash());
        const auto instruction = solana::systemTransfer(agent.publicKey, receiver.publicKey, 777);
        JsonArray keys;
        for (const auto& meta : instruction.accounts)
            keys.push_back(JsonValue(JsonObject{{QStringLiteral("pubkey"), JsonValue(SolanaPeer::text(meta.pubkey))},
                                                {QStringLiteral("isSigner"), JsonValue(meta.isSigner)},
                                                {QStringLiteral("isWritable"), JsonValue(meta.isWritable)}}));
        // Built by web3.js as a dapp would, with signatures that are not the agent's.
        const JsonValue built = peer().helper(
            QStringLiteral("test_buildTransaction"),
            {{QStringLiteral("payer"), JsonValue(SolanaPeer::text(agent.publicKey))},
             {QStringLiteral("recentBlockhash"), JsonValue(SolanaPeer::text(blockhash))},
             {QStringLiteral("version"), version},
             {QStringLiteral("randomSignatures"), JsonValue(true)},
             {QStringLiteral("instructions"),
              JsonValue(JsonArray{JsonValue(JsonObject{
                  {QStringLiteral("programId"), JsonValue(programText(instruction.programId))},
                  {QStringLiteral("keys"), JsonValue(keys)},
                  {QStringLiteral("dataHex"), JsonValue(QString::fromStdString(crypto::toHex(instruction.data)))}})})}});
        // The text is wrapped in blanks and a line break and comes with a parameter of another
        // name. Neither may keep the transaction from being recognized.
        JsonObject params{{QStringLiteral("message"), JsonValue(QStringLiteral("  ") + built.toString() + QStringLiteral("\n"))},
                          {QStringLiteral("other"), JsonValue(1)}};
        const QString signature = runTask(Ops::signAndSendAgentTransaction(client(), params, agent.secret));
        expected += 777;
        EXPECT_EQ(peer().lamports(receiver.publicKey), expected);

        // The message went out unchanged, with the agent's signature alone.
        const JsonValue original = peer().decode(built.toString());
        const JsonValue sent = peer().decode(peer().lastSent()[u"transaction"].toString());
        // The signature covers the message bytes, so they are compared as a whole. If the wallet
        // parsed the message and wrote it back even slightly differently, it would be signing
        // something other than what was asked for.
        EXPECT_EQ(sent[u"messageHex"], original[u"messageHex"]);
        // The random signature that came with the request is replaced and not kept next to the
        // agent's.
        ASSERT_EQ(sent[u"signatures"].array().size(), 1u);
        EXPECT_EQ(sent[u"signatures"].array()[0].toString(), signature);
        EXPECT_TRUE(sent[u"signaturesValid"].array()[0].toBool());
    }
}

TEST_F(SolanaWallet, AgentRequestsThatAreNotTransactionsSignNothing)
{
    const auto agent = TestKeyPair::generate();
    peer().airdrop(agent.publicKey, sol);
    const long long sentBefore = peer().sentCount();

    // A transaction in good order, from which the broken variants below are made by changing one
    // thing at a time.
    solana::Transaction valid;
    valid.message = solana::compileLegacyMessage(
        agent.publicKey, std::vector{solana::systemTransfer(agent.publicKey, TestKeyPair::generate().publicKey, 5)},
        runTask(client().getLatestBlockhash()));
    // One zeroed slot for the one signature the message needs. With it the wire form starts with 1
    // count byte and 64 signature bytes, and the offsets used below depend on that.
    valid.signatures.resize(1);
    const auto wire = solana::serializeTransaction(valid);
    const auto b58 = [](std::span<const std::uint8_t> bytes) { return QString::fromStdString(crypto::base58Encode(bytes)); };
    auto withVersion = [&](std::uint8_t versionByte) {
        auto bytes = wire;
        // The message starts at byte 65, after the signature count and the one signature. A first
        // byte with its high bit set marks a versioned message and its low seven bits give the
        // version, so 0x81 reads as version 1 and 0x85 as version 5.
        bytes.insert(bytes.begin() + 65, versionByte);
        return b58(bytes);
    };
    // The transfer's receiver index (wire byte 201) pointed past the message's three accounts.
    auto outOfRange = wire;
    // Checks the offset before the byte is changed. After the 65 signature bytes come 3 header
    // bytes, a key count, 3 * 32 key bytes, 32 blockhash bytes and an instruction count, up to
    // byte 197. Then follow the program index at 198, the account count at 199, the payer's index
    // at 200 and the receiver's at 201. A change in the message layout stops the test here.
    ASSERT_EQ(outOfRange[201], 1);
    outOfRange[201] = 9;
    // The wire form is 215 bytes long, which leaves 2 over after 71 groups of three, so its Base64
    // text ends in an equals sign. Base58 has no such character.
    const QByteArray base64 = QByteArray(reinterpret_cast<const char*>(wire.data()), qsizetype(wire.size())).toBase64();

    // The two error texts stand for two stages. Invalid Tx means that there was no Base58 text to
    // decode in the parameters, and Invalid transaction means that it was decoded but the bytes
    // are not a transaction the wallet accepts.
    const struct {
        const char* name;
        JsonObject params;
        const char* error;
    } cases[] = {
        {"no parameters", {}, "Invalid Tx"},
        {"message not text", {{QStringLiteral("message"), JsonValue(12)}}, "Invalid Tx"},
        {"Base64 text", {{QStringLiteral("message"), JsonValue(QString::fromLatin1(base64))}}, "Invalid Tx"},
        {"empty text", {{QStringLiteral("message"), JsonValue("")}}, "Invalid transaction"},
        {"truncated",
         {{QStringLiteral("message"), JsonValue(b58(std::span(wire).first(wire.size() - 3)))}},
         "Invalid transaction"},
        {"version 1", {{QStringLiteral("message"), JsonValue(withVersion(0x81))}}, "Invalid transaction"},
        {"version 5", {{QStringLiteral("message"), JsonValue(withVersion(0x85))}}, "Invalid transaction"},
        {"account index out of range", {{QStringLiteral("message"), JsonValue(b58(outOfRange))}}, "Invalid transaction"},
        {"random Base58", {{QStringLiteral("message"), JsonValue("3mJr7AoUXx2Wqd")}}, "Invalid transaction"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectAgentError(Ops::signAndSendAgentTransaction(client(), c.params, agent.secret), AgentError::Kind::ExecutionError,
                         QString::fromLatin1(c.error));
    }
    EXPECT_EQ(peer().sentCount(), sentBefore);

    // A transaction that needs a second signer, or whose fee another account pays, is not signed.
    const auto cosigner = TestKeyPair::generate();
    const auto blockhash = runTask(client().getLatestBlockhash());
    solana::Transaction twoSigners;
    auto instruction = solana::systemTransfer(agent.publicKey, cosigner.publicKey, 5);
    // Marking the receiver as a signer makes the compiled message require two signatures, of which
    // the agent can give one.
    instruction.accounts[1].isSigner = true;
    twoSigners.message = solana::compileLegacyMessage(agent.publicKey, std::vector{instruction}, blockhash);
    // The number of signatures has to match the two the header asks for, so that the request is a
    // proper transaction and is refused for its signers and not for its form.
    twoSigners.signatures.resize(2);
    solana::Transaction otherPayer;
    // The first account of a message pays the fee. Here that is the cosigner, while the agent
    // appears merely as the receiver of the 5 lamports.
    otherPayer.message = solana::compileLegacyMessage(
        cosigner.publicKey, std::vector{solana::systemTransfer(cosigner.publicKey, agent.publicKey, 5)}, blockhash);
    otherPayer.signatures.resize(1);
    const struct {
        const char* name;
        const solana::Transaction& transaction;
        solana::SignStatus status;
    } refused[] = {
        {"second signer", twoSigners, solana::SignStatus::notOnlySigner},
        {"other fee payer", otherPayer, solana::SignStatus::notFeePayer},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        JsonObject params{{QStringLiteral("message"), JsonValue(b58(solana::serializeTransaction(c.transaction)))}};
        // The expected text is taken from signStatusText and not written out, so the test follows
        // a change of wording and still tells the two refusals apart.
        expectAgentError(Ops::signAndSendAgentTransaction(client(), params, agent.secret), AgentError::Kind::ExecutionError,
                         QString::fromLatin1(solana::signStatusText(c.status)));
    }
    EXPECT_EQ(peer().sentCount(), sentBefore);
}

namespace {

// Gives 32 random bytes with no secret behind them and no promise that they are a point on the
// curve. That is enough where keys serve as addresses that nobody signs for. EXPECT is used
// because a fatal ASSERT cannot stand in a function that returns a value.
solana::PublicKey randomKey()
{
    solana::PublicKey key{};
    EXPECT_TRUE(crypto::randomBytes(key));
    return key;
}

// A size of 0 is allowed and gives an empty vector, which the seed loop below makes use of.
std::vector<std::uint8_t> randomBytes(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    EXPECT_TRUE(crypto::randomBytes(bytes));
    return bytes;
}

// Turns one of our instructions into the JSON form the web3.js helpers accept. The accounts keep
// their order, since a program tells its accounts apart by position.
JsonValue instructionJson(const solana::Instruction& instruction)
{
    JsonArray keys;
    for (const auto& meta : instruction.accounts)
        keys.push_back(JsonValue(JsonObject{{QStringLiteral("pubkey"), JsonValue(SolanaPeer::text(meta.pubkey))},
                                            {QStringLiteral("isSigner"), JsonValue(meta.isSigner)},
                                            {QStringLiteral("isWritable"), JsonValue(meta.isWritable)}}));
    return JsonValue(JsonObject{{QStringLiteral("programId"), JsonValue(SolanaPeer::text(instruction.programId))},
                                {QStringLiteral("keys"), JsonValue(std::move(keys))},
                                {QStringLiteral("dataHex"), JsonValue(QString::fromStdString(crypto::toHex(instruction.data)))}});
}

// The instructions of a message with their accounts resolved to keys and flags: equal for two
// messages that ask the same of the same accounts, whatever order the keys are in.
std::vector<solana::Instruction> resolved(const solana::Message& message)
{
    // A message stores no flags per account. They follow from the position of the key: signers
    // come first, and within both the signers and the others the writable keys come before the
    // read-only ones. With the header {1, 0, 1} and three keys, key 0 is a writable signer, key 1
    // is writable and key 2 is read-only.
    const auto& h = message.header;
    const std::size_t n = message.accountKeys.size();
    auto isSigner = [&](std::size_t i) { return i < h.numRequiredSignatures; };
    auto isWritable = [&](std::size_t i) {
        return i < std::size_t(h.numRequiredSignatures - h.numReadonlySignedAccounts)
            || (i >= h.numRequiredSignatures && i < n - h.numReadonlyUnsignedAccounts);
    };
    std::vector<solana::Instruction> out;
    // The flags found here hold for the message as a whole: an account that is writable in one
    // instruction shows as writable in all of them. Results should therefore be compared with each
    // other and not with the instructions a message was compiled from. Indexes must lie within
    // accountKeys, so messages that use address tables do not belong here.
    for (const auto& compiled : message.instructions) {
        solana::Instruction instruction;
        instruction.programId = message.accountKeys[compiled.programIdIndex];
        for (const auto index : compiled.accountIndexes)
            instruction.accounts.push_back({message.accountKeys[index], isSigner(index), isWritable(index)});
        instruction.data = compiled.data;
        out.push_back(std::move(instruction));
    }
    return out;
}

} // namespace

// Checks our encoding and address derivation against web3.js. Nothing is sent to the runtime, so
// random keys and a random blockhash will do. Both directions are covered: web3.js reads what we
// write, and our parser reads what web3.js compiles.
TEST_F(SolanaWallet, Web3AgreesOnMessagesAddressesAndTheCurve)
{
    const auto payer = randomKey(), receiver = randomKey(), mint = randomKey(), cosigner = randomKey();
    const auto source = randomKey(), source2 = randomKey();
    const auto associated = *solana::associatedTokenAddress(receiver, mint, solana::programs::token);
    const std::vector<std::vector<solana::Instruction>> cases{
        {solana::systemTransfer(payer, receiver, 1500000000ull)},
        {solana::systemTransfer(payer, receiver, 1), solana::setComputeUnitPrice(15000), solana::setComputeUnitLimit(500000)},
        {solana::createAssociatedTokenAccount(payer, associated, receiver, mint, solana::programs::token),
         solana::tokenTransfer(source, associated, payer, 5), solana::tokenTransfer(source2, associated, payer, 30),
         solana::setComputeUnitPrice(10000), solana::setComputeUnitLimit(200000)},
        {solana::tokenTransferChecked(solana::programs::token2022, source, mint, receiver, payer, 18, 4),
         solana::tokenTransferChecked(solana::programs::token2022, source2, mint, receiver, payer, 7, 4)},
        // A second signer, and the payer appearing read-only inside an instruction.
        {solana::tokenTransfer(source, receiver, cosigner, 1), solana::systemTransfer(cosigner, payer, 2)},
    };
    const auto blockhash = randomKey();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const auto message = solana::compileLegacyMessage(payer, cases[i], blockhash);
        const auto wire = solana::serializeMessage(message);

        // web3.js reads our bytes as we meant them and writes them back byte for byte.
        solana::Transaction transaction{{solana::Signature{}}, message};
        // The transaction starts with one signature, and the case with the cosigner needs a
        // second. The slots must match the header for web3.js to read the bytes, but they may stay
        // zeroed, as no signature is verified here.
        if (message.header.numRequiredSignatures == 2)
            transaction.signatures.push_back(solana::Signature{});
        const JsonValue decoded
            = peer().decode(QString::fromStdString(crypto::base58Encode(solana::serializeTransaction(transaction))));
        EXPECT_EQ(decoded[u"messageHex"].toString().toStdString(), crypto::toHex(wire));
        EXPECT_EQ(decoded[u"version"].toString(), QStringLiteral("legacy"));
        EXPECT_EQ(*decoded[u"header"][u"numRequiredSignatures"].toInt64(), message.header.numRequiredSignatures);
        EXPECT_EQ(*decoded[u"header"][u"numReadonlySignedAccounts"].toInt64(), message.header.numReadonlySignedAccounts);
        EXPECT_EQ(*decoded[u"header"][u"numReadonlyUnsignedAccounts"].toInt64(), message.header.numReadonlyUnsignedAccounts);
        // Stops the test when the counts differ, since the loop that follows indexes the decoded
        // list by our own count.
        ASSERT_EQ(decoded[u"accountKeys"].array().size(), message.accountKeys.size());
        for (std::size_t k = 0; k < message.accountKeys.size(); ++k)
            EXPECT_EQ(decoded[u"accountKeys"].array()[k].toString(), SolanaPeer::text(message.accountKeys[k]));
        for (std::size_t k = 0; k < message.instructions.size(); ++k)
            EXPECT_EQ(decoded[u"instructions"].array()[k][u"data"].toString().toStdString(),
                      crypto::toHex(message.instructions[k].data));

        // web3.js's own compiler orders keys within a group differently (by their Base58 text), but
        // it asks the same of the same accounts, with the same header and blockhash.
        JsonArray instructions;
        for (const auto& instruction : cases[i])
            instructions.push_back(instructionJson(instruction));
        const JsonValue theirs = peer().helper(QStringLiteral("test_compileLegacy"),
                                               {{QStringLiteral("payer"), JsonValue(SolanaPeer::text(payer))},
                                                {QStringLiteral("recentBlockhash"), JsonValue(SolanaPeer::text(blockhash))},
                                                {QStringLiteral("instructions"), JsonValue(instructions)}});
        std::vector<std::uint8_t> theirBytes;
        // Decodes the helper's hex text into theirBytes and reports whether it was valid, before
        // our parser gets to see it.
        ASSERT_TRUE(crypto::fromHex(theirBytes, theirs.toString().toStdString()));
        const auto theirMessage = solana::parseMessage(theirBytes);
        ASSERT_TRUE(theirMessage.has_value());
        EXPECT_EQ(theirMessage->header, message.header);
        EXPECT_EQ(theirMessage->recentBlockhash, message.recentBlockhash);
        // Although the order within a group may differ, the fee payer has to be the first key in
        // both messages.
        EXPECT_EQ(theirMessage->accountKeys[0], payer);
        EXPECT_EQ(resolved(*theirMessage), resolved(message));
    }

    // A version-0 message with address-table lookups, as an agent may hand one over: web3.js reads
    // the lookups we keep and writes the message back byte for byte.
    {
        solana::Transaction v0;
        v0.message.version = 0;
        // One signer, no read-only signer and one read-only account without signature, which is
        // the system program at the end of the key list.
        v0.message.header = {1, 0, 1};
        v0.message.accountKeys = {payer, receiver, solana::programs::system};
        v0.message.recentBlockhash = blockhash;
        // The program is key 2. Accounts 0 and 1 are keys of the message, while 3 and 5 lie past
        // its three keys and refer to addresses loaded from the tables.
        v0.message.instructions = {{2, {0, 1, 3, 5}, {2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}}};
        const auto table1 = randomKey(), table2 = randomKey();
        // Loaded addresses are numbered after the message's own keys, first the writable ones of
        // all tables and then the read-only ones. So 3 is entry 7 of table1, 4 is entry 1 of
        // table2, and 5 and 6 are its entries 0 and 200.
        v0.message.addressTableLookups = {{table1, {7}, {}}, {table2, {1}, {0, 200}}};
        v0.signatures.resize(1);
        const auto wire = solana::serializeTransaction(v0);
        // The parser must accept indexes beyond accountKeys as long as the lookups provide for
        // them, which here means up to 6.
        ASSERT_TRUE(solana::parseTransaction(wire).has_value());
        const JsonValue decoded = peer().decode(QString::fromStdString(crypto::base58Encode(wire)));
        EXPECT_EQ(*decoded[u"version"].toInt64(), 0);
        EXPECT_EQ(decoded[u"messageHex"].toString().toStdString(), crypto::toHex(solana::serializeMessage(v0.message)));
        const auto& lookups = decoded[u"addressTableLookups"].array();
        ASSERT_EQ(lookups.size(), 2u);
        EXPECT_EQ(lookups[0][u"accountKey"].toString(), SolanaPeer::text(table1));
        EXPECT_EQ(lookups[1][u"accountKey"].toString(), SolanaPeer::text(table2));
        EXPECT_EQ(lookups[1][u"readonlyIndexes"].array().size(), 2u);
        // An index of 200 is above 127, so it comes back right only if the byte is treated as
        // unsigned throughout.
        EXPECT_EQ(*lookups[1][u"readonlyIndexes"].array()[1].toInt64(), 200);
    }

    // Associated token addresses and program addresses of random inputs.
    for (int i = 0; i < 12; ++i) {
        const auto owner = randomKey(), someMint = randomKey();
        // Both token programs are tried for the same owner and mint, as the program goes into the
        // derivation and changes the address.
        for (const auto& [program, name] :
             {std::pair{solana::programs::token, "token"}, {solana::programs::token2022, "token2022"}}) {
            const JsonValue theirs = peer().helper(QStringLiteral("test_findAssociated"),
                                                   {{QStringLiteral("owner"), JsonValue(SolanaPeer::text(owner))},
                                                    {QStringLiteral("mint"), JsonValue(SolanaPeer::text(someMint))},
                                                    {QStringLiteral("program"), JsonValue(name)}});
            EXPECT_EQ(theirs.toString(), SolanaPeer::text(*solana::associatedTokenAddress(owner, someMint, program)));
        }

        std::vector<std::vector<std::uint8_t>> seeds;
        JsonArray seedsHex;
        for (std::size_t s = 0; s < std::size_t(1 + i % 3); ++s) {
            // Gives between one and three seeds of varying length, none above 32 bytes, the most
            // Solana allows for a seed. For i = 4 there are two: 28 % 33 = 28 bytes, and (28 + 5)
            // % 33 = 0 bytes, so empty seeds occur as well.
            seeds.push_back(randomBytes(std::size_t(i * 7 + int(s) * 5) % 33));
            seedsHex.push_back(JsonValue(QString::fromStdString(crypto::toHex(seeds.back()))));
        }
        const auto programId = randomKey();
        const JsonValue theirs = peer().helper(QStringLiteral("test_findProgramAddress"),
                                               {{QStringLiteral("seedsHex"), JsonValue(seedsHex)},
                                                {QStringLiteral("programId"), JsonValue(SolanaPeer::text(programId))}});
        const auto ours = solana::findProgramAddress(seeds, programId);
        ASSERT_TRUE(ours.has_value());
        EXPECT_EQ(theirs[u"address"].toString(), SolanaPeer::text(ours->address));
        // The search tries bump values from 255 downwards and takes the first that gives an
        // address off the curve. Equal bumps show that both sides rejected the same candidates on
        // the way.
        EXPECT_EQ(*theirs[u"bump"].toInt64(), ours->bump);
        // The same derivation without a bump search. About half of such hashes fall on the curve
        // and are then no valid program address, so having no result is normal here. The two sides
        // must agree on when that happens, and on the address otherwise.
        const auto direct = solana::createProgramAddress(seeds, programId);
        EXPECT_EQ(theirs[u"direct"].isNull(), !direct.has_value());
        if (direct) {
            EXPECT_EQ(theirs[u"direct"].toString(), SolanaPeer::text(*direct));
        }
    }

    // The curve test on random points, half of them on the curve.
    int onCurve = 0;
    for (int i = 0; i < 64; ++i) {
        const auto candidate = randomKey();
        const bool ours = solana::isOnCurve(candidate);
        onCurve += ours;
        EXPECT_EQ(peer()
                      .helper(QStringLiteral("test_isOnCurve"),
                              {{QStringLiteral("keyHex"), JsonValue(QString::fromStdString(crypto::toHex(candidate)))}})
                      .toBool(),
                  ours)
            << crypto::toHex(candidate);
    }
    // About 32 of the 64 are expected, with a standard deviation of 4, so the bounds of 8 and 56
    // lie six deviations away and chance will practically never cross them. They make sure that
    // the agreement above was tested with both answers.
    EXPECT_GT(onCurve, 8);
    EXPECT_LT(onCurve, 56);
}

TEST_F(SolanaWallet, WalletManagerOnASolanaChain)
{
    VantuAPIManager noPrices{QUrl(), QString()}; // never asked
    WalletManager manager(noPrices);
    Blockchain chain;
    chain.chainId = QStringLiteral("solana:localnet");
    chain.name = QStringLiteral("Local Solana");
    chain.primaryRpcUrl = peer().endpoint().toString();
    // Hides the lamport constant of the same name for the rest of this test, which is why the
    // amounts below are written out in full.
    BlockchainToken sol;
    sol.symbol = QStringLiteral("SOL");
    sol.chainId = chain.chainId;
    sol.decimal = 9;

    const auto owner = TestKeyPair::generate();
    const QString ownerText = SolanaPeer::text(owner.publicKey);
    peer().airdrop(owner.publicKey, 1500000000ull);
    // The manager applies the token's decimals: 1500000000 lamports at 9 decimals is 1.5.
    EXPECT_EQ(runTask(manager.readSolanaBalance(sol, chain, ownerText)), Decimal::parse("1.5"));

    BlockchainToken token = sol;
    token.symbol = QStringLiteral("TOK");
    token.decimal = 6;
    const auto mint = peer().createMint(6, QStringLiteral("token"));
    token.contractAddress = SolanaPeer::text(mint);
    EXPECT_EQ(runTask(manager.readSolanaBalance(token, chain, ownerText)), Decimal(0));
    peer().createTokenAccount(mint, owner.publicKey, QStringLiteral("token"), 150);
    peer().createTokenAccount(mint, owner.publicKey, QStringLiteral("token"), 50);
    // The two accounts add up to 200 base units, which at 6 decimals is 0.0002.
    EXPECT_EQ(runTask(manager.readSolanaBalance(token, chain, ownerText)), Decimal::parse("0.0002"));

    // No amount rather than a made-up one.
    Blockchain noEndpoint = chain;
    noEndpoint.primaryRpcUrl.reset();
    Blockchain ftp = chain;
    ftp.primaryRpcUrl = QStringLiteral("ftp://127.0.0.1/");
    Blockchain evm = chain;
    evm.chainId = QStringLiteral("eip155:1");
    Blockchain threeParts = chain;
    threeParts.chainId = QStringLiteral("solana:a:b");
    BlockchainToken wide = sol;
    // Far more decimals than an amount can be scaled by, so the manager gives no balance although
    // the node could be asked.
    wide.decimal = 300;
    // Each of the reads that follow differs from the successful one in a single respect, so a
    // balance that does appear points straight to the check that let it through.
    EXPECT_EQ(runTask(manager.readSolanaBalance(sol, noEndpoint, ownerText)), std::nullopt);
    EXPECT_EQ(runTask(manager.readSolanaBalance(sol, ftp, ownerText)), std::nullopt);
    EXPECT_EQ(runTask(manager.readSolanaBalance(sol, evm, ownerText)), std::nullopt);
    EXPECT_EQ(runTask(manager.readSolanaBalance(sol, threeParts, ownerText)), std::nullopt);
    EXPECT_EQ(runTask(manager.readSolanaBalance(wide, chain, ownerText)), std::nullopt);
    EXPECT_EQ(runTask(manager.readSolanaBalance(sol, chain, std::nullopt)), std::nullopt);
    // Not a Solana address: the digit 0 does not occur in Base58.
    EXPECT_EQ(runTask(manager.readSolanaBalance(sol, chain, QStringLiteral("0x12"))), std::nullopt);
    peer().fault(QStringLiteral("getBalance"), -32603, QStringLiteral("internal"));
    EXPECT_EQ(runTask(manager.readSolanaBalance(sol, chain, ownerText)), std::nullopt);
    // Cleared at once and not left to TearDown, because a SOL balance is read again near the end
    // of this test and has to succeed.
    peer().clearFault(QStringLiteral("getBalance"));

    // Build, estimate and send a SOL transfer at the fast level.
    const auto receiver = TestKeyPair::generate();
    const QString receiverText = SolanaPeer::text(receiver.publicKey);
    const auto resolved = WalletManager::resolveChain(chain);
    // An empty token address means native SOL. The receiver is new, and 1000000 lamports are
    // enough to cover its rent minimum of 890880.
    auto built = runTask(manager.buildSolanaTransfer(resolved, ownerText, receiverText, QString(), BigUInt(1000000)));
    const auto fees = runTask(manager.estimateSolanaFees(built, QString(), BigUInt(1000000), 9, QStringLiteral("SOL")));
    EXPECT_EQ(fees[2], (std::vector<BigUInt>{5000, 15000, 500000}));
    // Sends with the values of the third row, so the owner pays 5000 + 15000 * 500000 / 1000000 =
    // 12500 lamports on top of the amount.
    runTask(manager.sendSolanaTransfer(built, fees[2], owner.secret));
    EXPECT_EQ(peer().lamports(receiver.publicKey), 1000000u);

    const auto empty = TestKeyPair::generate();
    auto tooLittle = runTask(
        manager.buildSolanaTransfer(resolved, ownerText, SolanaPeer::text(empty.publicKey), QString(), BigUInt(500000)));
    // 500000 lamports are below the rent minimum of a new account. As with the operations used
    // directly, building succeeds and the estimate refuses.
    expectAgentError(manager.estimateSolanaFees(tooLittle, QString(), BigUInt(500000), 9, QStringLiteral("SOL")),
                     AgentError::Kind::ExecutionError);

    // An absent wallet address and one that is no key are reported alike, as having no wallet,
    // while an unusable receiver is an execution error.
    expectAgentError(manager.buildSolanaTransfer(resolved, std::nullopt, receiverText, QString(), BigUInt(1)),
                     AgentError::Kind::NoWallet, QStringLiteral("No Wallet"));
    expectAgentError(manager.buildSolanaTransfer(resolved, QStringLiteral("not-a-key"), receiverText, QString(), BigUInt(1)),
                     AgentError::Kind::NoWallet);
    // These are the four letters and digits that Base58 leaves out because they look alike, so the
    // text cannot be decoded.
    expectAgentError(manager.buildSolanaTransfer(resolved, ownerText, QStringLiteral("0OIl"), QString(), BigUInt(1)),
                     AgentError::Kind::ExecutionError, QStringLiteral("Invalid Address"));
    // A token address of a mint's shape that is no 32-byte key is neither SOL nor a token; other
    // text still marks the native coin.
    const QString brokenMint(32, QLatin1Char('2'));
    // The text has 32 Base58 characters, but a character carries less than 6 bits, so they come to
    // 24 bytes at most and not to the 32 of a key. Treating such an address as native would send
    // SOL where a token was meant.
    expectAgentError(manager.buildSolanaTransfer(resolved, ownerText, receiverText, brokenMint, BigUInt(1)),
                     AgentError::Kind::ExecutionError, QStringLiteral("Invalid Token Address"));
    BlockchainToken broken = sol;
    broken.contractAddress = brokenMint;
    EXPECT_EQ(runTask(manager.readSolanaBalance(broken, chain, ownerText)), std::nullopt);
    broken.contractAddress = QStringLiteral("native");
    // Just the presence of a balance is checked, not its value, which the transfer and its fees
    // have changed since the first read.
    EXPECT_NE(runTask(manager.readSolanaBalance(broken, chain, ownerText)), std::nullopt);

    // An agent-requested transaction on the same chain.
    solana::Transaction request;
    request.message = solana::compileLegacyMessage(owner.publicKey,
                                                   std::vector{solana::systemTransfer(owner.publicKey, receiver.publicKey, 4242)},
                                                   runTask(client().getLatestBlockhash()));
    request.signatures.resize(1);
    JsonObject params{{QStringLiteral("message"),
                       JsonValue(QString::fromStdString(crypto::base58Encode(solana::serializeTransaction(request))))}};
    const QString signature = runTask(manager.signAgentSolanaTransaction(params, resolved, owner.secret));
    EXPECT_FALSE(signature.isEmpty());
    // The earlier transfer of 1000000 lamports plus the 4242 of this request.
    EXPECT_EQ(peer().lamports(receiver.publicKey), 1004242u);
}
