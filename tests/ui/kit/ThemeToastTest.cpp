// The kit's look and notices: the colour table and the appearance rule (with the desktop's
// preference read from a settings portal on the test's own session bus), tinted images and
// symbols, fonts, the toast presenter, the progress ring and the footer.
#include "model/AssetCatalog.h"
#include "state/UrlOpener.h"
#include "ui/kit/CircularProgressView.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/FooterView.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Theme.h"
#include "ui/kit/ToastCenter.h"
#include "model/Constants.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using quorvel::ColorResource;
using quorvel::ImageResource;
using quorvel::ToastMessage;
using quorvel::UrlOpener;
namespace Constants = quorvel::Constants;
using namespace quorvel::kit;

namespace {

// These are the names the colour test walks through. Its length is also compared with the number
// of names in the colour table, so a colour added to the table must be added here too, or the
// count check in the first test fails.
const ColorResource* const allColors[] = {&ColorResource::AccentColor,
                                          &ColorResource::aAccent,
                                          &ColorResource::aBackground,
                                          &ColorResource::aBlack,
                                          &ColorResource::aGreen,
                                          &ColorResource::aListBackground,
                                          &ColorResource::aOrange,
                                          &ColorResource::aPrimary,
                                          &ColorResource::aRed,
                                          &ColorResource::aSecondary,
                                          &ColorResource::aSecondaryBackground,
                                          &ColorResource::aStroke,
                                          &ColorResource::aWhite,
                                          &ColorResource::aYellowBackground};

// Each entry must resolve to a non-empty path. No count is compared for images, so a new image is
// checked only once it is listed here. The spelling of each name is part of the lookup key,
// "broswer" included.
const ImageResource* const allImages[]
    = {&ImageResource::a2a,      &ImageResource::agent,      &ImageResource::backup,   &ImageResource::bottomPanel,
       &ImageResource::broswer,  &ImageResource::cloud,      &ImageResource::config,   &ImageResource::console,
       &ImageResource::copy,     &ImageResource::create,     &ImageResource::credits,  &ImageResource::dashboard,
       &ImageResource::data,     &ImageResource::debug,      &ImageResource::desktop,  &ImageResource::destroy,
       &ImageResource::dragSort, &ImageResource::emptyAgent, &ImageResource::icon_,    &ImageResource::invite,
       &ImageResource::logout,   &ImageResource::manage,     &ImageResource::market,   &ImageResource::random,
       &ImageResource::refresh,  &ImageResource::save,       &ImageResource::settings, &ImageResource::skills,
       &ImageResource::sort,     &ImageResource::terminal,   &ImageResource::user,     &ImageResource::wallet};

// Every painted pixel of the image, which must all carry one colour; false when none is painted.
bool paintedOnlyIn(const QImage& image, const QColor& color)
{
    // Stays false for an empty or fully transparent image, so an icon that failed to load cannot
    // pass as correctly tinted.
    bool painted = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Antialiased edge pixels are partly transparent, and their colour is rounded when it
            // is converted back from premultiplied form, so only almost opaque pixels are
            // compared. A pixel of alpha 128 is skipped, while one of alpha 252 must match
            // exactly; rgb() leaves the alpha out of that comparison.
            if (pixel.alpha() < 250)
                continue;
            painted = true;
            if (pixel.rgb() != color.rgb())
                return false;
        }
    }
    return painted;
}

// The kit's Theme is one object shared by all tests in the process, so a test that changes it has
// to hand it back in a known state. Tests that touch the setting or the desktop preference use
// this fixture for that reason. The values come from the separate enumeration quorvel::Theme,
// which is why they are written with their full name.
class ThemeReset : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Fixing the setting to Light first means the desktop preference is cleared while it has
        // no effect. Going back to System then finds a light preference, so the appearance changes
        // at most once here and ends light.
        Theme::instance()->setSetting(quorvel::Theme::Light);
        Theme::instance()->setSystemPrefersDark(false);
        Theme::instance()->setSetting(quorvel::Theme::System);
    }
};

