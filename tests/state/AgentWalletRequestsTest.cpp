// Agents' wallet requests over real parts, without a window: the stand-in chat recording the
// replies, a wallet in the private Secret Service, the local EVM node and the Solana runtime, so an
// approved transaction counts only when the chain executed it under the replied hash.

#include "state/WalletRequestFixture.h"

#include "state/AgentWalletRequests.h"
#include "wallet/WalletSigning.h"

using namespace quorvel;
using namespace quorvel::test;

namespace {

// An agent card with one button; its sender is agent 7 unless told.
ChatMessagePointer card(const QString& id, const QString& sender = QStringLiteral("agent:7"))
{
    // The button only makes the card interactive. Its payload is not put in here but handed to
    // handleRequest separately, and the title above it comes back as the prompt of a transaction
    // request.
    const QJsonObject button{{"id", "b1"}, {"text", "Go"}, {"action", "click"}};
    const QJsonObject json{
        {"message_id", id},
        {"session_id", "session-7"},
        {"sender", sender},
        {"content", QJsonObject{{"interactive", QJsonObject{{"title", "Pay the invoice"}, {"buttons", QJsonArray{button}}}}}},
        {"timestamp", "2026-12-16T08:00:00Z"}};
    // Goes through JSON text, so the card is read by the same parser as a message given as text.
    return ChatMessage::fromJson(JsonValue::parse(QJsonDocument(json).toJson(QJsonDocument::Compact)));
}

// Undefined stands for a button without a payload and becomes nullopt. Other values are wrapped in
// an array, because a QJsonDocument holds only an object or an array at its top: {"method": 3} is
// written as [{"method":3}] and front() takes it out again.
std::optional<JsonValue> payload(const QJsonValue& value)
{
    if (value.isUndefined())
        return std::nullopt;
    return JsonValue::parse(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).array().front();
}

// Anything other than "ethereum" counts as Solana, which here means "phantom".
WalletChainType chainOf(const QString& action)
{
    return action == "ethereum" ? WalletChainType::eip155 : WalletChainType::solana;
}

} // namespace

class AgentWalletRequestsTest : public WalletRequestFixture {
protected:
    void SetUp() override
    {
        WalletRequestFixture::SetUp();
        // Agent 7 comes first and is selected, matching the default sender of the cards. Agent 8
        // is listed as well, so a card from it comes from a known agent and is still foreign to
        // this chat.
        selectFirstAgent({agentJson(7, AgentHostType::Cloud), agentJson(8, AgentHostType::Cloud)});
        listLocalChains();
        connectChat();
    }

    AgentWalletRequests& requests() { return m_state->agentWalletRequests(); }
    // The result is a variant. It holds monostate when there is nothing to approve, either because
    // the request was refused or because it was answered on the spot.
    AgentWalletRequests::Request request(const QString& action, const QJsonValue& body, const QString& id = QStringLiteral("r"),
                                         const QString& sender = QStringLiteral("agent:7"))
    {
        return requests().handleRequest(chainOf(action), m_agent, card(id, sender), payload(body));
    }

    // The node's own count of transactions sent from the agent's account. Comparing it before and
    // after shows whether anything reached the chain.
    QString nonce()
    {
        return s_node->command(QStringLiteral("nonce"), {{QStringLiteral("address"), JsonValue(m_evm)}})[u"nonce"].toString();
    }
};

