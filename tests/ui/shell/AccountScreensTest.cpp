// The profile, settings and invitation pages over a real AppState and the stand-in backend:
// what each page shows of the state, the menus' calls into the state, the invitation list's
// load outcomes (codes, none, refused, undecodable) and copying a code.
#include "state/StateFixture.h"

#include "model/Constants.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Translations.h"
#include "ui/shell/InviteView.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/ProfileView.h"
#include "ui/shell/SettingsView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using namespace quorvel;
using namespace quorvel::test;

namespace {

// Each test builds its pages straight on m_state and then looks into them by object name. The
// state, the server and the settings file come from StateFixture; this class adds only lookups,
// users with chosen contact values and a loaded invitation page.
class AccountScreensTest : public StateFixture {
protected:
    void SetUp() override
    {
        StateFixture::SetUp();
        // The catalog is installed through a static call and outlives a single fixture, while the
        // tests compare with English literals such as "Profile". Each one therefore starts from
        // English whatever ran before.
        kit::Translations::install(QStringLiteral("en"));
    }

    void TearDown() override
    {
        // Some tests end in German or Japanese. English goes back in here so that a test of
        // another fixture in the same process does not inherit their texts.
        kit::Translations::install(QStringLiteral("en"));
        StateFixture::TearDown();
    }

    template <typename T>
    T* find(QWidget* root, const QString& name)
    {
        // Searches all descendants and gives null when none has both the name and the type.
        // Callers that use the result at once rely on the page having such a widget.
        return root->findChild<T*>(name);
    }
    QString text(QWidget* root, const QString& name)
    {
        auto* label = find<QLabel>(root, name);
        // A label that cannot be found yields a text naming it, so the comparison fails with that
        // name in its message instead of dereferencing null.
        return label ? label->text() : QStringLiteral("<missing %1>").arg(name);
    }

    // Screens relabel on the LanguageChange event that the new catalog posts to them.
    bool relabelled(QWidget* root, const QString& name, const QString& expected)
    {
        // qWaitFor runs the event loop between checks, which delivers those posted events; a
        // comparison made straight after the switch could still see the old text. The result goes
        // back to the caller, who decides whether a timeout ends the test.
        return QTest::qWaitFor([&] { return text(root, name) == expected; }, 5000);
    }

    // Overwrites the three contact values that makeUser may have set, so the expectations depend
    // only on the arguments.
    UserPtr userWith(qint64 id, const QString& email, const QString& phone, const QString& wechat)
    {
        UserPtr user = makeUser(id);
        user->setEmail(email);
        user->setPhone(phone);
        user->setWechatNickname(wechat);
        return user;
    }

    // An invite_user_id of 0 makes a free code. Another number, such as the 12 used below, makes a
    // used one, which the page strikes out and shows without a copy button.
    static QJsonObject code(const QString& text, qint64 user) { return QJsonObject{{"code", text}, {"invite_user_id", user}}; }

    // Builds the invitation page and waits for its load to end.
    std::unique_ptr<InviteView> loadedInvitePage()
    {
        auto view = std::make_unique<InviteView>(m_state.get());
        view->resize(800, 600);
        view->show();
        // wait() counts only signals that arrive while it runs. This works because the load ends
        // in the event loop that wait() starts; a page that emitted loadFinished within show()
        // would run into the ten seconds.
        QSignalSpy finished(view.get(), &InviteView::loadFinished);
        // ASSERT cannot be used in a function that returns a value, so after a timeout the page is
        // still handed back and the caller's own checks report its state.
        EXPECT_TRUE(finished.wait(10000)) << "the invitation load never ended";
        return view;
    }
};

} // namespace

