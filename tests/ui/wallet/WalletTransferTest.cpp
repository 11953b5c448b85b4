// The transfer screens over the real AppState, the private Secret Service and a local EVM node:
// the send form's debounced estimate, its fee choice and checks, the review that sends exactly
// once however often it is confirmed or reopened, and the finish step's explorer link.
#include "state/AgentOpsFixture.h"

#include "ui/wallet/WalletAssetFeeSelector.h"
#include "ui/wallet/WalletAssetSendFinishView.h"
#include "ui/wallet/WalletAssetSendReviewView.h"
#include "ui/wallet/WalletAssetSendView.h"
#include "ui/wallet/WalletFinishMark.h"
#include "ui/wallet/WalletSheet.h"
#include "wallet/evm/EvmTestNode.h"

#include "support/TestWallet.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace quorvel;
using namespace quorvel::test;
using namespace quorvel::wallet;

namespace {

const QString kReceiver = QStringLiteral("0x2222222222222222222222222222222222222222");

Decimal dec(const char* text)
{
    return *Decimal::parse(std::string_view(text));
}

QString tr(const char* key)
{
    return qtTrId(key);
}

} // namespace

class WalletTransferTest : public AgentOpsFixture {
protected:
    static void SetUpTestSuite()
    {
        s_node = EvmTestNode::start().release();
        s_token = s_node->deployToken(6, QStringLiteral("1000000000000000"));
    }
    static void TearDownTestSuite()
    {
        delete s_node;
        s_node = nullptr;
    }

    void SetUp() override
    {
        AgentOpsFixture::SetUp();
        m_agent = decodeAgent(agentJson(s_nextAgent++, AgentHostType::Desktop, m_state->hostId()));
        runTask(m_state->createWallet(kMnemonic, kPassword, m_agent));
        ASSERT_TRUE(m_state->wallet());
        m_chain.chainId = s_node->chainId();
        m_chain.name = QStringLiteral("Local EVM");
        m_chain.primaryRpcUrl = s_node->rpcUrl();
        m_eth = makeAsset(1, QStringLiteral("ETH"), m_chain, 18);
        m_tok = makeAsset(2, QStringLiteral("TOK"), m_chain, 6, s_token);
        m_state->setWalletAssets({m_eth, m_tok});
        const QString address = *m_state->wallet()->address(WalletChainType::eip155, m_agent->id());
        s_node->fund(address, QStringLiteral("2000000000000000000"));
        s_node->tokenTransfer(s_token, address, QStringLiteral("5000000"));
        m_eth->setAmount(dec("2"));
        m_tok->setAmount(dec("5"));
    }

    std::unique_ptr<WalletAssetSendView> sendForm(const WalletAssetPtr& asset)
    {
        auto form = std::make_unique<WalletAssetSendView>(m_state.get(), m_agent, m_state->wallet(), asset,
                                                          [this](const WalletAssetRoute& route) { m_pushed.append(route); });
        form->resize(600, 560);
        form->show();
        return form;
    }
    static void type(WalletAssetSendView& form, const QString& amount, const QString& address)
    {
        form.findChild<QLineEdit*>("walletSend.amountField")->setText(amount);
        form.findChild<QPlainTextEdit*>("walletSend.addressField")->setPlainText(address);
    }
    static bool waitForFees(const WalletAssetSendView& form)
    {
        return QTest::qWaitFor([&] { return !form.fees().isEmpty() && !form.isLoading(); }, 30000);
    }
    BigUInt receiverWei() const { return *bigUIntFromDecimal(s_node->balance(kReceiver).toStdString()); }

    static inline EvmTestNode* s_node = nullptr;
    static inline QString s_token;
    static inline qint64 s_nextAgent = 301;

    AgentPtr m_agent;
    Blockchain m_chain;
    WalletAssetPtr m_eth;
    WalletAssetPtr m_tok;
    QList<WalletAssetRoute> m_pushed;
};

