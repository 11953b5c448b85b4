// WalletManager's EVM operations against a real local node: balances, transfers, fee levels,
// agent-requested transactions and token-bound account reads.

#include "model/Agent.h"
#include "model/Errors.h"
#include "platform/SecretStore.h"
#include "support/RunTask.h"
#include "support/TestWallet.h"
#include "wallet/JsonRpcError.h"
#include "wallet/VantuAPIManager.h"
#include "wallet/WalletManager.h"
#include "wallet/core/EvmTransaction.h"
#include "wallet/evm/EvmTestNode.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace quorvel;
using quorvel::test::EvmTestNode;
using quorvel::test::runTask;

namespace {

// A signing key with its address, for tests that need no wallet.
struct Account {
    crypto::SecureBytes key;
    QString address; // EIP-55
};

// Fills all 32 key bytes with one value, so the same byte gives the same account in every run. The
// byte must not be 0x00 or 0xff: neither makes a valid secp256k1 key, as zero is excluded and 32
// bytes of 0xff exceed the order of the curve.
Account accountOf(std::uint8_t fill)
{
    Account account;
    account.key.assign(32, fill);
    std::array<std::uint8_t, 20> address{};
    // The span has a fixed extent of 32, so the key must already have been filled to that length.
    EXPECT_TRUE(crypto::evmAddressFromSecretKey(address, std::span<const std::uint8_t, 32>(account.key.data(), 32)));
    account.address = QString::fromStdString(evm::checksumAddress(address));
    return account;
}

// For decimal digits only. The parsed optional is used without a test, so a text with a 0x prefix
// does not belong here.
BigUInt big(const QString& digits)
{
    return *bigUIntFromDecimal(digits.toStdString());
}

// Runs a task that should be refused and hands back the error, so that a caller can compare both
// its kind and its text. An exception of another type passes through and fails the test.
template <typename T>
AgentError agentErrorOf(QCoro::Task<T> task)
{
    try {
        runTask(std::move(task));
    } catch (const AgentError& error) {
        return error;
    }
    // Not fatal, because a fatal assertion cannot be used in a function that returns a value. The
    // stand-by error lets the caller's comparisons run on.
    ADD_FAILURE() << "expected an AgentError";
    return AgentError::unknown();
}

// 10^18 wei, the same number as the hex value de0b6b3a7640000 used in the agent requests below.
const QString oneEther = QStringLiteral("1000000000000000000");

} // namespace

// The node and the token contract are shared by all tests of the suite, so balances persist from
// test to test. Tests therefore use accounts of their own or compare a balance with the one read
// before.
class WalletManagerEvm : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Released into a plain pointer so that the node ends in TearDownTestSuite and not at some
        // point during static destruction.
        s_node = EvmTestNode::start().release();
        // With 6 decimals, these 10^15 base units are 10^9 whole tokens, from which
        // fundedAccount() hands out 5 at a time.
        s_token = s_node->deployToken(6, QStringLiteral("1000000000000000"));
    }
    static void TearDownTestSuite()
    {
        delete s_node;
        // Cleared because the pointer is shared with the derived suite, which starts a node of its
        // own.
        s_node = nullptr;
    }

    // A fresh account with 10 ether and 5 whole tokens (5,000,000 base units).
    Account fundedAccount()
    {
        // The next unused key byte, so each call gives an account with no earlier transactions on
        // this node.
        const Account account = accountOf(s_nextKey++);
        s_node->fund(account.address, QStringLiteral("10000000000000000000"));
        s_node->tokenTransfer(s_token, account.address, QStringLiteral("5000000"));
        return account;
    }

    // Describes the running node as a listed blockchain. The error tests copy it and spoil one
    // member.
    static Blockchain blockchain()
    {
        Blockchain chain;
        chain.chainId = s_node->chainId();
        chain.name = QStringLiteral("Local");
        chain.primaryRpcUrl = s_node->rpcUrl();
        return chain;
    }
    WalletManager::ResolvedChain chain() const { return WalletManager::resolveChain(blockchain()); }

    static inline EvmTestNode* s_node = nullptr;
    static inline QString s_token;
    // Starts above the fixed bytes 0x02 to 0x0c used in the tests. Bytes 0x31 and 0x32 are also
    // taken as receivers, so the count must stay below 0x31, which leaves room for 16 funded
    // accounts.
    static inline std::uint8_t s_nextKey = 0x21;
    // The manager needs a price client to be constructed. This member has to stay above m_manager,
    // because members are initialised in the order they are declared.
    VantuAPIManager m_noPrices{QUrl(), QString()}; // never asked
    WalletManager m_manager{m_noPrices};
};

