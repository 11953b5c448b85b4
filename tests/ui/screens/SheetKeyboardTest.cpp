// Every sheet and alert driven with the keyboard alone, over the picture run's stage (the stand-in's
// fixed data, the demo wallet, a shown window to open them over): each opens with the focus in its
// first field, Esc cancels it without confirming, and after typing, Return (the keypad's Enter for
// the alerts) presses its confirming button when that button is enabled (in a multi-line field
// Return stays a line break and Ctrl+Return confirms). In a wallet password field Return and Enter
// do nothing; Tab leads to the confirming button and Return there presses it.
#include "ScreenCatalog.h"
#include "ScreenStage.h"

#include "model/AgentModule.h"
#include "model/AgentSkill.h"
#include "model/RuntimeMessage.h"
#include "model/Version.h"
#include "state/AppState.h"
#include "ui/agents/DetailBasicView.h"
#include "ui/agents/DetailSkillsView.h"
#include "ui/shell/RuntimeIndicatorView.h"
#include "ui/shell/TopView.h"
#include "ui/shell/UpdateBadgeView.h"
#include "ui/kit/Translations.h"
#include "ui/skills/AgentSkillWorkflowModuleSettingsView.h"
#include "ui/wallet/WalletBackupOffer.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

using namespace quorvel;
using namespace quorvel::screens;

namespace {

// Builds a sheet or alert over the stage's window and opens it; null when it could not be built.
using Opener = std::function<QDialog*(ScreenStage&)>;

// What Return does in the first field after typing.
enum class Return {
    confirms, // presses the confirming button
    ignored, // presses nothing (no enabled confirming button, a line break)
    password, // nothing: the password stays and the sheet stays open; Tab, then Return confirms
};

struct Row {
    const char* name;
    Opener open;
    // The control that has the focus once it opened.
    const char* first;
    // Typed there before Return.
    const char* typed;
    // The confirming button (none for a sheet without one), and what Return does.
    const char* confirm;
    Return onReturn;
    // More keys after Return, with the count of presses of the confirming button so far.
    std::function<void(QDialog*, QSignalSpy&)> more = {};
    // Confirms with the keypad's Enter rather than Return.
    bool keypad = false;
};

// A sheet of the picture run's catalogue, opened window-modal over the stage's window.
Opener catalogued(const char* name)
{
    return [name](ScreenStage& stage) -> QDialog* {
        for (const Screen& screen : ScreenCatalog::all()) {
            if (screen.name == QLatin1String(name)) {
                auto* sheet = qobject_cast<QDialog*>(screen.build(stage));
                if (sheet)
                    sheet->open();
                return sheet;
            }
        }
        return nullptr;
    };
}

// A view inside the stage's window that puts the alert up; the view goes with the next row.
template <typename View, typename Build, typename Ask>
Opener alertOf(Build build, Ask ask)
{
    return [build, ask](ScreenStage& stage) -> QDialog* {
        View* view = build(stage);
        view->setParent(stage.host());
        view->setObjectName(QStringLiteral("keyboardTest.view"));
        view->show();
        return ask(view);
    };
}

// An alert's row: its confirming button has the focus, nothing is typed, and the keypad's Enter
// presses it.
Row alertRow(const char* name, Opener open, const char* button)
{
    return {name, std::move(open), button, "", button, Return::confirms, {}, true};
}

QString focusName()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

void pressReturn(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, modifiers);
}

void pressKeypadEnter()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
}

