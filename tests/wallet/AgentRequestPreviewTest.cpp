// What the approval sheet shows of an agent's transaction request: the EVM call data decoded as the
// token contracts read it, Solana instructions with their programs and transfers, the wallet's own
// refusals before any sheet; and the nonce of an agent transaction asked for at "pending".

#include "model/Errors.h"
#include "support/RunTask.h"
#include "wallet/EvmRequestPreview.h"
#include "wallet/SolanaRequestPreview.h"
#include "wallet/VantuAPIManager.h"
#include "wallet/WalletManager.h"
#include "wallet/core/Abi.h"
#include "wallet/core/Base58.h"
#include "wallet/core/Ed25519.h"
#include "wallet/core/EvmAddress.h"
#include "wallet/core/EvmTransaction.h"
#include "wallet/core/Hex.h"
#include "wallet/core/SolanaInstructions.h"

#include "standin/StandinServer.h"

#include <gtest/gtest.h>

using namespace quorvel;
using quorvel::test::runTask;

namespace {

// Builds requests the way an agent would send them and checks what the two preview classes read
// from them. EVM cases go from ABI-encoded call data through previewOf; Solana cases are compiled,
// serialized and Base58-encoded by requestOf, then read back. Refusals surface as AgentError,
// whose text agentErrorText turns into a comparable string. The last test goes past previews: it
// runs a whole agent transaction against a scripted node and inspects the signed bytes for the
// nonce.
const QString agentAddress = QStringLiteral("0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed");
// The recipient or spender of the sample calls; third serves as the token owner in transferFrom,
// so that a swap of two address arguments would show.
const evm::Address other = *evm::parseAddress("0xfB6916095ca1df60bB79Ce92cE3Ea74c37c5d359");
const evm::Address third = *evm::parseAddress("0xdbF03B407c01E7cD3CBea99509d93f8DDDC8C6FB");

QString hexOf(const evm::Bytes& bytes)
{
    // toHex writes bare digits, so the prefix is added here to give call data the form it has in a
    // request.
    return QStringLiteral("0x") + QString::fromStdString(crypto::toHex(bytes));
}

EvmRequestPreview previewOf(const QString& data)
{
    // The sender goes in lower case while the wallet's account keeps its mixed-case checksum form,
    // so these cases pass only if the two are compared without regard to case.
    const JsonObject params{{QStringLiteral("from"), JsonValue(agentAddress.toLower())},
                            {QStringLiteral("to"), JsonValue(QString::fromStdString(evm::checksumAddress(other)))},
                            {QStringLiteral("data"), JsonValue(data)}};
    return EvmRequestPreview::read(params, agentAddress);
}

// Runs the action and returns the text of the AgentError it throws. Other exception types are not
// caught and fail the test by themselves.
QString agentErrorText(const std::function<void()>& action)
{
    try {
        action();
    } catch (const AgentError& error) {
        return error.description();
    }
    // An action that throws nothing yields this text, so a missing refusal fails the comparison
    // with a readable message.
    return QStringLiteral("(no error)");
}

} // namespace