TEST_F(WalletManagerEvm, ReadsNativeAndTokenBalances)
{
    const Account account = fundedAccount();
    // An empty contract address asks for the native coin. The node holds 10^19 wei, which 18
    // decimals turn into "10".
    const auto native = runTask(m_manager.readEvmBalance(s_node->chainId(), s_node->rpcUrl(), account.address, QString(), 18));
    ASSERT_TRUE(native);
    EXPECT_EQ(native->toString(), "10");
    BlockchainToken listed;
    listed.chainId = s_node->chainId();
    listed.contractAddress = s_token;
    // The scale is taken from the token record: 5,000,000 base units with 6 decimals are 5.
    listed.decimal = 6;
    const auto token = runTask(m_manager.readEvmBalance(listed, blockchain(), account.address));
    ASSERT_TRUE(token);
    EXPECT_EQ(token->toString(), "5");
    // Decimals that no token has give no amount.
    listed.decimal = 1000000;
    // The result is an empty optional and not an exception, so a bad token record does not look
    // like a failed read.
    EXPECT_FALSE(runTask(m_manager.readEvmBalance(listed, blockchain(), account.address)));
    // An address in all lower case reads the same.
    const auto lower = runTask(m_manager.readEvmBalance(s_node->chainId(), s_node->rpcUrl(), account.address.toLower(),
                                                        s_token.toUpper().replace(QLatin1String("0X"), QLatin1String("0x")), 6));
    // Here the contract was given in upper case with only the 0x prefix kept small. A hex address
    // in a single case carries no EIP-55 checksum, so there is none to fail.
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->toString(), "5");
}

TEST_F(WalletManagerEvm, BalanceWithoutWhatItNeedsHasNoAmount)
{
    // The address for this key must end in a letter: the last case below spoils the checksum by
    // flipping the case of the final character, which would change nothing on a digit.
    const Account account = accountOf(0x02);
    // Every case lacks something that is needed before a read can be made, and is expected to give
    // an empty optional without throwing. The refused connection after the loop is different,
    // because there the read was tried and failed.
    struct Case {
        const char* name;
        QString chainId;
        std::optional<QString> rpcUrl;
        std::optional<QString> owner;
    } cases[] = {
        {"no endpoint", s_node->chainId(), std::nullopt, account.address},
        {"endpoint not a URL", s_node->chainId(), QStringLiteral("http://exa mple"), account.address},
        {"chain id of three parts", QStringLiteral("eip155:1337:1"), s_node->rpcUrl(), account.address},
        {"chain number not a number", QStringLiteral("eip155:abc"), s_node->rpcUrl(), account.address},
        {"another namespace", QStringLiteral("cosmos:hub"), s_node->rpcUrl(), account.address},
        {"agent never derived", s_node->chainId(), s_node->rpcUrl(), std::nullopt},
        {"owner address with a bad checksum", s_node->chainId(), s_node->rpcUrl(),
         account.address.left(41)
             + (account.address.back().isUpper() ? account.address.back().toLower() : account.address.back().toUpper())},
    };
    for (const Case& c : cases) {
        const auto amount = runTask(m_manager.readEvmBalance(c.chainId, c.rpcUrl, c.owner, QString(), 18));
        EXPECT_FALSE(amount) << c.name;
    }
    // An endpoint that refuses the connection makes the read fail (the asset drops out of a refresh).
    EXPECT_THROW(runTask(m_manager.readEvmBalance(s_node->chainId(), QStringLiteral("http://127.0.0.1:1"), account.address,
                                                  QString(), 18)),
                 JsonRpcError);
}

TEST_F(WalletManagerEvm, NativeTransferIsMinedWithTheChosenFee)
{
    const Account sender = fundedAccount();
    const Account receiver = accountOf(0x03);
    // Read first so that the check at the end is on the difference, whatever the account already
    // held.
    const QString before = s_node->balance(receiver.address);
    // About 1.23 ether, with non-zero digits down to the last wei. The number is above 2^53, so a
    // detour through a double would change it and fail the balance check.
    const BigUInt amount = big(QStringLiteral("1234567890123456789"));

    // The empty token address selects a native transfer: the amount goes into the value and there
    // is no call data.
    auto transfer = m_manager.buildEvmTransfer(chain(), sender.address, receiver.address, QString(), amount);
    EXPECT_EQ(transfer.transaction.value, amount);
    EXPECT_TRUE(transfer.transaction.data.empty());

    const auto fees = runTask(m_manager.estimateEvmFees(transfer));
    const BigUInt gasPrice = big(s_node->gasPrice());
    // Each level is a pair of gas price and gas limit, from slow to fast. 21000 is the fixed cost
    // of a transfer without data, so all three levels share it and differ in price only.
    EXPECT_EQ(fees[0], (std::vector<BigUInt>{gasPrice, 21000}));
    // Multiplies before dividing, as the manager does. The other order could round differently and
    // miss by a few wei.
    EXPECT_EQ(fees[1], (std::vector<BigUInt>{gasPrice * 6 / 5, 21000}));
    EXPECT_EQ(fees[2], (std::vector<BigUInt>{gasPrice * 3 / 2, 21000}));

    // The build step holds no key; the key is first needed here. The transfer is moved in, so it
    // must not be used afterwards.
    const QString hash = runTask(m_manager.sendEvmTransfer(std::move(transfer), fees[2], sender.key));
    const JsonValue receipt = s_node->receipt(hash);
    ASSERT_TRUE(receipt[u"found"].toBool()) << hash.toStdString();
    EXPECT_EQ(receipt[u"status"].toString(), "0x1");
    EXPECT_EQ(receipt[u"from"].toString(), sender.address.toLower());
    EXPECT_EQ(receipt[u"to"].toString(), receiver.address.toLower());
    // The mined price is that of the level passed in, which shows that sending does not work out a
    // fee of its own.
    EXPECT_EQ(big(receipt[u"gasPrice"].toString()), gasPrice * 3 / 2);
    EXPECT_EQ(big(receipt[u"gas"].toString()), 21000);
    // Exact equality holds because the sender pays the fee and the receiver gets the whole amount.
    EXPECT_EQ(big(s_node->balance(receiver.address)), big(before) + amount);
}

