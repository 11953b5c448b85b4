// An agent's wallet tab over the real AppState and the private Secret Service: the prompt and the
// sheet it opens without a wallet and without the agent's accounts, the asset area once they
// exist (also without stored keys), and back to the prompt when the wallet is removed.
#include "ui/wallet/WalletScreenFixture.h"

#include "ui/kit/Translations.h"
#include "ui/wallet/PasswordPairView.h"
#include "ui/kit/Colors.h"
#include "ui/wallet/WalletBackupOffer.h"
#include "ui/wallet/WalletBackupView.h"
#include "ui/wallet/WalletCreateView.h"
#include "ui/wallet/WalletDeriveView.h"
#include "ui/wallet/WalletView.h"
#include "wallet/VantuAPIManager.h"
#include "wallet/Wallet.h"

#include "support/TestWallet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace quorvel;
using namespace quorvel::test;
using namespace quorvel::wallet;

class WalletTabTest : public WalletScreenFixture {
protected:
    template <typename Sheet>
    QPointer<Sheet> clickAndFindSheet(WalletView& view)
    {
        view.findChild<QPushButton*>(QStringLiteral("walletView.createButton"))->click();
        QPointer<Sheet> sheet;
        [&] { ASSERT_TRUE(QTest::qWaitFor([&] { return (sheet = view.findChild<Sheet*>()) != nullptr; }, 2000)); }();
        return sheet;
    }
    static bool showsPrompt(WalletView& view)
    {
        return view.findChild<QPushButton*>(QStringLiteral("walletView.createButton"))->isVisible()
            && !view.findChild<QWidget*>(QStringLiteral("walletView.assets"));
    }
    static bool showsAssets(WalletView& view)
    {
        auto* assets = view.findChild<QWidget*>(QStringLiteral("walletView.assets"));
        return assets && assets->isVisible()
            && !view.findChild<QPushButton*>(QStringLiteral("walletView.createButton"))->isVisible();
    }
};

TEST_F(WalletTabTest, NoWalletOffersCreationAndACreatedWalletShowsTheAssets)
{
    const AgentPtr owner = agent(7);
    owner->setName(QStringLiteral("Scout"));
    ASSERT_TRUE(kit::Translations::install(QStringLiteral("en")));
    WalletView view(m_state.get(), owner, m_host.get());
    view.show();
    EXPECT_EQ(view.mode(), WalletView::Mode::NoWallet);
    EXPECT_TRUE(showsPrompt(view));
    EXPECT_EQ(view.findChild<QPushButton*>(QStringLiteral("walletView.createButton"))->text(),
              "Create wallet accounts for Scout");
    EXPECT_FALSE(view.findChild<QLabel*>(QStringLiteral("walletView.tip"))->text().isEmpty());

    QPointer<WalletCreateView> create = clickAndFindSheet<WalletCreateView>(view);
    ASSERT_TRUE(create);
    EXPECT_EQ(create->size(), QSize(560, 420));
    create->reject();

    // A wallet made for the agent holds its accounts (addresses only): the tab switches at once.
    runTask(m_state->createWallet(kMnemonic, kPassword, owner));
    EXPECT_EQ(view.mode(), WalletView::Mode::Derived);
    EXPECT_TRUE(showsAssets(view));

    runTask(m_state->deleteWallet(kPassword));
    EXPECT_EQ(view.mode(), WalletView::Mode::NoWallet);
    EXPECT_TRUE(showsPrompt(view));
}