// Closes whatever the row left open (a sheet it led to, the view of an alert).
void clearUp(ScreenStage& stage)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog*>(window) && window->isVisible()) {
            window->hide();
            window->deleteLater();
        }
    }
    delete stage.host()->findChild<QWidget*>(QStringLiteral("keyboardTest.view"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QAbstractButton* confirmOf(QDialog* sheet, const char* name)
{
    return name ? sheet->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
}

// The sheet of a step's settings: one text setting.
QDialog* moduleSettings(ScreenStage& stage)
{
    AgentModule module;
    module.id = 11;
    module.name = QStringLiteral("Web Search");
    AgentModuleConfig::SettingField engine;
    engine.id = QStringLiteral("engine");
    engine.name = QStringLiteral("Engine");
    engine.type = AgentModuleConfig::FieldType::Text;
    module.config.settingFields = {engine};
    const AgentWorkflowModule step = AgentWorkflowModule::fromModule(module);
    const AgentSkillPtr skill = AgentSkill::create(1, QStringLiteral("Search"), QString(), AgentWorkflow{{step}});
    auto* sheet = new skills::AgentSkillWorkflowModuleSettingsView(stage.state(), skills::WorkflowModuleBinding(skill, step.id),
                                                                   stage.host());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    return sheet;
}

const QList<Row>& rows()
{
    static const QList<Row> table{
        // Before the demo wallet exists.
        {"agent-create", catalogued("agent-create"), "createAgent.levelField", "3", "createAgent.createButton", Return::ignored,
         [](QDialog*, QSignalSpy& creates) {
             // On to the introduction: Return is a line break there, Ctrl+Return creates.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             ASSERT_EQ(focusName(), QStringLiteral("createAgent.introductionEditor"));
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Reads the news"));
             pressReturn();
             EXPECT_EQ(qobject_cast<QPlainTextEdit*>(QApplication::focusWidget())->toPlainText(),
                       QStringLiteral("Reads the news\n"));
             EXPECT_EQ(creates.count(), 0);
             pressReturn(Qt::ControlModifier);
             EXPECT_EQ(creates.count(), 1);
         }},
        {"agent-config", catalogued("agent-config"), "configAgent.levelField", "2", "configAgent.saveButton", Return::confirms},
        {"agent-mcp", catalogued("agent-mcp"), "agentMcp.statusSwitch", "", "agentMcp.confirmButton", Return::confirms},
        {"module-settings", moduleSettings, "settingField.engine", "duck", nullptr, Return::ignored},
        {"wallet-create", catalogued("wallet-create"), "walletCreate.passwordField", "Passw0rd!", "walletCreate.confirmButton",
         Return::password},
        {"wallet-import", catalogued("wallet-import"), "walletImport.mnemonicField", "abandon", "walletImport.nextButton",
         Return::ignored,
         [](QDialog*, QSignalSpy& next) {
             pressReturn(Qt::ControlModifier);
             EXPECT_EQ(next.count(), 1);
         }},
        // From here on the demo wallet exists.
        {"wallet-backup-offer", catalogued("wallet-backup-offer"), "walletBackupOffer.backupButton", "",
         "walletBackupOffer.backupButton", Return::confirms},
        {"wallet-backup", catalogued("wallet-backup"), "walletBackup.passwordField", "wrong", "walletBackup.confirmButton",
         Return::password},
        {"wallet-derive", catalogued("wallet-derive"), "walletDerive.passwordField", "wrong", "walletDerive.confirmButton",
         Return::password},
        {"wallet-private-key", catalogued("wallet-private-key"), "walletPrivateKey.passwordField", "wrong",
         "walletPrivateKey.confirmButton", Return::password},
        {"wallet-remove", catalogued("wallet-remove"), "walletDelete.passwordField", "wrong", "walletDelete.confirmButton",
         Return::password},
        // From here on the shown agent has its accounts.
        {"wallet-asset", catalogued("wallet-asset"), "walletAsset.sendButton", "", "walletAsset.sendButton", Return::confirms,
         [](QDialog*, QSignalSpy&) {
             // The send step opens with its first field focused; Preview waits for a fee.
             ASSERT_TRUE(QTest::qWaitFor([] { return focusName() == QStringLiteral("walletSend.amountField"); }, 5000))
                 << focusName().toStdString();
         }},
        {"wallet-review", catalogued("wallet-review"), "walletReview.passwordField", "wrong", "walletReview.confirmButton",
         Return::password},
        {"wallet-auto-payment", catalogued("wallet-auto-payment"), "walletAutoPay.passwordField", "wrong",
         "walletAutoPay.confirmButton", Return::password},
        {"chat-connect", catalogued("chat-connect"), "chatWalletSheet.confirm", "", "chatWalletSheet.confirm", Return::confirms},
        {"chat-sign-message", catalogued("chat-sign-message"), "chatWalletSheet.password", "secret", "chatWalletSheet.confirm",
         Return::password},
        {"chat-transaction", catalogued("chat-transaction"), "chatWalletSheet.password", "secret", "chatWalletSheet.confirm",
         Return::password},
        // The alerts; the destroy and sign-out alerts come last, as their confirmations end the
        // agent and the session.
        alertRow("update-alert",
                 alertOf<UpdateBadgeView>([](ScreenStage& stage) { return new UpdateBadgeView(stage.state()); },
                                          [](UpdateBadgeView* badge) -> QDialog* {
                                              badge->toggleShowLatestApp();
                                              return badge->confirmation();
                                          }),
                 "topBar.update.confirmation.upgrade"),
        alertRow("runtime-alert",
                 alertOf<RuntimeIndicatorView>([](ScreenStage& stage) { return new RuntimeIndicatorView(stage.state()); },
                                               [](RuntimeIndicatorView* indicator) -> QDialog* {
                                                   indicator->toggleShowRuntimeUpgrade();
                                                   return indicator->confirmation();
                                               }),
                 "topBar.runtime.confirmation.upgrade"),
        alertRow("delete-skill-alert",
                 alertOf<DetailSkillsView>([](ScreenStage& stage) { return new DetailSkillsView(stage.state(), stage.agent()); },
                                           [](DetailSkillsView* skills) -> QDialog* {
                                               skills->deleteSkill(AgentSkill::create(77, QStringLiteral("Digest")));
                                               return skills->deleteAlert();
                                           }),
                 "detailSkills.deleteConfirm"),
        alertRow(
            "destroy-alert",
            alertOf<DetailBasicView>([](ScreenStage& stage) { return new DetailBasicView(stage.state(), stage.agent(), false); },
                                     [](DetailBasicView* basics) -> QDialog* {
                                         basics->destroy();
                                         return basics->destroyAlert();
                                     }),
            "detailBasic.destroyConfirm"),
        alertRow("sign-out-alert",
                 alertOf<TopView>([](ScreenStage& stage) { return new TopView(stage.state()); },
                                  [](TopView* bar) -> QDialog* {
                                      bar->showSignOutConfirmation();
                                      return bar->signOutConfirmation();
                                  }),
                 "topBar.signOutConfirmation.ok"),
    };
    return table;
}

class SheetKeyboardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_stage = new ScreenStage;
        s_problem = s_stage->start(QStringLiteral(QUORVEL_STANDIN_SCRIPT), QStringLiteral(QUORVEL_SCREENS_SCRIPT));
        if (s_problem.isEmpty()) {
            kit::Translations::install(QStringLiteral("en"));
            s_stage->host()->show();
            if (!QTest::qWaitForWindowExposed(s_stage->host()))
                s_problem = QStringLiteral("the window did not show");
        }
    }
    static void TearDownTestSuite()
    {
        clearUp(*s_stage);
        delete s_stage;
        s_stage = nullptr;
    }

    void SetUp() override { ASSERT_TRUE(s_problem.isEmpty()) << s_problem.toStdString(); }

    static ScreenStage* s_stage;
    static QString s_problem;
};