TEST_F(AgentWalletRequestsTest, RequestsThatCannotBeAnsweredAreRefusedWithoutAReply)
{
    // Refusals before any wallet is looked at, then without a wallet.
    struct Case {
        QString action;
        QJsonValue payload;
        QString sender;
        QString error;
    };
    // No wallet exists yet, so the rows also fix the order of the checks. A payload without a
    // usable method and a foreign sender are both named as such, ahead of the missing wallet:
    // personal_sign from agent:8 gives the foreign request error and not "No Wallet".
    const QList<Case> refusals{
        {"ethereum", QJsonObject{}, "agent:7", "Invalid Parameters"},
        {"phantom", QJsonObject{}, "agent:7", "Invalid Message"},
        {"ethereum", QJsonValue::Undefined, "agent:7", "Invalid Parameters"},
        {"phantom", QJsonObject{{"method", 3}}, "agent:7", "Invalid Message"},
        {"ethereum", QJsonObject{{"method", "eth_chainId"}}, "agent:7", "No Wallet"},
        {"ethereum", QJsonObject{{"method", "personal_sign"}}, "agent:8", "Chat_Wallet_Foreign_Request"},
        {"phantom", QJsonObject{{"method", "connect"}}, "user:42", "Chat_Wallet_Foreign_Request"},
    };
    for (const Case& c : refusals) {
        // Cleared for each row, or a row that showed nothing could pass on the toast of the one
        // before.
        m_state->setToastMessage(std::nullopt);
        const auto outcome = request(c.action, c.payload, "r", c.sender);
        EXPECT_EQ(toastText(), c.error) << c.action.toStdString() << " " << c.sender.toStdString();
        EXPECT_TRUE(std::holds_alternative<std::monostate>(outcome));
    }

    // With a wallet: requests that would sign something other than what the user sees, or that the
    // wallet would refuse to sign, never become a request to approve.
    createWallet();
    // A well-formed transfer, from which the base64 and the shortened variants below are made, so
    // each of them is wrong in one respect only.
    const QString solanaText = solanaTransfer(5);
    std::vector<std::uint8_t> wire;
    ASSERT_TRUE(crypto::base58Decode(wire, solanaText.toStdString(), 8192));
    const QString base64
        = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(wire.data()), qsizetype(wire.size())).toBase64());
    // Three bytes are cut from the end and the rest is encoded again: the text is still proper
    // base58, but the transaction inside it is incomplete.
    const QString truncated = QString::fromStdString(crypto::base58Encode(std::span(wire).first(wire.size() - 3)));
    // A serialized Solana transaction is no message: signing it would approve it unseen.
    const QByteArray transactionAsMessage
        = QByteArray::fromHex("01" + QByteArray(128, '0') // one signature
                              + "01000102" + QByteArray(64, '1') + QByteArray(64, '2') // header, two accounts
                              + QByteArray(64, '0') + "0101010000"); // blockhash, one instruction
    struct Invalid {
        QString action;
        QJsonObject payload;
        QString error;
    };
    // Most rows break one thing in an otherwise plausible request. "0x12g4" has a digit that is
    // not hexadecimal, 1000 is a number where a string is expected, and "0xabc" has three digits,
    // which make no whole number of bytes. The sender kReceiver is a proper address, but not the
    // agent's own.
    const QList<Invalid> invalid{
        {"ethereum",
         QJsonObject{{"method", "personal_sign"}, {"params", QJsonArray{"hello", "0x0000000000000000000000000000000000000001"}}},
         "Invalid message"},
        {"ethereum", QJsonObject{{"method", "personal_sign"}, {"params", QJsonArray{"hello", 1}}}, "Invalid message"},
        {"ethereum", QJsonObject{{"method", "eth_signTypedData_v4"}, {"params", QJsonArray{m_evm, "{not json"}}},
         "Invalid message"},
        {"phantom", QJsonObject{{"method", "signMessage"}, {"params", QJsonArray{}}}, "Invalid message"},
        {"phantom",
         QJsonObject{{"method", "signMessage"}, {"params", QJsonArray{QString::fromLatin1(transactionAsMessage.toHex())}}},
         "Invalid message"},
        {"ethereum", QJsonObject{{"method", "eth_sendTransaction"}, {"params", QJsonArray{"0x1"}}}, "Invalid transaction"},
        {"ethereum", QJsonObject{{"method", "eth_sendTransaction"}, {"params", QJsonObject{}}}, "Invalid transaction"},
        {"ethereum", sendTransaction({{"from", m_evm}, {"to", kReceiver}, {"chainId", "0x2a"}}), "Invalid transaction"},
        {"ethereum", sendTransaction({{"from", kReceiver}, {"to", kReceiver}}), "Invalid From Address"},
        {"ethereum", sendTransaction({{"from", m_evm}, {"to", "0x1234"}}), "Invalid To Address"},
        {"ethereum", sendTransaction({{"from", m_evm}, {"to", kReceiver}, {"value", "0x12g4"}}), "Invalid Value"},
        {"ethereum", sendTransaction({{"from", m_evm}, {"to", kReceiver}, {"value", 1000}}), "Invalid Value"},
        {"ethereum", sendTransaction({{"from", m_evm}, {"to", kReceiver}, {"data", "0xabc"}}), "Invalid Data"},
        {"phantom", QJsonObject{{"method", "signAndSendTransaction"}, {"params", QJsonObject{{"message", 1}}}},
         "Invalid transaction"},
        {"phantom", QJsonObject{{"method", "signAndSendTransaction"}, {"params", QJsonArray{solanaText}}}, "Invalid transaction"},
        {"phantom", QJsonObject{{"method", "signAndSendTransaction"}, {"params", QJsonObject{{"message", base64}}}},
         "Invalid Tx"},
        {"phantom", QJsonObject{{"method", "signAndSendTransaction"}, {"params", QJsonObject{{"message", truncated}}}},
         "Invalid transaction"},
    };
    for (const Invalid& c : invalid) {
        m_state->setToastMessage(std::nullopt);
        const auto outcome = request(c.action, c.payload);
        EXPECT_EQ(toastText(), c.error) << QJsonDocument(c.payload).toJson().toStdString();
        EXPECT_TRUE(std::holds_alternative<std::monostate>(outcome));
    }
    // A reply that was wrongly queued gets its chance to go out before the list is found empty.
    QCoreApplication::processEvents();
    EXPECT_TRUE(sentMessages().isEmpty());

    // A method the wallet does not know is answered at once with an empty list.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(request("ethereum", QJsonObject{{"method", "eth_chainId"}}, "r0")));
    // The same method gave "No Wallet" further up. Now a reply goes out although the outcome is
    // monostate again, so monostate alone does not tell a refusal from an answer.
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_EQ(sentMessages()[0]["content"], (QJsonObject{{"data", QJsonArray{}}}));
    EXPECT_EQ(sentMessages()[0]["reply_to"], "r0");
}