// A settings portal of our own on the session bus: answers Read for the colour scheme and
// announces changes, as the desktop's portal does.
class PortalSettings : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // The adaptor becomes a child of the owner, which deletes it. QtDBus exports it when the owner
    // is registered on the bus, so it has to be attached before registerObject().
    explicit PortalSettings(QObject* owner) : QDBusAbstractAdaptor(owner) {}
    uint scheme = 1;

public Q_SLOTS:
    // Both the group and the key must match to get the scheme; any other request is answered with
    // 0. The scheme is wrapped in a variant inside the returned variant, as the portal's Read
    // method does, so the reader has to unwrap two layers to reach the number.
    QDBusVariant Read(const QString& group, const QString& key)
    {
        if (group == QLatin1String("org.freedesktop.appearance") && key == QLatin1String("color-scheme"))
            return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
        return QDBusVariant(QVariant(0u));
    }

Q_SIGNALS:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);
};

// Stands in for the real opener, so that clicking a link starts no browser or mail program. It
// reports success to the caller and keeps the addresses in the order of the calls, which lets the
// footer test check them by index.
class RecordingOpener final : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

} // namespace

TEST_F(ThemeReset, ColourTableHasBothAppearancesForEveryCatalogName)
{
    // An unknown name gives an invalid QColor, so isValid() tells whether the table has an entry
    // for that appearance. This loop shows that the listed names are present, and the count after
    // it shows that the table has no further ones.
    for (const ColorResource* resource : allColors) {
        SCOPED_TRACE(resource->name);
        EXPECT_TRUE(Colors::value(QString::fromLatin1(resource->name), false).isValid());
        EXPECT_TRUE(Colors::value(QString::fromLatin1(resource->name), true).isValid());
    }
    EXPECT_EQ(Colors::names().size(), std::size(allColors));
    EXPECT_FALSE(Colors::value(QStringLiteral("missing"), false).isValid());
    EXPECT_FALSE(Colors::value(QStringLiteral("aprimary"), false).isValid()) << "names are case-sensitive";

    // In dark appearance every colour comes from the dark value.
    Theme::instance()->setSetting(quorvel::Theme::Dark);
    for (const ColorResource* resource : allColors)
        EXPECT_EQ(Colors::color(*resource), Colors::value(QString::fromLatin1(resource->name), true)) << resource->name;
    // Without this the loop above could also pass if both appearances had the same values. It
    // needs aBackground to differ between light and dark.
    EXPECT_NE(Colors::color(ColorResource::aBackground), Colors::value(QStringLiteral("aBackground"), false));
}

TEST_F(ThemeReset, AppearanceFollowsTheSettingOrTheDesktopPreference)
{
    Theme* theme = Theme::instance();
    QSignalSpy changed(theme, &Theme::changed);
    // Each row gives the two inputs and the expected result. With System the desktop preference
    // decides, so {System, true} is dark; with Light or Dark it is ignored, so {Light, true} stays
    // light and {Dark, false} is dark.
    struct Case {
        quorvel::Theme setting;
        bool desktopDark;
        bool dark;
    } cases[] = {
        {quorvel::Theme::System, false, false}, {quorvel::Theme::System, true, true}, {quorvel::Theme::Dark, false, true},
        {quorvel::Theme::Light, true, false},   {quorvel::Theme::Dark, true, true},   {quorvel::Theme::System, false, false},
    };
    for (const Case& c : cases) {
        theme->setSystemPrefersDark(c.desktopDark);
        theme->setSetting(c.setting);
        EXPECT_EQ(theme->isDark(), c.dark);
        // The application palette has to be switched by the time the setters return, since no
        // event loop runs between the writes and this check.
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), Colors::value(QStringLiteral("aSecondaryBackground"), c.dark));
        // Writing the same values again notifies nobody.
        const qsizetype before = changed.size();
        theme->setSystemPrefersDark(c.desktopDark);
        theme->setSetting(c.setting);
        EXPECT_EQ(changed.size(), before);
    }
    // A change of the desktop preference under a fixed setting is not a change of appearance.
    theme->setSetting(quorvel::Theme::Light);
    // The count is taken after the setting is fixed to Light, so that only the next write can
    // raise it. The last row left the desktop preference at false, so negating it really changes
    // the stored value to true, yet the appearance stays light.
    const qsizetype before = changed.size();
    theme->setSystemPrefersDark(!theme->systemPrefersDark());
    EXPECT_EQ(changed.size(), before);
    // The portal's values: 1 prefers dark; 0 (no preference) and 2 (light) are light.
    EXPECT_TRUE(Theme::prefersDark(1));
    EXPECT_FALSE(Theme::prefersDark(0));
    EXPECT_FALSE(Theme::prefersDark(2));
}

