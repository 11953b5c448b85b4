// The agent's asset list and token sheet over real parts: a local EVM node with a token contract
// and the Solana runtime for balances, the stand-in for prices and the agent's recorded wallet
// addresses, the private Secret Service for the wallet. Balances and prices, agents switched while
// a refresh runs, the refresh timer, the address upload, failing prices and nodes, the token
// sheet's navigation and explorer link, and auto-payment reaching a desktop run's environment.
#include "ui/wallet/WalletScreenFixture.h"

#include "state/WalletNumbers.h"
#include "ui/wallet/WalletAssetReceiveView.h"
#include "ui/wallet/WalletAssetRow.h"
#include "ui/wallet/WalletAssetSendFinishView.h"
#include "ui/wallet/WalletAssetSendView.h"
#include "ui/wallet/WalletAssetView.h"
#include "ui/wallet/WalletAssetsView.h"
#include "ui/wallet/WalletAutoPayView.h"
#include "ui/wallet/WalletAutoPaymentSwitch.h"
#include "ui/wallet/WalletSheet.h"
#include "ui/wallet/WalletView.h"
#include "state/TaskStarter.h"
#include "wallet/JsonRpcClient.h"
#include "wallet/VantuAPIManager.h"
#include "wallet/Wallet.h"
#include "wallet/evm/EvmTestNode.h"
#include "wallet/solana/SolanaPeer.h"

#include "support/TestWallet.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>

using namespace quorvel;
using namespace quorvel::test;
using namespace quorvel::wallet;
using quorvel::standin::StandinReply;

namespace {

const QString kPricePath = QStringLiteral("/api/v1/tokens/prices/conditions");
const QString kSolanaChain = QStringLiteral("solana:localnet");

Decimal dec(const char* text)
{
    return *Decimal::parse(std::string_view(text));
}

QString amountText(const char* text)
{
    return WalletNumbers::formatAmount(dec(text), WalletNumbers::listFractionDigits);
}

} // namespace

class WalletAssetsTest : public WalletScreenFixture {
protected:
    static void SetUpTestSuite()
    {
        s_node = EvmTestNode::start().release();
        s_token = s_node->deployToken(6, QStringLiteral("1000000000000000"));
        s_solana = new SolanaPeer();
    }
    static void TearDownTestSuite()
    {
        delete s_solana;
        s_solana = nullptr;
        delete s_node;
        s_node = nullptr;
    }

    void SetUp() override
    {
        WalletScreenFixture::SetUp();
        servePrices();
        listChains(s_node->rpcUrl());
    }

    // The local chains and their three tokens: ETH (native), TOK (the contract, 6 decimals), SOL.
    void listChains(const QString& evmUrl)
    {
        Blockchain evm;
        evm.chainId = s_node->chainId();
        evm.name = QStringLiteral("Local EVM");
        evm.primaryRpcUrl = evmUrl;
        evm.explorerAccountUrl = QStringLiteral("https://explorer.example/address/{$address}");
        Blockchain solana;
        solana.chainId = kSolanaChain;
        solana.name = QStringLiteral("Local Solana");
        solana.primaryRpcUrl = s_solana->endpoint().toString();
        const auto token
            = [](std::int64_t id, const QString& symbol, const QString& chainId, int decimals, const QString& contract) {
                  BlockchainToken t;
                  t.id = id;
                  t.name = symbol;
                  t.symbol = symbol;
                  t.chainId = chainId;
                  t.decimal = decimals;
                  t.contractAddress = contract;
                  return t;
              };
        m_state->applyBlockchains({evm, solana},
                                  {token(1, "ETH", evm.chainId, 18, QString()), token(2, "TOK", evm.chainId, 6, s_token),
                                   token(3, "SOL", kSolanaChain, 9, QString())});
        ASSERT_EQ(m_state->walletAssets().size(), 3);
    }