TEST_F(AgentWalletRequestsTest, ConnectionsAndMessagesAreAnsweredWithTheAgentsAddressAndSignature)
{
    createWallet();
    // Kept so that the test can sign with the same keys and compare the results with the replies.
    const WalletPtr wallet = m_state->wallet();

    // Connect answers with the agent's address once confirmed.
    const auto evmConnect = request("ethereum", QJsonObject{{"method", "eth_requestAccounts"}}, "r1");
    ASSERT_TRUE(std::holds_alternative<WalletConnect>(evmConnect));
    EXPECT_EQ(std::get<WalletConnect>(evmConnect).address, m_evm);
    // Stands for the user's confirmation. The reply is sent by this call, with the id of the card
    // that the connect request remembers.
    requests().completeConnect(std::get<WalletConnect>(evmConnect));
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_EQ(sentMessages()[0]["content"], (QJsonObject{{"data", QJsonArray{m_evm}}}));
    EXPECT_EQ(sentMessages()[0]["reply_to"], "r1");
    const auto solConnect = request("phantom", QJsonObject{{"method", "connect"}}, "r2");
    ASSERT_TRUE(std::holds_alternative<WalletConnect>(solConnect));
    requests().completeConnect(std::get<WalletConnect>(solConnect));
    // sentMessages keeps growing through the test, so the number waited for is the running total
    // and the newest reply is at that number less one.
    ASSERT_TRUE(waitForReplies(2));
    // The two chains answer in different shapes: a list of addresses for Ethereum, an object with
    // publicKey for Solana.
    EXPECT_EQ(sentMessages()[1]["content"], (QJsonObject{{"data", QJsonObject{{"publicKey", m_sol}}}}));

    // personal_sign: the message is found next to the address in either order and signed only with
    // the right password.
    const auto hello
        = request("ethereum", QJsonObject{{"method", "personal_sign"}, {"params", QJsonArray{"hello", m_evm.toUpper()}}}, "r3");
    // The address was passed in upper case, so it has to be matched without regard to case;
    // otherwise neither parameter would be recognised as the address.
    ASSERT_TRUE(std::holds_alternative<WalletSignMessage>(hello));
    EXPECT_EQ(std::get<WalletSignMessage>(hello).message.text, "hello");
    // True means only that signing was started. Whether the password fits is known later and is
    // told through the toast.
    EXPECT_TRUE(requests().completeSignMessage(std::get<WalletSignMessage>(hello), QStringLiteral("wrong")));
    // The key is derived on a worker thread; the refusal comes back on the main thread.
    EXPECT_TRUE(QTest::qWaitFor([&] { return toastText() == QLatin1String("Incorrect password"); }, 20000))
        << toastText().toStdString();

    // Here the address comes first and the text is hex: the bytes 68 65 6c 6c 6f spell "hello", so
    // the signature must equal the one for the plain word.
    const auto hex
        = request("ethereum", QJsonObject{{"method", "personal_sign"}, {"params", QJsonArray{m_evm, "0x68656c6c6f"}}}, "r4");
    ASSERT_TRUE(std::holds_alternative<WalletSignMessage>(hex));
    EXPECT_TRUE(requests().completeSignMessage(std::get<WalletSignMessage>(hex), kPassword));
    // Three and not four: the attempt with the wrong password sent no reply.
    ASSERT_TRUE(waitForReplies(3));
    // Signing directly with the wallet gives the expected value. This works because the same key
    // and hash give the same signature each time.
    const QString expected
        = signWalletMessage(*wallet, WalletChainType::eip155, 7, kPassword, personalMessageHash(QByteArrayLiteral("hello")));
    EXPECT_EQ(sentMessages()[2]["content"], (QJsonObject{{"data", expected}}));
    EXPECT_EQ(sentMessages()[2]["reply_to"], "r4");
    // "0x" and two hex digits for each of the 65 bytes of the signature: 2 + 130 = 132.
    EXPECT_EQ(expected.size(), 132);

    // Solana signMessage signs the raw bytes.
    const auto solana = request("phantom", QJsonObject{{"method", "signMessage"}, {"params", QJsonArray{"hi there"}}}, "r5");
    ASSERT_TRUE(std::holds_alternative<WalletSignMessage>(solana));
    EXPECT_TRUE(requests().completeSignMessage(std::get<WalletSignMessage>(solana), kPassword));
    ASSERT_TRUE(waitForReplies(4));
    EXPECT_EQ(sentMessages()[3]["content"],
              (QJsonObject{
                  {"data", signWalletMessage(*wallet, WalletChainType::solana, 7, kPassword, QByteArrayLiteral("hi there"))}}));

    // A wallet removed after the request was read signs nothing, and the request stays.
    const auto again = request("phantom", QJsonObject{{"method", "signMessage"}, {"params", QJsonArray{"hi"}}}, "r6");
    ASSERT_TRUE(std::holds_alternative<WalletSignMessage>(again));
    m_state->setWallet(nullptr);
    // False, unlike with a wrong password: nothing was started, so the caller can keep the request
    // open.
    EXPECT_FALSE(requests().completeSignMessage(std::get<WalletSignMessage>(again), kPassword));
    EXPECT_EQ(toastText(), "No wallet");
    QCoreApplication::processEvents();
    EXPECT_EQ(sentMessages().size(), 4);
}

