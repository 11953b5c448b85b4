#include "ui/shell/ConsoleView.h"

#include "state/AppState.h"
#include "ui/agents/AgentBottomView.h"
#include "ui/agents/AgentsView.h"
#include "ui/agents/DetailView.h"
#include "ui/chat/ChatBotView.h"
#include "ui/kit/AfterPaint.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Theme.h"
#include "ui/wallet/WalletView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSplitter>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <utility>

namespace quorvel {

using kit::Colors;

namespace {

QWidget* divider(Qt::Orientation orientation, QWidget* parent)
{
    auto* line = new QWidget(parent);
    if (orientation == Qt::Vertical)
        line->setFixedWidth(1);
    else
        line->setFixedHeight(1);
    Colors::bindBackground(line, QStringLiteral("aStroke"));
    return line;
}

// The picture above the notice of an empty list. Drawn when first painted (from the shared
// cache of drawn pictures): a console that opens on an agent never shows it.
class EmptyAgentPicture final : public QWidget {
public:
    explicit EmptyAgentPicture(QWidget* parent)
        : QWidget(parent), m_picture(kit::Icons::image(ImageResource::emptyAgent, ColorResource::aSecondary))
    {
        setFixedSize(64, 64);
        connect(kit::Theme::instance(), &kit::Theme::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_picture.paint(&painter, rect());
    }

private:
    QIcon m_picture;
};

} // namespace

ConsoleView::ConsoleView(AppState* state, int selectedTab, bool isBottomPanel, bool listFirst, QWidget* parent)
    : QWidget(parent), m_state(state), m_listFirst(listFirst), m_selectedTab(selectedTab), m_isBottomPanel(isBottomPanel)
{
    setObjectName(QStringLiteral("console"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_agents = new AgentsView(m_state, this);
    m_agents->setFixedWidth(agentListWidth);
    layout->addWidget(m_agents);
    layout->addWidget(divider(Qt::Vertical, this));

    auto* right = new QWidget(this);
    right->setObjectName(QStringLiteral("console.right"));
    m_right = new QStackedLayout(right);
    m_right->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(right, 1);

    m_empty = new QWidget(right);
    m_empty->setObjectName(QStringLiteral("console.empty"));
    auto* emptyLayout = new QVBoxLayout(m_empty);
    emptyLayout->setSpacing(8);
    emptyLayout->addStretch(1);
    auto* emptyImage = new EmptyAgentPicture(m_empty);
    emptyImage->setObjectName(QStringLiteral("console.empty.image"));
    emptyLayout->addWidget(emptyImage, 0, Qt::AlignHCenter);
    m_emptyText = new QLabel(m_empty);
    m_emptyText->setObjectName(QStringLiteral("console.empty.text"));
    m_emptyText->setFont(kit::Fonts::regular14());
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setWordWrap(true);
    Colors::bindForeground(m_emptyText, QStringLiteral("aSecondary"));
    m_emptyText->setText(qtTrId("No_Agent_Tip"));
    emptyLayout->addWidget(m_emptyText);
    emptyLayout->addStretch(1);
    m_right->addWidget(m_empty);

    // What the right side shows from the first selection until its panes are built: the pane's
    // plain background, without the notice.
    m_pending = new QWidget(right);
    m_pending->setObjectName(QStringLiteral("console.pending"));
    m_right->addWidget(m_pending);

    connect(m_state, &AppState::selectedAgentChanged, this, &ConsoleView::showSelection);
    connect(m_agents, &AgentsView::loadingChanged, this, &ConsoleView::showSelection);
    showSelection();
}

int ConsoleView::selectedTab() const
{
    return m_detail ? m_detail->selectedTab() : m_selectedTab;
}

void ConsoleView::showSelection()
{
    if (!m_state->selectedAgent()) {
        // The panes stay built (hidden) so a terminal keeps running until an agent shows again;
        // while the list loads the side stays plain rather than telling of no agents.
        m_right->setCurrentWidget(m_agents->isLoading() ? m_pending : m_empty);
        return;
    }
    if (!m_split && (isVisible() || (m_listFirst && window()->isVisible()))) {
        // On screen, the window is painted with the list first and the panes are built on the
        // turn after that paint.
        m_right->setCurrentWidget(m_pending);
        if (!m_panesPending) {
            m_panesPending = true;
            kit::afterNextPaint(m_pending, this, [this] { buildPendingPane(); });
        }
        return;
    }
    if (!m_split)
        buildAgentPane();
    m_right->setCurrentWidget(m_split);
}

void ConsoleView::buildPendingPane()
{
    m_panesPending = false;
    if (!m_split)
        buildAgentPane();
    showSelection();
}

void ConsoleView::buildAgentPane()
{
    QWidget* right = m_right->parentWidget();
    m_split = new QSplitter(Qt::Vertical, right);
    m_split->setObjectName(QStringLiteral("console.split"));
    m_split->setChildrenCollapsible(false);
    // The 1 px handle is a line in the stroke colour (filled from the palette when the bottom
    // panel adds it: a style sheet here would put the whole pane under the style-sheet style).
    m_split->setHandleWidth(1);

    auto* panes = new QWidget(m_split);
    panes->setObjectName(QStringLiteral("console.panes"));
    auto* panesLayout = new QHBoxLayout(panes);
    panesLayout->setContentsMargins(0, 0, 0, 0);
    panesLayout->setSpacing(0);
    m_chat = new ChatBotView(m_state, panes);
    m_chat->setBottomPanelOpen(m_isBottomPanel);
    panesLayout->addWidget(m_chat, 1);
    panesLayout->addWidget(divider(Qt::Vertical, panes));
    DetailView::WalletTabFactory walletTab = [](AppState* state, AgentPtr agent, QWidget* parent) -> QWidget* {
        return new wallet::WalletView(state, std::move(agent), parent);
    };
    m_detail = new DetailView(m_state, m_selectedTab, m_isBottomPanel, std::move(walletTab), panes);
    m_detail->setFixedWidth(detailWidth);
    panesLayout->addWidget(m_detail);
    m_split->addWidget(panes);
    m_split->setStretchFactor(0, 1);

    connect(m_detail, &DetailView::selectedTabChanged, this, [this](int tab) { m_selectedTab = tab; });
    connect(m_detail, &DetailView::bottomPanelToggled, this, [this] { setBottomPanel(!m_isBottomPanel); });
    m_split->installEventFilter(this);
    m_right->addWidget(m_split);
    if (m_isBottomPanel)
        setBottomPanel(true);
}

void ConsoleView::setBottomPanel(bool open)
{
    const bool changed = open != m_isBottomPanel;
    m_isBottomPanel = open;
    if (m_detail)
        m_detail->setBottomPanelOpen(open);
    if (m_chat && changed)
        m_chat->setBottomPanelOpen(open);
    if (!m_split)
        return;
    if (!open && m_bottom) {
        // Switched off, the bottom panel goes with every agent's panel and shell; switched on
        // again it starts afresh: one panel, on Log, with a new shell. Deleted later: the switch
        // may come from a button inside it.
        AgentBottomView* bottom = std::exchange(m_bottom, nullptr);
        bottom->hide();
        bottom->setParent(nullptr);
        bottom->deleteLater();
        return;
    }
    if (open && !m_bottom) {
        m_bottom = new AgentBottomView(m_state, m_split);
        connect(m_bottom, &AgentBottomView::closeRequested, this, [this] { setBottomPanel(false); });
        m_split->addWidget(m_bottom);
        m_split->setStretchFactor(1, 0);
        Colors::bindBackground(m_split->handle(1), QStringLiteral("aStroke"));
    }
    if (!m_bottom)
        return;
    m_bottom->setVisible(open);
    if (open) {
        // Each opening starts at a third of the height.
        clampBottomPanel();
        const int height = m_split->height();
        m_split->setSizes({height - height / 3, height / 3});
    }
}

void ConsoleView::clampBottomPanel()
{
    if (!m_bottom || !m_split)
        return;
    const int height = m_split->height();
    m_bottom->setMinimumHeight(height / 3);
    m_bottom->setMaximumHeight(std::max(height / 3, height / 2));
}

bool ConsoleView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_split && event->type() == QEvent::Resize)
        clampBottomPanel();
    return QWidget::eventFilter(watched, event);
}

void ConsoleView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_emptyText->setText(qtTrId("No_Agent_Tip"));
}

} // namespace quorvel