    static QByteArray priceBody()
    {
        const QJsonObject evm{{"chain", QJsonObject{{"chain_type", "EVM"}, {"chain_id", "1337"}}},
                              {"tokens",
                               QJsonArray{QJsonObject{{"address", ""}, {"last_price", "2000"}},
                                          QJsonObject{{"address", s_token}, {"last_price", "1.5"}}}}};
        const QJsonObject solana{{"chain", QJsonObject{{"chain_type", "SOLANA"}, {"chain_id", "localnet"}}},
                                 {"tokens", QJsonArray{QJsonObject{{"address", ""}, {"last_price", "100"}}}}};
        return QJsonDocument(
                   QJsonObject{{"code", 0}, {"message", "ok"}, {"data", QJsonObject{{"prices", QJsonArray{evm, solana}}}}})
            .toJson(QJsonDocument::Compact);
    }
    void servePrices() { m_server.setReply("POST", kPricePath, StandinReply::json(priceBody())); }
    int priceRequests() const { return int(m_server.requestsTo(kPricePath).size()); }

    // A listed desktop agent of this installation whose accounts the wallet holds, funded with
    // `ether` ETH, `tokens` TOK (base units) and `lamports`.
    AgentPtr derivedAgent(qint64 id, const QString& wei, const QString& tokenUnits, std::uint64_t lamports)
    {
        QJsonObject json = agentJson(id, AgentHostType::Desktop, m_state->hostId());
        m_state->setAgents(m_state->agents() + AgentList{decodeAgent(json)});
        const AgentPtr agent = m_state->agents().last();
        agent->setIsDetail(true);
        if (!m_state->wallet())
            runTask(m_state->createWallet(kMnemonic, kPassword, agent));
        else
            runTask(m_state->walletAddress(agent, kPassword, false));
        const WalletPtr wallet = m_state->wallet();
        const QString evm = *wallet->address(WalletChainType::eip155, id);
        if (wei != "0")
            s_node->fund(evm, wei);
        if (tokenUnits != "0")
            s_node->tokenTransfer(s_token, evm, tokenUnits);
        if (lamports)
            s_solana->airdrop(*solana::publicKeyFromBase58(wallet->address(WalletChainType::solana, id)->toStdString()),
                              lamports);
        // The backend already records the wallet's addresses (no upload unless a test says so).
        agent->setAddress(AgentAddress{evm, *wallet->address(WalletChainType::solana, id)});
        return agent;
    }

    static WalletAssetRow* row(QWidget& view, std::int64_t tokenId)
    {
        return view.findChild<WalletAssetRow*>(QStringLiteral("walletAssets.row.%1").arg(tokenId));
    }
    // The three rows' amounts in list order.
    static QStringList amounts(QWidget& view)
    {
        return {row(view, 1)->amountText(), row(view, 2)->amountText(), row(view, 3)->amountText()};
    }
    [[nodiscard]] static bool waitFor(const std::function<bool()>& condition, int ms = 20000)
    {
        return QTest::qWaitFor(condition, ms);
    }
    // Returns once the stand-in has answered a request sent after everything sent before it.
    void barrier(qint64 agentId)
    {
        reply("POST", QStringLiteral("/v1/agent/%1/mcp").arg(agentId), QJsonObject{{"mcp_status", 0}});
        const AgentPtr probe = decodeAgent(agentJson(agentId, AgentHostType::Desktop));
        runTask(m_state->setAgentMcp(probe, false, std::nullopt));
    }
    bool debugContains(const QString& text) const
    {
        for (const QString& line : m_debug)
            if (line.contains(text))
                return true;
        return false;
    }

    static EvmTestNode* s_node;
    static QString s_token;
    static SolanaPeer* s_solana;
};

EvmTestNode* WalletAssetsTest::s_node = nullptr;
QString WalletAssetsTest::s_token;
SolanaPeer* WalletAssetsTest::s_solana = nullptr;

