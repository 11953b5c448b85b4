/*
 * Keeps one content widget below a row of tab buttons in step with two inputs: the chosen tab and
 * the application state's selected agent. A tab click goes through selectTab, which restyles the
 * buttons, builds the new content and then announces the change; a change of agent goes straight
 * to rebuildContent. A rebuild discards the old widget and makes a new one, so what a tab's widget
 * holds itself is lost, while the tab number and the bottom-panel flag live in this object and
 * carry over.
 */
#include "ui/agents/DetailView.h"

#include "state/AppState.h"
#include "ui/agents/AgentsStyle.h"
#include "ui/agents/DetailA2AView.h"
#include "ui/agents/DetailBasicView.h"
#include "ui/agents/DetailSkillsView.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvel {

namespace st = agents_style;

namespace {

struct TabItem {
    int tag;
    const char* key;
    const ImageResource* image;
    const char* name;
};

// The order here is the order of the buttons on screen and of m_tabButtons, which updateTabButtons
// matches to this table by index. The tag is the number that selectTab and the switch in
// rebuildContent work with, so a new entry needs a matching case there or it falls to the default
// one.
const TabItem kTabs[] = {
    {0, "Agent_Details", &ImageResource::console, "detail.tab.basics"},
    {1, "Agent_Skills", &ImageResource::skills, "detail.tab.skills"},
    {2, "Wallet", &ImageResource::wallet, "detail.tab.wallet"},
    {3, "A2A", &ImageResource::a2a, "detail.tab.a2a"},
};

} // namespace

DetailView::DetailView(AppState* state, int selectedTab, bool bottomPanelOpen, WalletTabFactory walletTab, QWidget* parent)
    : QWidget(parent), m_state(state), m_selectedTab(selectedTab), m_bottomPanelOpen(bottomPanelOpen),
      m_walletTab(std::move(walletTab))
{
    setObjectName(QStringLiteral("detail"));
    setAttribute(Qt::WA_StyledBackground);
    st::bindStyle(this,
                  [] { return QStringLiteral("QWidget#detail { background: %1; }").arg(st::css(ColorResource::aBackground)); });
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(12, 12, 12, 12);
    m_layout->setSpacing(6);
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("detail.tabs"));
    // The dot in the object name is escaped in the selector; unescaped, a style sheet would read
    // it as the start of a class selector and the rule would miss this frame.
    st::bindStyle(header, [] {
        return QStringLiteral("QFrame#detail\\.tabs { background: %1; border-radius: 8px; }")
            .arg(st::css(ColorResource::aSecondaryBackground));
    });
    auto* tabs = new QHBoxLayout(header);
    tabs->setContentsMargins(4, 4, 4, 4);
    tabs->setSpacing(4);
    for (const TabItem& item : kTabs) {
        auto* b = new QToolButton(header);
        b->setObjectName(QString::fromLatin1(item.name));
        b->setIcon(kit::Icons::image(*item.image));
        b->setFont(kit::Fonts::semibold14());
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumWidth(48);
        b->setMinimumHeight(30);
        const int tag = item.tag;
        connect(b, &QToolButton::clicked, this, [this, tag] { selectTab(tag); });
        tabs->addWidget(b);
        m_tabButtons.append(b);
    }
    m_layout->addWidget(header);
    connect(m_state, &AppState::selectedAgentChanged, this, &DetailView::rebuildContent);
    // Both are called directly because selectTab would return at once for the tab already stored,
    // and the connection above reports only later changes of agent.
    updateTabButtons();
    rebuildContent();
}

void DetailView::selectTab(int tab)
{
    if (tab == m_selectedTab)
        return;
    m_selectedTab = tab;
    updateTabButtons();
    rebuildContent();
    // Emitted last, so a listener that asks for content() gets the new tab's widget.
    emit selectedTabChanged(tab);
}

void DetailView::setBottomPanelOpen(bool open)
{
    m_bottomPanelOpen = open;
    // The cast gives null for another tab or for no content; the stored flag then reaches the
    // basics tab through its constructor when it is next built.
    if (auto* basics = qobject_cast<DetailBasicView*>(m_content))
        basics->setBottomPanelOpen(open);
}

void DetailView::updateTabButtons()
{
    for (int i = 0; i < m_tabButtons.size(); ++i) {
        QToolButton* b = m_tabButtons[i];
        const bool selected = kTabs[i].tag == m_selectedTab;
        // Unselected buttons show just their icon, so the tooltip and the accessible name carry
        // the text for them.
        b->setText(qtTrId(kTabs[i].key));
        b->setAccessibleName(qtTrId(kTabs[i].key));
        b->setToolTip(qtTrId(kTabs[i].key));
        b->setToolButtonStyle(selected ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        b->setSizePolicy(selected ? QSizePolicy::Expanding : QSizePolicy::Minimum, QSizePolicy::Fixed);
        st::bindStyle(b, [selected] {
            return QStringLiteral("QToolButton { color: %1; background: %2; border: none; border-radius: 8px; padding: 6px; }")
                .arg(st::css(ColorResource::aPrimary),
                     selected ? st::css(ColorResource::aBackground) : QStringLiteral("transparent"));
        });
    }
}

void DetailView::rebuildContent()
{
    if (m_content) {
        // Deletion waits for the event loop, so a handler still running inside the old widget
        // finishes on a living object. Until then it remains a child of this view, hence it is
        // taken out of the layout and hidden first.
        m_layout->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
    }
    const AgentPtr agent = m_state->selectedAgent();
    // With no agent the area below the tabs stays empty and content() is null; the tab number is
    // kept for the next agent.
    if (!agent)
        return;
    switch (m_selectedTab) {
    case 0: {
        auto* basics = new DetailBasicView(m_state, agent, m_bottomPanelOpen, this);
        connect(basics, &DetailBasicView::bottomPanelToggled, this, &DetailView::bottomPanelToggled);
        m_content = basics;
        break;
    }
    case 1: m_content = new DetailSkillsView(m_state, agent, this); break;
    case 2:
        // Without a factory an empty widget fills the tab. A factory that is set has to return a
        // widget, because the result is used straight away; a name it gave the widget is kept.
        m_content = m_walletTab ? m_walletTab(m_state, agent, this) : new QWidget(this);
        m_content->setObjectName(m_content->objectName().isEmpty() ? QStringLiteral("detail.wallet") : m_content->objectName());
        break;
    default: m_content = new DetailA2AView(m_state, agent, this); break;
    }
    m_layout->addWidget(m_content, 1);
}

void DetailView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The button texts come from translation ids, so running this again fetches them in the new
    // language without rebuilding the content.
    if (event->type() == QEvent::LanguageChange)
        updateTabButtons();
}

} // namespace quorvel