TEST_F(WalletTabTest, WalletWithoutTheAgentsAccountsOffersDerivation)
{
    // Accounts of other agents, the agent's own record coming later in the list.
    runTask(m_state->createWallet(kMnemonic, kPassword, agent(3)));
    const AgentPtr owner = agent(9);
    WalletView view(m_state.get(), owner, m_host.get());
    view.show();
    EXPECT_EQ(view.mode(), WalletView::Mode::NotDerived);
    EXPECT_TRUE(showsPrompt(view));

    QPointer<WalletDeriveView> derive = clickAndFindSheet<WalletDeriveView>(view);
    ASSERT_TRUE(derive);
    EXPECT_EQ(derive->size(), QSize(560, 320));

    // Deriving changes the keystore in place; closing the sheet brings up the assets.
    runTask(m_state->walletAddress(owner, kPassword, false));
    ASSERT_TRUE(derive);
    derive->reject();
    EXPECT_EQ(view.mode(), WalletView::Mode::Derived);
    EXPECT_TRUE(showsAssets(view));
    EXPECT_TRUE(WalletView::hasAccounts(*m_state->wallet(), 3));
    EXPECT_FALSE(WalletView::hasAccounts(*m_state->wallet(), 4));
}

TEST_F(WalletTabTest, TheTabShowsTheAccountsWhenTheyLandAfterTheSheetWasClosed)
{
    runTask(m_state->createWallet(kMnemonic, kPassword, agent(3)));
    const AgentPtr owner = agent(9);
    WalletView view(m_state.get(), owner, m_host.get());
    view.show();
    QPointer<WalletDeriveView> derive = clickAndFindSheet<WalletDeriveView>(view);
    ASSERT_TRUE(derive);
    derive->findChild<QLineEdit*>(QStringLiteral("walletDerive.passwordField"))->setText(kPassword);
    derive->findChild<QPushButton*>(QStringLiteral("walletDerive.confirmButton"))->click();
    // Closed while the password's key derivation still runs.
    derive->reject();
    EXPECT_TRUE(QTest::qWaitFor([&] { return showsAssets(view); }, 60000));
    EXPECT_EQ(view.mode(), WalletView::Mode::Derived);
}

TEST_F(WalletTabTest, AWalletCreatedFromTheTabOffersTheBackup)
{
    const AgentPtr owner = agent(5);
    WalletView view(m_state.get(), owner, m_host.get());
    view.show();
    QPointer<WalletCreateView> create = clickAndFindSheet<WalletCreateView>(view);
    ASSERT_TRUE(create);
    create->passwords()->passwordField()->setText(kPassword);
    create->passwords()->repeatField()->setText(kPassword);
    create->findChild<QPushButton*>(QStringLiteral("walletCreate.confirmButton"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return create.isNull(); }, 20000));
    EXPECT_TRUE(showsAssets(view));

    // The new phrase is offered for backup at once; "Back up" opens the backup sheet on the tab.
    QPointer<WalletBackupOffer> offer;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (offer = view.findChild<WalletBackupOffer*>()) != nullptr; }, 5000));
    EXPECT_EQ(offer->objectName(), "walletBackupOffer");
    // In the application's own look: "Back up" on the accent colour, "Later" outlined on the sheet.
    {
        const QImage backupPicture = offer->backupButton()->grab().toImage();
        const qreal scale = backupPicture.devicePixelRatio();
        EXPECT_EQ(backupPicture.pixelColor(QPoint(6, offer->backupButton()->height() / 2) * scale).name(),
                  kit::Colors::color(ColorResource::AccentColor).name());
        const QImage laterPicture = offer->laterButton()->grab().toImage();
        EXPECT_EQ(laterPicture.pixelColor(QPoint(0, offer->laterButton()->height() / 2) * scale).name(),
                  kit::Colors::color(ColorResource::aStroke).name());
    }
    offer->backupButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return offer.isNull(); }, 5000));
    QPointer<WalletBackupView> backup = view.findChild<WalletBackupView*>();
    ASSERT_TRUE(backup);
    backup->reject();

    // Deriving for another agent makes no new phrase and offers nothing.
    const AgentPtr other = agent(6);
    WalletView otherView(m_state.get(), other, m_host.get());
    otherView.show();
    QPointer<WalletDeriveView> derive = clickAndFindSheet<WalletDeriveView>(otherView);
    ASSERT_TRUE(derive);
    runTask(m_state->walletAddress(other, kPassword, false));
    derive->reject();
    QCoreApplication::processEvents();
    EXPECT_EQ(otherView.findChild<WalletBackupOffer*>(), nullptr);
}
