// The signed-in window over a real AppState (stand-in backend, private Secret Service, temporary
// store and settings): the top bar, its menu and alerts, the runtime and update indicators, and
// the console layout with its panes, detail tab and bottom panel.
#include "state/StateFixture.h"

#include "model/StorageRuntime.h"
#include "runtime/ZipArchive.h"
#include "ui/agents/AgentBottomPanelView.h"
#include "ui/agents/AgentBottomView.h"
#include "ui/agents/AgentRowView.h"
#include "ui/agents/AgentTerminalView.h"
#include "ui/agents/TerminalPty.h"
#include "ui/agents/AgentsView.h"
#include "ui/agents/CreateAgentView.h"
#include "ui/agents/DetailView.h"
#include "ui/chat/ChatBotView.h"
#include "ui/kit/CircularProgressView.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Translations.h"
#include "ui/shell/ConsoleView.h"
#include "ui/shell/ContentView.h"
#include "ui/shell/InviteView.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/ProfileView.h"
#include "ui/shell/RuntimeIndicatorView.h"
#include "ui/shell/SettingsView.h"
#include "ui/shell/TopBarTile.h"
#include "ui/shell/TopView.h"
#include "ui/shell/UpdateBadgeView.h"
#include "ui/shell/UserSettignsView.h"
#include "ui/wallet/WalletDeriveView.h"
#include "ui/wallet/WalletSettingsView.h"
#include "ui/wallet/WalletView.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>

#include <cerrno>
#include <csignal>
#include <functional>

using namespace quorvel;
using namespace quorvel::test;

namespace {

// Tests usually go through signIn and then reach the screens with content(), topBar() and
// console(). These look the widgets up again on each call, because switching pages or tabs
// replaces them; a pointer kept across such a switch may be stale.
class ConsoleTest : public StateFixture {
protected:
    void TearDown() override
    {
        // The window works on m_state by raw pointer, so it must be gone before the base class
        // takes the state down. Left to the destructor, it would outlive TearDown.
        m_window.reset();
        kit::Translations::install(QStringLiteral("en"));
        StateFixture::TearDown();
    }

    template <typename T>
    T* find(const char* name)
    {
        // Searches the whole window and gives null when the page that holds the widget is not the
        // current one, which some tests use to show that a page is gone. m_window must exist.
        return m_window->findChild<T*>(QString::fromLatin1(name));
    }

    // The main window signed in with these agents, shown at its default size, once the session
    // has listed them, selected the first and built its panes (after the window's next paint).
    void signIn(const QJsonArray& agents)
    {
        // The replies have to be in place before setUser further down, which is what makes the
        // session ask for them.
        scriptSession(agents);
        m_window = std::make_unique<MainWindow>(m_state.get());
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        // With the status at Ready first, setUser alone leads to the content page, and the check
        // below it needs no wait.
        m_state->setRestoreStatus(AppState::RestoreStatus::Ready);
        m_state->setUser(makeUser());
        ASSERT_EQ(m_window->currentPage(), QStringLiteral("content"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->agents().size() == agents.size(); }, 10000));
        if (!agents.isEmpty()) {
            // An empty list leaves nothing to select, so a sign-in without agents skips this wait
            // and needs only the console, not its detail column.
            ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->selectedAgent() != nullptr; }, 10000));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return console() && (agents.isEmpty() || console()->detailView()); }, 10000));
    }

    // The main window shown before anyone is signed in, with a session of two agents and the
    // replies of the activation checks (bootstrap, user) scripted.
    void showWindowWithActivationReplies()
    {
        scriptSession(QJsonArray{agentJson(1), agentJson(2)});
        // These tests send activations themselves, so the replies have to be there before the
        // window is shown.
        reply("GET", "/v1/app/bootstrap",
              QJsonObject{{"latest_version", "0.0.1"}, {"runtime_version", ""}, {"deprecated", false}});
        reply("GET", "/v1/user", userJson(7));
        m_window = std::make_unique<MainWindow>(m_state.get());
        m_window->show();
    }

    ContentView* content() { return find<ContentView>("contentView"); }
    TopView* topBar() { return find<TopView>("topBar"); }
    // Gives null while another screen, such as the settings, fills the content. It needs the
    // content page: on the sign-in page content() is null and must not be followed.
    ConsoleView* console() { return qobject_cast<ConsoleView*>(content()->screen()); }

    void openMenuAndChoose(const char* entry)
    {
        find<TopBarTile>("topBar.avatar")->click();
        ASSERT_TRUE(topBar()->isMenuShown());
        // Searched from the menu itself, so that an entry is found wherever the menu sits in the
        // window's widget tree. ASSERT stops before the click when there is none.
        auto* button = topBar()->menu()->findChild<QToolButton*>(QString::fromLatin1(entry));
        ASSERT_NE(button, nullptr) << entry;
        button->click();
        EXPECT_FALSE(topBar()->isMenuShown()) << "choosing an entry closes the menu";
    }

    // Works on boxes that are already open. The tests get this far only because clicking a tile or
    // an entry returns while its box is still up; a box run with exec() would block the click that
    // opened it.
    static void clickButton(QMessageBox* box, const char* name)
    {
        ASSERT_NE(box, nullptr);
        auto* button = box->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    // An archive whose entries are `files`, served at `path`.
    void serveArchive(const QString& path, const QMap<QString, QByteArray>& files)
    {
        // For the path "/files/python" the entries go under archives/files/python in the temporary
        // folder and the archive becomes archives/files/python.zip. It lies beside the folder, not
        // in it, so it cannot end up packed into itself.
        const QString root = m_temp.path() + "/archives" + path;
        for (auto it = files.begin(); it != files.end(); ++it) {
            // Entry names may hold folders, as "python/bin/python" does; they must exist before
            // the file can be opened.
            QDir().mkpath(QFileInfo(root + "/" + it.key()).path());
            QFile file(root + "/" + it.key());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The file is closed at the end of each round, which flushes it before the folder is
            // packed below.
            file.write(it.value());
        }
        const QString archive = root + ".zip";
        ZipArchive::writeStored(root, archive);
        m_server.setReply("GET", path, standin::StandinReply::file(archive));
    }

    std::unique_ptr<MainWindow> m_window;
};

// Only category, state and progress vary. The version and the address are fillers, as the test
// that uses these records never starts a download from them.
RuntimeMessage record(RuntimeMessage::Category category, RuntimeMessage::State state, double progress = 0)
{
    RuntimeMessage message;
    message.category = category;
    message.state = state;
    message.progress = progress;
    message.version = QStringLiteral("1");
    message.downloadUrl = QStringLiteral("https://downloads.example/part.zip");
    return message;
}

} // namespace