TEST_F(WalletManagerEvm, TokenTransferIsMinedAndMovesExactlyTheAmount)
{
    const Account sender = fundedAccount();
    const Account receiver = accountOf(0x04);
    // 1,250,000 base units are 1.25 tokens. With a token address the transfer becomes a contract
    // call, so the value in ether is zero.
    auto transfer = m_manager.buildEvmTransfer(chain(), sender.address, receiver.address, s_token, 1250000);
    EXPECT_EQ(transfer.transaction.value, 0);
    // A 4-byte selector and two 32-byte words, for the receiver and the amount: 4 + 32 + 32 = 68.
    EXPECT_EQ(transfer.transaction.data.size(), 68u);

    // The estimate carries the sender: estimated for the zero address, the transfer would revert.
    const auto fees = runTask(m_manager.estimateEvmFees(transfer));
    const BigUInt gasLimit = fees[1][1];
    // A contract call costs more than the 21000 of a plain transfer.
    EXPECT_GT(gasLimit, 21000);

    const QString hash = runTask(m_manager.sendEvmTransfer(std::move(transfer), fees[1], sender.key));
    const JsonValue receipt = s_node->receipt(hash);
    ASSERT_TRUE(receipt[u"found"].toBool());
    EXPECT_EQ(receipt[u"status"].toString(), "0x1");
    // The transaction goes to the token contract; the receiver is found only in the call data.
    EXPECT_EQ(receipt[u"to"].toString(), s_token.toLower());
    EXPECT_EQ(receipt[u"value"].toString(), "0");
    EXPECT_EQ(big(receipt[u"gas"].toString()), gasLimit);
    EXPECT_EQ(big(receipt[u"gasPrice"].toString()), big(s_node->gasPrice()) * 6 / 5);
    // Six fifths of what the node estimates (the estimate is the gas used, give or take refunds).
    EXPECT_GE(gasLimit * 5, big(receipt[u"gasUsed"].toString()) * 6 - 5);
    EXPECT_EQ(s_node->tokenBalance(s_token, receiver.address), "1250000");
    // 5,000,000 - 1,250,000. The fee is paid in the native coin and takes nothing from the token
    // balance.
    EXPECT_EQ(s_node->tokenBalance(s_token, sender.address), "3750000");
}

TEST_F(WalletManagerEvm, RefusesBadAddressesBeforeAnythingIsSigned)
{
    const Account sender = accountOf(0x05);
    const QString receiver = accountOf(0x06).address;
    QString flipped = receiver;
    // Starts after the 0x prefix and flips only the first letter found. The address is otherwise
    // the same, so nothing but the EIP-55 checksum can give it away.
    for (qsizetype i = 2; i < flipped.size(); ++i) {
        if (flipped[i].isLetter()) {
            flipped[i] = flipped[i].isUpper() ? flipped[i].toLower() : flipped[i].toUpper();
            break;
        }
    }
    // A sender problem is reported as a missing wallet, while a bad receiver or token address is
    // an execution error with its own text. The receiver is valid in the token cases, so the error
    // can only come from the token.
    struct Case {
        const char* name;
        std::optional<QString> sender;
        QString receiver;
        QString token;
        AgentError::Kind kind;
        QString text;
    } cases[] = {
        {"no sender address", std::nullopt, receiver, QString(), AgentError::Kind::NoWallet, QStringLiteral("No Wallet")},
        {"sender not an address", QStringLiteral("0x12"), receiver, QString(), AgentError::Kind::NoWallet,
         QStringLiteral("No Wallet")},
        {"receiver with a bad checksum", sender.address, flipped, QString(), AgentError::Kind::ExecutionError,
         QStringLiteral("Invalid Address")},
        {"receiver without 0x", sender.address, receiver.mid(2), QString(), AgentError::Kind::ExecutionError,
         QStringLiteral("Invalid Address")},
        {"token address with a bad checksum", sender.address, receiver, flipped, AgentError::Kind::ExecutionError,
         QStringLiteral("Invalid Token Address")},
        {"token address without 0x", sender.address, receiver, receiver.mid(2), AgentError::Kind::ExecutionError,
         QStringLiteral("Invalid Token Address")},
        {"token address with 0X", sender.address, receiver, QStringLiteral("0X") + receiver.mid(2),
         AgentError::Kind::ExecutionError, QStringLiteral("Invalid Token Address")},
    };
    for (const Case& c : cases) {
        try {
            // A plain call and not a task: the checks throw at once, before any fee estimate, and
            // no key has been handed over.
            m_manager.buildEvmTransfer(chain(), c.sender, c.receiver, c.token, 1);
            ADD_FAILURE() << c.name;
        } catch (const AgentError& error) {
            EXPECT_EQ(error.kind(), c.kind) << c.name;
            EXPECT_EQ(error.description(), c.text) << c.name;
        }
    }
    // A chain reference that is not a number has no wallet on it.
    WalletManager::ResolvedChain named = chain();
    // An EVM signature includes a numeric chain id, which cannot be formed from "base".
    named.reference = QStringLiteral("base");
    EXPECT_THROW(m_manager.buildEvmTransfer(named, sender.address, receiver, QString(), 1), AgentError);
}

