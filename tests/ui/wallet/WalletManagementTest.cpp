// The wallet management screens over a real AppState and the test run's private Secret Service:
// create, back up, remove and import again from the backed-up words, derive an agent's accounts
// and export its keys, with the stored item checked after each step. Widgets are driven by their
// object names on the offscreen platform.
#include "ui/wallet/WalletScreenFixture.h"

#include "ui/kit/Colors.h"
#include "ui/kit/Translations.h"
#include "ui/kit/WrappingTextView.h"
#include "ui/wallet/PasswordPairView.h"
#include "ui/wallet/WalletBackupView.h"
#include "ui/wallet/WalletCreateView.h"
#include "ui/wallet/WalletDeleteView.h"
#include "ui/wallet/WalletDeriveView.h"
#include "ui/wallet/WalletImportView.h"
#include "ui/wallet/WalletPrivateKeyView.h"
#include "ui/wallet/WalletSettingsView.h"
#include "ui/wallet/WalletWordCell.h"
#include "wallet/Wallet.h"

#include "support/TestWallet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

using namespace quorvel;
using namespace quorvel::test;
using namespace quorvel::wallet;

namespace {

template <typename T>
T* child(QObject* root, const QString& name)
{
    T* found = root->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

template <typename Sheet>
QPointer<Sheet> openSheet(QWidget* host)
{
    // The caller checks what it gets: no sheet within the time is a null pointer.
    (void)QTest::qWaitFor([host] { return host->findChild<Sheet*>() != nullptr; }, 2000);
    return QPointer<Sheet>(host->findChild<Sheet*>());
}

void type(QLineEdit* field, const QString& text)
{
    field->clear();
    field->insert(text);
}

} // namespace

class WalletManagementTest : public WalletScreenFixture {
protected:
    void SetUp() override
    {
        WalletScreenFixture::SetUp();
        kit::Translations::install(QStringLiteral("en"));
        m_host->resize(1056, 640);
    }

    WalletSecretItem item() const { return WalletSecretItem{m_secrets, m_state->walletItemName()}; }
    QString storedText() const
    {
        const WalletPtr stored = runTask(Wallet::load(item()));
        return stored ? stored->keychainText() : QString();
    }