TEST_F(ConsoleTest, SignedInWindowShowsTheBarAndTheConsoleWithItsPanes)
{
    signIn(QJsonArray{agentJson(1), agentJson(2)});
    EXPECT_EQ(topBar()->height(), TopView::barHeight);
    EXPECT_EQ(topBar()->width(), m_window->width());
    // The fixture's state is a development one by default; the production test further down
    // rebuilds it to see the mark disappear.
    EXPECT_TRUE(find<QLabel>("topBar.devBadge")->isVisible()) << "development shows the mark";

    ConsoleView* view = console();
    ASSERT_NE(view, nullptr);
    // The panes may exist before they are laid out, so the widths below are read only once the
    // detail column is visible.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->detailView() && view->detailView()->isVisible(); }, 5000));
    EXPECT_EQ(view->agentsView()->width(), ConsoleView::agentListWidth);
    EXPECT_EQ(view->detailView()->width(), ConsoleView::detailWidth);
    EXPECT_TRUE(view->chatPane()->isVisible());
    // The chat pane takes what the list, the detail column and the two dividers leave.
    EXPECT_EQ(view->chatPane()->width(), m_window->width() - 300 - 330 - 2);
    EXPECT_EQ(view->selectedTab(), 0);
    EXPECT_FALSE(view->isBottomPanel());
    // While the panel is off there is no bottom view at all, rather than a hidden one.
    EXPECT_EQ(view->bottomView(), nullptr);
    EXPECT_FALSE(view->emptyNotice()->isVisible());
    // Without the bottom panel the panes take the right side's full height.
    EXPECT_EQ(view->chatPane()->height(), view->rightSplitter()->height());

    // The wallet tab of the detail column is the agent's wallet screen.
    view->detailView()->selectTab(2);
    EXPECT_NE(qobject_cast<wallet::WalletView*>(view->detailView()->content()), nullptr);
}

// Calls `seen` with each widget of the watched window as it is painted.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* window, std::function<void(QWidget*)> seen) : m_window(window), m_seen(std::move(seen))
    {
        // A filter on the application sees the events of every widget before the widget does,
        // including those created later. The content page does not exist yet when a watch starts,
        // so a filter on single widgets would miss it.
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // window() leads to the top-level widget, so paints in dialogs and other windows are left
        // out. The callback runs before the widget draws, which makes it mean "about to be
        // painted".
        if (event->type() == QEvent::Paint && object->isWidgetType() && static_cast<QWidget*>(object)->window() == m_window)
            m_seen(static_cast<QWidget*>(object));
        // False passes the event on; true would swallow it and keep the widget from painting.
        return false;
    }

private:
    // Only compared, never followed.
    QWidget* m_window;
    std::function<void(QWidget*)> m_seen;
};

TEST_F(ConsoleTest, ContentPaintsAtOnceWithTheListLoadingAndFillsInAsTheListsArrive)
{
    // A slow backend: the agent list takes seconds to arrive.
    scriptSession(QJsonArray{agentJson(1), agentJson(2)});
    standin::StandinReply slow = standin::StandinReply::envelope(QJsonObject{{"agents", QJsonArray{agentJson(1), agentJson(2)}}});
    // 16 bytes every 40 ms make 400 bytes a second, so a list of one kilobyte needs about two and
    // a half seconds. That leaves room to see the page painted before the list is complete.
    slow.chunkSize = 16;
    slow.chunkIntervalMs = 40;
    // Replaces the quick reply that scriptSession gave for the same path, so it has to come after
    // it.
    m_server.setReply("GET", "/v1/agents", slow);
    // signIn cannot be used here, because it returns only when the agents have arrived.
    m_window = std::make_unique<MainWindow>(m_state.get());
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    m_state->setRestoreStatus(AppState::RestoreStatus::Ready);

    bool contentPainted = false;
    bool loadingPainted = false;
    // The watch is declared after the two flags it sets, so it is destroyed before them. content()
    // is null until the user is set. isAncestorOf is false for the content widget itself, so one
    // of its children must paint, and only paints before the first agent count.
    PaintWatch watch(m_window.get(), [&](QWidget* painted) {
        if (content() && content()->isAncestorOf(painted) && m_state->agents().isEmpty())
            contentPainted = true;
        if (painted->objectName() == QStringLiteral("agents.loading") && m_state->agents().isEmpty())
            loadingPainted = true;
    });
    // Comes after the watch is in place, or the first paint could be missed.
    m_state->setUser(makeUser());
    ASSERT_TRUE(QTest::qWaitFor([&] { return contentPainted && loadingPainted; }, 2000))
        << "the content is painted, its list loading, before the lists arrive";
    EXPECT_NE(topBar(), nullptr);
    EXPECT_TRUE(console()->agentsView()->isLoading());
    // A picture of the window taken now shows the painted content, not a black area.
    const QImage picture = m_window->grab().toImage();
    // A list 300 wide puts this point at x = 500, half way down: right of the list, where the chat
    // pane will come and where an unpainted area would show.
    const QPoint middle(ConsoleView::agentListWidth + 200, m_window->height() / 2);
    EXPECT_NE(picture.pixelColor(middle), QColor(Qt::black));
    EXPECT_FALSE(console()->emptyNotice()->isVisible()) << "no empty notice while the list loads";

    // Once the agents arrive the list fills in and the first agent's panes follow.
    ASSERT_TRUE(QTest::qWaitFor([&] { return console()->agentsView()->rows().size() == 2; }, 20000));
    EXPECT_FALSE(console()->agentsView()->isLoading());
    // The loading sign is hidden and not deleted, so it can still be looked up here.
    EXPECT_FALSE(find<QWidget>("agents.loading")->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return console()->detailView() && console()->detailView()->isVisible(); }, 10000));
    EXPECT_TRUE(console()->chatPane()->isVisible());
}

TEST_F(ConsoleTest, TheUserOfTheLastStartSeesTheContentWhileTheSecretsAreRead)
{
    // The last start ended signed in: the settings hold the user, the Secret Service its token.
    scriptSession(QJsonArray{agentJson(1), agentJson(2)});
    // Stores the user and the token, and waits until both are written, so that the next state
    // finds them.
    runTask(m_state->saveUser(makeUser()));
    // Replaces m_state with a new development state over the same settings and secrets, as a
    // second start of the application would. No window may hold the old state at this moment.
    build(false);
    m_window = std::make_unique<MainWindow>(m_state.get());
    m_window->show();
    m_window->restore();
    // Reading the secrets needs the event loop, so the status is still Pending when restore()
    // returns. The checks up to the next wait depend on that.
    ASSERT_EQ(m_state->restoreStatus(), AppState::RestoreStatus::Pending);
    EXPECT_EQ(m_window->currentPage(), QStringLiteral("content")) << "the content at once, not the loading page";
    EXPECT_TRUE(console()->agentsView()->isLoading());

    // Until the token and the wallet are read, the content takes no clicks or keys.
    QTest::mouseClick(find<QPushButton>("agents.createButton"), Qt::LeftButton);
    // Sent as mouse and key events, since click() would call the button directly and pass by
    // whatever holds the input back.
    QTest::mouseClick(find<TopBarTile>("topBar.wallet"), Qt::LeftButton);
    QTest::keyClick(find<QPushButton>("agents.createButton"), Qt::Key_Space);
    // QTest's clicks may run the event loop. If the secrets had been read meanwhile, the checks
    // below would prove nothing, so the test stops here in that case.
    ASSERT_EQ(m_state->restoreStatus(), AppState::RestoreStatus::Pending);
    EXPECT_TRUE(m_opener.opened.isEmpty());
    EXPECT_TRUE(m_window->findChildren<CreateAgentView*>().isEmpty());
    EXPECT_TRUE(m_server.requestsTo("/v1/agents").isEmpty()) << "no session before the token is read";

    // With the token read, the session lists the agents and the content answers.
    ASSERT_TRUE(QTest::qWaitFor([&] { return console()->agentsView()->rows().size() == 2; }, 10000));
    EXPECT_EQ(m_state->restoreStatus(), AppState::RestoreStatus::Ready);
    QTest::mouseClick(find<TopBarTile>("topBar.wallet"), Qt::LeftButton);
    // The same click that did nothing before now opens one page, which shows that the earlier one
    // really landed on the tile.
    EXPECT_EQ(m_opener.opened.size(), 1);

    // A user whose token has gone meanwhile sees the content while it is looked for, then the
    // sign-in page.
    m_window.reset();
    runTask(m_secrets.remove(UserStoreTokenItem()));
    // The user is still in the settings, only the token is gone. The window was reset first
    // because it points to the state that is replaced here.
    build(false);
    m_window = std::make_unique<MainWindow>(m_state.get());
    m_window->show();
    m_window->restore();
    EXPECT_EQ(m_window->currentPage(), QStringLiteral("content"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->restoreStatus() == AppState::RestoreStatus::Ready; }, 10000));
    EXPECT_EQ(m_window->currentPage(), QStringLiteral("login"));
    // The content page is removed, not merely covered by the sign-in page.
    EXPECT_EQ(content(), nullptr);
}