TEST_F(AccountScreensTest, ProfileShowsTheUserWithDashesForEmptyValues)
{
    struct Case {
        const char* name;
        qint64 id;
        QString email, phone, wechat;
        QStringList shown; // user number, e-mail, phone, nickname
    };
    // Only an empty string turns into a dash: one or two blanks are shown as they are. The last
    // number is 2^53 + 1, which a double would round to 9007199254740992, so the case fails if the
    // number passes through a double on its way to the label.
    const Case cases[] = {
        {"all set", 7, "ada@example.com", "+49 30 1234", "ada", {"7", "ada@example.com", "+49 30 1234", "ada"}},
        {"nothing but the number", 0, "", "", "", {"0", "-", "-", "-"}},
        {"blanks are values", 9007199254740993LL, " ", "  ", "-", {"9007199254740993", " ", "  ", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_state->setUser(userWith(c.id, c.email, c.phone, c.wechat));
        ProfileView view(m_state.get());
        view.show();
        // isVisible() is true only when every parent is shown too, which is why the page is shown
        // before this check.
        EXPECT_TRUE(find<QWidget>(&view, "profileView.list")->isVisible());
        EXPECT_EQ((QStringList{text(&view, "profileView.userId"), text(&view, "profileView.email"),
                               text(&view, "profileView.phone"), text(&view, "profileView.wechat")}),
                  c.shown);
    }
}

TEST_F(AccountScreensTest, ProfileFollowsTheUserAndTheLanguage)
{
    MainWindow window(m_state.get()); // applies language changes, as in the application
    m_state->setUser(userWith(7, "", "", ""));
    ProfileView view(m_state.get());
    view.show();
    EXPECT_EQ(text(&view, "profileView.email"), QStringLiteral("-"));

    // The state refreshes the signed-in user with a new record of the same number.
    m_state->setUser(userWith(7, "new@example.com", "", "nick"));
    // The wait covers the whole replacement of the record: once the e-mail has arrived, the
    // nickname is expected to be there as well and is read without a wait of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return text(&view, "profileView.email") == QStringLiteral("new@example.com"); }, 5000));
    EXPECT_EQ(text(&view, "profileView.wechat"), QStringLiteral("nick"));
    // A field changed on the shown record.
    m_state->user()->setPhone(QStringLiteral("+1 555"));
    // There is no wait here, so the label has to follow within the setPhone call. That works only
    // if the page listens to the very record that m_state->user() returns.
    EXPECT_EQ(text(&view, "profileView.phone"), QStringLiteral("+1 555"));

    EXPECT_EQ(text(&view, "profileView.title"), QStringLiteral("Profile"));
    m_state->setLanguage(Language::German);
    ASSERT_TRUE(relabelled(&view, "profileView.title", QStringLiteral("Profil")));
    // qtTrId is called after the switch and so reads the German catalog, which spares the test
    // from spelling out the German label.
    EXPECT_EQ(text(&view, "profileView.email.label"), qtTrId("Email"));
    EXPECT_EQ(text(&view, "profileView.email"), QStringLiteral("new@example.com"));

    // Signed out while on view: only the title and the footer stay.
    m_state->setUser(nullptr);
    // Signing out has to hide the list within setUser, as nothing runs the event loop in between.
    EXPECT_FALSE(find<QWidget>(&view, "profileView.list")->isVisible());
    EXPECT_TRUE(find<QLabel>(&view, "profileView.title")->isVisible());
    EXPECT_TRUE(find<QWidget>(&view, "footer")->isVisible());
}

TEST_F(AccountScreensTest, SettingsMenusCallTheStateAndStoreOnlyChanges)
{
    // This window is not used by name again, but it has to live through the test: it turns the
    // state's language change into the installed catalog on which the pages relabel.
    MainWindow window(m_state.get());
    SettingsView view(m_state.get());
    view.show();
    auto* themeButton = find<QToolButton>(&view, "settingsView.theme");
    auto* languageButton = find<QToolButton>(&view, "settingsView.language");
    ASSERT_TRUE(themeButton && languageButton);
    EXPECT_EQ(m_state->theme(), quorvel::Theme::System);
    EXPECT_EQ(themeButton->text(), QStringLiteral("System"));
    // The button carries a language's own name alone, "English" or later "Deutsch", while the menu
    // entries below add the English name in brackets.
    EXPECT_EQ(languageButton->text(), QStringLiteral("English"));
    EXPECT_EQ(text(&view, "settingsView.version"), Constants::appVersion());

    QStringList themes;
    for (QAction* action : themeButton->menu()->actions())
        themes.append(action->text());
    EXPECT_EQ(themes, (QStringList{"System", "Dark", "Light"}));
    QStringList languages;
    for (QAction* action : languageButton->menu()->actions())
        languages.append(action->text());
    // Each language by the name its own readers write it in (Japanese with the sun ideograph, not
    // the look-alike Kangxi radical; Hindi with its vowel sign after the consonant).
    const QStringList ownNames{QString::fromUtf8("English (English)"),      QString::fromUtf8("中文 (Chinese)"),
                               QString::fromUtf8("Deutsch (German)"),       QString::fromUtf8("हिन्दी (Hindi)"),
                               QString::fromUtf8("Indonesia (Indonesian)"), QString::fromUtf8("日本語 (Japanese)"),
                               QString::fromUtf8("한국어 (Korean)"),        QString::fromUtf8("русский (Russian)"),
                               QString::fromUtf8("Español (Spanish)"),      QString::fromUtf8("Tiếng Việt (Vietnamese)")};
    EXPECT_EQ(languages, ownNames);

    // The current choice again stores nothing.
    find<QAction>(&view, "settingsView.theme.System")->trigger();
    find<QAction>(&view, "settingsView.language.English")->trigger();
    // A second UserDefaults on the same file reads what was stored, not what the state holds in
    // memory. The keys must be absent altogether, as writing the unchanged default would also
    // count as storing.
    EXPECT_FALSE(UserDefaults(m_defaults.filePath()).contains(QStringLiteral("theme")));
    EXPECT_FALSE(UserDefaults(m_defaults.filePath()).contains(QStringLiteral("language")));

    QSignalSpy themeChanged(m_state.get(), &AppState::themeChanged);
    find<QAction>(&view, "settingsView.theme.Dark")->trigger();
    EXPECT_EQ(m_state->theme(), quorvel::Theme::Dark);
    EXPECT_EQ(themeChanged.size(), 1);
    // The stored value is the fixed English name, not the label on the button. It stays readable
    // after a language change, as "German" further down is stored while the button says "Deutsch".
    EXPECT_EQ(UserDefaults(m_defaults.filePath()).string(QStringLiteral("theme")), QStringLiteral("Dark"));
    EXPECT_EQ(themeButton->text(), QStringLiteral("Dark"));

    // A language relabels this page at once; the language entries stay as they are.
    find<QAction>(&view, "settingsView.language.German")->trigger();
    EXPECT_EQ(UserDefaults(m_defaults.filePath()).string(QStringLiteral("language")), QStringLiteral("German"));
    ASSERT_TRUE(relabelled(&view, "settingsView.title", QStringLiteral("Einstellungen")));
    EXPECT_EQ(languageButton->text(), QStringLiteral("Deutsch"));
    // Comparing with the catalog alone would also pass if the German entry still held the English
    // word; the next check rules that out.
    EXPECT_EQ(themeButton->text(), qtTrId("Theme_Dark"));
    EXPECT_NE(themeButton->text(), QStringLiteral("Dark"));
    EXPECT_EQ(text(&view, "settingsView.versionTitle"), qtTrId("Version"));
    QStringList after;
    for (QAction* action : languageButton->menu()->actions())
        after.append(action->text());
    EXPECT_EQ(after, languages);

    // Another page open at the same time follows too.
    m_state->setUser(makeUser());
    // This page is built in German and never shown, so its relabelling cannot depend on being
    // visible.
    ProfileView profile(m_state.get());
    find<QAction>(&view, "settingsView.language.Japanese")->trigger();
    // The expected text is taken right after the trigger, before the wait begins. It is Japanese
    // only if the catalog was installed within the trigger; otherwise it would be "Profil", which
    // the next line catches.
    EXPECT_TRUE(relabelled(&profile, "profileView.title", qtTrId("Profile")));
    EXPECT_NE(text(&profile, "profileView.title"), QStringLiteral("Profil"));
}

TEST_F(AccountScreensTest, InviteListsCodesInOrderAndCopiesFreeOnes)
{
    m_state->setUser(makeUser());
    reply("GET", "/v1/user/invite_codes",
          QJsonObject{{"invite_codes", QJsonArray{code("QVL-Z9", 0), code("QVL-A1", 12), code("QVL-M5", 0)}}});
    auto view = loadedInvitePage();
    EXPECT_EQ(view->loadStatus(), InviteView::LoadStatus::Loaded);
    EXPECT_FALSE(find<QWidget>(view.get(), "inviteView.loading")->isVisible());
    EXPECT_FALSE(find<QWidget>(view.get(), "inviteView.notice")->isVisible());

    const QStringList order{"QVL-Z9", "QVL-A1", "QVL-M5"};
    for (int i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i].toStdString());
        auto* row = find<QWidget>(view.get(), QStringLiteral("inviteView.row.%1").arg(i));
        ASSERT_NE(row, nullptr);
        // Every row names its label and its button alike, so they must be searched from the row;
        // from the page, the first row's would turn up each time.
        auto* label = find<QLabel>(row, "inviteView.code");
        EXPECT_EQ(label->text(), order[i]);
        // Row 1 is QVL-A1, the one code with a nonzero user number. The order Z9, A1, M5 is the
        // backend's; a sorting page would fail the text check above.
        const bool used = i == 1;
        EXPECT_EQ(label->font().strikeOut(), used);
        EXPECT_EQ(label->palette().color(QPalette::WindowText),
                  kit::Colors::color(used ? ColorResource::aSecondary : ColorResource::aPrimary));
        EXPECT_EQ(find<QPushButton>(row, "inviteView.copy") != nullptr, !used);
    }
    ASSERT_EQ(m_server.requestsTo(QStringLiteral("/v1/user/invite_codes")).size(), 1);

    // Puts a known other text on the clipboard first, so that a copy button that does nothing
    // cannot pass on what was there before.
    QApplication::clipboard()->setText(QStringLiteral("something else"));
    find<QPushButton>(find<QWidget>(view.get(), "inviteView.row.2"), "inviteView.copy")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("QVL-M5"));
    ASSERT_TRUE(m_state->toastMessage().has_value());
    // A copy, because the second click replaces the state's toast and its id is compared with this
    // one afterwards.
    const ToastMessage first = *m_state->toastMessage();
    EXPECT_FALSE(first.isError);
    EXPECT_EQ(first.text, QStringLiteral("Copied"));

    // Copying again replaces the toast; in German the toast text follows the language.
    kit::Translations::install(QStringLiteral("de"));
    find<QPushButton>(find<QWidget>(view.get(), "inviteView.row.0"), "inviteView.copy")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("QVL-Z9"));
    EXPECT_NE(m_state->toastMessage()->id, first.id);
    EXPECT_EQ(m_state->toastMessage()->text, qtTrId("Copied"));
    EXPECT_NE(m_state->toastMessage()->text, QStringLiteral("Copied"));
    EXPECT_TRUE(relabelled(view.get(), "inviteView.title", qtTrId("Invitation_Code")));
    EXPECT_EQ(find<QLabel>(find<QWidget>(view.get(), "inviteView.row.0"), "inviteView.code")->text(), QStringLiteral("QVL-Z9"));
}