TEST_F(ThemeReset, DesktopPreferenceIsReadFromThePortalAndFollowed)
{
    // A named connection of its own gives the fake portal a separate place on the bus, apart from
    // the default session connection, so requests and signals travel over the bus as they would
    // between two programs.
    QDBusConnection portalBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("test-portal"));
    ASSERT_TRUE(portalBus.isConnected()) << "the tests run in a private session bus";
    QObject portalObject;
    auto* portal = new PortalSettings(&portalObject);
    // The object goes up before the service name is claimed, so whoever sees the name can already
    // call Read.
    ASSERT_TRUE(portalBus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portalObject));
    ASSERT_TRUE(portalBus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));

    Theme* theme = Theme::instance();
    theme->setSetting(quorvel::Theme::System);
    // Called only when the portal can answer. The reply arrives through the event loop, so the
    // test waits for the dark appearance that scheme 1 stands for instead of checking at once.
    theme->watchDesktop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return theme->isDark(); }, 10000));

    // The desktop switches to light: the signal arrives and the appearance follows.
    QSignalSpy changed(theme, &Theme::changed);
    // The signal is built by hand, which lets the test choose the group, key and value. The path,
    // interface and member have to match what the portal uses, and the value is wrapped in a
    // variant as the signal's third argument.
    QDBusMessage signal
        = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                     QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"));
    signal << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
           << QVariant::fromValue(QDBusVariant(2u));
    ASSERT_TRUE(portalBus.send(signal));
    ASSERT_TRUE(changed.wait(10000));
    EXPECT_FALSE(theme->isDark());

    // Another group's setting changes nothing.
    QDBusMessage other
        = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                     QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"));
    other << QStringLiteral("org.gnome.desktop.interface") << QStringLiteral("color-scheme")
          << QVariant::fromValue(QDBusVariant(1u));
    portalBus.send(other);
    QDBusMessage dark
        = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                     QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"));
    dark << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
         << QVariant::fromValue(QDBusVariant(1u));
    portalBus.send(dark);
    ASSERT_TRUE(changed.wait(10000));
    EXPECT_TRUE(theme->isDark());
    EXPECT_EQ(changed.size(), 2) << "the other group's signal was ignored";

    // Undoes the registration in reverse order, and before portalObject goes out of scope, so the
    // name is never offered without an object behind it.
    portalBus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    portalBus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    (void)portal;
}

TEST_F(ThemeReset, ImagesAndSymbolsAreTintedWhenTheyPaint)
{
    for (const ImageResource* image : allImages) {
        SCOPED_TRACE(image->name);
        EXPECT_FALSE(Icons::imagePath(QString::fromLatin1(image->name)).isEmpty());
    }
    EXPECT_TRUE(Icons::imagePath(QStringLiteral("Broswer")).isEmpty()) << "names are case-sensitive";

    // The icon is given the colour resource and not a finished colour, so the tint can be looked
    // up at each painting. Asking the same object for a second pixmap after the switch to dark
    // would expose a tint fixed at creation or a stale cached pixmap.
    const QIcon copy = Icons::image(ImageResource::copy, ColorResource::aRed);
    EXPECT_TRUE(paintedOnlyIn(copy.pixmap(QSize(48, 48)).toImage(), Colors::value(QStringLiteral("aRed"), false)));
    // The same icon object paints with the dark value once the appearance is dark.
    Theme::instance()->setSetting(quorvel::Theme::Dark);
    EXPECT_TRUE(paintedOnlyIn(copy.pixmap(QSize(48, 48)).toImage(), Colors::value(QStringLiteral("aRed"), true)));

    // Desktop symbols by freedesktop name, from the fallback theme when the desktop has none.
    for (const char* name : {"xmark", "ellipsis", "chevron.down", "chevron.up", "chevron.right", "checkmark", "magnifyingglass",
                             "eye", "eye.slash", "arrow.down", "arrow.up", "doc.on.doc"}) {
        SCOPED_TRACE(name);
        const QString symbolName = Icons::freedesktopName(QString::fromLatin1(name));
        EXPECT_TRUE(symbolName.endsWith(QLatin1String("-symbolic")));
        EXPECT_TRUE(Icons::hasSymbol(symbolName));
    }
    // Here the tint is a plain QColor, so the symbol must come out white although the appearance
    // is still dark from the step above.
    const QIcon close = Icons::symbol(QStringLiteral("window-close-symbolic"), QColor(Qt::white));
    EXPECT_TRUE(paintedOnlyIn(close.pixmap(QSize(32, 32)).toImage(), QColor(Qt::white)));
}

