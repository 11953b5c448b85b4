// Agents' transaction requests from the chat pane over real parts: the stand-in chat recording the
// replies, a wallet in the private Secret Service, the local EVM node and the Solana runtime, so an
// approved transaction counts only when the chain executed it under the replied hash.

#include "state/WalletRequestFixture.h"

#include "ui/chat/ChatBotView.h"
#include "ui/chat/ChatMessageView.h"
#include "ui/chat/ChatTransactionSheet.h"
#include "ui/kit/Colors.h"
#include "ui/kit/WrappingTextView.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace quorvel;
using namespace quorvel::test;

namespace {

// The message goes through JSON text and ChatMessage::fromJson, so the tests use the decoder
// rather than a hand-built object. The button id stays "b1" because press() looks it up by that
// name, the title comes back as the sheet's agent text, and the id is what a reply names in
// reply_to.
ChatMessagePointer card(const QString& id, const QString& action, const QJsonObject& payload,
                        const QString& title = QStringLiteral("Pay the invoice"))
{
    const QJsonObject button{{"id", "b1"}, {"text", "Go"}, {"action", action}, {"payload", payload}};
    const QJsonObject json{
        {"message_id", id},
        {"session_id", "session-7"},
        {"sender", "agent:7"},
        {"content", QJsonObject{{"interactive", QJsonObject{{"title", title}, {"buttons", QJsonArray{button}}}}}},
        {"timestamp", "2026-12-16T08:00:00Z"}};
    return ChatMessage::fromJson(JsonValue::parse(QJsonDocument(json).toJson(QJsonDocument::Compact)));
}

// The parse result is dereferenced unchecked, so pass plain decimal digits only. Balances are
// compared as numbers because the test has to add to them.
BigUInt big(const QString& digits)
{
    return *bigUIntFromDecimal(digits.toStdString());
}

} // namespace

// Each test presses a card's button, reads the sheet it opens through its object names, then
// confirms or closes it and looks at what was sent and what the chain holds. Renaming a widget in
// the sheet breaks these lookups at run time, not at compile time.
class ChatTransactionTest : public WalletRequestFixture {
protected:
    // The order matters: the chains must be listed before the first one is read for the coin, and
    // the chat connects last, once agent, wallet and assets are in place.
    void SetUp() override
    {
        WalletRequestFixture::SetUp();
        selectFirstAgent({agentJson(7, AgentHostType::Cloud)});
        createWallet();
        listLocalChains();
        // The EVM chain's coin, for the amounts the sheet shows.
        const Blockchain evm = m_state->blockchains().first();
        BlockchainToken coin;
        coin.id = 1;
        coin.symbol = QStringLiteral("ETH");
        coin.chainId = evm.chainId;
        // With 18 decimals the raw value 0xde0b6b3a7640000, which is 10^18, reads as "1 ETH".
        coin.decimal = 18;
        m_state->setWalletAssets({std::make_shared<WalletAsset>(coin, evm)});
        connectChat();
    }

