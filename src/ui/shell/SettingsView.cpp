#include "ui/shell/SettingsView.h"

#include "model/Constants.h"
#include "state/AppState.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/FooterView.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Theme.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvel {

using namespace kit;

namespace {

// A setting row: label, flexible space, menu button, with a divider along its bottom edge.
QWidget* settingRow(QLabel* label, QToolButton* button, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* outer = new QVBoxLayout(row);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* line = new QHBoxLayout();
    line->addWidget(label);
    line->addStretch(1);
    line->addWidget(button);
    outer->addLayout(line);
    auto* divider = new QFrame(row);
    divider->setFixedHeight(1);
    Colors::bindBackground(divider, QStringLiteral("aStroke"));
    outer->addWidget(divider);
    return row;
}

QToolButton* menuButton(const QString& objectName, QMenu* menu, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setFont(Fonts::semibold18());
    button->setCursor(Qt::PointingHandCursor);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The chevron trails the text.
    button->setLayoutDirection(Qt::RightToLeft);
    button->setIconSize(QSize(12, 12));
    button->setAutoRaise(true);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 12px 0px; }"
                                         " QToolButton::menu-indicator { image: none; width: 0px; }"));
    button->setMenu(menu);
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
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("settingsView"));
    Colors::bindBackground(this, QStringLiteral("aBackground"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 72, 0, 24);
    root->setSpacing(0);

    auto* mainRow = new QHBoxLayout();
    mainRow->setSpacing(0);
    mainRow->addStretch(1);
    auto* column = new QWidget(this);
    column->setMaximumWidth(456);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(36);
    m_title = new QLabel(column);
    m_title->setObjectName(QStringLiteral("settingsView.title"));
    m_title->setFont(Fonts::semibold24());
    Colors::bindForeground(m_title, QStringLiteral("aPrimary"));
    columnLayout->addWidget(m_title);

    auto* scroll = new QScrollArea(column);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* rows = new QWidget();
    rows->setAutoFillBackground(false);
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);

    m_themeLabel = new QLabel(rows);
    m_themeLabel->setObjectName(QStringLiteral("settingsView.themeLabel"));
    m_themeLabel->setFont(Fonts::medium14());
    Colors::bindForeground(m_themeLabel, QStringLiteral("aPrimary"));
    m_themeMenu = choiceMenu(QStringLiteral("settingsView.themeMenu"), this);
    m_themeButton = menuButton(QStringLiteral("settingsView.theme"), m_themeMenu, rows);
    rowsLayout->addWidget(settingRow(m_themeLabel, m_themeButton, rows));

    m_languageLabel = new QLabel(rows);
    m_languageLabel->setObjectName(QStringLiteral("settingsView.languageLabel"));
    m_languageLabel->setFont(Fonts::medium14());
    Colors::bindForeground(m_languageLabel, QStringLiteral("aPrimary"));
    m_languageMenu = choiceMenu(QStringLiteral("settingsView.languageMenu"), this);
    m_languageButton = menuButton(QStringLiteral("settingsView.language"), m_languageMenu, rows);
    rowsLayout->addWidget(settingRow(m_languageLabel, m_languageButton, rows));
    rowsLayout->addStretch(1);
    scroll->setWidget(rows);
    columnLayout->addWidget(scroll, 1);

    mainRow->addWidget(column, 1);
    mainRow->addStretch(1);
    root->addLayout(mainRow, 1);
    root->addSpacing(24);

    // The version row is centred on the page, whatever the column's width.
    auto* versionRow = new QHBoxLayout();
    versionRow->setSpacing(2);
    versionRow->addStretch(1);
    m_versionTitle = new QLabel(this);
    m_versionTitle->setObjectName(QStringLiteral("settingsView.versionTitle"));
    m_versionTitle->setFont(Fonts::regular12());
    Colors::bindForeground(m_versionTitle, QStringLiteral("aSecondary"));
    m_version = new QLabel(Constants::appVersion(), this);
    m_version->setObjectName(QStringLiteral("settingsView.version"));
    m_version->setFont(Fonts::regular12());
    m_version->setTextFormat(Qt::PlainText);
    Colors::bindForeground(m_version, QStringLiteral("aSecondary"));
    versionRow->addWidget(m_versionTitle);
    versionRow->addWidget(m_version);
    versionRow->addStretch(1);
    root->addLayout(versionRow);
    root->addWidget(new FooterView(1, m_state->services().urlOpener, this));

    buildMenus();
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
    connect(m_state, &AppState::themeChanged, this, &SettingsView::updateLabels);
    connect(m_state, &AppState::languageChanged, this, &SettingsView::updateLabels);
    retranslate();
}

const char* SettingsView::themeKey(quorvel::Theme theme)
{
    switch (theme) {
    case quorvel::Theme::Dark:
        return "Theme_Dark";
    case quorvel::Theme::Light:
        return "Theme_Light";
    case quorvel::Theme::System:
        break;
    }
    return "Theme_System";
}

QString SettingsView::languageChoiceText(Language language)
{
    return nativeName(language) + QStringLiteral(" (") + rawValue(language) + QLatin1Char(')');
}

void SettingsView::buildMenus()
{
    for (const quorvel::Theme theme : allThemes()) {
        QAction* action = m_themeMenu->addAction(QString());
        action->setObjectName(QStringLiteral("settingsView.theme.") + rawValue(theme));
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

void SettingsView::updateLabels()
{
    m_themeButton->setText(qtTrId(themeKey(m_state->theme())));
    m_themeButton->setAccessibleName(m_themeLabel->text() + QStringLiteral(": ") + m_themeButton->text());
    m_languageButton->setText(nativeName(m_state->language()));
    m_languageButton->setAccessibleName(m_languageLabel->text() + QStringLiteral(": ") + m_languageButton->text());
}

void SettingsView::retranslate()
{
    m_title->setText(qtTrId("Settings"));
    m_themeLabel->setText(qtTrId("Theme"));
    m_languageLabel->setText(qtTrId("Language"));
    m_versionTitle->setText(qtTrId("Version"));
    const QList<QAction*> themeActions = m_themeMenu->actions();
    for (QAction* action : themeActions)
        action->setText(qtTrId(themeKey(static_cast<quorvel::Theme>(action->data().toInt()))));
    updateLabels();
}

void SettingsView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace quorvel