TEST_F(AgentWalletRequestsTest, TransactionsAreReadForTheSheetAndAWrongPasswordSendsNothing)
{
    createWallet();
    // One ether in wei, so that a lack of funds cannot be the reason why nothing is sent.
    s_node->fund(m_evm, QStringLiteral("1000000000000000000"));
    const QString before = nonce();
    // Without a chain id every listed EVM chain is offered; a chain id narrows them to its chain.
    listOtherEvmChain();
    const auto open = request("ethereum", sendTransaction({{"from", m_evm}, {"to", kReceiver}, {"value", "0x1"}}), "tx-3");
    ASSERT_TRUE(std::holds_alternative<WalletSignTx>(open));
    // A reference into the variant held by open, which stays alive to the end of the test. The
    // same request is used again after the wallet is gone.
    const WalletSignTx& evm = std::get<WalletSignTx>(open);
    EXPECT_EQ(evm.chains.size(), 2);
    EXPECT_EQ(evm.account, m_evm);
    EXPECT_EQ(evm.prompt, "Pay the invoice");
    EXPECT_FALSE(evm.requestedChainId.has_value());
    // The part that fits the chain type is filled in: evm here, solana for the phantom request
    // below.
    ASSERT_TRUE(evm.evm.has_value());
    const auto narrowed = request("ethereum", sendTransaction({{"from", m_evm}, {"to", kReceiver}, {"chainId", "0x5"}}));
    ASSERT_TRUE(std::holds_alternative<WalletSignTx>(narrowed));
    ASSERT_EQ(std::get<WalletSignTx>(narrowed).chains.size(), 1);
    // The hexadecimal "0x5" of the request matches the chain listed as "eip155:5", while
    // requestedChainId keeps the text as it was given.
    EXPECT_EQ(std::get<WalletSignTx>(narrowed).chains.first().chainId, "eip155:5");
    EXPECT_EQ(std::get<WalletSignTx>(narrowed).requestedChainId, "0x5");

    // The outcome arrives later through the toast; true again says only that the work has begun.
    EXPECT_TRUE(requests().completeSignTx(evm, evm.chains.first(), QStringLiteral("wrong"), {}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return toastText() == "Incorrect password"; }, 30000)) << toastText().toStdString();

    const auto sol = request(
        "phantom", QJsonObject{{"method", "signAndSendTransaction"}, {"params", QJsonObject{{"message", solanaTransfer(5)}}}});
    ASSERT_TRUE(std::holds_alternative<WalletSignTx>(sol));
    ASSERT_TRUE(std::get<WalletSignTx>(sol).solana.has_value());
    ASSERT_EQ(std::get<WalletSignTx>(sol).chains.size(), 1);
    // The toast still reads "Incorrect password" from the EVM attempt, and the wait below would be
    // met at once without this.
    m_state->setToastMessage(std::nullopt);
    EXPECT_TRUE(requests().completeSignTx(std::get<WalletSignTx>(sol), std::get<WalletSignTx>(sol).chains.first(),
                                          QStringLiteral("wrong"), {}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return toastText() == "Incorrect password"; }, 30000)) << toastText().toStdString();

    // A wallet removed after the request was read sends nothing.
    m_state->setWallet(nullptr);
    m_state->setToastMessage(std::nullopt);
    // The password is the right one this time, so only the missing wallet can stop the
    // transaction.
    EXPECT_FALSE(requests().completeSignTx(evm, evm.chains.first(), kPassword, {}));
    // The spelling differs from the "No wallet" of message signing, and the comparison is exact.
    EXPECT_EQ(toastText(), "No Wallet");
    QCoreApplication::processEvents();
    EXPECT_TRUE(sentMessages().isEmpty());
    // The final proof comes from the chain: the account's count has not moved, so none of the
    // attempts was sent.
    EXPECT_EQ(nonce(), before);
}

