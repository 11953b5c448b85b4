// The sign-in screen and the main window over a real AppState: the pages of start-up, the
// browser sign-in and its cancel, sign-up, the environment switch, the development badge,
// relabelling on a language change and the toasts of reported errors.
#include "state/StateFixture.h"

#include "ui/kit/ToastCenter.h"
#include "ui/kit/Translations.h"
#include "ui/shell/LoginView.h"
#include "ui/shell/MainWindow.h"

#include <QLabel>
#include <QPushButton>

using namespace quorvel;
using namespace quorvel::test;

namespace {

class ShellTest : public StateFixture {
protected:
    template <typename T>
    T* find(QWidget* root, const char* name)
    {
        // Searches the whole subtree by object name and gives null when no descendant has both
        // that name and type T, so a renamed widget shows up here at run time, not when compiling.
        return root->findChild<T*>(QString::fromLatin1(name));
    }

    void TearDown() override
    {
        // The language test ends in Japanese, while others expect English text such as "Sign in",
        // so English is put back after each test.
        kit::Translations::install(QStringLiteral("en"));
        StateFixture::TearDown();
    }
};

} // namespace

TEST_F(ShellTest, SignInThroughTheBrowserAndCancel)
{
    LoginView view(m_state.get());
    view.resize(1056, 640);
    view.show();
    auto* signIn = find<QPushButton>(&view, "loginView.signIn");
    auto* cancel = find<QPushButton>(&view, "loginView.cancel");
    // Both pointers are used without further checks below, so the test has to stop here if either
    // is null.
    ASSERT_TRUE(signIn && cancel);
    EXPECT_TRUE(signIn->isVisible());
    EXPECT_FALSE(cancel->isVisible());
    // Relies on the fixture's default state being a development one; the production case has to
    // ask for it with build(true).
    EXPECT_TRUE(find<QLabel>(&view, "loginView.devBadge")->isVisible()) << "development shows the badge";

    signIn->click();
    ASSERT_TRUE(m_state->webSignInAuthReq().has_value());
    ASSERT_EQ(m_opener.opened.size(), 1);
    // Exactly the authorize page of the pending request, on the sign-in service.
    const QUrl opened = m_opener.opened.first();
    // Holds only while authorizeURL gives the same address each time it is called for one request.
    EXPECT_EQ(opened, m_state->authorizeURL(*m_state->webSignInAuthReq()));
    EXPECT_EQ(opened.host(), m_server.baseUrl().host());
    // The route and its parameters come after the "#", so they belong to the URL's fragment and
    // QUrl::query() would not hold them; hence the search in the whole string.
    EXPECT_TRUE(opened.toString().contains(QStringLiteral("/#/authorize?")));
    EXPECT_TRUE(opened.toString().contains(QStringLiteral("code_challenge_method=S256")));
    EXPECT_FALSE(signIn->isVisible());
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_TRUE(find<QWidget>(&view, "spinner")->isVisible());

    // Sign-up opens its page and leaves the pending card alone.
    find<QPushButton>(&view, "loginView.signUp")->click();
    ASSERT_EQ(m_opener.opened.size(), 2);
    EXPECT_TRUE(m_opener.opened[1].toString().contains(QStringLiteral("/#/signup?uri=")));
    EXPECT_TRUE(cancel->isVisible());

    cancel->click();
    // Checked straight after the click with no event loop in between: cancelling has to clear the
    // request and swap the buttons at once.
    EXPECT_FALSE(m_state->webSignInAuthReq().has_value());
    EXPECT_TRUE(signIn->isVisible());
    EXPECT_FALSE(cancel->isVisible());
}

TEST_F(ShellTest, ProductionHasNoBadge)
{
    // The state is built for production before the view takes its pointer; a view created earlier
    // would have been given the development state.
    build(true);
    LoginView view(m_state.get());
    // Needed for the check to mean anything: isVisible() is false for every child of a window that
    // is not shown, badge or not.
    view.show();
    EXPECT_FALSE(find<QLabel>(&view, "loginView.devBadge")->isVisible());
}