    // The click runs its handlers before it returns, so callers can ask the row for its sheet at
    // once. Keep the returned row alive for as long as the sheet is in use.
    std::unique_ptr<ChatMessageView> press(const ChatMessagePointer& message)
    {
        auto row = std::make_unique<ChatMessageView>(m_state.get(), m_agent, message);
        // The window a sheet covers bounds its height: room for the tallest.
        row->resize(800, 800);
        row->findChild<QPushButton*>(QStringLiteral("chatMessage.button.b1"))->click();
        return row;
    }
    // Null means either no open sheet or a sheet of another type, so tests assert on the result
    // before reading fields.
    static ChatTransactionSheet* sheetOf(const ChatMessageView& row)
    {
        return qobject_cast<ChatTransactionSheet*>(row.presentedSheet());
    }
    // The label must exist, since a missing one is a null dereference. Checks that a label is
    // absent call findChild themselves.
    static QString field(QDialog* sheet, const char* name)
    {
        return sheet->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    // The password goes in first: Qt ignores click() on a disabled button, so a Confirm that is
    // not yet enabled would do nothing and the test would only fail later, waiting for a reply.
    static void confirm(QDialog* sheet, const QString& password)
    {
        sheet->findChild<QLineEdit*>(QStringLiteral("chatWalletSheet.password"))->setText(password);
        sheet->findChild<QPushButton*>(QStringLiteral("chatWalletSheet.confirm"))->click();
    }
};

TEST_F(ChatTransactionTest, EvmTransactionShownInFullIsMinedUnderTheRepliedHash)
{
    // 10 ETH in wei, enough for the 1 ETH sent plus the fee.
    s_node->fund(m_evm, QStringLiteral("10000000000000000000"));
    // A second listed EVM chain leaves the choice to the user: no chain, no Confirm.
    listOtherEvmChain();

    // The sender is given in lower case, yet the sheet must show the wallet's own spelling. A gas
    // limit of 0x1 is far below the 21000 a plain transfer costs, so the transaction can only be
    // mined if that limit is not taken over as it stands.
    auto row = press(
        card("tx-1", "ethereum",
             sendTransaction({{"from", m_evm.toLower()}, {"to", kReceiver}, {"value", "0xde0b6b3a7640000"}, {"gas", "0x1"}})));
    ChatTransactionSheet* sheet = sheetOf(*row);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(field(sheet, "chatWalletSheet.address"), m_evm);
    EXPECT_EQ(field(sheet, "chatWalletSheet.to"), kReceiver);
    EXPECT_EQ(sheet->findChild<kit::WrappingTextView*>(QStringLiteral("chatWalletSheet.agentText"))->toPlainText(),
              "Pay the invoice");
    // Nothing blind: the raw value on hover, the fee as it will be set, no chain id the request
    // did not give, and no answer in the chat yet.
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("chatWalletSheet.value"))->toolTip(), "0xde0b6b3a7640000");
    EXPECT_EQ(field(sheet, "chatWalletSheet.fee"), "Chat_Wallet_Fee_When_Sending");
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("chatWalletSheet.requestChainId")), nullptr);
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("chatWalletSheet.answered")), nullptr);
    EXPECT_EQ(sheet->minimumWidth(), 420);
    EXPECT_EQ(sheet->maximumHeight(), 680);
    EXPECT_EQ(sheet->findChild<QPlainTextEdit*>(QStringLiteral("chatWalletSheet.content"))->toPlainText(),
              "Chat_Wallet_No_Call_Data");
    auto* menu = sheet->findChild<QComboBox*>(QStringLiteral("chatWalletSheet.chainMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->count(), 2);
    // Until a chain is picked the menu asks for one, in red.
    EXPECT_EQ(menu->currentIndex(), -1);
    EXPECT_EQ(menu->placeholderText(), "Blockchain_Select_Tip");
    EXPECT_EQ(menu->palette().color(QPalette::PlaceholderText), kit::Colors::color(ColorResource::aRed));
    // With the password already filled in, the missing chain is the one thing left that can keep
    // Confirm disabled.
    sheet->findChild<QLineEdit*>(QStringLiteral("chatWalletSheet.password"))->setText(kPassword);
    auto* confirmButton = sheet->findChild<QPushButton*>(QStringLiteral("chatWalletSheet.confirm"));
    EXPECT_FALSE(confirmButton->isEnabled());
    sheet->selectChain(0);
    EXPECT_TRUE(confirmButton->isEnabled());
    // The amount can be written in ETH only now, because symbol and decimals come from the chosen
    // chain's coin.
    EXPECT_EQ(field(sheet, "chatWalletSheet.value"), "1 ETH");

    // Read before the click, so the final check measures the change and does not depend on what
    // the receiver already held.
    const QString before = s_node->balance(kReceiver);
    confirmButton->click();
    EXPECT_EQ(row->presentedSheet(), nullptr);
    ASSERT_TRUE(waitForReplies(1)) << toastText().toStdString();
    const QJsonObject reply = sentMessages().first();
    EXPECT_EQ(reply["reply_to"], "tx-1");
    const QString hash = reply["content"].toObject()["data"].toString();
    const JsonValue receipt = s_node->receipt(hash);
    // The other receipt fields mean nothing unless the replied hash is found, so this one stops
    // the test. Status 0x1 is a successful execution.
    ASSERT_TRUE(receipt[u"found"].toBool());
    EXPECT_EQ(receipt[u"status"].toString(), "0x1");
    EXPECT_EQ(receipt[u"from"].toString(), m_evm.toLower());
    EXPECT_EQ(receipt[u"value"].toString(), "1000000000000000000");
    EXPECT_EQ(big(s_node->balance(kReceiver)), big(before) + BigUInt(1000000000000000000ull));
}

TEST_F(ChatTransactionTest, CallDataIsDecodedAndUnlimitedApprovalsAreFlagged)
{
    // An ERC-20 approve call: the 4-byte selector, the spender's 20 bytes padded with 24 zero
    // digits to a 32-byte word, then 64 f digits for the largest amount, 2^256 - 1. mid(2) drops
    // the address's own 0x.
    const QString unlimited
        = QStringLiteral("0x095ea7b3000000000000000000000000") + kReceiver.mid(2).toLower() + QString(64, QLatin1Char('f'));
    // The chat already holds the user's answer to this request: the sheet says so. The answer
    // arrives as the chat delivers it.
    const QJsonObject answer{{"message_id", "a-1"},
                             {"session_id", "session-7"},
                             {"sender", "user:42"},
                             {"reply_to", "tx-2"},
                             {"content", QJsonObject{{"data", "0x1234"}}},
                             {"timestamp", "2026-12-16T08:01:00Z"}};
    // The answer is matched to the card by reply_to "tx-2" and has to be in the state before the
    // sheet opens.
    m_state->addChatMessages({ChatMessage::fromJson(JsonValue::parse(QJsonDocument(answer).toJson(QJsonDocument::Compact)))});
    auto row = press(card("tx-2", "ethereum",
                          sendTransaction({{"from", m_evm}, {"to", kReceiver}, {"data", unlimited}, {"chainId", "0x539"}})));
    ChatTransactionSheet* sheet = sheetOf(*row);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QComboBox*>(QStringLiteral("chatWalletSheet.chainMenu")), nullptr); // 0x539 = 1337
    EXPECT_EQ(field(sheet, "chatWalletSheet.chain"), "Local EVM");
    EXPECT_EQ(field(sheet, "chatWalletSheet.requestChainId"), "Chat_Wallet_Request_Chain_Id");
    EXPECT_EQ(field(sheet, "chatWalletSheet.warning"), "Chat_Wallet_Unlimited_Warning");
    EXPECT_EQ(field(sheet, "chatWalletSheet.answered"), "Chat_Wallet_Answered");
    const QString content = sheet->findChild<QPlainTextEdit*>(QStringLiteral("chatWalletSheet.content"))->toPlainText();
    EXPECT_TRUE(content.contains(QStringLiteral("Chat_Wallet_Data_Length")));
    EXPECT_TRUE(content.contains(QStringLiteral("Chat_Wallet_Data_Approve_Unlimited"))) << content.toStdString();
    // The raw data closes the text after the decoded lines, so the user can compare the two.
    EXPECT_TRUE(content.endsWith(unlimited.toLower())) << content.toStdString();

    // Closing answers nothing.
    sheet->findChild<QToolButton*>(QStringLiteral("chatWalletSheet.close"))->click();
    EXPECT_EQ(row->presentedSheet(), nullptr);
    // Lets queued work run first; otherwise a reply still waiting in the event loop would go
    // unnoticed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(sentMessages().isEmpty());
}