TEST_F(WalletManagerEvm, AgentTransactionIsMinedWithTheReturnedHash)
{
    const Account agent = fundedAccount();
    const Account receiver = accountOf(0x07);
    const QString before = s_node->balance(receiver.address);
    // The sender is in lower case and still has to match the agent's EIP-55 address. The requested
    // gas of 0x1 is there to show that it is not followed, as the receipt below has 21000.
    JsonObject params{{QStringLiteral("from"), JsonValue(agent.address.toLower())},
                      {QStringLiteral("to"), JsonValue(receiver.address)},
                      {QStringLiteral("value"), JsonValue("0xde0b6b3a7640000")},
                      {QStringLiteral("chainId"), JsonValue("0x1")},
                      {QStringLiteral("gas"), JsonValue("0x1")}};
    const QString hash = runTask(m_manager.signAgentEvmTransaction(params, chain(), agent.address, agent.key));
    const JsonValue receipt = s_node->receipt(hash);
    ASSERT_TRUE(receipt[u"found"].toBool());
    EXPECT_EQ(receipt[u"status"].toString(), "0x1");
    // 0xde0b6b3a7640000 is 10^18 wei, one ether.
    EXPECT_EQ(receipt[u"value"].toString(), oneEther);
    // With the margin used for calls this would be 25200.
    EXPECT_EQ(big(receipt[u"gas"].toString()), 21000); // no data: the estimate itself
    // Agent requests are sent at the standard level, six fifths of the node's price.
    EXPECT_EQ(big(receipt[u"gasPrice"].toString()), big(s_node->gasPrice()) * 6 / 5);
    EXPECT_EQ(big(s_node->balance(receiver.address)), big(before) + big(oneEther));

    // With call data (an ERC-20 transfer) and no value: the limit is six fifths of the estimate.
    const QString data = QStringLiteral("a9059cbb000000000000000000000000") + receiver.address.mid(2).toLower()
        + QStringLiteral("00000000000000000000000000000000000000000000000000000000000003e8");
    // The data is the selector a9059cbb, the receiver padded with 12 zero bytes to a full word,
    // and the word 0x3e8, which is 1000. It has no 0x prefix here; the receipt shows the same
    // bytes with one. No value is given, which counts as zero.
    JsonObject call{{QStringLiteral("from"), JsonValue(agent.address)},
                    {QStringLiteral("to"), JsonValue(s_token)},
                    {QStringLiteral("data"), JsonValue(data)}};
    const QString callHash = runTask(m_manager.signAgentEvmTransaction(call, chain(), agent.address, agent.key));
    const JsonValue callReceipt = s_node->receipt(callHash);
    ASSERT_TRUE(callReceipt[u"found"].toBool());
    EXPECT_EQ(callReceipt[u"status"].toString(), "0x1");
    EXPECT_EQ(callReceipt[u"value"].toString(), "0");
    EXPECT_EQ(callReceipt[u"input"].toString(), QStringLiteral("0x") + data);
    // The margin on the estimate leaves the limit above what the call used.
    EXPECT_GT(big(callReceipt[u"gas"].toString()), big(callReceipt[u"gasUsed"].toString()));
    // An absolute balance, so no other test may send tokens to the account made from byte 0x07.
    EXPECT_EQ(s_node->tokenBalance(s_token, receiver.address), "1000");
}