TEST_F(WalletTransferTest, SendFormEstimatesAfterAPauseAndNeverPreviewsWithAStaleFee)
{
    auto form = sendForm(m_tok);
    auto* feeBlock = form->findChild<WalletAssetFeeSelector*>("walletSend.feeSelector");
    ASSERT_TRUE(feeBlock);

    type(*form, "1.5", kReceiver);
    // Nothing is asked of the node before the pause; Preview without fees names the missing fee.
    EXPECT_FALSE(form->isLoading());
    EXPECT_TRUE(form->fees().isEmpty());
    form->preview();
    EXPECT_EQ(form->errorTip(), tr("Wallet_Fee_Invalid"));

    ASSERT_TRUE(waitForFees(*form));
    ASSERT_EQ(form->fees().size(), 3);
    EXPECT_EQ(form->selectedFee()->key, WalletFee::Key::standard);
    EXPECT_EQ(form->selectedFee()->asset, m_eth); // the token's gas is paid in the coin
    EXPECT_FALSE(form->errorTip()); // a successful estimate clears the tip
    EXPECT_TRUE(feeBlock->isVisibleTo(form.get()));
    EXPECT_TRUE(feeBlock->cellText(WalletFee::Key::fast).endsWith(" ETH"));

    // An edit forgets the fees at once: Preview can only fail until fees for the new amount come.
    form->selectFee(WalletFee::Key::fast);
    form->findChild<QLineEdit*>("walletSend.amountField")->setText("2");
    EXPECT_TRUE(form->fees().isEmpty());
    EXPECT_FALSE(form->selectedFee());
    EXPECT_FALSE(feeBlock->isVisibleTo(form.get()));
    form->preview();
    EXPECT_TRUE(m_pushed.isEmpty());
    ASSERT_TRUE(waitForFees(*form));
    EXPECT_EQ(form->selectedFee()->key, WalletFee::Key::standard); // a new estimate chooses again

    // Clicking the fast cell chooses it; Preview pushes the review of exactly what is shown.
    QTest::mouseClick(feeBlock, Qt::LeftButton, {}, feeBlock->cellRect(2).center());
    EXPECT_EQ(form->selectedFee()->key, WalletFee::Key::fast);
    form->preview();
    ASSERT_EQ(m_pushed.size(), 1);
    EXPECT_EQ(m_pushed[0], WalletAssetRoute::review(kReceiver, dec("2"), m_tok, form->fees()[2], m_state->wallet()));
}

TEST_F(WalletTransferTest, SendFormTipsForBadInputAndKeepsEstimateErrors)
{
    auto form = sendForm(m_eth);
    auto* tip = form->findChild<QLabel*>("walletSend.errorTip");

    // Each bad entry is refused by Preview with its tip, and an edit clears that tip at once.
    struct Case {
        const char* amount;
        QString address;
        const char* tipKey;
    };
    const Case cases[] = {
        {"0.1", QStringLiteral("0x2222"), "Wallet_Address_Invalid"},
        {"0.1", QStringLiteral("5eykt4UsFv8P8NJdTREpY1vzqKqZKvdpKuc147dw2N9d"), "Wallet_Address_Invalid"},
        // A broken EIP-55 checksum (one letter's case changed).
        {"0.1", QStringLiteral("0x52908400098527886e0F7030069857D2E4169EE7"), "Wallet_Address_Invalid"},
        {"1a", kReceiver, "Wallet_Amount_Invalid"},
        {"-1", kReceiver, "Wallet_Amount_Invalid"},
        {"0", kReceiver, "Wallet_Amount_Invalid"},
        {"1,0.5", kReceiver, "Wallet_Amount_Invalid"},
        {"0,500", kReceiver, "Wallet_Amount_Invalid"}, // digit grouping is never read
        {"1,234.5", kReceiver, "Wallet_Amount_Invalid"},
        {"1e3", kReceiver, "Wallet_Amount_Invalid"},
        {"0.0000000000000000001", kReceiver, "Wallet_Amount_Invalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        type(*form, QString::fromLatin1(c.amount), c.address);
        form->preview();
        EXPECT_EQ(form->errorTip(), tr(c.tipKey));
        EXPECT_TRUE(tip->isVisibleTo(form.get()));
        form->findChild<QPlainTextEdit*>("walletSend.addressField")->setPlainText(c.address + " ");
        EXPECT_FALSE(form->errorTip());
    }

    // More than the shown balance: the check after a successful estimate.
    m_eth->setAmount(dec("1"));
    type(*form, "1.5", kReceiver);
    ASSERT_TRUE(waitForFees(*form));
    form->preview();
    EXPECT_EQ(form->errorTip(), tr("Wallet_Insufficient_Balance"));
    // Choosing another level clears the check's tip too.
    form->selectFee(WalletFee::Key::slow);
    EXPECT_FALSE(form->errorTip());

    // An estimate that fails (no coin listed to pay the fee) keeps its tip through edits, and
    // Preview does nothing while it is shown.
    m_state->setWalletAssets({m_tok});
    form->findChild<QLineEdit*>("walletSend.amountField")->setText("0.5");
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->errorTip().has_value() && !form->isLoading(); }, 30000));
    EXPECT_EQ(form->errorTip(), "Insufficient handling fees");
    form->findChild<QLineEdit*>("walletSend.amountField")->setText("0.6");
    EXPECT_EQ(form->errorTip(), "Insufficient handling fees");
    form->preview();
    EXPECT_TRUE(m_pushed.isEmpty());
}