TEST_F(ChatTransactionTest, SolanaTransactionShownInFullIsExecutedUnderTheRepliedSignature)
{
    s_solana->airdrop(*solana::publicKeyFromBase58(m_sol.toStdString()), kSol);
    solana::PublicKey receiver{};
    // The transfer's destination comes back through the pointer and is needed for the balance
    // check at the end. 1500000 lamports at 10^9 per SOL is the 0.0015 SOL the sheet shows.
    const QString message = solanaTransfer(1500000, &receiver);
    auto row = press(card("sol-1", "phantom",
                          QJsonObject{{"method", "signAndSendTransaction"}, {"params", QJsonObject{{"message", message}}}}));
    ChatTransactionSheet* sheet = sheetOf(*row);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(field(sheet, "chatWalletSheet.feePayer"), m_sol);
    EXPECT_EQ(field(sheet, "chatWalletSheet.chain"), "Local Solana");
    EXPECT_EQ(field(sheet, "chatWalletSheet.value"), "0.0015 SOL");
    const QString content = sheet->findChild<QPlainTextEdit*>(QStringLiteral("chatWalletSheet.content"))->toPlainText();
    EXPECT_TRUE(content.startsWith(QStringLiteral("1. System Program (11111111111111111111111111111111)")))
        << content.toStdString();

    confirm(sheet, kPassword);
    ASSERT_TRUE(waitForReplies(1)) << toastText().toStdString();
    const QString signature = sentMessages().first()["content"].toObject()["data"].toString();
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(crypto::base58Decode(bytes, signature.toStdString(), 128));
    // A Solana signature is an Ed25519 one, 64 bytes long once decoded from base58.
    EXPECT_EQ(bytes.size(), 64u);
    // An exact match, not a difference, so it relies on the receiver starting with no lamports.
    EXPECT_EQ(s_solana->lamports(receiver), 1500000u);
}