TEST_F(WalletManagerEvm, AgentTransactionParameterErrors)
{
    // Neither account is funded: each case is refused over its parameters, before a balance could
    // matter.
    const Account agent = accountOf(0x08);
    const QString to = accountOf(0x09).address;
    // A sender in a single case is accepted, as the test above shows, but mixed case with a wrong
    // checksum is not. The loop flips one letter to make such an address.
    QString flippedFrom = agent.address;
    for (qsizetype i = 2; i < flippedFrom.size(); ++i) {
        if (flippedFrom[i].isLetter()) {
            flippedFrom[i] = flippedFrom[i].isUpper() ? flippedFrom[i].toLower() : flippedFrom[i].toUpper();
            break;
        }
    }
    const JsonValue from(agent.address);
    // Each case is valid up to the parameter it tests, since the first problem found is the one
    // reported. Empty parameters lack both addresses, and the error names the sender. In the case
    // beyond 256 bits, 0x1 with 64 zeros is 2^256, one more than the largest uint256. 0xabc has
    // three digits, which do not make whole bytes.
    struct Case {
        const char* name;
        JsonObject params;
        QString text;
    } cases[] = {
        {"empty parameters", {}, QStringLiteral("Invalid From Address")},
        {"from of another account",
         {{QStringLiteral("from"), JsonValue(to)}, {QStringLiteral("to"), JsonValue(to)}},
         QStringLiteral("Invalid From Address")},
        {"from with one letter flipped",
         {{QStringLiteral("from"), JsonValue(flippedFrom)}, {QStringLiteral("to"), JsonValue(to)}},
         QStringLiteral("Invalid From Address")},
        {"from not text",
         {{QStringLiteral("from"), JsonValue(12)}, {QStringLiteral("to"), JsonValue(to)}},
         QStringLiteral("Invalid From Address")},
        {"no to", {{QStringLiteral("from"), from}}, QStringLiteral("Invalid To Address")},
        {"to not an address",
         {{QStringLiteral("from"), from}, {QStringLiteral("to"), JsonValue("0x1234")}},
         QStringLiteral("Invalid To Address")},
        {"value as a JSON number",
         {{QStringLiteral("from"), from}, {QStringLiteral("to"), JsonValue(to)}, {QStringLiteral("value"), JsonValue(1000)}},
         QStringLiteral("Invalid Value")},
        {"value not hexadecimal",
         {{QStringLiteral("from"), from}, {QStringLiteral("to"), JsonValue(to)}, {QStringLiteral("value"), JsonValue("0x12g4")}},
         QStringLiteral("Invalid Value")},
        {"value of only a prefix",
         {{QStringLiteral("from"), from}, {QStringLiteral("to"), JsonValue(to)}, {QStringLiteral("value"), JsonValue("0x")}},
         QStringLiteral("Invalid Value")},
        {"value beyond 256 bits",
         {{QStringLiteral("from"), from},
          {QStringLiteral("to"), JsonValue(to)},
          {QStringLiteral("value"), JsonValue(QStringLiteral("0x1") + QString(64, QLatin1Char('0')))}},
         QStringLiteral("Invalid Value")},
        {"data with a non-hex character",
         {{QStringLiteral("from"), from},
          {QStringLiteral("to"), JsonValue(to)},
          {QStringLiteral("data"), JsonValue("0xa9059cbz")}},
         QStringLiteral("Invalid Data")},
        {"data of an odd digit count",
         {{QStringLiteral("from"), from}, {QStringLiteral("to"), JsonValue(to)}, {QStringLiteral("data"), JsonValue("0xabc")}},
         QStringLiteral("Invalid Data")},
        {"data not text",
         {{QStringLiteral("from"), from}, {QStringLiteral("to"), JsonValue(to)}, {QStringLiteral("data"), JsonValue(true)}},
         QStringLiteral("Invalid Data")},
    };
    for (const Case& c : cases) {
        // The key and the chain are good throughout, so the parameters alone decide the outcome.
        const AgentError error = agentErrorOf(m_manager.signAgentEvmTransaction(c.params, chain(), agent.address, agent.key));
        EXPECT_EQ(error.kind(), AgentError::Kind::ExecutionError) << c.name;
        EXPECT_EQ(error.description(), c.text) << c.name;
    }

    // Only the two addresses: value and data may be left out. These parameters are valid, so the
    // errors below come from the chain or from the missing agent address.
    const JsonObject good{{QStringLiteral("from"), from}, {QStringLiteral("to"), JsonValue(to)}};
    WalletManager::ResolvedChain named = chain();
    named.reference = QStringLiteral("abc");
    // Reported as a missing wallet and not as a bad parameter, the same as in buildEvmTransfer.
    EXPECT_EQ(agentErrorOf(m_manager.signAgentEvmTransaction(good, named, agent.address, agent.key)).kind(),
              AgentError::Kind::NoWallet);
    EXPECT_EQ(agentErrorOf(m_manager.signAgentEvmTransaction(good, chain(), std::nullopt, agent.key)).kind(),
              AgentError::Kind::NoWallet);
}

TEST_F(WalletManagerEvm, ReadsTokenBoundAccounts)
{
    const QString owner = accountOf(0x0a).address;
    const QString collection = accountOf(0x0b).address;
    // The owner is stored from its lower-case text; it reads back in EIP-55 form.
    const QString account = s_node->deployAccount(owner.toLower(), collection, QStringLiteral("42"), false, false);
    // The token id comes back as decimal text, so an id of up to 256 bits fits.
    const auto [ownerText, tokenId] = runTask(m_manager.readTokenBoundAccount(account, blockchain()));
    EXPECT_EQ(ownerText, owner);
    EXPECT_EQ(tokenId, "42");

    // Either read reverting fails the whole operation.
    const QString ownerReverts = s_node->deployAccount(owner, collection, QStringLiteral("42"), true, false);
    const QString tokenReverts = s_node->deployAccount(owner, collection, QStringLiteral("42"), false, true);
    // Tried one at a time, so that a failure of either read is seen to be enough; no half-filled
    // pair comes back. This also uses the overload that takes the endpoint and chain id directly.
    for (const QString& failing : {ownerReverts, tokenReverts}) {
        try {
            runTask(m_manager.readTokenBoundAccount(failing, s_node->rpcUrl(), s_node->chainId()));
            ADD_FAILURE() << "expected a failure";
        } catch (const JsonRpcError& error) {
            // The node did answer, with an error, which the kind records. Its wording belongs to
            // the node, so only the word "revert" is looked for.
            EXPECT_EQ(error.kind(), JsonRpcError::Kind::Node);
            EXPECT_TRUE(error.description().contains(QLatin1String("revert"))) << error.description().toStdString();
        }
    }

    // An account without code answers with empty data: both texts are empty.
    const auto [noOwner, noToken]
        = runTask(m_manager.readTokenBoundAccount(accountOf(0x0c).address, s_node->rpcUrl(), s_node->chainId()));
    // A call to an address without code succeeds on an EVM chain and returns nothing, so this does
    // not end in an exception. A caller has to test for empty texts as well as for errors.
    EXPECT_EQ(noOwner, "");
    EXPECT_EQ(noToken, "");
}