TEST_F(WalletAssetsTest, ShowsTheAgentsBalancesPricesAndTotal)
{
    const UserPtr user = signIn();
    user->setExchangeRate(2);
    const AgentPtr agent = derivedAgent(11, "1500000000000000000", "12500000", 2000000000);
    WalletView tab(m_state.get(), agent, m_host.get());
    tab.show();
    WalletAssetsView* view = tab.assetsView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->totalText(), WalletNumbers::unknownText());
    EXPECT_EQ(view->currencyText(), QString());

    ASSERT_TRUE(waitFor([&] { return view->totalText() != WalletNumbers::unknownText(); }));
    EXPECT_EQ(amounts(*view), (QStringList{amountText("1.5"), amountText("12.5"), amountText("2")}));
    // (1.5 x 2000 + 12.5 x 1.5 + 2 x 100) x 2
    EXPECT_EQ(view->totalText(), WalletNumbers::formatMoney(dec("6437.5")));
    EXPECT_EQ(view->currencyText(), "EUR");
    EXPECT_EQ(row(*view, 1)->valueText(), WalletNumbers::formatMoneyWithCurrency(dec("6000"), "EUR"));
    // The menu offers auto-payment for this installation's desktop agent only.
    EXPECT_TRUE(view->findChild<QAction*>(QStringLiteral("walletAssets.autoPayment"))->isVisible());
    agent->setHostId(QStringLiteral("another-installation"));
    EXPECT_FALSE(view->findChild<QAction*>(QStringLiteral("walletAssets.autoPayment"))->isVisible());
    EXPECT_TRUE(view->findChild<QAction*>(QStringLiteral("walletAssets.exportPrivateKey"))->isVisible());
    agent->setHostType(AgentHostType::Cloud);
    agent->setHostId(m_state->hostId());
    EXPECT_FALSE(view->offersAutoPayment());

    // Signed out: rate 1 and "USD".
    m_state->setUser(nullptr);
    EXPECT_EQ(view->totalText(), WalletNumbers::formatMoney(dec("3218.75")));
    EXPECT_EQ(view->currencyText(), "USD");
}

TEST_F(WalletAssetsTest, AnotherAgentShowsUnknownUntilItsOwnRefreshLands)
{
    signIn();
    const AgentPtr first = derivedAgent(21, "3000000000000000000", "1000000", 0);
    const AgentPtr second = derivedAgent(22, "250000000000000000", "0", 500000000);
    WalletAssetsView view(m_state.get(), first, m_state->wallet(), m_host.get());
    view.show();
    ASSERT_TRUE(waitFor([&] { return row(view, 1)->amountText() == amountText("3"); }));
    const int before = priceRequests();

    // A refresh of the first agent whose price reply comes late, a second one skipped while it
    // runs, and then the switch to the second agent.
    QByteArray slow = priceBody();
    StandinReply late = StandinReply::json(slow);
    late.chunkSize = slow.size() - 1;
    late.chunkIntervalMs = 1500;
    m_server.addReply("POST", kPricePath, late);
    bool staleEnded = false;
    startTask(
        nullptr, m_state->refreshWalletAssets(first), [&] { staleEnded = true; }, [&](std::exception_ptr) { staleEnded = true; });
    view.refreshStep();
    view.setAgent(second);
    // Never the first agent's amounts for the second, not even for a moment.
    EXPECT_EQ(amounts(view), QStringList(3, WalletNumbers::unknownText()));
    EXPECT_EQ(view.totalText(), WalletNumbers::unknownText());

    ASSERT_TRUE(waitFor([&] { return staleEnded && row(view, 1)->amountText() != WalletNumbers::unknownText(); }));
    EXPECT_EQ(amounts(view), (QStringList{amountText("0.25"), amountText("0"), amountText("0.5")}));
    EXPECT_EQ(m_state->walletAssetsAgentId(), std::optional<qint64>(22));
    // The late one and the second agent's; the refresh asked for while the late one ran sent nothing.
    EXPECT_EQ(priceRequests(), before + 2);
}