TEST_F(AgentWalletRequestsTest, TwoTransactionsOfOneAccountTakeConsecutiveNoncesAndAnUnsentReplyKeepsTheHash)
{
    createWallet();
    // Ten ether in wei, ample for three transfers of one wei each and their fees.
    s_node->fund(m_evm, QStringLiteral("10000000000000000000"));
    // The transaction names no nonce, so each one has to be given its nonce when it is sent. The
    // same object serves all three requests.
    const QJsonObject transaction{{"from", m_evm}, {"to", kReceiver}, {"value", "0x1"}};
    const auto first = request("ethereum", sendTransaction(transaction), "n-1");
    const auto second = request("ethereum", sendTransaction(transaction), "n-2");
    ASSERT_TRUE(std::holds_alternative<WalletSignTx>(first));
    ASSERT_TRUE(std::holds_alternative<WalletSignTx>(second));
    // Both approved before either reached the node.
    const WalletSignTx& one = std::get<WalletSignTx>(first);
    EXPECT_TRUE(requests().completeSignTx(one, one.chains.first(), kPassword, {}));
    // No event loop turns between the two approvals, so the second is accepted while the first is
    // still under way. If both simply took the node's current count, they would get the same nonce
    // and only one could be executed.
    EXPECT_TRUE(requests().completeSignTx(std::get<WalletSignTx>(second), one.chains.first(), kPassword, {}));
    // Asked with the address in upper case, so the count must not depend on how the address is
    // written.
    EXPECT_EQ(requests().pendingTransactions(WalletChainType::eip155, m_evm.toUpper()), 2);
    ASSERT_TRUE(waitForReplies(2)) << toastText().toStdString();
    QStringList nonces;
    for (const QJsonObject& reply : sentMessages()) {
        // The reply's data is the transaction hash. Looking up its receipt shows that the chain
        // knows the transaction, and status "0x1" that it was executed successfully.
        const JsonValue receipt = s_node->receipt(reply["content"].toObject()["data"].toString());
        ASSERT_TRUE(receipt[u"found"].toBool());
        EXPECT_EQ(receipt[u"status"].toString(), "0x1");
        nonces << receipt[u"nonce"].toString();
    }
    ASSERT_EQ(nonces.size(), 2);
    // Compared as numbers and in the order of the replies: the transaction approved first has the
    // lower nonce.
    EXPECT_EQ(nonces[1].toLongLong(), nonces[0].toLongLong() + 1);
    EXPECT_EQ(sentMessages()[0]["reply_to"], "n-1");
    // Back to zero once both were answered; an entry left behind would make the account look busy.
    EXPECT_EQ(requests().pendingTransactions(WalletChainType::eip155, m_evm), 0);

    // Sent, then the chat is gone before the reply: the hash goes to the one who asked.
    const auto third = request("ethereum", sendTransaction(transaction), "n-3");
    ASSERT_TRUE(std::holds_alternative<WalletSignTx>(third));
    QString unsentHash;
    QString reason;
    // The last argument was left empty so far. It receives the hash and the reason when a
    // transaction was sent but its reply could not be.
    EXPECT_TRUE(requests().completeSignTx(std::get<WalletSignTx>(third), one.chains.first(), kPassword,
                                          [&](const QString& hash, const QString& why) {
                                              unsentHash = hash;
                                              reason = why;
                                          }));
    // Cut right after the approval, before the event loop has turned, so the reply finds no
    // connection while the node can still be reached.
    m_state->chatbot().disconnect();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !unsentHash.isEmpty(); }, 60000)) << toastText().toStdString();
    EXPECT_TRUE(reason.contains(QStringLiteral("The chat is not connected"))) << reason.toStdString();
    // The hash handed over belongs to a transaction that really was executed. Losing it would
    // invite the user to pay a second time.
    EXPECT_TRUE(s_node->receipt(unsentHash)[u"found"].toBool()) << unsentHash.toStdString();
    // Only the first two replies ever reached the chat.
    EXPECT_EQ(sentMessages().size(), 2);
}