// These rules are static functions, so the suite runs without a node.
TEST(WalletManagerEvmRules, ChainResolution)
{
    // The namespace is accepted in either case, but it must be eip155 or solana with exactly one
    // reference after it. A missing, empty or malformed endpoint makes the chain invalid too.
    struct Case {
        QString chainId;
        std::optional<QString> rpcUrl;
        bool valid;
    } cases[] = {
        {QStringLiteral("eip155:8453"), QStringLiteral("https://rpc.example"), true},
        {QStringLiteral("EIP155:8453"), QStringLiteral("https://rpc.example"), true},
        {QStringLiteral("solana:5eykt4UsFv8P8NJdTREpY1vzqKqZKvdpKuc147dw2N9d"), QStringLiteral("https://rpc.example"), true},
        {QStringLiteral("eip155"), QStringLiteral("https://rpc.example"), false},
        {QStringLiteral("eip155:1:2"), QStringLiteral("https://rpc.example"), false},
        {QStringLiteral("cosmos:hub"), QStringLiteral("https://rpc.example"), false},
        {QStringLiteral("eip155:8453"), std::nullopt, false},
        {QStringLiteral("eip155:8453"), QString(), false},
        {QStringLiteral("eip155:8453"), QStringLiteral("http://exa mple"), false},
    };
    for (const Case& c : cases) {
        try {
            const auto resolved = WalletManager::resolveChain(c.chainId, c.rpcUrl, QStringLiteral("Base"));
            // Reached only when nothing was thrown, so an invalid case that resolves fails here;
            // the catch block checks the opposite.
            EXPECT_TRUE(c.valid) << c.chainId.toStdString();
            // The part after the first colon: "eip155:8453" gives "8453".
            EXPECT_EQ(resolved.reference, c.chainId.section(QLatin1Char(':'), 1));
        } catch (const AgentError& error) {
            EXPECT_FALSE(c.valid) << c.chainId.toStdString();
            // The text shows the name passed in and not the chain id.
            EXPECT_EQ(error.description(), "Invalid chain: Base");
        }
    }
}

TEST(WalletManagerEvmRules, FeeLevels)
{
    const BigUInt gwei = 1000000000;
    // Slow is the node's price, standard six fifths of it and fast three halves: 10, 12 and 15
    // gwei.
    const auto levels = WalletManager::evmFeeLevels(10 * gwei, 21000);
    EXPECT_EQ(levels[0][0], 10 * gwei);
    EXPECT_EQ(levels[1][0], 12 * gwei);
    EXPECT_EQ(levels[2][0], 15 * gwei);
    // Multiplication first, then division rounding down.
    const auto odd = WalletManager::evmFeeLevels(7, 1);
    EXPECT_EQ(odd[1][0], 8); // 42 / 5
    EXPECT_EQ(odd[2][0], 10); // 21 / 2
    // The flag tells whether there is call data. Without it the estimate is used as it is, with it
    // six fifths.
    EXPECT_EQ(WalletManager::evmGasLimit(21000, false), 21000);
    EXPECT_EQ(WalletManager::evmGasLimit(50000, true), 60000);
    // 50003 * 6 = 300018, and a fifth of that is 60003.6, rounded down.
    EXPECT_EQ(WalletManager::evmGasLimit(50003, true), 60003);
}

// The operations on assets, wallets and agents, with a wallet made from a mnemonic and the agent's
// account at its index.
class WalletManagerAssets : public WalletManagerEvm {
protected:
    // Hides the function of the same name in the base class, and the test framework calls only
    // this one, so the base version has to be called by hand. It must come first, because the
    // funding below needs the node and the token.
    static void SetUpTestSuite()
    {
        WalletManagerEvm::SetUpTestSuite();
        // Created once for the suite. Creating it with the agent's id derives the account whose
        // address the following lines look up.
        s_wallet = new WalletPtr(runTask(Wallet::create(password(), test::kMnemonic, agentId, false, secretItem())));
        // One account for all tests of this class: what one of them spends is missing in those
        // that run after it.
        s_node->fund(*(*s_wallet)->address(WalletChainType::eip155, agentId), QStringLiteral("10000000000000000000"));
        s_node->tokenTransfer(s_token, *(*s_wallet)->address(WalletChainType::eip155, agentId), QStringLiteral("5000000"));
    }
    static void TearDownTestSuite()
    {
        // Removes the stored secret, which would otherwise stay in the platform's store after the
        // run.
        runTask(Wallet::remove(secretItem()));
        delete s_wallet;
        s_wallet = nullptr;
        WalletManagerEvm::TearDownTestSuite();
    }

