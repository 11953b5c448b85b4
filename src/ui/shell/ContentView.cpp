#include "ui/shell/ContentView.h"

#include "state/AppState.h"
#include "ui/agents/AgentsView.h"
#include "ui/kit/Colors.h"
#include "ui/shell/ConsoleView.h"
#include "ui/shell/InviteView.h"
#include "ui/shell/ProfileView.h"
#include "ui/shell/SettingsView.h"
#include "ui/shell/TopView.h"
#include "ui/skills/AgentSkillView.h"
#include "ui/wallet/WalletSettingsView.h"

#include <QVBoxLayout>

namespace quorvel {

ContentView::ContentView(AppState* state, QWidget* parent) : QWidget(parent), m_state(state)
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

    // The content paints at once: the agent list shows that it is loading until the session's
    // lists arrive, and fills in then. Shown while the secrets are still being read, it starts
    // the session once the user (with the token) is there.
    if (m_state->user())
        startSession();
    else
        m_waitForUser = connect(m_state, &AppState::userChanged, this, [this] {
            if (m_state->user())
                startSession();
        });
    showTab();
}

ContentView::~ContentView()
{
    m_state->endSession();
}

void ContentView::startSession()
{
    disconnect(m_waitForUser);
    m_state->start(
        this, m_state->startSession(), [this] { endLoading(); }, [this](std::exception_ptr) { endLoading(); });
}

void ContentView::endLoading()
{
    m_loading = false;
    if (auto* console = qobject_cast<ConsoleView*>(m_screen))
        console->agentsView()->setLoading(false);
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
    case Tab::Kind::Console: {
        // The first screen of the content is painted with its list before an agent's panes come.
        auto* console = new ConsoleView(m_state, static_cast<int>(tab.consoleTab()), false, !m_screen, this);
        console->agentsView()->setLoading(m_loading);
        return console;
    }
    case Tab::Kind::Wallet: return new wallet::WalletSettingsView(m_state, this);
    case Tab::Kind::Profile: return new ProfileView(m_state, this);
    case Tab::Kind::Settings: return new SettingsView(m_state, this);
    case Tab::Kind::Invite: return new InviteView(m_state, this);
    case Tab::Kind::AgentSkill: return new skills::AgentSkillView(m_state, tab.agent(), tab.skill(), this);
    }
    return new QWidget(this);
}

} // namespace quorvel