TEST_F(WalletAssetsTest, RefreshesEveryTenSecondsOnlyWhileShown)
{
    signIn();
    const AgentPtr agent = derivedAgent(31, "1000000000000000000", "0", 0);
    QTabWidget tabs(m_host.get());
    auto* tab = new WalletView(m_state.get(), agent);
    tabs.addTab(tab, QStringLiteral("Wallet"));
    tabs.addTab(new QWidget, QStringLiteral("Other"));
    tabs.setCurrentIndex(1);
    tabs.show();
    WalletAssetsView* view = tab->assetsView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->refreshInterval(), std::chrono::seconds(10));
    // The test's own interval, so the timer's refresh comes soon.
    view->setRefreshInterval(std::chrono::seconds(1));
    EXPECT_FALSE(view->isRefreshTimerActive());
    EXPECT_EQ(priceRequests(), 0);

    tabs.setCurrentIndex(0);
    EXPECT_TRUE(view->isRefreshTimerActive());
    ASSERT_TRUE(waitFor([&] { return priceRequests() == 1; }));
    // The next one comes from the timer.
    ASSERT_TRUE(waitFor([&] { return priceRequests() == 2; }));

    tabs.setCurrentIndex(1);
    EXPECT_FALSE(view->isRefreshTimerActive());
    tabs.setCurrentIndex(0);
    EXPECT_TRUE(view->isRefreshTimerActive());
    ASSERT_TRUE(waitFor([&] { return priceRequests() == 3; }));
}

TEST_F(WalletAssetsTest, UploadsDifferingAddressesOncePerShowingAndNeverEmptyOnes)
{
    signIn();
    const AgentPtr agent = derivedAgent(41, "0", "0", 0);
    const WalletPtr wallet = m_state->wallet();
    const QString evm = *wallet->address(WalletChainType::eip155, 41);
    const QString solana = *wallet->address(WalletChainType::solana, 41);
    agent->setAddress(AgentAddress{QStringLiteral("0xOld"), QString()});
    // Another installation's addresses come back, so the agent's record keeps differing.
    QJsonObject returned = agentJson(41, AgentHostType::Desktop, m_state->hostId());
    returned["evm_wallet_address"] = "0xOtherInstallation";
    returned["solana_wallet_address"] = "OtherSolana";
    reply("POST", "/v1/agent/41", QJsonObject{{"agent", returned}});
    const QString path = QStringLiteral("/v1/agent/41");

    WalletAssetsView view(m_state.get(), agent, wallet, m_host.get());
    view.show();
    ASSERT_TRUE(waitFor([&] { return agent->address().evm == "0xOtherInstallation"; }));
    ASSERT_EQ(m_server.requestsTo(path).size(), 1);
    EXPECT_EQ(bodyOf(m_server.requestsTo(path).first()),
              (QJsonObject{{"evm_wallet_address", evm}, {"solana_wallet_address", solana}}));
    view.refreshStep();
    view.refreshStep();
    barrier(41);
    EXPECT_EQ(m_server.requestsTo(path).size(), 1);
    // The next showing may upload once more.
    view.hide();
    view.show();
    ASSERT_TRUE(waitFor([&] { return m_server.requestsTo(path).size() == 2; }));
    view.refreshStep();
    barrier(41);
    EXPECT_EQ(m_server.requestsTo(path).size(), 2);

    // What is uploaded: nothing when the addresses match, when the wallet has none for the agent
    // (never an empty address), or before the agent's full record is loaded.
    const AgentPtr matching = decodeAgent(agentJson(41, AgentHostType::Desktop));
    matching->setAddress(AgentAddress{evm, solana});
    EXPECT_FALSE(WalletAssetsView::addressesToUpload(*wallet, *matching));
    const AgentPtr underived = decodeAgent(agentJson(49, AgentHostType::Desktop));
    underived->setAddress(AgentAddress{QStringLiteral("0xOld"), QStringLiteral("OldSolana")});
    EXPECT_FALSE(WalletAssetsView::addressesToUpload(*wallet, *underived));
    const AgentPtr partial = decodeAgent(agentJson(41, AgentHostType::Desktop));
    EXPECT_EQ(WalletAssetsView::addressesToUpload(*wallet, *partial), std::make_pair(evm, solana));

    agent->setIsDetail(false);
    view.hide();
    view.show();
    view.refreshStep();
    barrier(41);
    EXPECT_EQ(m_server.requestsTo(path).size(), 2);
}

