// Wallet tasks of AppState against the private Secret Service: the stored item after each step,
// the published "abandon ... about" vectors, wrong passwords and refusals; and the asset figures
// the screens show.
#include "state/AgentOpsFixture.h"

#include "model/Errors.h"
#include "state/WalletAssetFigures.h"
#include "wallet/Wallet.h"
#include "wallet/core/Base58.h"
#include "wallet/core/Keystore.h"

#include "support/ChildTestRun.h"
#include "support/TestWallet.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>

using namespace quorvel;
using namespace quorvel::test;

class WalletTasksTest : public AgentOpsFixture {
protected:
    WalletSecretItem item() const { return WalletSecretItem{m_secrets, m_state->walletItemName()}; }
    // The stored item's text, or "" when there is none.
    QString storedText() const
    {
        const WalletPtr stored = runTask(Wallet::load(item()));
        return stored ? stored->keychainText() : QString();
    }
    AgentPtr agent(qint64 id) const { return decodeAgent(agentJson(id, AgentHostType::Desktop, m_state->hostId())); }
};

TEST_F(WalletTasksTest, ImportRevealDeriveExportAndRemove)
{
    // Typed with extra spaces and capitals; the agent's accounts are derived at once.
    runTask(m_state->createWallet("  Abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
                                  "abandon  ABOUT ",
                                  kPassword, agent(0)));
    const WalletPtr wallet = m_state->wallet();
    ASSERT_TRUE(wallet);
    EXPECT_EQ(wallet->address(WalletChainType::eip155, 0), QString("0x9858EfFD232B4033E47d90003D41EC34EcaEda94"));
    EXPECT_FALSE(wallet->hasDerivation(0)); // addresses only, no keys
    EXPECT_EQ(storedText(), wallet->keychainText());

    EXPECT_EQ(failureOf(m_state->revealMnemonic("wrong")), "Incorrect password");
    EXPECT_EQ(runTask(m_state->revealMnemonic(kPassword)), kMnemonic);

    EXPECT_EQ(runTask(m_state->exportPrivateKey(WalletChainType::eip155, agent(0), kPassword)),
              "1ab42cc412b618bdea3a599e3c9bae199ebf030895b039e9db1e30dafb12b727");
    std::vector<std::uint8_t> solanaKey;
    ASSERT_TRUE(crypto::base58Decode(
        solanaKey, runTask(m_state->exportPrivateKey(WalletChainType::solana, agent(0), kPassword)).toStdString()));
    EXPECT_EQ(solanaKey.size(), 64u);
    EXPECT_EQ(failureOf(m_state->exportPrivateKey(WalletChainType::eip155, agent(0), "wrong")), "Incorrect password");

    // Derive with keys: the same wallet object, the stored item follows.
    const QString before = storedText();
    EXPECT_EQ(failureOf(m_state->walletAddress(agent(5), "wrong", true)), "Incorrect password");
    EXPECT_EQ(storedText(), before);
    runTask(m_state->walletAddress(agent(5), kPassword, true));
    EXPECT_EQ(m_state->wallet(), wallet);
    EXPECT_TRUE(wallet->hasDerivation(5));
    EXPECT_TRUE(runTask(Wallet::load(item()))->hasDerivation(5));

    // A second wallet is refused; the stored keystore stays byte for byte.
    const QString stored = storedText();
    EXPECT_FALSE(failureOf(m_state->createWallet(std::nullopt, kPassword, nullptr)).isEmpty());
    EXPECT_EQ(storedText(), stored);
    EXPECT_EQ(m_state->wallet(), wallet);

    // Removal: a wrong password changes nothing; the right one removes item and wallet, and the
    // shown balances become unknown.
    Blockchain chain;
    chain.chainId = "eip155:1337";
    BlockchainToken coin;
    coin.id = 1;
    coin.chainId = chain.chainId;
    auto asset = std::make_shared<WalletAsset>(coin, chain);
    asset->setAmount(Decimal(5));
    m_state->setWalletAssets({asset});
    EXPECT_EQ(failureOf(m_state->deleteWallet("wrong")), "Incorrect password");
    EXPECT_EQ(storedText(), stored);
    runTask(m_state->deleteWallet(kPassword));
    EXPECT_FALSE(m_state->wallet());
    EXPECT_EQ(storedText(), "");
    EXPECT_FALSE(asset->amount().has_value());
    EXPECT_EQ(failureOf(m_state->revealMnemonic(kPassword)), "No Wallet");
}