TEST(Fonts, PixelSizesWeightsAndFamilies)
{
    // Sizes are compared in pixels, which do not depend on the screen's resolution as points do.
    // The first family must be Inter; value(0) gives an empty string for an empty list, so a
    // missing family fails the comparison instead of crashing.
    struct Case {
        QFont font;
        int pixels;
        QFont::Weight weight;
    } cases[] = {{Fonts::semibold30(), 30, QFont::DemiBold},
                 {Fonts::semibold14(), 14, QFont::DemiBold},
                 {Fonts::medium14(), 14, QFont::Medium},
                 {Fonts::regular12(), 12, QFont::Normal},
                 {Fonts::regular10(), 10, QFont::Normal}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.font.pixelSize(), c.pixels);
        EXPECT_EQ(c.font.weight(), c.weight);
        EXPECT_EQ(c.font.families().value(0), QStringLiteral("Inter"));
    }
    EXPECT_TRUE(Fonts::families().contains(QStringLiteral("Noto Sans Devanagari")));
    EXPECT_TRUE(Fonts::families().contains(QStringLiteral("Noto Sans CJK SC")));
    // The faces are installed: the interface does not silently fall back to another family.
    EXPECT_EQ(QFontInfo(Fonts::semibold14()).family(), QStringLiteral("Inter"));
}

TEST(ProgressRing, SweepFollowsTheFraction)
{
    // The sweep is the fraction, held between 0 and 1, times 360 degrees: 0.25 gives 90, while 1.7
    // counts as 1 and gives 360, and -0.5 counts as 0. A new ring has its value at once, without
    // the animation that setProgress() starts.
    const struct {
        double progress;
        double sweep;
    } cases[] = {{0, 0}, {0.25, 90}, {0.5, 180}, {1, 360}, {1.7, 360}, {-0.5, 0}};
    for (const auto& c : cases) {
        CircularProgressView ring(c.progress, 4);
        EXPECT_DOUBLE_EQ(ring.sweepDegrees(), c.sweep) << c.progress;
    }

    // A quarter ring runs from the top to the right-hand side, clockwise.
    CircularProgressView ring(0.25, 6);
    ring.setColorName(QStringLiteral("aAccent"));
    ring.resize(60, 60);
    const QImage image = ring.grab().toImage();
    const QColor accent = Colors::color(ColorResource::aAccent);
    // The sampled points lie about 28 pixels from the centre of the 60 by 60 widget, near its edge
    // and close to the diagonals. Either of two neighbouring points is enough for the drawn
    // quadrant, which leaves room for small rounding differences. The coordinates are image
    // pixels, so they match the widget's only at a device pixel ratio of 1.
    const auto solid
        = [&](int x, int y) { return image.pixelColor(x, y).rgb() == accent.rgb() && image.pixelColor(x, y).alpha() > 200; };
    EXPECT_TRUE(solid(51, 10) || solid(50, 11)) << "upper right quadrant is drawn";
    EXPECT_FALSE(solid(9, 50)) << "lower left quadrant shows only the track";
    EXPECT_FALSE(solid(10, 10)) << "upper left quadrant shows only the track";

    // A change animates to the new value.
    ring.setProgress(1.0);
    // The exact comparison is met only when the animation lands on its end value, not merely near
    // it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ring.sweepDegrees() == 360.0; }, 10000));
}