    // Waits until the sheet's busy flag has come and gone and returns the toasts shown meanwhile.
    bool waitUntilIdle(WalletSheet* sheet)
    {
        return QTest::qWaitFor([&] { return !sheet || !sheet->findChild<WalletPrimaryButton*>()->isProcessing(); }, 20000);
    }
    QString lastToast() const { return m_state->toastMessage() ? m_state->toastMessage()->text : QString(); }
    bool lastToastIsError() const { return m_state->toastMessage() && m_state->toastMessage()->isError; }
};

TEST_F(WalletManagementTest, CreateBackUpRemoveAndImportAgainThroughTheScreens)
{
    WalletSettingsView settings(m_state.get(), m_host.get());
    settings.show();
    EXPECT_TRUE(settings.showsCards());

    // Create: a fresh sheet has every rule unmet, so Confirm only reports the password.
    child<QPushButton>(&settings, "walletSettings.createCard")->click();
    QPointer<WalletCreateView> create = openSheet<WalletCreateView>(&settings);
    ASSERT_TRUE(create);
    child<QPushButton>(create, "walletCreate.confirmButton")->click();
    EXPECT_EQ(lastToast(), "Incorrect password");
    EXPECT_FALSE(m_state->wallet());

    PasswordPairView* pair = create->passwords();
    type(pair->passwordField(), kPassword);
    type(pair->repeatField(), kPassword + "x");
    EXPECT_TRUE(pair->allRulesMet());
    m_state->setToastMessage(std::nullopt);
    child<QPushButton>(create, "walletCreate.confirmButton")->click();
    EXPECT_EQ(lastToast(), "Incorrect password");
    EXPECT_FALSE(m_state->wallet());

    type(pair->repeatField(), kPassword);
    child<QPushButton>(create, "walletCreate.confirmButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(m_state->wallet() != nullptr); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(create.isNull()); }, 5000));
    const WalletPtr created = m_state->wallet();
    EXPECT_EQ(storedText(), created->keychainText());
    const auto& derivations = created->keystore().derivations();
    EXPECT_TRUE(!derivations || derivations->empty());
    EXPECT_FALSE(settings.showsCards());

    // The backup is offered right away.
    QPointer<QMessageBox> offer;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return bool((offer = settings.findChild<QMessageBox*>("walletBackupOffer")) != nullptr); }, 5000));
    child<QPushButton>(offer, "walletBackupOffer.backupButton")->click();
    QPointer<WalletBackupView> backup = openSheet<WalletBackupView>(&settings);
    ASSERT_TRUE(backup);

    // Backup: an empty password still runs and is refused; the right one shows twelve words.
    child<QPushButton>(backup, "walletBackup.confirmButton")->click();
    ASSERT_TRUE(waitUntilIdle(backup));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastToast() == QString("Incorrect password"); }, 5000)) << lastToast().toStdString();
    EXPECT_FALSE(backup->isRevealed());
    type(backup->passwordField()->field(), kPassword);
    child<QPushButton>(backup, "walletBackup.confirmButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(backup->isRevealed()); }, 20000));
    QStringList words;
    for (int i = 1; i <= 12; ++i)
        words.append(child<WalletWordCell>(backup, QStringLiteral("walletBackup.word.%1").arg(i))->word());
    EXPECT_EQ(backup->findChild<WalletWordCell*>("walletBackup.word.13"), nullptr);
    EXPECT_EQ(child<WalletWordCell>(backup, "walletBackup.word.12")->number(), "12.");

    // Copy: the phrase with single spaces, marked as a secret, and the "Copied" toast.
    child<QToolButton>(backup, "walletBackup.copyButton")->click();
    const QString phrase = QGuiApplication::clipboard()->text();
    EXPECT_EQ(phrase, words.join(' '));
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data("x-kde-passwordManagerHint"), QByteArray("secret"));
    EXPECT_FALSE(lastToastIsError());
    child<QToolButton>(backup, "walletBackup.closeButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(backup.isNull()); }, 5000));

    // Remove: a wrong password keeps the wallet and its item; the right one removes both.
    const QString stored = storedText();
    settings.openRemove();
    QPointer<WalletDeleteView> remove = openSheet<WalletDeleteView>(&settings);
    ASSERT_TRUE(remove);
    EXPECT_FALSE(child<QLabel>(remove, "walletDelete.warning")->text().isEmpty());
    type(remove->passwordField()->field(), "Wrong-pass1");
    child<QPushButton>(remove, "walletDelete.confirmButton")->click();
    ASSERT_TRUE(waitUntilIdle(remove));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastToast() == QString("Incorrect password"); }, 5000)) << lastToast().toStdString();
    EXPECT_EQ(remove->passwordField()->password(), "Wrong-pass1");
    EXPECT_EQ(storedText(), stored);
    type(remove->passwordField()->field(), kPassword);
    child<QPushButton>(remove, "walletDelete.confirmButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!m_state->wallet()); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(remove.isNull()); }, 5000));
    EXPECT_EQ(storedText(), QString());
    EXPECT_TRUE(settings.showsCards());

    // Import the backed-up words again: the same wallet addresses come back.
    settings.openImport();
    QPointer<WalletImportView> import = openSheet<WalletImportView>(&settings);
    ASSERT_TRUE(import);
    import->mnemonicBox()->setPlainText(phrase);
    child<QPushButton>(import, "walletImport.nextButton")->click();
    ASSERT_EQ(import->step(), 1);
    type(import->passwords()->passwordField(), kPassword);
    type(import->passwords()->repeatField(), kPassword);
    child<QPushButton>(import, "walletImport.confirmButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(m_state->wallet() != nullptr); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(import.isNull()); }, 5000));
    EXPECT_EQ(runTask(m_state->revealMnemonic(kPassword)), phrase);
    EXPECT_EQ(storedText(), m_state->wallet()->keychainText());
}

TEST_F(WalletManagementTest, ImportTakesTheWordsExactlyAsTyped)
{
    WalletImportView import(m_state.get(), nullptr);
    QPushButton* next = child<QPushButton>(&import, "walletImport.nextButton");
    const QStringList refused{
        QString(),
        kMnemonic + ' ',
        QString(kMnemonic).replace(0, 7, "abandon "),
        QString(kMnemonic).replace(7, 1, "\n"),
        QString(kMnemonic).replace(0, 1, "A"),
        QString(kMnemonic).replace("about", "abandon"), // bad checksum
        QString(kMnemonic).replace("about", "aboot"), // unknown word
    };
    for (const QString& text : refused) {
        m_state->setToastMessage(std::nullopt);
        import.mnemonicBox()->setPlainText(text);
        next->click();
        EXPECT_EQ(import.step(), 0) << text.toStdString();
        EXPECT_EQ(lastToast(), "Invalid Mnemonics") << text.toStdString();
    }

    import.mnemonicBox()->setPlainText(kMnemonic);
    next->click();
    ASSERT_EQ(import.step(), 1);
    type(import.passwords()->passwordField(), kPassword);
    // The close button steps back and keeps everything typed.
    child<QToolButton>(&import, "walletImport.closeButton")->click();
    EXPECT_EQ(import.step(), 0);
    EXPECT_EQ(import.mnemonicBox()->toPlainText(), kMnemonic);
    next->click();
    EXPECT_EQ(import.passwords()->password(), kPassword);
    EXPECT_TRUE(import.passwords()->allRulesMet());
    // Never typed repetition: refused before anything starts.
    m_state->setToastMessage(std::nullopt);
    child<QPushButton>(&import, "walletImport.confirmButton")->click();
    EXPECT_EQ(lastToast(), "Incorrect password");
    EXPECT_FALSE(m_state->wallet());

    // Esc on the password step steps back like the close button: the sheet stays open, the phrase
    // and both passwords are kept. On the phrase step Esc closes the sheet.
    import.show();
    type(import.passwords()->repeatField(), kPassword);
    QTest::keyClick(import.passwords()->repeatField(), Qt::Key_Escape);
    EXPECT_TRUE(import.isVisible());
    EXPECT_EQ(import.step(), 0);
    EXPECT_EQ(import.mnemonicBox()->toPlainText(), kMnemonic);
    next->click();
    EXPECT_EQ(import.passwords()->password(), kPassword);
    EXPECT_EQ(import.passwords()->repeatPassword(), kPassword);
    child<QToolButton>(&import, "walletImport.closeButton")->click();
    QTest::keyClick(import.mnemonicBox(), Qt::Key_Escape);
    EXPECT_FALSE(import.isVisible());
}

TEST_F(WalletManagementTest, PasswordChecklistFollowsTheNewPasswordOnly)
{
    PasswordPairView pair(QStringLiteral("pair"));
    struct Case {
        QString password;
        bool length, lower, upper, digit;
    };
    const QList<Case> cases{
        {"Abcdefg1", true, true, true, true},   {"Abcdef1", false, true, true, true}, {"ÄÖÜäöüß1", true, false, false, true},
        {"abcdefgh", true, true, false, false}, {"", false, false, false, false},
    };
    for (const Case& c : cases) {
        type(pair.passwordField(), c.password);
        EXPECT_EQ(pair.isMet(PasswordRule::Length), c.length) << c.password.toStdString();
        EXPECT_EQ(pair.isMet(PasswordRule::Lowercase), c.lower) << c.password.toStdString();
        EXPECT_EQ(pair.isMet(PasswordRule::Uppercase), c.upper) << c.password.toStdString();
        EXPECT_EQ(pair.isMet(PasswordRule::Numerical), c.digit) << c.password.toStdString();
    }
    type(pair.passwordField(), kPassword);
    type(pair.repeatField(), "x");
    EXPECT_TRUE(pair.allRulesMet());
    EXPECT_FALSE(pair.isAcceptable());

    // A met rule is drawn in the accent colour; an unmet one, mark and text, in the secondary
    // colour at 60 % opacity.
    type(pair.passwordField(), "abcdefgh");
    for (PasswordRule rule : allPasswordRules()) {
        SCOPED_TRACE(rawValue(rule).toStdString());
        const QColor expected = pair.isMet(rule) ? kit::Colors::color(ColorResource::aAccent)
                                                 : kit::Colors::withOpacity(kit::Colors::color(ColorResource::aSecondary), 0.6);
        EXPECT_EQ(pair.findChild<QLabel*>("pair.rule." + rawValue(rule))->palette().color(QPalette::WindowText), expected);
        const QImage mark = pair.findChild<QLabel*>("pair.ruleMark." + rawValue(rule))->pixmap().toImage();
        int strongest = 0;
        for (int y = 0; y < mark.height(); ++y)
            for (int x = 0; x < mark.width(); ++x)
                strongest = std::max(strongest, qAlpha(mark.pixel(x, y)));
        EXPECT_NEAR(strongest, expected.alpha(), 2);
    }
    EXPECT_FALSE(pair.isMet(PasswordRule::Uppercase));
}

TEST_F(WalletManagementTest, DeriveAndExportForAnAgent)
{
    runTask(m_state->createWallet(kMnemonic, kPassword, nullptr));
    const AgentPtr agentZero = agent(0);

    // Sheets delete themselves when they close, so they live on the heap here as in the app.
    QPointer<WalletDeriveView> derive = new WalletDeriveView(m_state.get(), agentZero, m_host.get());
    EXPECT_TRUE(derive->titleRow()->title().contains(agentZero->name()));
    agentZero->setName("Renamed agent");
    EXPECT_TRUE(derive->titleRow()->title().contains("Renamed agent"));
    const QString before = storedText();
    child<QPushButton>(derive, "walletDerive.confirmButton")->click();
    ASSERT_TRUE(waitUntilIdle(derive));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastToast() == QString("Incorrect password"); }, 5000)) << lastToast().toStdString();
    EXPECT_EQ(storedText(), before);
    type(derive->passwordField()->field(), kPassword);
    QSignalSpy derived(derive, &WalletDeriveView::derived);
    child<QPushButton>(derive, "walletDerive.confirmButton")->click();
    ASSERT_TRUE(derived.wait(20000));
    EXPECT_EQ(m_state->wallet()->address(WalletChainType::eip155, 0), QString("0x9858EfFD232B4033E47d90003D41EC34EcaEda94"));
    EXPECT_NE(m_state->wallet()->keychainText(), before);

    // Export: EVM by default; the chain is the one chosen when Confirm was pressed.
    QPointer<WalletPrivateKeyView> exportSheet = new WalletPrivateKeyView(m_state.get(), agentZero, m_host.get());
    EXPECT_EQ(exportSheet->chainType(), WalletChainType::eip155);
    type(exportSheet->passwordField()->field(), kPassword);
    child<QPushButton>(exportSheet, "walletPrivateKey.confirmButton")->click();
    exportSheet->setChainType(WalletChainType::solana);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!exportSheet->privateKey().isEmpty()); }, 20000));
    EXPECT_EQ(exportSheet->privateKey(), "1ab42cc412b618bdea3a599e3c9bae199ebf030895b039e9db1e30dafb12b727");
    child<QToolButton>(exportSheet, "walletPrivateKey.copyButton")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), exportSheet->privateKey());

    QPointer<WalletPrivateKeyView> solana = new WalletPrivateKeyView(m_state.get(), agentZero, m_host.get());
    solana->setChainType(WalletChainType::solana);
    type(solana->passwordField()->field(), kPassword);
    child<QPushButton>(solana, "walletPrivateKey.confirmButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!solana->privateKey().isEmpty()); }, 20000));
    EXPECT_GE(solana->privateKey().size(), 86);
    EXPECT_FALSE(solana->privateKey().contains('0'));
    // Both keys are shown whole at the sheet's size: every character on a line of the box, in a
    // monospace face, selectable, with nothing scrolled away or cut at the edge.
    for (WalletPrivateKeyView* sheet : {exportSheet.data(), solana.data()}) {
        sheet->resize(WalletPrivateKeyView::sheetSize);
        sheet->show();
        QCoreApplication::processEvents();
        auto* box = child<kit::WrappingTextView>(sheet, "walletPrivateKey.key");
        EXPECT_EQ(box->shownLines().join(QString()), sheet->privateKey());
        EXPECT_EQ(box->toPlainText(), sheet->privateKey());
        EXPECT_EQ(box->verticalScrollBar()->maximum(), 0);
        const QFontMetricsF metrics(box->font());
        for (const QString& line : box->shownLines())
            EXPECT_LE(metrics.horizontalAdvance(line), box->viewport()->width()) << line.toStdString();
        EXPECT_TRUE(QFontInfo(box->font()).fixedPitch());
        EXPECT_TRUE(box->textInteractionFlags() & Qt::TextSelectableByMouse);
        sheet->hide();
    }
    delete solana;
    delete exportSheet;
    delete derive;
}

TEST_F(WalletManagementTest, ASheetClosedMidTaskStillReportsItsFailure)
{
    runTask(m_state->createWallet(kMnemonic, kPassword, nullptr));
    auto* backup = new WalletBackupView(m_state.get(), m_host.get());
    QPointer<WalletBackupView> guard(backup);
    backup->present();
    type(backup->passwordField()->field(), "Wrong-pass1");
    child<QPushButton>(backup, "walletBackup.confirmButton")->click();
    // Closing clears the typed password at once and deletes the sheet; the failure still toasts.
    child<QToolButton>(backup, "walletBackup.closeButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(guard.isNull()); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastToast() == QString("Incorrect password"); }, 20000))
        << lastToast().toStdString();
}
