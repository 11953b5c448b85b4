/*
 * Builds two rows, each a label with a button that opens a menu, and a version line under them.
 * Data goes round one way: a menu entry calls the state's setter, the state signals the change,
 * and updateLabels() reads the state's value back into the button. No choice is stored here.
 * Construction order matters: buildMenus() adds the theme entries without text, and retranslate()
 * fills them in along with the labels before it calls updateLabels().
 */
#include "ui/shell/SettingsView.h"

#include "model/Constants.h"
#include "state/AppState.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/PopupPlacement.h"
#include "ui/kit/Theme.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvel {

using namespace kit;

namespace {

QToolButton* menuButton(const QString& objectName, QMenu* menu, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setFont(Fonts::semibold18());
    button->setCursor(Qt::PointingHandCursor);
    // Opens the menu on press, so the button needs no clicked handler of its own.
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The chevron trails the text.
    button->setLayoutDirection(Qt::RightToLeft);
    button->setIconSize(QSize(12, 12));
    button->setAutoRaise(true);
    // Qt's own menu arrow is hidden because the trailing icon takes its place. No text colour is
    // set here, which leaves it to the palette the constructor fills in.
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 12px 0px; }"
                                         " QToolButton::menu-indicator { image: none; width: 0px; }"));
    // The button does not take ownership of the menu, whose parent is the page passed to
    // choiceMenu(); the button itself belongs to the row widget.
    button->setMenu(menu);
    kit::keepInWindow(menu, button);
    return button;
}

QMenu* choiceMenu(const QString& objectName, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(objectName);
    menu->setFont(Fonts::regular14());
    return menu;
}

} // namespace

SettingsView::SettingsView(AppState* state, QWidget* parent)
    : AccountPage(QStringLiteral("settingsView"), state, parent), m_state(state)
{
    auto* rows = new QWidget();
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    // A setting row: label, flexible space, menu button.
    const auto settingRow = [rows](QLabel* label, QToolButton* button) {
        auto* line = new QHBoxLayout();
        line->addWidget(label);
        line->addStretch(1);
        line->addWidget(button);
        return AccountPage::dividedRow(line, rows);
    };

    m_themeLabel = new QLabel(rows);
    m_themeLabel->setObjectName(QStringLiteral("settingsView.themeLabel"));
    m_themeLabel->setFont(Fonts::medium14());
    Colors::bindForeground(m_themeLabel, QStringLiteral("aPrimary"));
    m_themeMenu = choiceMenu(QStringLiteral("settingsView.themeMenu"), this);
    m_themeButton = menuButton(QStringLiteral("settingsView.theme"), m_themeMenu, rows);
    rowsLayout->addWidget(settingRow(m_themeLabel, m_themeButton));

    m_languageLabel = new QLabel(rows);
    m_languageLabel->setObjectName(QStringLiteral("settingsView.languageLabel"));
    m_languageLabel->setFont(Fonts::medium14());
    Colors::bindForeground(m_languageLabel, QStringLiteral("aPrimary"));
    m_languageMenu = choiceMenu(QStringLiteral("settingsView.languageMenu"), this);
    m_languageButton = menuButton(QStringLiteral("settingsView.language"), m_languageMenu, rows);
    rowsLayout->addWidget(settingRow(m_languageLabel, m_languageButton));
    // Takes the spare height, so the rows stay together at the top of the list.
    rowsLayout->addStretch(1);
    addList(rows, QStringLiteral("settingsView.list"));

    // The version row is centred on the page, whatever the column's width.
    auto* versionRow = new QHBoxLayout();
    versionRow->setSpacing(2);
    versionRow->addStretch(1);
    m_versionTitle = new QLabel(this);
    m_versionTitle->setObjectName(QStringLiteral("settingsView.versionTitle"));
    m_versionTitle->setFont(Fonts::regular12());
    Colors::bindForeground(m_versionTitle, QStringLiteral("aSecondary"));
    // Set once and never retranslated, unlike the title beside it.
    m_version = new QLabel(Constants::appVersion(), this);
    m_version->setObjectName(QStringLiteral("settingsView.version"));
    m_version->setFont(Fonts::regular12());
    m_version->setTextFormat(Qt::PlainText);
    Colors::bindForeground(m_version, QStringLiteral("aSecondary"));
    versionRow->addWidget(m_versionTitle);
    versionRow->addWidget(m_version);
    versionRow->addStretch(1);
    addAboveFooter(versionRow, 24);

    // Must come before retranslate(), which walks the theme actions made here.
    buildMenus();
    // Both the icon and the palette hold colours resolved at the time of the call, so this runs
    // once now and again whenever the kit's theme changes.
    const auto tint = [this] {
        const QIcon chevron = Icons::symbol(Icons::freedesktopName(QStringLiteral("chevron.down")), ColorResource::aPrimary);
        m_themeButton->setIcon(chevron);
        m_languageButton->setIcon(chevron);
        for (QToolButton* button : {m_themeButton, m_languageButton}) {
            QPalette p = button->palette();
            p.setColor(QPalette::ButtonText, Colors::color(ColorResource::aPrimary));
            button->setPalette(p);
        }
    };
    tint();
    connect(kit::Theme::instance(), &kit::Theme::changed, this, tint);
    // The buttons follow the state rather than the click, so a change made elsewhere shows up here
    // too.
    connect(m_state, &AppState::themeChanged, this, &SettingsView::updateLabels);
    connect(m_state, &AppState::languageChanged, this, &SettingsView::updateLabels);
    retranslate();
}