TEST_F(ConsoleTest, ContentPaintsWithoutItsListsWhenTheSessionCannotLoad)
{
    scriptSession(QJsonArray{agentJson(1)});
    // Set after scriptSession, so that the refusal replaces its agent list.
    m_server.setReply("GET", "/v1/agents",
                      standin::StandinReply::envelope(QJsonValue::Undefined, 500, QStringLiteral("Internal error")));
    m_window = std::make_unique<MainWindow>(m_state.get());
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    m_state->setRestoreStatus(AppState::RestoreStatus::Ready);
    bool contentPainted = false;
    // No look at the agents is needed this time: none ever arrive, so any paint inside the content
    // counts.
    PaintWatch watch(m_window.get(), [&](QWidget* painted) {
        if (content() && content()->isAncestorOf(painted))
            contentPainted = true;
    });
    m_state->setUser(makeUser());
    ASSERT_TRUE(QTest::qWaitFor([&] { return contentPainted; }, 10000));
    ASSERT_NE(console(), nullptr);
    // The notice appears only when the failed load has ended. Until then the list counts as
    // loading, and the notice stays hidden.
    EXPECT_TRUE(QTest::qWaitFor([&] { return console()->emptyNotice()->isVisible(); }, 10000));
    EXPECT_TRUE(m_state->agents().isEmpty());
}

TEST_F(ConsoleTest, MenuEntriesSwitchScreensAndConsoleReturns)
{
    signIn(QJsonArray{agentJson(1), agentJson(2)});
    // Turns null when the console is deleted, which is how the test sees further down that leaving
    // the tab really removed it.
    QPointer<ConsoleView> first = console();
    // These two belong to the bar, which stays while the screens below it change, so the pointers
    // hold for the whole test.
    auto* avatar = find<TopBarTile>("topBar.avatar");
    auto* consoleEntry = find<QToolButton>("topBar.console");
    // The property names the colour in use. One of the two entries has the accent colour at a
    // time: "Console" on the console, the avatar on the screens that its menu opens.
    EXPECT_EQ(avatar->property("colourName").toString(), QStringLiteral("aSecondary"));
    EXPECT_EQ(consoleEntry->property("colourName").toString(), QStringLiteral("aAccent"));

    struct Case {
        const char* entry;
        Tab tab;
        // Null means that the screen of the case before must still be there, the same object and
        // not a new one of the same class.
        std::function<bool(QWidget*)> isScreen;
    };
    const Case cases[] = {
        {"userMenu.profile", Tab::profile(), [](QWidget* w) { return qobject_cast<ProfileView*>(w) != nullptr; }},
        {"userMenu.wallet", Tab::wallet(), [](QWidget* w) { return qobject_cast<wallet::WalletSettingsView*>(w) != nullptr; }},
        {"userMenu.wallet", Tab::wallet(), nullptr}, // again: the screen stays as it is
        {"userMenu.invite", Tab::invite(), [](QWidget* w) { return qobject_cast<InviteView*>(w) != nullptr; }},
        {"userMenu.settings", Tab::settings(), [](QWidget* w) { return qobject_cast<SettingsView*>(w) != nullptr; }},
    };
    QWidget* previous = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        openMenuAndChoose(c.entry);
        EXPECT_EQ(m_state->tab(), c.tab);
        QWidget* screen = content()->screen();
        if (c.isScreen)
            EXPECT_TRUE(c.isScreen(screen));
        else
            EXPECT_EQ(screen, previous) << "choosing the shown screen keeps it";
        previous = screen;
        EXPECT_EQ(avatar->property("colourName").toString(), QStringLiteral("aAccent"));
        EXPECT_EQ(consoleEntry->property("colourName").toString(), QStringLiteral("aSecondary"));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 5000)) << "the console went with its tab";

    // "Console" returns to the first detail tab and loads the selection again.
    const qsizetype fetches = m_server.requestsTo("/v1/agent/1").size();
    // The session has already fetched agent 1 once or more, so the test counts from the present
    // number. Exactly one further fetch is allowed: none would leave old data, two would load the
    // selection twice.
    consoleEntry->click();
    EXPECT_EQ(m_state->tab(), Tab::console(0));
    ASSERT_NE(console(), nullptr);
    EXPECT_EQ(console()->selectedTab(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_server.requestsTo("/v1/agent/1").size() == fetches + 1; }, 10000));
    EXPECT_EQ(avatar->property("colourName").toString(), QStringLiteral("aSecondary"));

    // Pressed again on that console: nothing happens, the selection is not loaded again.
    QSignalSpy tabs(m_state.get(), &AppState::tabChanged);
    consoleEntry->click();
    // One turn of the event loop gives a queued tab change or fetch the chance to show itself
    // before the counts are checked.
    QTest::qWait(0);
    EXPECT_EQ(tabs.size(), 0);
    EXPECT_EQ(m_server.requestsTo("/v1/agent/1").size(), fetches + 1);
}

TEST_F(ConsoleTest, SignOutAsksFirstThenReturnsToSignIn)
{
    signIn(QJsonArray{agentJson(1)});
    openMenuAndChoose("userMenu.signOut");
    ASSERT_NE(topBar()->signOutConfirmation(), nullptr);
    EXPECT_TRUE(topBar()->signOutConfirmation()->isVisible());
    clickButton(topBar()->signOutConfirmation(), "topBar.signOutConfirmation.cancel");
    // signOutConfirmation() goes back to null some time after the click. The wait also keeps the
    // second attempt from finding the old box.
    ASSERT_TRUE(QTest::qWaitFor([&] { return topBar()->signOutConfirmation() == nullptr; }, 5000));
    EXPECT_NE(m_state->user(), nullptr);
    EXPECT_EQ(m_window->currentPage(), QStringLiteral("content"));
    EXPECT_TRUE(m_server.requestsTo("/api/v1/session/sign_out").isEmpty());

    openMenuAndChoose("userMenu.signOut");
    clickButton(topBar()->signOutConfirmation(), "topBar.signOutConfirmation.ok");
    // Signing out talks to the backend first, so the page changes only after the event loop has
    // run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->currentPage() == QStringLiteral("login"); }, 10000));
    EXPECT_EQ(m_state->user(), nullptr);
    EXPECT_EQ(m_server.requestsTo("/api/v1/session/sign_out").size(), 1);
    EXPECT_EQ(find<ContentView>("contentView"), nullptr);
    EXPECT_NE(find<QWidget>("loginView"), nullptr);
}