TEST_F(WalletTasksTest, CreationNeverOverwritesAStoredKeystore)
{
    // A keystore in the store that the state has not loaded (start-up could not read it).
    const WalletPtr existing = runTask(Wallet::create(kPassword, kMnemonic, std::nullopt, true, item()));
    const QString stored = storedText();
    EXPECT_FALSE(failureOf(m_state->createWallet(std::nullopt, kPassword, nullptr)).isEmpty());
    EXPECT_EQ(storedText(), stored);
    EXPECT_FALSE(m_state->wallet());

    // Without one, a new 12-word wallet is made; an invalid import changes nothing.
    runTask(Wallet::remove(item()));
    EXPECT_FALSE(failureOf(m_state->createWallet(QString(kMnemonic).replace("about", "abandon"), kPassword, nullptr)).isEmpty());
    EXPECT_FALSE(m_state->wallet());
    EXPECT_EQ(storedText(), "");
    runTask(m_state->createWallet(std::nullopt, kPassword, nullptr));
    ASSERT_TRUE(m_state->wallet());
    EXPECT_EQ(runTask(m_state->revealMnemonic(kPassword)).split(' ').size(), 12);
    EXPECT_EQ(storedText(), m_state->wallet()->keychainText());
}

TEST_F(WalletTasksTest, WalletChangesRunOneAtATime)
{
    runTask(m_state->createWallet(kMnemonic, kPassword, nullptr));
    // A derive started first and a removal right behind it: the removal waits for the derive,
    // so the derive's write cannot bring the item back afterwards.
    bool deriveEnded = false;
    startTask(
        nullptr, m_state->walletAddress(agent(3), kPassword, false), [&] { deriveEnded = true; },
        [&](std::exception_ptr) { deriveEnded = true; });
    runTask(m_state->deleteWallet(kPassword), std::chrono::seconds(120));
    EXPECT_TRUE(deriveEnded);
    EXPECT_FALSE(m_state->wallet());
    EXPECT_EQ(storedText(), "");

    // A derive queued behind a removal finds no wallet.
    runTask(m_state->createWallet(kMnemonic, kPassword, nullptr));
    QString queuedFailure;
    bool queuedEnded = false;
    startTask(
        nullptr, m_state->deleteWallet(kPassword), [] {}, [](std::exception_ptr) {});
    startTask(
        nullptr, m_state->walletAddress(agent(3), kPassword, false), [&] { queuedEnded = true; },
        [&](std::exception_ptr e) {
            queuedFailure = AppState::errorText(e);
            queuedEnded = true;
        });
    ASSERT_TRUE(QTest::qWaitFor([&] { return queuedEnded; }, 120000));
    EXPECT_EQ(queuedFailure, "No Wallet");
    EXPECT_EQ(storedText(), "");
}

TEST_F(WalletTasksTest, TransferChecksComeBeforeAnyNetworkRequest)
{
    Blockchain chain;
    chain.chainId = "eip155:1337";
    BlockchainToken token;
    token.id = 2;
    token.chainId = chain.chainId;
    token.contractAddress = "0x0000000000000000000000000000000000000001";
    token.decimal = 6;
    auto asset = std::make_shared<WalletAsset>(token, chain);
    m_state->setWalletAssets({asset});
    const QString receiver = "0x9858EfFD232B4033E47d90003D41EC34EcaEda94";

    EXPECT_EQ(failureOf(m_state->estimateTransferFee(asset, Decimal(1), receiver, agent(0))), "No Wallet");
    EXPECT_EQ(failureOf(m_state->sendTransfer(asset, Decimal(1), receiver, {}, kPassword, agent(0))), "No Wallet");
    EXPECT_EQ(failureOf(m_state->refreshWalletAssets(agent(0))), "No Wallet");

    runTask(m_state->createWallet(kMnemonic, kPassword, agent(0)));
    // No native coin of the chain listed: nothing can pay the fee.
    EXPECT_EQ(failureOf(m_state->estimateTransferFee(asset, Decimal(1), receiver, agent(0))), "Insufficient handling fees");
    BlockchainToken coin;
    coin.id = 1;
    coin.chainId = chain.chainId;
    coin.decimal = 18;
    m_state->setWalletAssets({asset, std::make_shared<WalletAsset>(coin, chain)});
    EXPECT_EQ(failureOf(m_state->estimateTransferFee(asset, Decimal(-1), receiver, agent(0))), "Insufficient Balance");
    EXPECT_EQ(failureOf(m_state->sendTransfer(asset, Decimal(-1), receiver, {}, kPassword, agent(0))), "Insufficient Balance");
    EXPECT_TRUE(m_server.requests().isEmpty());
}