TEST_F(WalletAssetsTest, FailingPricesAndNodesShowUnknownFigures)
{
    signIn();
    const AgentPtr agent = derivedAgent(51, "1000000000000000000", "0", 1000000000);
    m_server.setReply("POST", kPricePath, StandinReply::envelope(QJsonValue::Undefined, 500, "prices down"));
    WalletAssetsView view(m_state.get(), agent, m_state->wallet(), m_host.get());
    view.show();
    ASSERT_TRUE(waitFor([&] { return debugContains("Balances of agent 51 not refreshed"); }));
    EXPECT_EQ(amounts(view), QStringList(3, WalletNumbers::unknownText()));
    EXPECT_EQ(view.totalText(), WalletNumbers::unknownText());
    EXPECT_FALSE(m_state->toastMessage().has_value());

    // An EVM node that drops every request: its tokens stay unknown, Solana's figures show.
    QTcpServer broken;
    ASSERT_TRUE(broken.listen(QHostAddress::LocalHost));
    QObject::connect(&broken, &QTcpServer::newConnection, &broken, [&broken] {
        while (QTcpSocket* socket = broken.nextPendingConnection())
            socket->abort();
    });
    listChains(QStringLiteral("http://127.0.0.1:%1/").arg(broken.serverPort()));
    servePrices();
    const AgentPtr other = derivedAgent(52, "1000000000000000000", "0", 1000000000);
    view.setAgent(other);
    ASSERT_TRUE(waitFor([&] { return row(view, 3)->amountText() != WalletNumbers::unknownText(); }));
    EXPECT_EQ(amounts(view), (QStringList{WalletNumbers::unknownText(), WalletNumbers::unknownText(), amountText("1")}));
    EXPECT_EQ(view.totalText(), WalletNumbers::formatMoney(dec("100")));
    EXPECT_FALSE(m_state->toastMessage().has_value());
}

TEST_F(WalletAssetsTest, ANodeThatNeverAnswersEndsInUnknownFiguresAndAFailedEstimate)
{
    signIn();
    // An EVM node that takes every connection and never says a word: the reads end with the
    // clients' transfer time-out, never hang the screen and never crash it.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket*> held;
    QObject::connect(&silent, &QTcpServer::newConnection, &silent, [&] {
        while (QTcpSocket* socket = silent.nextPendingConnection())
            held.append(socket);
    });
    const AgentPtr agent = derivedAgent(61, "0", "0", 1000000000);
    listChains(QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()));
    // The test's own time-out for the nodes' replies, so the reads give up soon.
    m_walletManager.setNodeTimeout(std::chrono::seconds(2));
    WalletAssetsView view(m_state.get(), agent, m_state->wallet(), m_host.get());
    view.show();

    bool estimateFailed = false;
    startTask(
        nullptr,
        m_state->estimateTransferFee(m_state->walletAssets().first(), dec("0.1"),
                                     QStringLiteral("0x52908400098527886E0F7030069857D2E4169EE7"), agent),
        [](QList<WalletFee>) {}, [&](std::exception_ptr) { estimateFailed = true; });

    // The refresh lands once the EVM reads have given up: Solana's figure shows, the EVM ones stay
    // unknown, and nothing is shown to the user.
    ASSERT_TRUE(waitFor([&] { return row(view, 3)->amountText() != WalletNumbers::unknownText(); }, 60000));
    EXPECT_EQ(amounts(view), (QStringList{WalletNumbers::unknownText(), WalletNumbers::unknownText(), amountText("1")}));
    ASSERT_TRUE(waitFor([&] { return estimateFailed; }, 30000));
    EXPECT_FALSE(m_state->toastMessage().has_value());
    EXPECT_FALSE(held.isEmpty());
    // Later steps find the node gone at once, so the fixture's wait for running refreshes is short.
    view.hide();
    silent.close();
    for (QTcpSocket* socket : std::as_const(held))
        socket->abort();
}