TEST_F(ConsoleTest, ConsoleTabsKeepTheConsoleAndOtherScreensRebuildIt)
{
    signIn(QJsonArray{agentJson(1)});
    ConsoleView* view = console();
    ASSERT_NE(view, nullptr);
    view->detailView()->selectTab(3);

    // Another console tab while the console shows: same console, its own tab kept.
    m_state->setTab(Tab::console(2));
    EXPECT_EQ(console(), view);
    // The number in Tab::console counts only when a console is built: 2 is ignored here because
    // the console is already on view, while 1 is taken further down when a new one is made.
    EXPECT_EQ(view->selectedTab(), 3);

    // From another screen, the skill editor's return opens the skills tab.
    m_state->setTab(Tab::settings());
    m_state->setTab(Tab::console(1));
    ASSERT_NE(console(), nullptr);
    EXPECT_NE(console(), view);
    EXPECT_EQ(console()->selectedTab(), 1);
    EXPECT_EQ(console()->detailView()->selectedTab(), 1);
    // The panel flag belongs to the console object, so a rebuilt console starts with the panel
    // off.
    EXPECT_FALSE(console()->isBottomPanel());
}

TEST_F(ConsoleTest, DetailTabAndBottomPanelSurviveAnotherAgentAndNoSelectionShowsTheNotice)
{
    signIn(QJsonArray{agentJson(1), agentJson(2)});
    ConsoleView* view = console();
    view->detailView()->selectTab(1);
    // The basics tab's switch is the detail column's; the console owns the flag.
    view->detailView()->selectTab(0);
    // Emitting the signal takes the place of a click on the switch. The connection is direct, so
    // the flag has changed by the time the next line reads it.
    emit view->detailView()->bottomPanelToggled();
    ASSERT_TRUE(view->isBottomPanel());
    ASSERT_NE(view->bottomView(), nullptr);
    EXPECT_TRUE(view->bottomView()->isVisible());
    view->detailView()->selectTab(3);

    m_state->selectAgent(m_state->agents().at(1));
    ASSERT_EQ(m_state->selectedAgent()->id(), 2);
    // The console pointer from the start is still in use: choosing another agent keeps the console
    // and renews only what its panes show.
    EXPECT_EQ(view->selectedTab(), 3);
    EXPECT_EQ(view->detailView()->selectedTab(), 3);
    EXPECT_TRUE(view->isBottomPanel());
    EXPECT_TRUE(view->bottomView()->isVisible());
    // The bottom panel spans the chat pane and the detail column.
    EXPECT_EQ(view->bottomView()->width(), view->rightSplitter()->width());

    // The panel's own close button switches it off.
    emit view->bottomView()->closeRequested();
    EXPECT_FALSE(view->isBottomPanel());
    EXPECT_EQ(view->bottomView(), nullptr);
    // Switched on again so that the next step can show the panel hidden while its flag is set.
    emit view->detailView()->bottomPanelToggled();
    EXPECT_TRUE(view->isBottomPanel());

    // No selection: the list and the notice only, whatever the panel flag holds.
    m_state->setSelectedAgent(nullptr);
    EXPECT_TRUE(view->emptyNotice()->isVisible());
    EXPECT_EQ(find<QLabel>("console.empty.text")->text(), qtTrId("No_Agent_Tip"));
    EXPECT_FALSE(view->chatPane()->isVisible());
    EXPECT_FALSE(view->detailView()->isVisible());
    // Hidden but still there, as the flag was not touched. This differs from switching the panel
    // off, after which bottomView() is null.
    EXPECT_FALSE(view->bottomView()->isVisible());
    EXPECT_TRUE(view->agentsView()->isVisible());

    // Unlike setSelectedAgent(nullptr), which clears the selection, selectAgent(nullptr) picks an
    // agent again, as the next line asserts.
    m_state->selectAgent(nullptr);
    ASSERT_NE(m_state->selectedAgent(), nullptr);
    EXPECT_TRUE(view->detailView()->isVisible());
    EXPECT_EQ(view->selectedTab(), 3);
}

TEST_F(ConsoleTest, BottomPanelOpensAtAThirdAndStaysBetweenAThirdAndAHalf)
{
    signIn(QJsonArray{agentJson(1)});
    ConsoleView* view = console();
    view->setBottomPanel(true);
    QSplitter* split = view->rightSplitter();
    AgentBottomView* bottom = view->bottomView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bottom->isVisible() && bottom->height() > 0; }, 5000));

    for (const QSize size : {QSize(1056, 640), QSize(1300, 900), QSize(960, 480)}) {
        SCOPED_TRACE(size.height());
        m_window->resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->size() == size; }, 5000));
        // The resize reaches the splitter through the layout, so its height is read only after the
        // pending events are handled.
        QCoreApplication::processEvents();
        // With a splitter 600 high, the panel must open at 200, stay between 200 and 300, and
        // accept 600 * 2 / 5 = 240.
        const int height = split->height();
        // Off and on again, because the opening height is chosen when the panel is made; an open
        // panel would carry over its size from before the resize.
        view->setBottomPanel(false);
        view->setBottomPanel(true);
        // Switching the panel off ended the old view, so the pointer has to be fetched again.
        bottom = view->bottomView();
        EXPECT_NEAR(bottom->height(), height / 3, 2) << "opens at a third";

        // Asked for more or less, the panel stays within its bounds.
        split->setSizes({10, height - 10});
        // Nearly the whole height was asked for, so the upper bound applies. The spare pixel
        // covers the rounding of the division.
        EXPECT_LE(bottom->height(), height / 2 + 1);
        EXPECT_GE(bottom->height(), height / 3 - 1);
        split->setSizes({height - 10, 10});
        EXPECT_GE(bottom->height(), height / 3 - 1);
        // Dragging the handle within the bounds works.
        split->setSizes({height - height * 2 / 5, height * 2 / 5});
        // Two fifths lie between a third and a half, so no bound interferes and the panel takes
        // the height it was given.
        EXPECT_NEAR(bottom->height(), height * 2 / 5, 2);
    }
}