// Locks a keyring of its own: the test runs itself again in a fresh private session, so the
// keyring the other tests share stays unlocked.
TEST_F(WalletTasksTest, ASecretStoreThatRefusesKeepsTheWallet)
{
    if (!isChildTestRun()) {
        runTestInChild(ChildSession::freshSecretService);
        return;
    }

    runTask(m_state->createWallet(kMnemonic, kPassword, nullptr));
    const WalletPtr wallet = m_state->wallet();
    ASSERT_TRUE(wallet);
    QDBusMessage lock
        = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
                                         QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("Lock"));
    lock << QVariant::fromValue(
        QList<QDBusObjectPath>{QDBusObjectPath(QStringLiteral("/org/freedesktop/secrets/collection/login"))});
    const QDBusMessage locked = QDBusConnection::sessionBus().call(lock, QDBus::Block, 10000);
    ASSERT_NE(locked.type(), QDBusMessage::ErrorMessage) << locked.errorMessage().toStdString();

    // The refused removal is reported, never taken for success; the wallet stays.
    EXPECT_FALSE(failureOf(m_state->deleteWallet(kPassword)).isEmpty());
    EXPECT_EQ(m_state->wallet(), wallet);

    // A store that cannot be read is not "no wallet": creating one is refused.
    m_state->setWallet(nullptr);
    EXPECT_FALSE(failureOf(m_state->createWallet(std::nullopt, kPassword, nullptr)).isEmpty());
    EXPECT_FALSE(m_state->wallet());
}

// The figures the asset screens show: amounts only of the agent whose balances the list holds,
// values (amount x price x the user's exchange rate) only where both are known, and a total of
// the known values.
TEST_F(WalletTasksTest, AssetFiguresBelongToTheListedAgentAndCountOnlyKnownValues)
{
    const auto dec = [](const char* text) { return *Decimal::parse(std::string_view(text)); };
    Blockchain chain;
    chain.chainId = QStringLiteral("eip155:1");
    const auto asset = [&](qint64 id, const char* amount, const char* price) {
        BlockchainToken token;
        token.id = id;
        token.chainId = chain.chainId;
        auto made = std::make_shared<WalletAsset>(token, chain);
        if (amount)
            made->setAmount(dec(amount));
        if (price)
            made->setMarket(dec(price));
        return made;
    };
    const WalletAssetPtr priced = asset(1, "2.5", "4");
    const WalletAssetPtr unpriced = asset(2, "7", nullptr);
    const WalletAssetPtr unread = asset(3, nullptr, "3");
    const WalletAssetPtr small = asset(4, "0.5", "0.02");
    m_state->setWalletAssets({priced, unpriced, unread, small});
    const AgentPtr shown = agent(5);
    const AgentPtr other = agent(6);

    // Nothing is known while the list holds no agent's balances; signed out, the rate is 1.
    EXPECT_EQ(WalletAssetFigures::amount(*m_state, *shown, *priced), std::nullopt);
    EXPECT_EQ(WalletAssetFigures::total(*m_state, *shown), std::nullopt);
    EXPECT_EQ(WalletAssetFigures::exchangeRate(*m_state), Decimal(1));
    EXPECT_TRUE(WalletAssetFigures::valueText(*m_state, dec("10")).endsWith(QStringLiteral(" USD")));

    m_state->setWalletAssetsAgentId(shown->id());
    EXPECT_EQ(WalletAssetFigures::amount(*m_state, *shown, *priced), dec("2.5"));
    EXPECT_EQ(WalletAssetFigures::value(*m_state, *shown, *priced), dec("10"));
    EXPECT_EQ(WalletAssetFigures::value(*m_state, *shown, *unpriced), std::nullopt);
    EXPECT_EQ(WalletAssetFigures::value(*m_state, *shown, *unread), std::nullopt);
    EXPECT_EQ(WalletAssetFigures::total(*m_state, *shown), dec("10.01"));
    // Another agent's figures stay unknown while the list holds these balances.
    EXPECT_EQ(WalletAssetFigures::amount(*m_state, *other, *priced), std::nullopt);
    EXPECT_EQ(WalletAssetFigures::total(*m_state, *other), std::nullopt);

    // Signed in, values are in the user's currency.
    auto user = decodeJson<UserPtr>(
        QByteArray(R"({"id":42,"email":"a@example.com","phone":"","wechat_nickname":"","language":"en","balance":0,)"
                   R"("level":1,"points":0,"currency":"EUR","currency_symbol":"€","exchange_rate":0.9})"),
        KeyStyle::SnakeCase);
    m_state->setUser(user);
    EXPECT_EQ(WalletAssetFigures::exchangeRate(*m_state), dec("0.9"));
    EXPECT_EQ(WalletAssetFigures::value(*m_state, *shown, *priced), dec("9"));
    EXPECT_EQ(WalletAssetFigures::total(*m_state, *shown), dec("9.009"));
    EXPECT_TRUE(WalletAssetFigures::valueText(*m_state, dec("9.009")).endsWith(QStringLiteral(" EUR")));

    // No known value at all gives no total rather than zero.
    m_state->setWalletAssets({unpriced, unread});
    EXPECT_EQ(WalletAssetFigures::total(*m_state, *shown), std::nullopt);
}
