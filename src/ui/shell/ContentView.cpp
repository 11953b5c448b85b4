#include "ui/shell/ContentView.h"

#include "state/AppState.h"
#include "ui/kit/Colors.h"
#include "ui/shell/ConsoleView.h"
#include "ui/shell/TopView.h"
#include "ui/wallet/WalletSettingsView.h"

#if __has_include("ui/shell/ProfileView.h")
#include "ui/shell/ProfileView.h"
#define QUORVEL_HAS_PROFILE_VIEW 1
#endif
#if __has_include("ui/shell/SettingsView.h")
#include "ui/shell/SettingsView.h"
#define QUORVEL_HAS_SETTINGS_VIEW 1
#endif
#if __has_include("ui/shell/InviteView.h")
#include "ui/shell/InviteView.h"
#define QUORVEL_HAS_INVITE_VIEW 1
#endif

#include <QVBoxLayout>

namespace quorvel {

namespace {

// A screen that is not part of this build yet: an empty frame with the tab's name.
QWidget* emptyScreen(const QString& name, QWidget* parent)
{
    auto* screen = new QWidget(parent);
    screen->setObjectName(name);
    return screen;
}

} // namespace

ContentView::ContentView(AppState* state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("contentView"));
    kit::Colors::bindBackground(this, QStringLiteral("aSecondaryBackground"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_top = new TopView(m_state, this);
    layout->addWidget(m_top);
    auto* line = new QWidget(this);
    line->setFixedHeight(1);
    kit::Colors::bindBackground(line, QStringLiteral("aStroke"));
    layout->addWidget(line);
    connect(m_state, &AppState::tabChanged, this, &ContentView::showTab);
    showTab();
    m_state->start(this, m_state->startSession(), [] {}, [](std::exception_ptr) {});
}

ContentView::~ContentView()
{
    m_state->endSession();
}

void ContentView::showTab()
{
    const Tab tab = m_state->tab();
    // Another console tab keeps the console (it takes its tab number only when it is built);
    // any other change builds the screen afresh.
    if (m_screen && tab.kind() == m_shownTab.kind() && (tab.kind() == Tab::Kind::Console || tab == m_shownTab)) {
        m_shownTab = tab;
        return;
    }
    m_shownTab = tab;
    if (m_screen) {
        layout()->removeWidget(m_screen);
        m_screen->hide();
        m_screen->deleteLater();
    }
    m_screen = makeScreen(tab);
    static_cast<QVBoxLayout*>(layout())->addWidget(m_screen, 1);
    m_screen->show();
}

QWidget* ContentView::makeScreen(const Tab& tab)
{
    switch (tab.kind()) {
    case Tab::Kind::Console:
        return new ConsoleView(m_state, static_cast<int>(tab.consoleTab()), false, this);
    case Tab::Kind::Wallet:
        return new wallet::WalletSettingsView(m_state, this);
    case Tab::Kind::Profile:
#ifdef QUORVEL_HAS_PROFILE_VIEW
        return new ProfileView(m_state, this);
#else
        return emptyScreen(QStringLiteral("profile"), this);
#endif
    case Tab::Kind::Settings:
#ifdef QUORVEL_HAS_SETTINGS_VIEW
        return new SettingsView(m_state, this);
#else
        return emptyScreen(QStringLiteral("settings"), this);
#endif
    case Tab::Kind::Invite:
#ifdef QUORVEL_HAS_INVITE_VIEW
        return new InviteView(m_state, this);
#else
        return emptyScreen(QStringLiteral("invite"), this);
#endif
    case Tab::Kind::AgentSkill:
        return emptyScreen(QStringLiteral("agentSkill"), this);
    }
    return emptyScreen(QString(), this);
}

} // namespace quorvel