TEST_F(ConsoleTest, BottomPanelSwitchedOffAndOnStartsAfreshAndEndsTheOldShell)
{
    signIn(QJsonArray{agentJson(1), agentJson(2)});
    ConsoleView* view = console();
    view->setBottomPanel(true);
    // Panels for both agents, the first on its terminal with a running shell.
    m_state->selectAgent(m_state->agents().at(1));
    // Going back to the first agent makes its panel the active one. Each agent visited while the
    // panel is open gets a panel of its own, hence the two below.
    m_state->selectAgent(m_state->agents().at(0));
    ASSERT_EQ(view->bottomView()->panels().size(), 2);
    AgentBottomPanelView* panel = view->bottomView()->activePanel();
    panel->selectOption(AgentBottomPanelView::Terminal);
    AgentTerminalView* terminal = panel->terminalView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return terminal->isShellRunning(); }, 20000));
    // Taken now, as the terminal object goes away with its panel. Later kill(pid, 0) sends nothing
    // and only asks whether the process exists; ESRCH also means that it has been reaped, since a
    // zombie would still be found.
    const pid_t shell = terminal->terminalPty()->pid();
    QPointer<AgentBottomPanelView> oldPanel(panel);

    emit view->detailView()->bottomPanelToggled();
    ASSERT_FALSE(view->isBottomPanel());
    ASSERT_TRUE(QTest::qWaitFor([&] { return oldPanel.isNull(); }, 5000)) << "the panels go with the switch";
    // The old shell has ended (it was hung up and, when it lingered, killed).
    ASSERT_TRUE(QTest::qWaitFor([&] { return ::kill(shell, 0) != 0 && errno == ESRCH; }, 10000));

    emit view->detailView()->bottomPanelToggled();
    ASSERT_TRUE(view->isBottomPanel());
    AgentBottomView* bottom = view->bottomView();
    ASSERT_NE(bottom, nullptr);
    // Only the selected agent gets a panel at first. Two would mean that the old panels had been
    // kept somewhere.
    ASSERT_EQ(bottom->panels().size(), 1);
    AgentBottomPanelView* fresh = bottom->activePanel();
    EXPECT_EQ(fresh->agent()->id(), m_state->selectedAgent()->id());
    // The earlier panel stood on its terminal, so starting on the log shows that this choice was
    // not carried over.
    EXPECT_EQ(fresh->selectedOption(), AgentBottomPanelView::Log);
    fresh->selectOption(AgentBottomPanelView::Terminal);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fresh->terminalView()->isShellRunning(); }, 20000));
    // A different process from the first, and one start in the new terminal: the shell was neither
    // taken over nor started twice.
    EXPECT_NE(fresh->terminalView()->terminalPty()->pid(), shell);
    EXPECT_EQ(fresh->terminalView()->shellStarts(), 1);
}

TEST_F(ConsoleTest, ScreenReadersFindEveryControlNamedAndTheSelectedAgentSelected)
{
    signIn(QJsonArray{agentJson(1), agentJson(2)});
    // Opens the panel so that its buttons and tabs are part of the tree that is walked.
    console()->setBottomPanel(true);
    // Text in the search field, so its clear button shows too (both agents still match).
    auto* search = find<QLineEdit>("agents.searchField");
    search->setFocus();
    QTest::keyClicks(search, "Agent");
    // The tree must be read after the typed text has reached the agent list, or the rows could
    // still change during the walk.
    ASSERT_TRUE(QTest::qWaitFor([&] { return console()->agentsView()->searchSinkText() == "Agent"; }, 5000));
    m_state->selectAgent(m_state->agents().at(1));
    QCoreApplication::processEvents();

    const QSet<QAccessible::Role> controls{QAccessible::PushButton, QAccessible::CheckBox,    QAccessible::RadioButton,
                                           QAccessible::ComboBox,   QAccessible::ButtonMenu,  QAccessible::ButtonDropDown,
                                           QAccessible::ListItem,   QAccessible::PageTab,     QAccessible::SpinBox,
                                           QAccessible::Slider,     QAccessible::EditableText};
    QStringList unnamed;
    QMap<QString, bool> agentItems; // name -> reported selected
    int visited = 0;
    // A std::function rather than a plain lambda, because the walk calls itself. The depth limit
    // of 80 ends it should the tree ever lead back into itself.
    const std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node, int depth) {
        if (!node || depth > 80)
            return;
        ++visited;
        const QAccessible::State state = node->state();
        // Hidden controls need no name, but their children are still visited below, so a hidden
        // container does not cut the walk short.
        if (!state.invisible && controls.contains(node->role())) {
            const QString name = node->text(QAccessible::Name);
            if (name.trimmed().isEmpty()) {
                // Some accessible items have no QObject behind them, so the message is built
                // without relying on one.
                const QObject* object = node->object();
                unnamed.append(QStringLiteral("%1 (%2, role %3)")
                                   .arg(object ? object->objectName() : QString(),
                                        object ? QString::fromLatin1(object->metaObject()->className()) : QString())
                                   .arg(int(node->role())));
            }
            // Other lists in the window have items too. The object name keeps the map to the agent
            // rows.
            if (node->role() == QAccessible::ListItem && node->object()
                && node->object()->objectName().startsWith(QStringLiteral("agents.row.")))
                agentItems.insert(name, state.selected);
        }
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(m_window.get()), 0);
    // An empty tree would have no unnamed controls either, so the walk has to have reached a good
    // number of nodes before the next check means anything.
    EXPECT_GT(visited, 50);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QStringLiteral(", ")).toStdString();
    // Comparing the whole map also shows that both rows were visible and that no third one turned
    // up.
    EXPECT_EQ(agentItems, (QMap<QString, bool>{{"Agent 1", false}, {"Agent 2", true}}));
}

TEST_F(ConsoleTest, RuntimeIndicatorFollowsTheFirstComponent)
{
    signIn(QJsonArray{});
    RuntimeIndicatorView* indicator = topBar()->runtimeIndicator();
    using C = RuntimeMessage::Category;
    using S = RuntimeMessage::State;
    using L = RuntimeIndicatorView::Look;
    struct Case {
        const char* name;
        RuntimeMessageList messages;
        L look;
    };
    // The first record alone decides: Python waiting gives the tile although Chromium is already
    // downloading behind it. A failed download returns to the tile, where the user can click
    // again.
    const Case cases[] = {
        {"nothing to install", {}, L::Hidden},
        {"python waits", {record(C::Python, S::Idle), record(C::Chromium, S::Downloading, 0.5)}, L::Tile},
        {"chromium downloads", {record(C::Chromium, S::Downloading, 0.25)}, L::Ring},
        {"download failed", {record(C::Chromium, S::Failed)}, L::Tile},
        {"odd progress", {record(C::Dependencies, S::Downloading, -3)}, L::Ring},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_state->setRuntimeMessages(c.messages);
        EXPECT_EQ(indicator->look(), c.look);
        EXPECT_EQ(indicator->isVisible(), c.look != L::Hidden);
        EXPECT_EQ(indicator->tile()->isVisible(), c.look == L::Tile);
        // The ring exists only while a download is first in the list, and the pointer is null
        // otherwise. Code that uses it has to ask for it after each change.
        EXPECT_EQ(indicator->ring() != nullptr, c.look == L::Ring);
        if (c.look == L::Tile) {
            EXPECT_TRUE(indicator->tile()->hasDot());
        }
        if (c.look == L::Ring) {
            // The value is handed on as it came, so in the "odd progress" case the ring reports -3
            // and is still shown.
            EXPECT_EQ(indicator->ring()->progress(), c.messages.first().progress);
        }
        if (c.look != L::Hidden) {
            // The width follows through the layout, which needs the event loop; the look and the
            // visibility above change at once.
            EXPECT_TRUE(QTest::qWaitFor([&] { return indicator->width() == TopBarTile::side; }, 5000)) << "one tile's room";
        }
    }
    // The ring shows each new progress value at once.
    m_state->setRuntimeMessages({record(C::Chromium, S::Downloading, 0.1)});
    m_state->setRuntimeMessages({record(C::Chromium, S::Downloading, 0.6)});
    EXPECT_EQ(indicator->ring()->progress(), 0.6);
    // 0.6 of a full turn is 216 degrees. The exact comparison right after the change leaves no
    // room for an arc still moving from 0.1.
    EXPECT_EQ(indicator->ring()->sweepDegrees(), 0.6 * 360);
}