TEST_F(AccountScreensTest, InviteLoadThatEndsWithoutCodesStopsTheSpinner)
{
    struct Case {
        const char* name;
        standin::StandinReply reply;
        InviteView::LoadStatus status;
        bool errorToast;
    };
    // An empty list is a success and raises no toast. A refusal, a string where the list belongs
    // and a body that is not JSON all end as Failed with an error toast.
    const Case cases[] = {
        {"no codes", standin::StandinReply::envelope(QJsonObject{{"invite_codes", QJsonArray{}}}), InviteView::LoadStatus::Empty,
         false},
        {"refused", standin::StandinReply::envelope(QJsonValue::Undefined, 500, QStringLiteral("Internal error")),
         InviteView::LoadStatus::Failed, true},
        {"codes of the wrong type", standin::StandinReply::envelope(QJsonObject{{"invite_codes", "QVL-1"}}),
         InviteView::LoadStatus::Failed, true},
        {"not JSON", standin::StandinReply::bytes("<html>gateway</html>"), InviteView::LoadStatus::Failed, true},
    };
    m_state->setUser(makeUser());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the toast of "refused" would still stand, and the two cases after it would
        // pass without raising their own.
        m_state->setToastMessage(std::nullopt);
        m_server.setReply("GET", "/v1/user/invite_codes", c.reply);
        auto view = loadedInvitePage();
        EXPECT_EQ(view->loadStatus(), c.status);
        EXPECT_TRUE(view->inviteCodes().isEmpty());
        EXPECT_FALSE(find<QWidget>(view.get(), "inviteView.loading")->isVisible());
        EXPECT_FALSE(find<QWidget>(view.get(), "inviteView.list")->isVisible());
        auto* notice = find<QLabel>(view.get(), "inviteView.notice");
        EXPECT_TRUE(notice->isVisible());
        EXPECT_EQ(notice->text(),
                  c.errorToast ? QStringLiteral("The invitation codes could not be loaded.")
                               : QStringLiteral("No invitation codes yet."));
        EXPECT_EQ(m_state->toastMessage().has_value(), c.errorToast);
        if (c.errorToast) {
            EXPECT_TRUE(m_state->toastMessage()->isError);
            EXPECT_FALSE(m_state->toastMessage()->text.isEmpty());
        }
        // ASSERT rather than EXPECT: the next case's page needs the user in order to load
        // anything.
        ASSERT_NE(m_state->user(), nullptr) << "a failed load keeps the user signed in";
    }
}

TEST_F(AccountScreensTest, InviteWithoutUserRequestsNothing)
{
    InviteView view(m_state.get());
    view.show();
    // No user was set, so the page reports NoUser and keeps its loading sign up, unlike an ended
    // load, which hides it.
    EXPECT_EQ(view.loadStatus(), InviteView::LoadStatus::NoUser);
    EXPECT_TRUE(find<QWidget>(&view, "inviteView.loading")->isVisible());
    // Lets a request that the page had only queued go out before the server's list is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_server.requestsTo(QStringLiteral("/v1/user/invite_codes")).isEmpty());
}
