// The application's window on a screen of a desktop's size (the offscreen platform configured so,
// see CMakeLists.txt), over a real AppState and the stand-in: it carries the application's icon,
// which the desktop file names too, and the account menu (beside the update tile) and an agent's
// More menu (at the foot of its pane) open inside the window at its least and at its first size.
#include "state/StateFixture.h"

#include "model/Version.h"
#include "ui/shell/ContentView.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/TopView.h"
#include "ui/shell/UserSettignsView.h"

#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

using namespace quorvel;
using namespace quorvel::test;

namespace {

class WindowTest : public StateFixture {};

QRect globalRect(const QWidget* widget)
{
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

// Where the button's menu opens when the button is pressed (the button runs it in a loop of its
// own until it closes).
QRect openedMenu(QToolButton* button)
{
    QRect opened;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (button->menu()->isVisible()) {
            opened = button->menu()->geometry();
            button->menu()->close();
        }
    });
    watch.start();
    button->showMenu();
    return opened;
}

} // namespace

TEST_F(WindowTest, TheWindowCarriesTheIconAndItsMenusOpenInsideIt)
{
    ASSERT_GE(QGuiApplication::primaryScreen()->geometry().width(), 1920) << "the test wants a desktop-sized screen";
    QFile desktop(qEnvironmentVariable("QUORVEL_SOURCE_DIR") + QStringLiteral("/src/app/quorvel.desktop"));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    EXPECT_TRUE(desktop.readAll().split('\n').contains("Icon=quorvel")) << "the desktop file names the icon";

    scriptSession(QJsonArray{agentJson(1), agentJson(2)});
    MainWindow window(m_state.get());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    m_state->setRestoreStatus(AppState::RestoreStatus::Ready);
    m_state->setUser(makeUser());
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_FALSE(window.windowIcon().pixmap(64).isNull());

    // The update tile stands beside the avatar, which pushes the avatar towards the window's edge.
    Version version;
    version.code = QStringLiteral("9.0.0");
    m_state->setLatestVersion(version);
    auto* bar = window.findChild<TopView*>(QStringLiteral("topBar"));
    ASSERT_NE(bar, nullptr);
    auto* avatar = window.findChild<QAbstractButton*>(QStringLiteral("topBar.avatar"));
    auto* more = window.findChild<QToolButton*>(QStringLiteral("detailBasic.moreButton"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            more = window.findChild<QToolButton*>(QStringLiteral("detailBasic.moreButton"));
            return more && more->isVisible() && more->isEnabled();
        },
        10000));

    for (const QSize size : {MainWindow::minimumContentSize, MainWindow::defaultSize}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        window.resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.size() == size && bar->width() == size.width(); }, 5000));
        QTest::qWait(50);
        const QRect inside = globalRect(&window);

        avatar->click();
        ASSERT_TRUE(bar->isMenuShown());
        const QRect account = bar->menu()->geometry();
        EXPECT_TRUE(inside.contains(account))
            << "account menu " << account.x() << "," << account.y() << " " << account.width() << "x" << account.height();
        bar->menu()->hide();

        const QRect opened = openedMenu(more);
        ASSERT_TRUE(opened.isValid()) << "the More menu did not open";
        EXPECT_TRUE(inside.contains(opened)) << "More menu " << opened.x() << "," << opened.y() << " " << opened.width() << "x"
                                             << opened.height() << " in a window to y " << inside.bottom();
        // Over its button, as nothing is left below it.
        EXPECT_LE(opened.bottom(), globalRect(more).top());
    }
}
