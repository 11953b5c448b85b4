// The receive step over a wallet made through the real AppState and the private Secret Service:
// the QR code decodes (with zbarimg) to exactly the bare address shown and copied, and chains or
// agents without an address give the reduced screen. Also the navigation route's equality.
#include "ui/wallet/WalletScreenFixture.h"

#include "ui/wallet/WalletAssetReceiveView.h"
#include "ui/wallet/WalletAssetRoute.h"
#include "wallet/Wallet.h"

#include "support/DecodeQr.h"
#include "support/TestWallet.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QToolButton>

using namespace quorvel;
using namespace quorvel::test;
using namespace quorvel::wallet;

namespace {

// Only the chain id and token id vary between assets; the symbol and 18 decimals are fixed. Each
// call builds a separate object, so two calls with the same id give distinct pointers to what
// counts as one token.
WalletAssetPtr assetOn(std::int64_t id, const QString& chainId)
{
    Blockchain chain;
    chain.chainId = chainId;
    return makeAsset(id, QStringLiteral("TOK"), chain, 18);
}

} // namespace

using WalletReceiveTest = WalletScreenFixture;

TEST_F(WalletReceiveTest, ShowsEncodesAndCopiesTheBareAddressOfEachChain)
{
    const AgentPtr owner = agent(7);
    runTask(m_state->createWallet(kMnemonic, kPassword, owner));
    const WalletPtr wallet = m_state->wallet();
    // Stops the test here because the loop below dereferences the wallet.
    ASSERT_TRUE(wallet);

    struct Case {
        QString chainId;
        WalletChainType type;
    };
    // The upper-case row requires the namespace to be matched regardless of case. Both eip155 rows
    // expect the same address, since the lookup below uses only the chain type and the agent id,
    // not the number after the colon.
    const Case cases[] = {
        {QStringLiteral("eip155:1"), WalletChainType::eip155},
        {QStringLiteral("EIP155:31337"), WalletChainType::eip155},
        {QStringLiteral("solana:5eykt4UsFv8P8NJdTREpY1vzqKqZKvdp"), WalletChainType::solana},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chainId.toStdString());
        // The expected value comes from the wallet rather than the view, so the view is checked
        // against an independent source. The 7 must match the owner's id above, or the
        // dereferenced optional would be empty.
        const QString expected = *wallet->address(c.type, 7);
        // A chain-qualified form such as "eip155:1:0x..." would contain a colon.
        EXPECT_FALSE(expected.contains(u':'));
        if (c.type == WalletChainType::eip155) { // EIP-55 mixed case, as recorded
            EXPECT_NE(expected, expected.toLower());
        }

        WalletAssetReceiveView view(m_state.get(), owner, wallet, assetOn(1, c.chainId));
        view.show();
        auto* address = view.findChild<QLabel*>(QStringLiteral("walletReceive.address"));
        auto* qr = view.findChild<QLabel*>(QStringLiteral("walletReceive.qrCode"));
        ASSERT_TRUE(address && qr);
        EXPECT_EQ(address->text(), expected);
        EXPECT_TRUE(qr->isVisible());
        // Decodes the pixmap the label really holds, so a fault in encoding or drawing shows up as
        // different text.
        EXPECT_EQ(decodeQr(qr->pixmap().toImage()), expected);

        // Each copy replaces the clipboard and shows a new toast.
        QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
        // The clipboard was just overwritten because consecutive eip155 rows expect the same
        // address; otherwise the previous row's copy could satisfy the check.
        auto* copy = view.findChild<QToolButton*>(QStringLiteral("walletReceive.copyButton"));
        copy->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
        ASSERT_TRUE(m_state->toastMessage());
        // Kept by value before the second click, since the two toasts can be told apart by id even
        // when they say the same thing.
        const QUuid first = m_state->toastMessage()->id;
        EXPECT_FALSE(m_state->toastMessage()->isError);
        copy->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
        EXPECT_NE(m_state->toastMessage()->id, first);
    }
}