TEST(Footer, StylesAndLinks)
{
    // Declared before the footers so that it outlives them, since they call it when a button is
    // clicked.
    RecordingOpener opener;
    FooterView legal(0, opener);
    // The buttons are found by object name, so these names are a contract between the footer and
    // its tests. All three are checked for null before they are clicked.
    auto* terms = legal.findChild<QPushButton*>(QStringLiteral("footer.terms"));
    auto* privacy = legal.findChild<QPushButton*>(QStringLiteral("footer.privacy"));
    auto* mail = legal.findChild<QPushButton*>(QStringLiteral("footer.mail"));
    ASSERT_TRUE(terms && privacy && mail);
    EXPECT_EQ(legal.findChild<QLabel*>(QStringLiteral("footer.copyright")), nullptr);
    EXPECT_EQ(legal.height(), 32);
    terms->click();
    privacy->click();
    mail->click();
    ASSERT_EQ(opener.opened.size(), 3);
    EXPECT_EQ(opener.opened[0], Constants::termsURL());
    EXPECT_EQ(opener.opened[1], Constants::termsURL()) << "both legal links open the same page";
    EXPECT_EQ(opener.opened[2], Constants::supportMailURL());
    EXPECT_EQ(opener.opened[2].scheme(), QStringLiteral("mailto"));

    for (int style : {1, 2, -1}) {
        FooterView notice(style, opener);
        EXPECT_NE(notice.findChild<QLabel*>(QStringLiteral("footer.copyright")), nullptr) << style;
        EXPECT_EQ(notice.findChild<QPushButton*>(QStringLiteral("footer.terms")), nullptr) << style;
        EXPECT_NE(notice.findChild<QPushButton*>(QStringLiteral("footer.mail")), nullptr) << style;
    }
}

// Adds a visible host window to the theme reset. The host is declared before the toast centre, so
// it is destroyed after it and the centre does not outlive its main window.
class ToastTest : public ThemeReset {
protected:
    void SetUp() override
    {
        m_host.resize(600, 400);
        m_host.move(100, 100);
        m_host.show();
        // The toast is placed by the host's frame geometry, so the window must really be on screen
        // before a test shows one.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_host));
        m_center.setMainWindow(&m_host);
    }
    QWidget m_host;
    ToastCenter m_center;
};