TEST_F(ConsoleTest, ActivationChecksWaitForTheFirstPaintAfterTheSecretsAreRead)
{
    showWindowWithActivationReplies();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    // Activated while the secrets are still being read: the checks wait.
    m_state->setRestoreStatus(AppState::RestoreStatus::Pending);
    // Emits the application's own signal in place of the desktop, which reaches the window as a
    // real switch to it would.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(m_window->isActivationHeld());
    EXPECT_TRUE(m_server.requestsTo("/v1/app/bootstrap").isEmpty());
    // They hold a signed-in user: the content is painted, then the checks go out.
    m_state->setUser(makeUser());
    // Here the user comes before Ready, the reverse of signIn, because a restore delivers the user
    // first and then ends. The page must already be right when this call returns.
    m_state->setRestoreStatus(AppState::RestoreStatus::Ready);
    ASSERT_EQ(m_window->currentPage(), QStringLiteral("content"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !m_server.requestsTo("/v1/app/bootstrap").isEmpty() && !m_server.requestsTo("/v1/user").isEmpty(); },
        10000));

    // Once shown, a later activation goes through at once.
    m_server.clearRequests();
    // No inactive state comes between the two activations, so the window has to pass on each
    // active signal and not only a change from inactive.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_server.requestsTo("/v1/user").isEmpty(); }, 10000));
}

TEST_F(ConsoleTest, HeldActivationIsDroppedWhenTheApplicationWentInactiveMeanwhile)
{
    showWindowWithActivationReplies();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    m_state->setRestoreStatus(AppState::RestoreStatus::Pending);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    // The user switched to another application before the secrets were read.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    // Going inactive drops the held activation at once, not only when the page is finally painted.
    EXPECT_FALSE(m_window->isActivationHeld());
    m_state->setUser(makeUser());
    m_state->setRestoreStatus(AppState::RestoreStatus::Ready);
    // The session has to load normally even though the activation was dropped. This also makes
    // sure that the content has been built before the absence of requests is judged.
    ASSERT_TRUE(QTest::qWaitFor([&] { return console() && console()->agentsView()->rows().size() == 2; }, 10000));
    // A held activation would have gone out with the page's first paint.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->hasShownPage(); }, 10000));
    EXPECT_TRUE(m_server.requestsTo("/v1/app/bootstrap").isEmpty()) << "no activation replayed after going inactive";
}

TEST_F(ConsoleTest, RuntimeUpgradeWaitsForTheAlertThenShowsItsProgress)
{
    signIn(QJsonArray{});
    // Python is installed in an older version, the rest is current: the new Python waits.
    StorageRuntime::replace(StorageRuntime::make(RuntimeMessage::Category::Python, "3.0.1", QUrl("https://x")), m_store);
    StorageRuntime::replace(StorageRuntime::make(RuntimeMessage::Category::Dependencies, "1.4", QUrl("https://x")), m_store);
    // Both versions here equal those in the reply below, 1.4 and 130.0. Only Python differs, 3.0.1
    // against 3.0.2, so it is the one record left to wait.
    StorageRuntime::replace(StorageRuntime::make(RuntimeMessage::Category::Chromium, "130.0", QUrl("https://x")), m_store);
    // Large enough to give the download some length, so that the ring has a phase in which it can
    // be seen.
    serveArchive("/files/python", {{"python/bin/python", QByteArray(256 * 1024, '#')}});
    reply("GET", "/v1/app/bootstrap", QJsonObject{{"latest_version", "0.0.1"}, {"runtime_version", "7"}, {"deprecated", false}});
    // The last part of the path is the runtime_version "7" from the bootstrap reply, so this
    // request can follow only after that one. No archive is served at the other two addresses, as
    // they are current and must not be fetched.
    reply("GET", "/v1/app/runtime_version/5/7",
          QJsonObject{{"runtime_version",
                       QJsonObject{{"code", "7"},
                                   {"py_env_version", "3.0.2"},
                                   {"py_env_url", m_server.url("/files/python").toString()},
                                   {"py_modules_version", ""},
                                   {"py_modules_url", ""},
                                   {"extra_data",
                                    QJsonObject{{"dependencies_version", "1.4"},
                                                {"dependencies_url", m_server.url("/files/d").toString()},
                                                {"chromium_version", "130.0"},
                                                {"chromium_url", m_server.url("/files/c").toString()}}}}}});
    m_state->handleScenePhase(Qt::ApplicationActive);
    RuntimeIndicatorView* indicator = topBar()->runtimeIndicator();
    ASSERT_TRUE(QTest::qWaitFor([&] { return indicator->look() == RuntimeIndicatorView::Look::Tile; }, 10000));
    EXPECT_TRUE(m_server.requestsTo("/files/python").isEmpty()) << "nothing downloads before the user agrees";

    // Cancel leaves it waiting.
    indicator->tile()->click();
    ASSERT_NE(indicator->confirmation(), nullptr);
    EXPECT_EQ(indicator->confirmation()->text(), qtTrId("Upgrade_Python"));
    clickButton(indicator->confirmation(), "topBar.runtime.confirmation.cancel");
    ASSERT_TRUE(QTest::qWaitFor([&] { return indicator->confirmation() == nullptr; }, 5000));
    // Idle is the state it waited in before the box opened, so the user can be asked again by
    // another click on the tile.
    EXPECT_EQ(m_state->runtimeMessages().first().state, RuntimeMessage::State::Idle);

    // "Upgrade" starts the download: the ring shows while it runs, then the indicator goes.
    QList<RuntimeIndicatorView::Look> looks;
    // The ring may come and go between two polls of qWaitFor, so each change is recorded as it
    // happens. Slots run in the order of their connection, and the indicator was built earlier, so
    // it has taken in the change when its look is read.
    QObject::connect(m_state.get(), &AppState::runtimeMessagesChanged, indicator, [&] { looks.append(indicator->look()); });
    indicator->tile()->click();
    clickButton(indicator->confirmation(), "topBar.runtime.confirmation.upgrade");
    ASSERT_TRUE(QTest::qWaitFor([&] { return indicator->look() == RuntimeIndicatorView::Look::Hidden; }, 20000));
    EXPECT_TRUE(looks.contains(RuntimeIndicatorView::Look::Ring));
    EXPECT_EQ(m_server.requestsTo("/files/python").size(), 1);
    // The store must name the new version, or the next activation would offer the same upgrade
    // again.
    EXPECT_EQ(StorageRuntime::fetch(RuntimeMessage::Category::Python, m_store)->version, QStringLiteral("3.0.2"));
}