TEST_F(WalletReceiveTest, ChainsAndAgentsWithoutAnAddressShowOnlyTheTitle)
{
    runTask(m_state->createWallet(kMnemonic, kPassword, agent(7)));
    const WalletPtr wallet = m_state->wallet();
    ASSERT_TRUE(wallet);

    struct Case {
        const char* name;
        AgentPtr agent;
        QString chainId;
    };
    // The first two rows fail on the chain although agent 7 has accounts; the last has a supported
    // chain, but the wallet was created for agent 7 only, so agent 8 has no address.
    const Case cases[] = {
        {"other namespace", agent(7), QStringLiteral("cosmos:cosmoshub-4")},
        {"empty chain id", agent(7), QString()},
        {"agent without accounts", agent(8), QStringLiteral("eip155:1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WalletAssetReceiveView view(m_state.get(), c.agent, wallet, assetOn(1, c.chainId));
        view.show();
        EXPECT_FALSE(view.address());
        // The label must still exist, as it is dereferenced here; it is hidden, not left out.
        EXPECT_FALSE(view.findChild<QLabel*>(QStringLiteral("walletReceive.address"))->isVisible());
        // Clears any toast first, so one seen afterwards could only come from this copy.
        m_state->setToastMessage(std::nullopt);
        // Called directly, so the method itself must do nothing without an address, whatever state
        // the button is in.
        view.copyAddress();
        EXPECT_FALSE(m_state->toastMessage());
    }
}

TEST_F(WalletReceiveTest, RoutesCompareByStepTokenAndKeystore)
{
    runTask(m_state->createWallet(kMnemonic, kPassword, agent(7)));
    const WalletPtr wallet = m_state->wallet();
    const WalletAssetPtr asset = assetOn(1, QStringLiteral("eip155:1"));
    const WalletAssetPtr sameToken = assetOn(1, QStringLiteral("eip155:1"));
    const WalletAssetPtr native = assetOn(2, QStringLiteral("eip155:1"));
    // Both fees carry the same asset and numbers and differ only in key, so the inequality checked
    // below can come only from the key.
    const WalletFee slow{WalletFee::Key::slow, native, {BigUInt(1), BigUInt(21000)}};
    const WalletFee fast{WalletFee::Key::fast, native, {BigUInt(1), BigUInt(21000)}};

    const WalletAssetRoute send = WalletAssetRoute::send(asset, wallet);
    // The two assets are now different objects with different amounts but the same id, so equality
    // cannot rest on the pointer or the balance; a balance refresh leaves a route equal to itself.
    sameToken->setAmount(Decimal(5));
    EXPECT_EQ(send, WalletAssetRoute::send(sameToken, wallet));
    // Equal routes must hash alike, or hashed containers would miss them.
    EXPECT_EQ(qHash(send), qHash(WalletAssetRoute::send(sameToken, wallet)));
    EXPECT_NE(send, WalletAssetRoute::receive(asset, wallet));
    EXPECT_NE(send, WalletAssetRoute::send(native, wallet));

    // Holds amount, asset and wallet fixed, so each comparison below varies only the fee or the
    // address.
    const auto review = [&](const WalletFee& fee, const QString& address) {
        return WalletAssetRoute::review(address, Decimal(3), asset, fee, wallet);
    };
    EXPECT_EQ(review(slow, "0xab"), review(slow, "0xab"));
    EXPECT_EQ(qHash(review(slow, "0xab")), qHash(review(slow, "0xab")));
    EXPECT_NE(review(slow, "0xab"), review(fast, "0xab"));
    // Addresses are compared as exact text, so a change of letter case makes a different route.
    EXPECT_NE(review(slow, "0xab"), review(slow, "0xAB"));

    EXPECT_EQ(WalletAssetRoute::finish(asset, "0x01"), WalletAssetRoute::finish(sameToken, "0x01"));
    EXPECT_NE(WalletAssetRoute::finish(asset, "0x01"), WalletAssetRoute::finish(asset, "0x02"));
}
