#include "ui/shell/ContentView.h"

#include "state/AppState.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/shell/ConsoleView.h"
#include "ui/shell/InviteView.h"
#include "ui/shell/ProfileView.h"
#include "ui/shell/SettingsView.h"
#include "ui/shell/TopView.h"
#include "ui/skills/AgentSkillView.h"
#include "ui/wallet/WalletSettingsView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVBoxLayout>

namespace quorvel {

namespace {

// The longest the first paint of the content waits for the session's lists.
constexpr int kFirstLoadWaitMs = 300;
// Posted behind the window's paint request once the content may paint.
const auto kLoadedShownEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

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
    connect(m_state, &AppState::tabChanged, this, &ContentView::showTab);

    // The content is first painted with the session's lists in it (or once the load has failed
    // or taken too long), rather than empty and again a moment later with the lists.
    setUpdatesEnabled(false);
    m_firstLoadLimit.setSingleShot(true);
    m_firstLoadLimit.setInterval(kFirstLoadWaitMs);
    connect(&m_firstLoadLimit, &QTimer::timeout, this, &ContentView::showLoaded);
    m_firstLoadLimit.start();
    m_state->start(this, m_state->startSession(), [this] { showLoaded(); }, [this](std::exception_ptr) { showLoaded(); });
    // The bar and the screen are built on a later turn, with the session's requests already on
    // their way; at start-up, once the font list is read, the replies that come before are
    // handled meanwhile.
    kit::Fonts::whenDatabaseLoaded(this, [this] { build(); });
}

void ContentView::build()
{
    if (m_top)
        return;
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    m_top = new TopView(m_state, this);
    layout->addWidget(m_top);
    auto* line = new QWidget(this);
    line->setFixedHeight(1);
    kit::Colors::bindBackground(line, QStringLiteral("aStroke"));
    layout->addWidget(line);
    // Shown now rather than on the layout's own next turn: the content is on show already.
    m_top->show();
    line->show();
    showTab();
    if (m_loaded)
        showLoaded();
}

ContentView::~ContentView()
{
    m_state->endSession();
}

void ContentView::showLoaded()
{
    m_firstLoadLimit.stop();
    // Lists that come before the bar and the screen are built are shown with them.
    m_loaded = true;
    if (!m_top)
        return;
    if (!updatesEnabled())
        setUpdatesEnabled(true);
    if (m_loadedPosted)
        return;
    m_loadedPosted = true;
    // Announced after the window's next paint, which comes with its update request; a window not
    // on show has no paint to wait for.
    if (isVisible())
        window()->installEventFilter(this);
    else
        QCoreApplication::postEvent(this, new QEvent(kLoadedShownEvent));
}

bool ContentView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest && watched == window()) {
        watched->removeEventFilter(this);
        // Posted now, delivered once this paint is done.
        QCoreApplication::postEvent(this, new QEvent(kLoadedShownEvent));
    }
    return QWidget::eventFilter(watched, event);
}

bool ContentView::event(QEvent* event)
{
    if (event->type() == kLoadedShownEvent) {
        m_shownLoaded = true;
        emit loadedShown();
        return true;
    }
    return QWidget::event(event);
}

void ContentView::showTab()
{
    // Before the bar is built the screen waits for it.
    if (!m_top)
        return;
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
        return new ConsoleView(m_state, static_cast<int>(tab.consoleTab()), false, !m_shownLoaded, this);
    case Tab::Kind::Wallet:
        return new wallet::WalletSettingsView(m_state, this);
    case Tab::Kind::Profile:
        return new ProfileView(m_state, this);
    case Tab::Kind::Settings:
        return new SettingsView(m_state, this);
    case Tab::Kind::Invite:
        return new InviteView(m_state, this);
    case Tab::Kind::AgentSkill:
        return new skills::AgentSkillView(m_state, tab.agent(), tab.skill(), this);
    }
    return new QWidget(this);
}

} // namespace quorvel