TEST_F(ToastTest, ShowsOverTheWindowAndFadesAway)
{
    QSignalSpy dismissed(&m_center, &ToastCenter::dismissed);
    const ToastMessage error = ToastMessage::error(QStringLiteral("The agent could not be saved"));
    m_center.show(error, std::nullopt, std::chrono::milliseconds(300));
    ASSERT_NE(m_center.panel(), nullptr);
    EXPECT_TRUE(m_center.panel()->isVisible());
    EXPECT_FALSE(m_center.panel()->isActiveWindow()) << "a toast never takes the focus";
    EXPECT_TRUE(m_center.panel()->windowFlags().testFlag(Qt::WindowTransparentForInput));
    auto* text = m_center.panel()->findChild<QLabel*>(QStringLiteral("toast.text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), error.text);
    EXPECT_EQ(text->palette().color(QPalette::WindowText), Colors::color(ColorResource::aWhite));

    // Centred over the host; the bottom edge 60 px above the host's, after the 20 px slide.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m_center.panel()->geometry().bottom() == m_host.frameGeometry().bottom() - 60; }, 10000));
    // One pixel of difference is allowed because QRect::center() works in whole numbers, and a
    // panel of odd width cannot share the exact centre of a host of even width.
    EXPECT_LE(std::abs(m_center.panel()->geometry().center().x() - m_host.frameGeometry().center().x()), 1);

    ASSERT_TRUE(dismissed.wait(10000));
    EXPECT_EQ(dismissed.first().first().value<ToastMessage>(), error);
    EXPECT_FALSE(m_center.panel()->isVisible());
    EXPECT_FALSE(m_center.isShowing());
}

TEST_F(ToastTest, NewerToastReplacesTheOldAndSurvivesItsFadeOut)
{
    const ToastMessage first{QUuid::createUuid(), false, QStringLiteral("Copied")};
    const ToastMessage second{QUuid::createUuid(), false, QStringLiteral("A much longer notice that is never wrapped or cut")};
    // A duration of zero brings the fade-out on quickly, so the second toast can be shown in the
    // middle of it. That is the moment at which a leftover end of the first fade could hide the
    // panel under the new text.
    m_center.show(first, ToastPosition::Top, std::chrono::milliseconds(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_center.isFadingOut(); }, 10000));
    QWidget* panel = m_center.panel();

    int hidesWhileSecondUp = 0;
    bool secondFading = false;
    // Counts Hide events as they happen, because a panel that was hidden and shown again between
    // two polls would go unnoticed. Returning false lets the event continue to the panel. The
    // callback must be set before the filter is installed, since calling an empty std::function
    // throws.
    struct HideWatch : QObject {
        std::function<void()> onHide;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Hide)
                onHide();
            return false;
        }
    } watch;
    watch.onHide = [&] {
        if (!secondFading)
            ++hidesWhileSecondUp;
    };
    panel->installEventFilter(&watch);

    m_center.show(second, ToastPosition::Top, std::chrono::milliseconds(600));
    EXPECT_FALSE(m_center.isFadingOut()) << "the old fade-out was stopped";
    EXPECT_EQ(m_center.panel(), panel) << "one panel serves every toast";
    EXPECT_EQ(m_center.current(), second);
    // Top: 60 px below the host's upper edge once the slide has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->geometry().top() == m_host.frameGeometry().top() + 60; }, 10000));
    auto* text = panel->findChild<QLabel*>(QStringLiteral("toast.text"));
    EXPECT_GE(text->width(), text->sizeHint().width()) << "the text is not cut";

    // The second toast stays until its own dismissal starts, long after the first fade would end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_center.isFadingOut(); }, 10000));
    // From here on a hide is the expected end of the second toast, so the watcher stops counting.
    secondFading = true;
    EXPECT_EQ(hidesWhileSecondUp, 0);
    EXPECT_TRUE(panel->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->isVisible(); }, 10000));
    // The callback holds references to locals of this test, so the filter comes off the panel
    // before they go.
    panel->removeEventFilter(&watch);
}

TEST_F(ToastTest, StaysItsWholeDurationBeforeFadingOut)
{
    // Measured from before show() to the first look at the fade-out, which can only add time:
    // a toast that starts fading before its duration is up was dismissed early.
    for (const auto duration : {std::chrono::milliseconds(2000), std::chrono::milliseconds(700)}) {
        QElapsedTimer clock;
        clock.start();
        m_center.show(ToastMessage{QUuid::createUuid(), false, QStringLiteral("Copied")}, std::nullopt, duration);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_center.isFadingOut(); }, 10000));
        EXPECT_GE(clock.elapsed(), duration.count()) << duration.count();
        // Waits until the toast is gone, so the next round starts with nothing showing and
        // measures only its own toast.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_center.isShowing(); }, 10000));
    }
}

TEST_F(ToastTest, WithoutAWindowNothingShowsAndAToastStillUpIsDismissed)
{
    QSignalSpy dismissed(&m_center, &ToastCenter::dismissed);
    const ToastMessage first{QUuid::createUuid(), false, QStringLiteral("Copied")};
    // A minute is far longer than the test runs, so only the second show() can end this toast.
    m_center.show(first, std::nullopt, std::chrono::seconds(60));
    ASSERT_TRUE(m_center.isShowing());
    m_host.hide();

    QSignalSpy shown(&m_center, &ToastCenter::shown);
    // With the host hidden the new toast is refused, and the call also takes down the one still
    // up, at once and without a fade. Only the first message is reported as dismissed, because the
    // second was never shown.
    m_center.show(ToastMessage{QUuid::createUuid(), false, QStringLiteral("Second")});
    EXPECT_EQ(shown.size(), 0);
    EXPECT_FALSE(m_center.isShowing());
    EXPECT_FALSE(m_center.panel()->isVisible());
    ASSERT_EQ(dismissed.size(), 1);
    EXPECT_EQ(dismissed.first().first().value<ToastMessage>(), first);
}

#include "ThemeToastTest.moc"