TEST_F(WalletAssetsTest, TokenSheetNavigatesAndLinksToTheExplorer)
{
    signIn();
    const AgentPtr agent = derivedAgent(61, "2000000000000000000", "0", 0);
    WalletAssetsView view(m_state.get(), agent, m_state->wallet(), m_host.get());
    view.show();
    ASSERT_TRUE(waitFor([&] { return row(view, 1)->amountText() == amountText("2"); }));

    QTest::mouseClick(row(view, 1), Qt::LeftButton);
    QPointer<WalletAssetView> sheet = view.assetSheet();
    ASSERT_TRUE(sheet);
    EXPECT_GE(sheet->width(), WalletAssetView::minimumSheetWidth);
    EXPECT_EQ(sheet->amountText(), WalletNumbers::formatAmount(dec("2"), 18));
    EXPECT_EQ(sheet->valueText(), WalletNumbers::formatMoneyWithCurrency(dec("4000"), "EUR"));
    const QString address = *m_state->wallet()->address(WalletChainType::eip155, 61);
    EXPECT_EQ(sheet->explorerUrl(), std::optional<QUrl>(QUrl("https://explorer.example/address/" + address)));

    sheet->findChild<QPushButton*>(QStringLiteral("walletAsset.receiveButton"))->click();
    auto* receive = qobject_cast<WalletAssetReceiveView*>(sheet->currentPage());
    ASSERT_TRUE(receive);
    EXPECT_EQ(receive->address(), std::optional<QString>(address));
    emit receive->closeRequested();
    EXPECT_TRUE(sheet->path().isEmpty());
    sheet->findChild<QPushButton*>(QStringLiteral("walletAsset.sendButton"))->click();
    EXPECT_TRUE(qobject_cast<WalletAssetSendView*>(sheet->currentPage()));
    EXPECT_EQ(sheet->path(), (QList<WalletAssetRoute>{WalletAssetRoute::send(sheet->asset(), sheet->wallet())}));

    // The finish step's close ends the whole flow, and the same token opens again.
    sheet->push(WalletAssetRoute::finish(sheet->asset(), QStringLiteral("0xabc")));
    auto* finish = qobject_cast<WalletAssetSendFinishView*>(sheet->currentPage());
    ASSERT_TRUE(finish);
    emit finish->dismissRequested();
    ASSERT_TRUE(waitFor([&] { return sheet.isNull(); }));
    EXPECT_FALSE(view.assetSheet());
    view.openAsset(m_state->walletAssets().first());
    ASSERT_TRUE(view.assetSheet());
    view.assetSheet()->reject();

    // Templates: every placeholder filled with the encoded value; only web pages open.
    struct Case {
        QString templateText;
        QString value;
        std::optional<QString> url;
    };
    const Case cases[] = {
        {"https://scan.example/a/{$address}?b={$address}", "Abc1", "https://scan.example/a/Abc1?b=Abc1"},
        {"https://scan.example/home", "Abc1", "https://scan.example/home"},
        {"https://scan.example/a/{$address}", "x/../y?z#w", "https://scan.example/a/x%2F..%2Fy%3Fz%23w"},
        {"javascript:alert({$address})", "Abc1", std::nullopt},
        {"file:///etc/{$address}", "passwd", std::nullopt},
        {"scan.example/{$address}", "Abc1", std::nullopt},
        {"https://{$address}", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateText.toStdString());
        const std::optional<QUrl> url = WalletAssetView::explorerUrl(c.templateText, "{$address}", c.value);
        EXPECT_EQ(url.has_value(), c.url.has_value());
        if (url && c.url) {
            EXPECT_EQ(url->toString(QUrl::FullyEncoded), *c.url);
        }
    }
}