    static QString password() { return QStringLiteral("correct horse"); }
    // Names the same store entry each time, so that the removal at the end finds what the creation
    // wrote.
    static WalletSecretItem secretItem() { return {*s_store, QStringLiteral("Wallet Under Test")}; }
    // A new object on each call; only its id links it to the account in the wallet.
    static AgentPtr agent()
    {
        auto agent = std::make_shared<Agent>();
        agent->setId(agentId);
        return agent;
    }
    // Valid only for the agent that was derived at creation. The optional is used without a test.
    static QString agentAddress() { return *(*s_wallet)->address(WalletChainType::eip155, agentId); }

    // An empty contract makes the native coin, and an empty chain id means the chain of the node.
    BlockchainToken token(std::int64_t id, const QString& contract, int decimals, const QString& chainId = QString()) const
    {
        BlockchainToken token;
        token.id = id;
        token.symbol = contract.isEmpty() ? QStringLiteral("ETH") : QStringLiteral("TST");
        token.chainId = chainId.isEmpty() ? s_node->chainId() : chainId;
        token.contractAddress = contract;
        token.decimal = decimals;
        return token;
    }

    static constexpr std::int64_t agentId = 3;
    static inline SecretStore* s_store = new SecretStore(QStringLiteral("quorvel.test.evm"));
    static inline WalletPtr* s_wallet = nullptr;
};

TEST_F(WalletManagerAssets, AssetListRule)
{
    // A second chain with an id of its own, while the one after it repeats the id of the first
    // under another name.
    Blockchain other = blockchain();
    other.chainId = QStringLiteral("eip155:8453");
    Blockchain duplicate = blockchain();
    duplicate.name = QStringLiteral("Second");
    // Token 2 is on eip155:10, which none of the blockchains has, so it gets no asset. The other
    // three keep their order.
    const QList<BlockchainToken> tokens{token(1, QString(), 18), token(2, QString(), 18, QStringLiteral("eip155:10")),
                                        token(3, s_token, 6), token(4, QString(), 18, QStringLiteral("eip155:8453"))};
    const WalletAssetList assets = WalletManager::assetList({blockchain(), other, duplicate}, tokens);
    ASSERT_EQ(assets.size(), 3);
    EXPECT_EQ(assets[0]->id(), 1);
    EXPECT_EQ(assets[0]->blockchain().name, "Local"); // the first blockchain of that chain id
    EXPECT_EQ(assets[1]->id(), 3);
    EXPECT_EQ(assets[2]->id(), 4);
    // A newly listed asset has neither amount nor price: unknown, which is not the same as zero.
    EXPECT_FALSE(assets[2]->amount());
    EXPECT_FALSE(assets[2]->market());
}

TEST_F(WalletManagerAssets, RefreshReadsEveryBalanceAndDropsFailedReads)
{
    // Its settings are well formed but nothing answers at that endpoint, so the read itself fails.
    Blockchain refusing = blockchain();
    refusing.chainId = QStringLiteral("eip155:999");
    refusing.primaryRpcUrl = QStringLiteral("http://127.0.0.1:1");
    // The endpoint works, but "abc" is no chain number. This gives an asset without an amount
    // instead of a failed read, so it stays in the result.
    Blockchain unnumbered = blockchain();
    unnumbered.chainId = QStringLiteral("eip155:abc");
    WalletAssetList assets{std::make_shared<WalletAsset>(token(1, QString(), 18), blockchain()),
                           std::make_shared<WalletAsset>(token(2, s_token, 6), blockchain()),
                           std::make_shared<WalletAsset>(token(3, QString(), 18, refusing.chainId), refusing),
                           std::make_shared<WalletAsset>(token(4, QString(), 18, unnumbered.chainId), unnumbered)};
    const WalletAssetList read = runTask(m_manager.refreshBalances(assets, *s_wallet, agent()));
    ASSERT_EQ(read.size(), 3); // the refused read is left out
    // Keyed by id, so that the checks do not depend on the order in which the reads come back.
    std::map<std::int64_t, std::optional<Decimal>> amounts;
    for (const auto& asset : read)
        amounts[asset->id()] = asset->amount();
    // Has to come before the lookups with [], which would add an empty entry for a missing id and
    // hide its absence.
    ASSERT_TRUE(amounts.count(1) && amounts.count(2) && amounts.count(4));
    // Only more than zero is asked for, since other tests pay fees from the same account.
    EXPECT_TRUE(amounts[1] && *amounts[1] > Decimal(0));
    // Expects the full 5 tokens, so this test has to run before the one further down that sends
    // 400,000 base units from the shared account.
    EXPECT_EQ(amounts[2], Decimal::parse("5"));
    EXPECT_FALSE(amounts[4]); // no amount: the caller clears it
    EXPECT_FALSE(assets[0]->amount()); // the listed assets themselves are not changed

    // An agent that was never derived has no amount anywhere.
    auto stranger = std::make_shared<Agent>();
    // The wallet has no account for id 77. An asset still comes back, without an amount, so the
    // result can be used through its pointer.
    stranger->setId(77);
    const auto none = runTask(m_manager.readAssetBalance(token(1, QString(), 18), blockchain(), *s_wallet, stranger));
    EXPECT_FALSE(none->amount());
}