// System leaves the switch by break and shares the final return with any value outside the enum,
// so the result is never null.
const char* SettingsView::themeKey(quorvel::Theme theme)
{
    switch (theme) {
    case quorvel::Theme::Dark: return "Theme_Dark";
    case quorvel::Theme::Light: return "Theme_Light";
    case quorvel::Theme::System: break;
    }
    return "Theme_System";
}

// A native name of Deutsch with a raw value of German gives Deutsch (German).
QString SettingsView::languageChoiceText(Language language)
{
    return nativeName(language) + QStringLiteral(" (") + rawValue(language) + QLatin1Char(')');
}

// Runs once, from the constructor; a second run would append every entry again.
void SettingsView::buildMenus()
{
    for (const quorvel::Theme theme : allThemes()) {
        QAction* action = m_themeMenu->addAction(QString());
        action->setObjectName(QStringLiteral("settingsView.theme.") + rawValue(theme));
        // Lets retranslate() find the key for this entry without relying on its position in the
        // menu.
        action->setData(static_cast<int>(theme));
        connect(action, &QAction::triggered, this, [this, theme] { m_state->setTheme(theme); });
    }
    // Language entries are data: each language's own name with its English name, in every
    // interface language.
    for (const Language language : allLanguages()) {
        QAction* action = m_languageMenu->addAction(languageChoiceText(language));
        action->setObjectName(QStringLiteral("settingsView.language.") + rawValue(language));
        connect(action, &QAction::triggered, this, [this, language] { m_state->setLanguage(language); });
    }
}

// Reads the row labels for the accessible names, so they must hold their new text first. With the
// label Theme and the choice text Dark, the button is announced as Theme: Dark.
void SettingsView::updateLabels()
{
    m_themeButton->setText(qtTrId(themeKey(m_state->theme())));
    m_themeButton->setAccessibleName(m_themeLabel->text() + QStringLiteral(": ") + m_themeButton->text());
    m_languageButton->setText(nativeName(m_state->language()));
    m_languageButton->setAccessibleName(m_languageLabel->text() + QStringLiteral(": ") + m_languageButton->text());
}

void SettingsView::retranslate()
{
    setTitle(qtTrId("Settings"));
    m_themeLabel->setText(qtTrId("Theme"));
    m_languageLabel->setText(qtTrId("Language"));
    m_versionTitle->setText(qtTrId("Version"));
    const QList<QAction*> themeActions = m_themeMenu->actions();
    for (QAction* action : themeActions)
        action->setText(qtTrId(themeKey(static_cast<quorvel::Theme>(action->data().toInt()))));
    // Last, since it combines the label texts set above with the current choices.
    updateLabels();
}

void SettingsView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    AccountPage::changeEvent(event);
}

} // namespace quorvel