TEST_F(WalletTransferTest, ReviewSendsOnceWhateverIsConfirmedOrReopened)
{
    auto form = sendForm(m_eth);
    type(*form, "0.25", kReceiver);
    ASSERT_TRUE(waitForFees(*form));
    const WalletFee fee = *form->selectedFee();
    const WalletAssetRoute route = WalletAssetRoute::review(kReceiver, dec("0.25"), m_eth, fee, m_state->wallet());
    QObject assetScreen;
    QList<WalletAssetRoute> path;
    auto push = [&path](const WalletAssetRoute& next) { path.append(next); };

    auto first = std::make_unique<WalletAssetSendReviewView>(m_state.get(), m_agent, route, &assetScreen, push);
    first->show();
    EXPECT_EQ(first->amountText(), "0.25 ETH");
    EXPECT_EQ(first->amountValueText(), "~"); // no price
    m_eth->setMarket(dec("2000"));
    EXPECT_EQ(first->amountValueText(), "500.00 USD"); // signed out: rate 1 and USD
    const BigUInt before = receiverWei();

    // An empty password is ignored; a wrong one toasts and keeps everything for another try.
    first->confirm();
    EXPECT_FALSE(first->isProcessing());
    first->passwordField()->field()->setText("wrong");
    first->confirm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->toastMessage().has_value(); }, 30000));
    EXPECT_EQ(m_state->toastMessage()->text, "Incorrect password");
    EXPECT_FALSE(first->isProcessing());
    EXPECT_EQ(first->passwordField()->password(), "wrong");

    // Confirmed twice, then closed and opened again while the send runs: one transfer.
    first->passwordField()->field()->setText(kPassword);
    first->confirm();
    EXPECT_TRUE(first->isProcessing());
    first->confirm();
    first.reset();
    auto again = std::make_unique<WalletAssetSendReviewView>(m_state.get(), m_agent, route, &assetScreen, push);
    again->show();
    EXPECT_TRUE(again->isProcessing());
    EXPECT_TRUE(again->findChild<QLabel*>("walletReview.sending")->isVisibleTo(again.get()));
    again->passwordField()->field()->setText(kPassword);
    again->confirm();
    // The send form shown below does not preview meanwhile either.
    form->preview();
    EXPECT_TRUE(m_pushed.isEmpty());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !path.isEmpty(); }, 60000));
    ASSERT_EQ(path.size(), 1);
    EXPECT_EQ(path[0].kind(), WalletAssetRoute::Kind::finish);
    EXPECT_TRUE(path[0].txHash().startsWith("0x"));
    EXPECT_FALSE(again->isProcessing());
    EXPECT_EQ(receiverWei(), before + *bigUIntFromDecimal("250000000000000000"));
}