TEST_F(ChatTransactionTest, AnUnsentReplyShowsTheHashToTheUser)
{
    s_node->fund(m_evm, QStringLiteral("10000000000000000000"));
    const QJsonObject transaction{{"from", m_evm}, {"to", kReceiver}, {"value", "0x1"}};
    // Sent, then the chat is gone before the reply: the hash is shown to the user.
    auto row = press(card("n-3", "ethereum", sendTransaction(transaction)));
    // The request names no chain, but here no second EVM chain is listed, so there is nothing to
    // pick and the password is enough.
    confirm(row->presentedSheet(), kPassword);
    // This must follow the confirm directly, with no event processing in between, or the reply
    // could leave before the connection is gone.
    m_state->chatbot().disconnect();
    QMessageBox* notice = nullptr;
    // The notice is looked up among the application's top-level windows by object name. The wait
    // is long because the transaction has to be sent first.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->objectName() == QStringLiteral("chatWallet.unsentReply") && widget->isVisible())
                    notice = qobject_cast<QMessageBox*>(widget);
            return notice != nullptr;
        },
        60000))
        << toastText().toStdString();
    EXPECT_TRUE(notice->text().contains(QStringLiteral("The chat is not connected"))) << notice->text().toStdString();
    // The informative text must be the bare hash, since it is handed to the node unchanged.
    const QString hash = notice->informativeText();
    EXPECT_TRUE(s_node->receipt(hash)[u"found"].toBool()) << hash.toStdString();
    notice->close();
    EXPECT_TRUE(sentMessages().isEmpty());
}

TEST_F(ChatTransactionTest, PaneFollowsTheSelectedAgentAndDropsTheOpenSheetOfTheLastOne)
{
    AgentList agents = m_state->agents();
    agents.append(decodeAgent(agentJson(8, AgentHostType::Cloud)));
    m_state->setAgents(agents);
    m_state->setChatMessages({card("tx-5", "ethereum", sendTransaction({{"from", m_evm}, {"to", kReceiver}}))});
    ChatBotView pane(m_state.get());
    pane.resize(800, 600);
    pane.show();
    ASSERT_EQ(pane.rows().size(), 1);
    pane.rows().first()->findChild<QPushButton*>(QStringLiteral("chatMessage.button.b1"))->click();
    // A QPointer turns null when the dialog is destroyed, which is what the wait below watches
    // for; a raw pointer would dangle.
    QPointer<QDialog> sheet = pane.rows().first()->presentedSheet();
    ASSERT_TRUE(sheet);

    m_state->setSelectedAgent(agents.last());
    // The card comes from agent 7's session, so agent 8 has no rows to show.
    EXPECT_TRUE(pane.rows().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 10000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(sentMessages().isEmpty());

    m_state->setSelectedAgent(agents.first());
    // The message stayed in the state, so going back builds its row again, tied to agent 7.
    ASSERT_EQ(pane.rows().size(), 1);
    EXPECT_EQ(pane.rows().first()->agent()->id(), 7);
}