ScreenStage* SheetKeyboardTest::s_stage = nullptr;
QString SheetKeyboardTest::s_problem;

} // namespace

TEST_F(SheetKeyboardTest, EverySheetAndAlertOpensOnItsFirstFieldConfirmsOnReturnAndCancelsOnEscape)
{
    ScreenStage& stage = *s_stage;
    // The alerts of the top bar need something to ask about.
    Version version;
    version.code = QStringLiteral("9.0.0");
    version.desc = QStringLiteral("Faster start");
    version.downloadUrl = QStringLiteral("https://example.com/quorvel");
    stage.state()->setLatestVersion(version);
    RuntimeMessage python;
    python.version = QStringLiteral("3.12");
    // Nothing listens there: an upgrade started by the test fails at once.
    python.downloadUrl = QStringLiteral("http://127.0.0.1:9/python.zip");
    stage.state()->setRuntimeMessages({python});
    QPushButton nothing; // watched in place of a confirming button when a sheet has none

    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        const auto open = [&]() -> QDialog* {
            QDialog* sheet = row.open(stage);
            if (!sheet || !QTest::qWaitForWindowActive(sheet))
                return nullptr;
            // Focus follows the window's activation (checked by the caller).
            (void)QTest::qWaitFor([&] { return focusName() == QLatin1String(row.first); }, 5000);
            return sheet;
        };

        // Esc cancels: the sheet goes and nothing is confirmed.
        QPointer<QDialog> sheet = open();
        ASSERT_TRUE(sheet) << stage.lastProblem().toStdString();
        EXPECT_EQ(focusName(), QLatin1String(row.first));
        QAbstractButton* confirm = confirmOf(sheet, row.confirm);
        ASSERT_TRUE(confirm || !row.confirm) << row.confirm;
        QSignalSpy cancelPresses(confirm ? confirm : &nothing, &QAbstractButton::clicked);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet || !sheet->isVisible(); }, 5000)) << "Esc leaves it open";
        EXPECT_EQ(cancelPresses.count(), 0);
        clearUp(stage);

        // Typing goes into the first field; Return presses the confirming button when enabled,
        // except in a password field.
        sheet = open();
        ASSERT_TRUE(sheet) << stage.lastProblem().toStdString();
        ASSERT_EQ(focusName(), QLatin1String(row.first));
        confirm = confirmOf(sheet, row.confirm);
        QSignalSpy presses(confirm ? confirm : &nothing, &QAbstractButton::clicked);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(row.typed));
        if (row.keypad)
            pressKeypadEnter();
        else
            pressReturn();
        if (row.onReturn == Return::password) {
            pressKeypadEnter();
            EXPECT_EQ(presses.count(), 0) << "Return in the password confirmed";
            ASSERT_TRUE(sheet && sheet->isVisible()) << "Return in the password closed the sheet";
            auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(field, nullptr) << focusName().toStdString();
            EXPECT_EQ(field->text(), QString::fromUtf8(row.typed));
            for (int tabs = 0; tabs < 12 && QApplication::focusWidget() != confirm; ++tabs)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), confirm) << "Tab never reached " << row.confirm;
            pressReturn();
        }
        EXPECT_EQ(presses.count(), row.onReturn == Return::ignored ? 0 : 1);
        if (!row.confirm) {
            EXPECT_TRUE(sheet && sheet->isVisible()) << "Return closed a sheet that has nothing to confirm";
        }
        if (row.more)
            row.more(sheet, presses);
        clearUp(stage);
    }
}