TEST_F(WalletTransferTest, FinishLinksToTheExplorerOnlyOverHttp)
{
    struct Case {
        std::optional<QString> templateUrl;
        QString hash;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {QStringLiteral("https://scan.example/tx/{$tx}"), "0xabc", QStringLiteral("https://scan.example/tx/0xabc")},
        {QStringLiteral("https://scan.example/tx/{$tx}?again={$tx}"), "0xabc",
         QStringLiteral("https://scan.example/tx/0xabc?again=0xabc")},
        {QStringLiteral("http://scan.example/latest"), "0xabc", QStringLiteral("http://scan.example/latest")},
        // The hash cannot add a path, a query, a fragment or a host of its own.
        {QStringLiteral("https://scan.example/tx/{$tx}"), "a/../b?c#d",
         QStringLiteral("https://scan.example/tx/a%2F..%2Fb%3Fc%23d")},
        {QStringLiteral("https://{$tx}/"), "evil.example@x", std::nullopt},
        {QStringLiteral("javascript:alert({$tx})"), "1", std::nullopt},
        {QStringLiteral("file:///etc/{$tx}"), "passwd", std::nullopt},
        {QStringLiteral("scan.example/tx/{$tx}"), "0xabc", std::nullopt},
        {QString(), "0xabc", std::nullopt},
        {std::nullopt, "0xabc", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateUrl.value_or("(none)").toStdString() + " " + c.hash.toStdString());
        const std::optional<QUrl> url = WalletAssetSendFinishView::explorerUrl(c.templateUrl, c.hash);
        EXPECT_EQ(url ? std::optional(url->toString(QUrl::FullyEncoded)) : std::nullopt, c.expected);
    }

    // With a link: the link, no hash text; the mark starts from its reset values and fills.
    Blockchain chain = m_chain;
    chain.explorerTransactionUrl = QStringLiteral("https://scan.example/tx/{$tx}");
    m_eth->setBlockchain(chain);
    WalletAssetSendFinishView linked(m_state.get(), m_eth, QStringLiteral("0xfeed"));
    QSignalSpy dismissed(&linked, &WalletAssetSendFinishView::dismissRequested);
    linked.show();
    EXPECT_EQ(linked.successMark()->ringProgress(), 0);
    EXPECT_EQ(linked.successMark()->checkScale(), WalletFinishMark::initialCheckScale);
    auto* link = linked.findChild<QPushButton*>("walletFinish.explorerLink");
    EXPECT_TRUE(link->isVisibleTo(&linked));
    EXPECT_EQ(link->toolTip(), "https://scan.example/tx/0xfeed");
    EXPECT_FALSE(linked.findChild<QLabel*>("walletFinish.hash")->isVisibleTo(&linked));
    ASSERT_TRUE(QTest::qWaitFor([&] { return linked.successMark()->ringProgress() == 1.0; }, 5000));
    // Shown again, it starts over.
    linked.hide();
    linked.show();
    EXPECT_EQ(linked.successMark()->ringProgress(), 0);
    // Close works during the animation and ends the whole flow.
    QTest::mouseClick(linked.findChild<QToolButton*>("walletFinish.closeButton"), Qt::LeftButton);
    EXPECT_EQ(dismissed.count(), 1);

    // Without one: the hash as selectable text.
    m_eth->setBlockchain(m_chain);
    WalletAssetSendFinishView plain(m_state.get(), m_eth, QStringLiteral("0xfeed"));
    plain.show();
    EXPECT_FALSE(plain.findChild<QPushButton*>("walletFinish.explorerLink")->isVisibleTo(&plain));
    auto* hash = plain.findChild<QLabel*>("walletFinish.hash");
    EXPECT_TRUE(hash->isVisibleTo(&plain));
    EXPECT_EQ(hash->text(), "0xfeed");
    EXPECT_TRUE(hash->textInteractionFlags() & Qt::TextSelectableByMouse);
}