TEST(EvmRequestPreview, DecodesTheCommonTokenCallsAndFlagsUnlimitedGrants)
{
    // The largest value a uint256 word can hold, which token users customarily approve to mean "no
    // limit".
    const BigUInt max = (BigUInt(1) << 256) - 1;
    // The encoder's result is dereferenced at once, so a signature and its arguments have to be a
    // pair it can encode.
    auto call
        = [](const char* signature, std::vector<evm::AbiValue> args) { return hexOf(*evm::abiEncodeCall(signature, args)); };
    using Kind = EvmRequestPreview::CallKind;
    // The two expectations are independent: approve stays approve whatever its amount, and only
    // the flag changes. An amount of 5 is bounded while 2^128 already counts as unlimited, so the
    // limit lies somewhere between them. Malformed data must fall back to unknown rather than
    // throw: chopping 64 hex digits, for example, removes the 32-byte amount and leaves the
    // selector and one address word.
    struct Case {
        const char* name;
        QString data;
        Kind kind;
        bool unlimited;
    } cases[] = {
        {"no data", QString(), Kind::none, false},
        {"transfer", call("transfer(address,uint256)", {other, BigUInt(1000)}), Kind::transfer, false},
        {"approve of a bounded amount", call("approve(address,uint256)", {other, BigUInt(5)}), Kind::approve, false},
        {"approve of the maximum", call("approve(address,uint256)", {other, max}), Kind::approve, true},
        {"approve of 2^128", call("approve(address,uint256)", {other, BigUInt(1) << 128}), Kind::approve, true},
        {"transferFrom", call("transferFrom(address,address,uint256)", {third, other, BigUInt(7)}), Kind::transferFrom, false},
        {"setApprovalForAll on", call("setApprovalForAll(address,bool)", {other, true}), Kind::setApprovalForAll, true},
        {"setApprovalForAll off", call("setApprovalForAll(address,bool)", {other, false}), Kind::setApprovalForAll, false},
        {"another function", call("mint(address,uint256)", {other, BigUInt(1)}), Kind::unknown, false},
        {"shorter than a selector", QStringLiteral("0xa905"), Kind::unknown, false},
        // An address word with its high bytes set makes the contract revert: not shown as a transfer.
        {"transfer with a dirty address word",
         QStringLiteral("0xa9059cbb") + QString(24, QLatin1Char('f')) + QString::fromStdString(crypto::toHex(other))
             + QString(63, QLatin1Char('0')) + QStringLiteral("1"),
         Kind::unknown, false},
        {"transfer missing its amount", call("transfer(address,uint256)", {other, BigUInt(1)}).chopped(64), Kind::unknown, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null string marks the case without a data member. That request carries a value
        // instead, written without 0x: de0b6b3a7640000 is 10^18 wei, and reading it must not
        // throw.
        const EvmRequestPreview preview = c.data.isNull()
            ? EvmRequestPreview::read({{QStringLiteral("from"), JsonValue(agentAddress)},
                                       {QStringLiteral("to"), JsonValue(QString::fromStdString(evm::checksumAddress(other)))},
                                       {QStringLiteral("value"), JsonValue("de0b6b3a7640000")}},
                                      agentAddress)
            : previewOf(c.data);
        EXPECT_EQ(preview.callKind(), c.kind);
        EXPECT_EQ(preview.grantsUnlimitedAccess(), c.unlimited);
    }

    // Takes the call with the most arguments to check the decoded fields, not just the kind.
    const EvmRequestPreview transferFrom = previewOf(call("transferFrom(address,address,uint256)", {third, other, BigUInt(7)}));
    EXPECT_EQ(transferFrom.callOwner(), third);
    EXPECT_EQ(transferFrom.callTarget(), other);
    EXPECT_EQ(transferFrom.callAmount(), 7);
    // A 4-byte selector and three 32-byte words make 100 bytes; the preview keeps the data whole
    // beside the decoded fields.
    EXPECT_EQ(transferFrom.data().size(), 4u + 3 * 32);
    // The selector is the first four bytes of the Keccak-256 hash of the function's signature.
    EXPECT_EQ(transferFrom.selector(), (std::array<std::uint8_t, 4>{0x23, 0xb8, 0x72, 0xdd}));
    EXPECT_EQ(transferFrom.from(), *evm::parseAddress(agentAddress.toStdString()));
    EXPECT_EQ(transferFrom.to(), other);
    // The request has no value member, which reads as zero.
    EXPECT_EQ(transferFrom.value(), 0);

    // The sender must be the agent's own account, whatever the call.
    EXPECT_EQ(agentErrorText([] {
                  EvmRequestPreview::read(
                      {{QStringLiteral("from"), JsonValue(QString::fromStdString(evm::checksumAddress(other)))},
                       {QStringLiteral("to"), JsonValue(agentAddress)}},
                      agentAddress);
              }),
              "Invalid From Address");
    // The request is empty as well, yet the missing account is what gets reported.
    EXPECT_EQ(agentErrorText([] { EvmRequestPreview::read({}, std::nullopt); }), "No Wallet");
}

namespace {

// Keeps the public key alone, since nothing in the preview tests produces a signature.
struct Signer {
    solana::PublicKey key{};
};

// Derives a real Ed25519 key from a seed of 32 equal bytes, so the same fill gives the same key on
// each run and signer(1) can be made again in another test.
Signer signer(std::uint8_t fill)
{
    Signer s;
    crypto::SecureArray<32> seed;
    std::fill(seed.span().begin(), seed.span().end(), fill);
    // EXPECT rather than ASSERT, because the fatal form cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(crypto::ed25519PublicKey(s.key, seed));
    return s;
}

// Packs instructions into the agent's request form. Despite its name, the "message" member holds
// the whole serialized transaction, signature slots included.
JsonObject requestOf(const solana::PublicKey& payer, const std::vector<solana::Instruction>& instructions,
                     std::size_t signatures = 1)
{
    solana::Transaction transaction;
    transaction.message = solana::compileLegacyMessage(payer, instructions, solana::PublicKey{7});
    // Makes room for as many signatures as the header requires, so that the wire form is
    // consistent. A transfer out of the payer's own account needs one; a transfer from a second
    // account needs two. The slots are never signed.
    transaction.signatures.resize(std::max<std::size_t>(signatures, transaction.message.header.numRequiredSignatures));
    const auto wire = solana::serializeTransaction(transaction);
    return {{QStringLiteral("message"), JsonValue(QString::fromStdString(crypto::base58Encode(wire)))}};
}

} // namespace

TEST(SolanaRequestPreview, NamesTheFeePayerProgramsAndTransfers)
{
    const Signer agent = signer(1);
    const solana::PublicKey receiver = signer(2).key;
    // Made-up keys are enough for the token accounts and the mint, as none of them has to sign.
    const solana::PublicKey source{9};
    const solana::PublicKey destination{10};
    const solana::PublicKey mint{11};
    const std::vector<solana::Instruction> instructions{
        solana::setComputeUnitLimit(200000),
        solana::systemTransfer(agent.key, receiver, 1500000000),
        solana::tokenTransfer(source, destination, agent.key, 42),
        solana::tokenTransferChecked(solana::programs::token2022, source, mint, destination, agent.key, 2500000, 6),
    };
    const SolanaRequestPreview preview = SolanaRequestPreview::read(requestOf(agent.key, instructions), agent.key);
    EXPECT_EQ(preview.feePayer(), agent.key);
    // A legacy message carries no version number, so the preview reports none.
    EXPECT_FALSE(preview.version());
    // Fatal on a mismatch, since the lines below index up to shown[3].
    ASSERT_EQ(preview.instructions().size(), 4u);
    using Kind = SolanaRequestPreview::Instruction::Kind;
    const auto& shown = preview.instructions();
    // An instruction that moves nothing is still listed, in its original place, so that its
    // program can be named.
    EXPECT_EQ(shown[0].kind, Kind::other);
    EXPECT_EQ(shown[0].program, solana::programs::computeBudget);
    EXPECT_EQ(SolanaRequestPreview::programName(shown[0].program), "Compute Budget Program");
    EXPECT_EQ(shown[1].kind, Kind::solTransfer);
    EXPECT_EQ(shown[1].from, agent.key);
    EXPECT_EQ(shown[1].to, receiver);
    // In lamports, so this is 1.5 SOL.
    EXPECT_EQ(shown[1].amount, 1500000000u);
    EXPECT_EQ(shown[2].kind, Kind::tokenTransfer);
    EXPECT_EQ(shown[2].from, source);
    EXPECT_EQ(shown[2].to, destination);
    EXPECT_EQ(shown[2].owner, agent.key);
    // A plain token transfer names neither mint nor decimals, so only the raw amount can be
    // checked here.
    EXPECT_EQ(shown[2].amount, 42u);
    EXPECT_EQ(shown[3].kind, Kind::tokenTransferChecked);
    EXPECT_EQ(shown[3].program, solana::programs::token2022);
    EXPECT_EQ(shown[3].mint, mint);
    EXPECT_EQ(shown[3].to, destination);
    // Still the raw amount: with the 6 decimals below it stands for 2.5 tokens.
    EXPECT_EQ(shown[3].amount, 2500000u);
    EXPECT_EQ(shown[3].decimals, 6);
}

TEST(SolanaRequestPreview, RefusesWhatTheWalletWouldNotSign)
{
    const Signer agent = signer(1);
    const Signer cosigner = signer(3);
    // The cosigner only receives here, so the agent remains the one required signer.
    const JsonObject valid = requestOf(agent.key, {solana::systemTransfer(agent.key, cosigner.key, 5)});
    const std::string text = valid.find(u"message")->toString().toStdString();
    std::vector<std::uint8_t> wire;
    ASSERT_TRUE(crypto::base58Decode(wire, text, 8192));
    // The same bytes in another encoding, so the refusal is about the encoding and not the
    // content.
    const QByteArray base64 = QByteArray(reinterpret_cast<const char*>(wire.data()), qsizetype(wire.size())).toBase64();
    // The cut falls in the last instruction's data: a system transfer has 12 bytes of it, and 9
    // remain after a length that still says 12.
    const std::vector<std::uint8_t> truncated(wire.begin(), wire.end() - 3);

    // A missing message and a wrongly encoded one share "Invalid Tx", while bytes that decode but
    // do not parse give "Invalid transaction". The last two cases expect the signing code's own
    // status texts.
    const struct {
        const char* name;
        JsonObject params;
        const char* error;
    } cases[] = {
        {"no message", {}, "Invalid Tx"},
        {"Base64 text", {{QStringLiteral("message"), JsonValue(QString::fromLatin1(base64))}}, "Invalid Tx"},
        {"truncated",
         {{QStringLiteral("message"), JsonValue(QString::fromStdString(crypto::base58Encode(truncated)))}},
         "Invalid transaction"},
        {"another fee payer", requestOf(cosigner.key, {solana::systemTransfer(cosigner.key, agent.key, 5)}),
         solana::signStatusText(solana::SignStatus::notFeePayer)},
        {"a second signer", requestOf(agent.key, {solana::systemTransfer(cosigner.key, agent.key, 5)}),
         solana::signStatusText(solana::SignStatus::notOnlySigner)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(agentErrorText([&] { SolanaRequestPreview::read(c.params, agent.key); }), QString::fromLatin1(c.error));
    }
    // The untouched request is accepted, which ties the refusals above to what each case changed.
    EXPECT_NO_THROW(SolanaRequestPreview::read(valid, agent.key));
}

// A node that honours "pending" counts the transactions it holds but has not mined: the agent's
// second transaction then takes the next nonce instead of replacing the first. The stand-in plays a
// node that has mined five and holds a sixth.
TEST(AgentTransactionNonce, IsAskedForAtPendingAndSigned)
{
    standin::StandinServer node;
    ASSERT_TRUE(node.start());
    const QByteArray hash = "0x" + QByteArray(64, 'a');
    // Replies are queued in the order the wallet asks: the nonce 6, then 21000 and 10^9 for gas,
    // then the transaction hash. The test does not check which methods take the middle two.
    for (const QByteArray& result :
         {QByteArray("\"0x6\""), QByteArray("\"0x5208\""), QByteArray("\"0x3b9aca00\""), "\"" + hash + "\""}) {
        // Numbers the replies 1 to 4, because a reply must carry its request's id.
        const int id = node.queuedReplies() + 1;
        node.addReply(
            "POST", QStringLiteral("/rpc"),
            standin::StandinReply::json("{\"jsonrpc\":\"2.0\",\"id\":" + QByteArray::number(id) + ",\"result\":" + result + "}"));
    }
    crypto::SecureBytes key;
    key.assign(32, 0x11);
    std::array<std::uint8_t, 20> address{};
    // The address has to be derived before the key is moved into the signing call below.
    ASSERT_TRUE(crypto::evmAddressFromSecretKey(address, std::span<const std::uint8_t, 32>(key.data(), 32)));
    const QString from = QString::fromStdString(evm::checksumAddress(address));

    VantuAPIManager noPrices{QUrl(), QString()}; // never asked
    WalletManager manager(noPrices);
    WalletManager::ResolvedChain chain{QStringLiteral("eip155"), QStringLiteral("1337"), node.url(QStringLiteral("/rpc"))};
    const JsonObject params{{QStringLiteral("from"), JsonValue(from)},
                            {QStringLiteral("to"), JsonValue(QString::fromStdString(evm::checksumAddress(other)))},
                            {QStringLiteral("value"), JsonValue("0x1")}};
    EXPECT_EQ(runTask(manager.signAgentEvmTransaction(params, chain, from, std::move(key))), QString::fromLatin1(hash));

    const auto requests = node.requestsTo(QStringLiteral("/rpc"));
    ASSERT_EQ(requests.size(), 4);
    const JsonValue count = JsonValue::parse(requests[0].body);
    EXPECT_EQ(count[u"method"].toString(), "eth_getTransactionCount");
    // The block tag decides whether transactions the node holds unmined are counted.
    EXPECT_EQ(count[u"params"].array()[1].toString(), "pending");
    // The raw transaction's first field is the nonce the node named.
    const JsonValue sent = JsonValue::parse(requests[3].body);
    ASSERT_EQ(sent[u"method"].toString(), "eth_sendRawTransaction");
    std::vector<std::uint8_t> raw;
    ASSERT_TRUE(crypto::fromHex(raw, sent[u"params"].array()[0].toString().toStdString()));
    ASSERT_GT(raw.size(), 2u);
    // Finds the first item after the RLP list header. Up to 0xf7 the header is one byte; above
    // that, raw[0] - 0xf7 length bytes follow, so 0xf8 puts the nonce at raw[2]. A value below
    // 0x80 is encoded as itself, hence 0x06. This holds for legacy transactions; a typed one would
    // begin with its type byte.
    EXPECT_EQ(raw[0] >= 0xf8 ? raw[1 + (raw[0] - 0xf7)] : raw[1], 0x06);
}