TEST_F(ShellTest, EightClicksOnTheLogoSwitchTheEnvironmentAndQuit)
{
    for (const bool production : {false, true}) {
        SCOPED_TRACE(production ? "from production" : "from development");
        // The stored value is made to agree with the state about to be built. From "Dev", seven
        // clicks leave "Dev" and no quit signal; the eighth stores "Pro" and emits exactly one.
        m_defaults.setValue(QStringLiteral("environment"), production ? QStringLiteral("Pro") : QStringLiteral("Dev"));
        build(production);
        // A new view for each direction, so the second round does not inherit clicks counted in
        // the first.
        LoginView view(m_state.get());
        view.show();
        QSignalSpy quit(&view, &LoginView::quitRequested);
        auto* logo = find<QLabel>(&view, "loginView.logo");
        for (int i = 0; i < LoginView::switchClicks - 1; ++i)
            QTest::mouseClick(logo, Qt::LeftButton);
        EXPECT_EQ(quit.size(), 0) << "seven clicks change nothing";
        EXPECT_EQ(m_defaults.string(QStringLiteral("environment")), production ? QStringLiteral("Pro") : QStringLiteral("Dev"));
        QTest::mouseClick(logo, Qt::LeftButton);
        EXPECT_EQ(quit.size(), 1);
        EXPECT_EQ(m_defaults.string(QStringLiteral("environment")), production ? QStringLiteral("Dev") : QStringLiteral("Pro"));
        // The switch is written to the settings file before the application quits.
        UserDefaults reread(m_defaults.filePath());
        // Compares a second object opened on the same path, so the result does not rest on
        // m_defaults alone.
        EXPECT_EQ(reread.string(QStringLiteral("environment")), m_defaults.string(QStringLiteral("environment")));
    }
}

TEST_F(ShellTest, WindowPagesFollowStartUpAndTheSignedInUser)
{
    MainWindow window(m_state.get());
    // Measured before show(), after which the window system may have its own say in the size.
    EXPECT_EQ(window.size(), MainWindow::defaultSize);
    EXPECT_EQ(window.minimumSize(), MainWindow::minimumContentSize);
    window.show();
    EXPECT_EQ(window.currentPage(), QStringLiteral("loading"));

    // A secret service that could not be read is its own page with a retry, never "signed out".
    m_state->setRestoreError(QStringLiteral("The secret service did not answer"));
    // The text is set before the status, so it is already there when the page switches.
    m_state->setRestoreStatus(AppState::RestoreStatus::Unavailable);
    EXPECT_EQ(window.currentPage(), QStringLiteral("restoreError"));
    EXPECT_EQ(find<QLabel>(&window, "mainWindow.restoreError.text")->text(), QStringLiteral("The secret service did not answer"));

    EXPECT_NE(find<QPushButton>(&window, "mainWindow.retry"), nullptr);
    m_state->setRestoreStatus(AppState::RestoreStatus::Ready);
    EXPECT_EQ(window.currentPage(), QStringLiteral("login"));

    // Prepared before the user is set, so that the signed-in window finds its answers ready, here
    // with an empty list.
    scriptSession(QJsonArray{});
    m_state->setUser(makeUser());
    EXPECT_EQ(window.currentPage(), QStringLiteral("content"));
    // The restore status is still Ready, so losing the user leads to the sign-in page and not back
    // to loading.
    m_state->setUser(nullptr);
    EXPECT_EQ(window.currentPage(), QStringLiteral("login"));
}

TEST_F(ShellTest, LanguageChangeRelabelsTheOpenScreen)
{
    MainWindow window(m_state.get());
    window.show();
    m_state->setRestoreStatus(AppState::RestoreStatus::Ready);
    // Looked up once and kept through both changes: the open screen must relabel this very button,
    // not replace it with a new one.
    auto* signIn = find<QPushButton>(&window, "loginView.signIn");
    ASSERT_NE(signIn, nullptr);
    EXPECT_EQ(signIn->text(), QStringLiteral("Sign in"));
    m_state->setLanguage(Language::German);
    ASSERT_TRUE(QTest::qWaitFor([&] { return signIn->text() == QStringLiteral("Anmelden"); }, 10000));
    // qtTrId is evaluated at this point, so the expected text is the one for the language now
    // installed.
    EXPECT_EQ(find<QLabel>(&window, "loginView.tip")->text(), qtTrId("Sign_In_Tip"));
    m_state->setLanguage(Language::Japanese);
    ASSERT_TRUE(QTest::qWaitFor([&] { return signIn->text() == QStringLiteral("サインイン"); }, 10000));
}

TEST_F(ShellTest, ReportedErrorsBecomeToastsOverTheWindow)
{
    MainWindow window(m_state.get());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    kit::ToastCenter center;
    center.setMainWindow(&window);
    center.follow(m_state.get());
    QSignalSpy shown(&center, &kit::ToastCenter::shown);
    m_state->showError(std::runtime_error("The backend is unreachable"));
    // No waiting: the toast has to be shown within the showError call itself.
    ASSERT_EQ(shown.size(), 1);
    const auto message = shown.first().first().value<ToastMessage>();
    EXPECT_TRUE(message.isError);
    EXPECT_EQ(center.current(), message);
    // Only asks for some text, leaving the wording for a plain runtime_error open.
    EXPECT_FALSE(message.text.isEmpty());
}