TEST_F(WalletAssetsTest, AutoPaymentDecidesWhetherTheNextDesktopRunGetsTheKeys)
{
    signIn();
    const AgentPtr agent = derivedAgent(71, "0", "0", 0);
    writeTextFile(dataDirectory() + "/dependencies/agent.py", "print('agent')\n");
    reply("GET", "/v1/agent/71/runtime", QJsonObject{{"runtime", "python"}, {"env", QJsonObject{}}, {"files", QJsonObject{}}});
    const auto runEnvironment = [&] {
        std::optional<QMap<QString, QString>> environment;
        bool delivered = false;
        runTask(m_state->prepareAgentTerminal(agent,
                                              [&](std::optional<QString>, std::optional<QMap<QString, QString>> env) {
                                                  environment = std::move(env);
                                                  delivered = true;
                                              }),
                std::chrono::seconds(60));
        EXPECT_TRUE(delivered && environment);
        return environment.value_or(QMap<QString, QString>());
    };
    const QString evmKey = runTask(m_state->exportPrivateKey(WalletChainType::eip155, agent, kPassword));
    const QString solanaKey = runTask(m_state->exportPrivateKey(WalletChainType::solana, agent, kPassword));
    EXPECT_FALSE(runEnvironment().contains("CRYPTOWALLET_PRIVATE_KEY"));

    WalletAssetsView view(m_state.get(), agent, m_state->wallet(), m_host.get());
    view.show();
    const auto applyWith = [&](bool on, const QString& password) {
        view.openAutoPayment();
        QPointer<WalletAutoPayView> sheet = view.findChild<WalletAutoPayView*>();
        EXPECT_TRUE(sheet);
        if (!sheet)
            return QPointer<WalletAutoPayView>();
        EXPECT_EQ(sheet->size(), WalletAutoPayView::sheetSize);
        // Each showing starts from what is stored.
        EXPECT_EQ(sheet->toggle()->isChecked(), m_state->wallet()->hasDerivation(71));
        if (sheet->toggle()->isChecked() != on)
            sheet->toggle()->click();
        sheet->passwordField()->field()->setText(password);
        sheet->findChild<QPushButton*>(QStringLiteral("walletAutoPay.confirmButton"))->click();
        return sheet;
    };

    // Off until turned on: the sheet starts off for an agent whose record holds addresses only.
    {
        view.openAutoPayment();
        QPointer<WalletAutoPayView> sheet = view.findChild<WalletAutoPayView*>();
        ASSERT_TRUE(sheet);
        EXPECT_FALSE(sheet->toggle()->isChecked());
        EXPECT_FALSE(sheet->findChild<QLabel*>(QStringLiteral("walletAutoPay.warning"))->text().isEmpty());
        sheet->toggle()->click();
        sheet->reject(); // closing without Confirm changes nothing
        ASSERT_TRUE(waitFor([&] { return sheet.isNull(); }));
        EXPECT_FALSE(m_state->wallet()->hasDerivation(71));
    }

    // A wrong password: the error toast, the sheet stays, nothing stored changes.
    QPointer<WalletAutoPayView> wrong = applyWith(true, QStringLiteral("wrong"));
    ASSERT_TRUE(waitFor([&] { return m_state->toastMessage().has_value(); }, 60000));
    EXPECT_EQ(m_state->toastMessage()->text, "Incorrect password");
    ASSERT_TRUE(wrong);
    EXPECT_TRUE(wrong->isVisible());
    wrong->reject();
    ASSERT_TRUE(waitFor([&] { return wrong.isNull(); }));
    EXPECT_FALSE(m_state->wallet()->hasDerivation(71));

    QPointer<WalletAutoPayView> on = applyWith(true, kPassword);
    ASSERT_TRUE(waitFor([&] { return on.isNull(); }, 60000));
    EXPECT_TRUE(m_state->wallet()->hasDerivation(71));
    QMap<QString, QString> environment = runEnvironment();
    EXPECT_EQ(environment.value("CRYPTOWALLET_PRIVATE_KEY"), evmKey);
    EXPECT_EQ(environment.value("CRYPTOWALLET_SOLANA_PRIVATE_KEY"), solanaKey);

    // Shown again, the sheet starts from the stored state; turning it off takes the keys away
    // and keeps the agent's assets.
    QPointer<WalletAutoPayView> off = applyWith(false, kPassword);
    ASSERT_TRUE(waitFor([&] { return off.isNull(); }, 60000));
    EXPECT_FALSE(m_state->wallet()->hasDerivation(71));
    EXPECT_TRUE(WalletView::hasAccounts(*m_state->wallet(), 71));
    environment = runEnvironment();
    EXPECT_FALSE(environment.contains("CRYPTOWALLET_PRIVATE_KEY"));
    EXPECT_FALSE(environment.contains("CRYPTOWALLET_SOLANA_PRIVATE_KEY"));

    // Nothing of the keys or the password reached the debug output or the request log.
    for (const QString& secret : {evmKey, solanaKey, kPassword}) {
        EXPECT_FALSE(debugContains(secret));
        EXPECT_FALSE(m_apiLog.contains(secret));
    }
}