TEST_F(WalletManagerAssets, EstimatesAndSendsThroughTheWallet)
{
    // What is sent and what pays for it are separate assets: the token moves, and the fee is in
    // the native coin.
    const auto asset = std::make_shared<WalletAsset>(token(2, s_token, 6), blockchain());
    const auto feeAsset = std::make_shared<WalletAsset>(token(1, QString(), 18), blockchain());
    const QString receiver = accountOf(0x31).address;

    const QList<WalletFee> fees = runTask(m_manager.estimateTransfer(asset, feeAsset, receiver, 400000, *s_wallet, agent()));
    ASSERT_EQ(fees.size(), 3);
    // The order of the list is part of what is checked, because the test picks the fast fee by its
    // index.
    EXPECT_EQ(fees[0].key, WalletFee::Key::slow);
    EXPECT_EQ(fees[1].key, WalletFee::Key::standard);
    EXPECT_EQ(fees[2].key, WalletFee::Key::fast);
    // Compares pointers: the fee refers to the very asset object that was passed in.
    EXPECT_EQ(fees[2].asset, feeAsset);
    // The first value is the gas price, as in the pairs from estimateEvmFees.
    EXPECT_EQ(fees[2].values[0], big(s_node->gasPrice()) * 3 / 2);

    // A wrong password is refused before the nonce is asked for: nothing is sent.
    const QString nonceBefore
        = s_node->command(QStringLiteral("nonce"), {{QStringLiteral("address"), JsonValue(agentAddress())}})[u"nonce"].toString();
    // The receiver, amount and fee are the ones that succeed further down, so the password is the
    // only cause of the refusal.
    const AgentError wrong = agentErrorOf(
        m_manager.sendTransfer(asset, receiver, 400000, fees[2].values, *s_wallet, QStringLiteral("wrong"), agent()));
    EXPECT_EQ(wrong.description(), "Incorrect password");
    // The nonce counts the transactions an account has sent, so an equal value shows that none
    // went out.
    EXPECT_EQ(
        s_node->command(QStringLiteral("nonce"), {{QStringLiteral("address"), JsonValue(agentAddress())}})[u"nonce"].toString(),
        nonceBefore);

    // The fee values from the estimate are passed back as they are; the user pays the level that
    // was shown.
    const QString hash = runTask(m_manager.sendTransfer(asset, receiver, 400000, fees[2].values, *s_wallet, password(), agent()));
    const JsonValue receipt = s_node->receipt(hash);
    ASSERT_TRUE(receipt[u"found"].toBool());
    EXPECT_EQ(receipt[u"status"].toString(), "0x1");
    EXPECT_EQ(receipt[u"from"].toString(), agentAddress().toLower());
    // The receiver made from byte 0x31 is used in this test only, so the full balance can be
    // compared.
    EXPECT_EQ(s_node->tokenBalance(s_token, receiver), "400000");
}

TEST_F(WalletManagerAssets, AgentTransactionThroughTheWallet)
{
    // The password is tried first: a wrong one is reported even for empty parameters.
    EXPECT_EQ(
        agentErrorOf(m_manager.signAgentTransaction({}, blockchain(), *s_wallet, agent(), QStringLiteral("wrong"))).description(),
        "Incorrect password");
    // With the right password the same empty parameters get as far as the sender check.
    EXPECT_EQ(agentErrorOf(m_manager.signAgentTransaction({}, blockchain(), *s_wallet, agent(), password())).description(),
              "Invalid From Address");
    // The id has no reference after the namespace. The parameters are empty as well, yet the chain
    // is what gets reported, so it is checked before them. The name is still "Local" from
    // blockchain().
    Blockchain broken = blockchain();
    broken.chainId = QStringLiteral("eip155");
    EXPECT_EQ(agentErrorOf(m_manager.signAgentTransaction({}, broken, *s_wallet, agent(), password())).description(),
              "Invalid chain: Local");

    const QString receiver = accountOf(0x32).address;
    // The value is written without a 0x prefix, which is accepted, and is again 10^18 wei.
    const JsonObject params{{QStringLiteral("from"), JsonValue(agentAddress())},
                            {QStringLiteral("to"), JsonValue(receiver)},
                            {QStringLiteral("value"), JsonValue("de0b6b3a7640000")}};
    const QString hash = runTask(m_manager.signAgentTransaction(params, blockchain(), *s_wallet, agent(), password()));
    const JsonValue receipt = s_node->receipt(hash);
    ASSERT_TRUE(receipt[u"found"].toBool());
    EXPECT_EQ(receipt[u"status"].toString(), "0x1");
    // One ether, so the text was read as hexadecimal although no prefix said so.
    EXPECT_EQ(receipt[u"value"].toString(), oneEther);
}