TEST_F(ConsoleTest, UpdateBadgeOpensOnlyWebPages)
{
    signIn(QJsonArray{});
    UpdateBadgeView* badge = topBar()->updateBadge();
    EXPECT_FALSE(badge->isVisible());

    struct Case {
        const char* url;
        bool opens;
    };
    // Only http and https addresses reach the opener. Local files, scripts, a custom scheme, loose
    // text and an empty address open nothing.
    const Case cases[] = {
        {"https://quorvel.app/download", true},
        {"http://quorvel.app/download", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"quorvel://quorvel.app?state=x", false},
        {"not an address", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Version version;
        version.code = QStringLiteral("2.0.0");
        version.desc = QStringLiteral("<b>Faster</b> start");
        version.downloadUrl = QString::fromLatin1(c.url);
        // Each case has the same version code and text. Clearing the value first makes every case
        // a new announcement and not a repeat of the last one.
        m_state->setLatestVersion(std::nullopt);
        m_state->setLatestVersion(version);
        // The badge is shown whatever the address is; the address matters only when the user
        // chooses to upgrade.
        ASSERT_TRUE(badge->isVisible());
        EXPECT_TRUE(badge->hasDot());
        m_opener.opened.clear();
        badge->click();
        QMessageBox* box = badge->confirmation();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("2.0.0"));
        EXPECT_EQ(box->text(), QStringLiteral("2.0.0"));
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        // The description is the backend's text, never markup.
        auto* description = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
        // The box's textFormat() speaks for the main text only, and QMessageBox gives no access to
        // the label of its informative text. It is found by the object name that Qt gives it.
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(description->text(), QStringLiteral("<b>Faster</b> start"));
        EXPECT_EQ(description->textFormat(), Qt::PlainText);
        clickButton(box, "topBar.update.confirmation.upgrade");
        // The old box has to be gone before the next case clicks the badge and asks for a new one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return badge->confirmation() == nullptr; }, 5000));
        EXPECT_EQ(m_opener.opened.size(), c.opens ? 1 : 0);
        if (c.opens) {
            EXPECT_EQ(m_opener.opened.first(), QUrl(QString::fromLatin1(c.url)));
        }
    }
    m_state->setLatestVersion(std::nullopt);
    EXPECT_FALSE(badge->isVisible());
}

TEST_F(ConsoleTest, TilesOpenTheirPagesAndTheWalletTileCarriesTheBalanceWarning)
{
    signIn(QJsonArray{});
    auto* walletTile = find<TopBarTile>("topBar.wallet");
    struct Case {
        const char* balance;
        const char* key;
    };
    // The limit is 5: exactly 5 shows nothing and 4.99 counts as low. From 0 downwards, debts
    // included, the notice is the one for an empty balance.
    const Case cases[] = {
        {"12.5", ""}, {"5", ""}, {"4.99", "Balance_Low"}, {"0.01", "Balance_Low"}, {"0", "Balance_Zero"}, {"-3", "Balance_Zero"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        // Changes the balance on the user already shown. There is no wait, so the tile has to
        // follow within the call.
        m_state->user()->setBalance(*Decimal::parse(QString::fromLatin1(c.balance)));
        // The property keeps the untranslated key, which lets the cases be compared without a
        // catalog; the notice holds the text made from it.
        EXPECT_EQ(walletTile->property("noticeKey").toString(), QString::fromLatin1(c.key));
        if (*c.key) {
            EXPECT_EQ(walletTile->notice(), qtTrId(c.key));
            EXPECT_GT(walletTile->sizeHint().width(), TopBarTile::side) << "the tile widens for the notice";
        } else {
            EXPECT_TRUE(walletTile->notice().isEmpty());
            EXPECT_EQ(walletTile->sizeHint(), QSize(TopBarTile::side, TopBarTile::side));
        }
    }
    // Compares addresses: the tile must refer to this very colour resource. It is read after the
    // last case, -3, while a notice is showing.
    EXPECT_EQ(walletTile->noticeColor(), &ColorResource::aRed);

    walletTile->click();
    find<QToolButton>("topBar.market")->click();
    ASSERT_EQ(m_opener.opened.size(), 2);
    EXPECT_EQ(m_opener.opened[0].toString(), m_state->services().deployment.consoleURL.toString() + "/#/wallet");
    EXPECT_EQ(m_opener.opened[1], m_state->services().deployment.marketURL);

    // The browser tile starts the installed browser; a failed start is a toast.
    find<TopBarTile>("topBar.browser")->click();
    ASSERT_EQ(m_launcher.programs.size(), 1);
    EXPECT_EQ(m_launcher.programs.first(), m_state->services().agents.chromiumExecutablePath());
    // From here on the launcher reports this failure for each start, so the second click goes
    // through the error path.
    m_launcher.failure = QStringLiteral("The browser is not installed");
    find<TopBarTile>("topBar.browser")->click();
    ASSERT_TRUE(m_state->toastMessage().has_value());
    EXPECT_TRUE(m_state->toastMessage()->isError);
}

TEST_F(ConsoleTest, ScreensShowWhatTheLastReplySaidOfTheUserAndTheAgents)
{
    signIn(QJsonArray{agentJson(1)});
    // The first case below pushes its event over the chat connection. Sent before the connection
    // stands, it would reach nobody.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->chatbotConnected(); }, 10000));

    // An activation's refresh of the user brings a balance of 0: the bar warns at once.
    auto* walletTile = find<TopBarTile>("topBar.wallet");
    EXPECT_EQ(walletTile->property("noticeKey").toString(), "");
    // Kept to compare the object itself afterwards. Screens that are already open hold this user,
    // so a refresh must fill it in and not put another in its place.
    const UserPtr shown = m_state->user();
    QJsonObject broke = userJson(7);
    broke["balance"] = 0;
    reply("GET", "/v1/user", QJsonObject{{"user", broke}});
    m_state->handleScenePhase(Qt::ApplicationActive);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return walletTile->property("noticeKey").toString() == QStringLiteral("Balance_Zero"); }, 10000));
    EXPECT_EQ(m_state->user(), shown) << "the shown user takes over the refreshed values";

    // A new name, by an update event or by the list's refresh, reaches the screens already open.
    const struct {
        const char* how;
        const char* name;
    } cases[] = {{"agent_updated", "Renamed by an event"}, {"refresh", "Renamed by a refresh"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const QString name = QString::fromUtf8(c.name);
        const AgentPtr agent = m_state->selectedAgent();
        ASSERT_NE(agent, nullptr);
        // Both screens are built before the rename and read the agent's old name. They pass only
        // if they follow the agent while open.
        wallet::WalletView walletPrompt(m_state.get(), agent);
        wallet::WalletDeriveView derive(m_state.get(), agent);
        QJsonObject renamed = agentJson(1);
        renamed["name"] = name;
        // Changes only what the backend would answer. Nothing is renamed until the refresh button
        // or the event makes the state ask again.
        scriptSession(QJsonArray{renamed});
        if (QByteArrayView(c.how) == "refresh") {
            find<QToolButton>("agents.refreshButton")->click();
        } else {
            // The event carries the agent's number and no name, so the state has to fetch the
            // agent to learn the new one.
            m_server.chat().pushJson(
                QJsonObject{{"jsonrpc", "2.0"},
                            {"method", "subscribe_user"},
                            {"params", QJsonObject{{"type", "agent_updated"}, {"payload", QJsonObject{{"agent_id", 1}}}}}});
        }
        const auto rowName = [&] {
            const QList<AgentRowView*> rows = console()->agentsView()->rows();
            // While the list is rebuilt it may hold no row. The empty name then fails the
            // comparison and the wait goes on.
            return rows.size() == 1 ? rows.first()->accessibleName() : QString();
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return rowName() == name; }, 10000)) << rowName().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return find<kit::ElidedLabel>("detailBasic.name")->text() == name; }, 10000));
        // These two are checked without a wait: once the detail column has the new name, every
        // screen on the same agent must have it too.
        EXPECT_TRUE(walletPrompt.findChild<QPushButton*>("walletView.createButton")->text().contains(name));
        EXPECT_TRUE(derive.windowTitle().contains(name)) << derive.windowTitle().toStdString();
    }
}

TEST_F(ConsoleTest, ProductionHasNoMarkAndLanguageChangeRelabelsTheBar)
{
    // Rebuilds the state as a production one. This must come before signIn, whose window keeps a
    // pointer to whatever state it is given.
    build(true);
    signIn(QJsonArray{});
    EXPECT_FALSE(find<QLabel>("topBar.devBadge")->isVisible());
    auto* consoleEntry = find<QToolButton>("topBar.console");
    EXPECT_EQ(consoleEntry->text(), qtTrId("Console"));
    m_state->setLanguage(Language::German);
    ASSERT_TRUE(QTest::qWaitFor([&] { return consoleEntry->text() == QStringLiteral("Konsole"); }, 5000));
    auto* profile = topBar()->menu()->findChild<QToolButton*>(QStringLiteral("userMenu.profile"));
    // The menu has not been opened in this test, so its entries must be relabelled while hidden.
    EXPECT_EQ(profile->text(), qtTrId("Profile"));
    EXPECT_NE(profile->text(), QStringLiteral("Profile"));
}

TEST_F(ConsoleTest, CreationSheetShowsTheDomainsPicturesFromWebAddressesOnly)
{
    // One flat colour, so that any single pixel tells whether the picture is shown in colour. Its
    // saturation is 255 * (200 - 40) / 200 = 204, well above the 100 asked for below.
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(QColor(200, 40, 40));
    const QString png = m_temp.path() + "/domain.png";
    ASSERT_TRUE(picture.save(png));
    m_server.setReply("GET", "/icons/general.png", standin::StandinReply::file(png));
    signIn(QJsonArray{agentJson(1)});
    const auto domainJson = [](qint64 id, const QString& icon) {
        return QJsonObject{{"id", id},
                           {"name", QStringLiteral("Domain %1").arg(id)},
                           {"level", 1},
                           {"icon", icon},
                           {"default_model", "gpt-4o"},
                           {"default_think_deep_level", 1}};
    };
    // The second domain's icon is a file address, which must never be loaded. The reply is set
    // after signIn and fetched by the refresh below, which brings in the domains along with the
    // agents.
    reply("GET", "/v1/agent_domains",
          QJsonObject{
              {"domains",
               QJsonArray{domainJson(1, m_server.url("/icons/general.png").toString()), domainJson(2, "file:///etc/passwd")}}});
    runTask(m_state->refreshAgents());
    ASSERT_EQ(m_state->domains().size(), 2);

    console()->agentsView()->openCreateSheet();
    CreateAgentView* sheet = console()->agentsView()->createSheet();
    ASSERT_NE(sheet, nullptr);
    // Pictures are fetched in the background. Once the first has arrived, the missing second one
    // is no longer just a matter of time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->hasDomainImage(1); }, 10000));
    EXPECT_FALSE(sheet->hasDomainImage(2)) << "a file address keeps the placeholder";
    EXPECT_EQ(m_server.requestsTo("/icons/general.png").size(), 1);
    // The chosen domain's picture in colour, the others grey.
    const auto iconColour = [&](qint64 id) {
        auto* cell = sheet->findChild<QToolButton*>(QStringLiteral("createAgent.domain.%1").arg(id));
        return cell->icon().pixmap(8, 8).toImage().pixelColor(4, 4);
    };
    // Domain 1 is the chosen one when the sheet opens, without a call to selectDomain.
    EXPECT_GT(iconColour(1).saturation(), 100);
    // The 8-pixel picture fills the 56-point frame, as a larger one would.
    auto* cell = sheet->findChild<QToolButton*>(QStringLiteral("createAgent.domain.1"));
    EXPECT_EQ(cell->icon().actualSize(QSize(56, 56)), QSize(56, 56));
    sheet->selectDomain(m_state->domains().at(1));
    // Saturation 0 means equal red, green and blue, so the picture that lost the choice is now
    // drawn in pure grey.
    EXPECT_EQ(iconColour(1).saturation(), 0);
    EXPECT_EQ(cell->icon().actualSize(QSize(56, 56)), QSize(56, 56));

    // At the window's default size the sheet is no taller than the window, its form scrolling
    // between the header and the footer.
    ASSERT_EQ(m_window->size(), MainWindow::defaultSize);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    EXPECT_LE(sheet->height(), m_window->height());
    EXPECT_GE(sheet->width(), 800);
    auto* create = sheet->findChild<QPushButton*>(QStringLiteral("createAgent.createButton"));
    // Maps the button's lower edge into the sheet: it has to lie inside, so the footer is neither
    // cut off nor pushed out by a long form.
    EXPECT_LE(create->mapTo(sheet, QPoint(0, create->height())).y(), sheet->height());

    // The model's name keeps 12 points from the field's border.
    auto* model = sheet->findChild<QPushButton*>(QStringLiteral("createAgent.modelMenu"));
    // Without any text there would be no ink to find and the measurement below would have no
    // meaning.
    ASSERT_FALSE(model->text().isEmpty());
    const QImage field = model->grab().toImage();
    // The grabbed image is in device pixels. At a scale of 2 the 12 points are 24 pixels, so text
    // starting at pixel 25 gives 12.5 and passes, while pixel 23 gives 11.5 and fails.
    const qreal scale = field.devicePixelRatio();
    const int middle = field.height() / 2;
    // Four points in is past the border and still before the text, so this pixel is the plain
    // background.
    const QColor fill = field.pixelColor(int(4 * scale), middle);
    // Stays at -1 when no differing pixel is found, and the check below then fails instead of
    // passing by chance.
    int firstInk = -1;
    // Goes column by column from the left, in a band of 7 points above and below the middle, and
    // both loops stop at the first pixel that is not background. It starts 2 points in so that the
    // border does not count as ink.
    for (int x = int(2 * scale); x < field.width() && firstInk < 0; ++x)
        for (int y = middle - int(7 * scale); y <= middle + int(7 * scale) && firstInk < 0; ++y)
            if (field.pixelColor(x, y) != fill)
                firstInk = x;
    EXPECT_GE(firstInk / scale, 12) << "the text starts at " << firstInk / scale;
    // Closes the sheet while its window is still there, before TearDown removes it.
    sheet->reject();
}
