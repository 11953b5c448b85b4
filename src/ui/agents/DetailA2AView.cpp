/*
 * Shows an agent's MCP endpoint on a two-page stack, with a spinner on the first page and the
 * endpoint box on the second. The constructor builds both pages once; after that refresh() derives
 * page, visible row and texts from the agent's current values. The agent's signals and a language
 * change both lead to refresh(), so nothing else has to keep the display in step. The action
 * button opens the MCP sheet, at most one at a time, and the copy button puts the address on the
 * clipboard and confirms it with a toast.
 */
#include "ui/agents/DetailA2AView.h"

#include "state/AppState.h"
#include "ui/agents/AgentMCPView.h"
#include "ui/agents/AgentsStyle.h"
#include "ui/kit/FilledButton.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/LoadingView.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvel {

namespace st = agents_style;

DetailA2AView::DetailA2AView(AppState* state, AgentPtr agent, QWidget* parent)
    : QWidget(parent), m_state(state), m_agent(std::move(agent))
{
    setObjectName(QStringLiteral("detailA2a"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 8, 0, 8);
    m_pages = new QStackedWidget(this);
    root->addWidget(m_pages);
    root->addStretch();

    // The order in which pages are added fixes the indexes refresh() uses: this one is 0, the
    // endpoint group below is 1.
    auto* loading = new QWidget(m_pages);
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->setContentsMargins(12, 12, 12, 12);
    auto* spinner = new kit::Spinner(loading, 20, QStringLiteral("AccentColor"));
    spinner->setObjectName(QStringLiteral("detailA2a.spinner"));
    loadingLayout->addWidget(spinner, 0, Qt::AlignHCenter | Qt::AlignTop);
    m_pages->addWidget(loading);

    auto* group = new QWidget(m_pages);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    groupLayout->setSpacing(8);
    m_title = st::label(kit::Fonts::semibold12(), ColorResource::aSecondary, group, QStringLiteral("detailA2a.title"));
    groupLayout->addWidget(m_title);
    auto* box = new QFrame(group);
    box->setObjectName(QStringLiteral("detailA2a.box"));
    // The dot in the object name is escaped because a style sheet would read it as the start of a
    // class selector. Selecting by id also keeps the border off the labels inside, since a QLabel
    // is itself a QFrame.
    st::bindStyle(box, [] {
        return QStringLiteral("QFrame#detailA2a\\.box { border: 1px solid %1; border-radius: 8px; }")
            .arg(st::css(ColorResource::aStroke));
    });
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(12, 12, 12, 12);
    boxLayout->setSpacing(6);
    // Both rows stay in the layout for good; refresh() shows exactly one of them, and the hidden
    // one takes no room.
    m_disabledRow = new QWidget(box);
    auto* disabledLayout = new QHBoxLayout(m_disabledRow);
    disabledLayout->setContentsMargins(0, 0, 0, 0);
    m_disabledText
        = st::label(kit::Fonts::regular12(), ColorResource::aPrimary, m_disabledRow, QStringLiteral("detailA2a.status"));
    m_disabledText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    disabledLayout->addWidget(m_disabledText);
    disabledLayout->addStretch();
    boxLayout->addWidget(m_disabledRow);
    m_enabledRow = new QWidget(box);
    auto* enabledLayout = new QHBoxLayout(m_enabledRow);
    enabledLayout->setContentsMargins(0, 0, 0, 0);
    m_url = st::label(kit::Fonts::regular12(), ColorResource::aAccent, m_enabledRow, QStringLiteral("detailA2a.url"));
    m_url->setTextFormat(Qt::PlainText);
    m_url->setWordWrap(true);
    enabledLayout->addWidget(m_url, 1);
    m_copyButton = st::imageButton(ImageResource::copy, ColorResource::aSecondary, 16, 6, QStringLiteral("detailA2a.copyButton"),
                                   m_enabledRow);
    connect(m_copyButton, &QToolButton::clicked, this, &DetailA2AView::copyMcpUrl);
    enabledLayout->addWidget(m_copyButton);
    boxLayout->addWidget(m_enabledRow);
    m_actionButton = new kit::FilledButton(QStringLiteral("aAccent"), 8, box);
    m_actionButton->setObjectName(QStringLiteral("detailA2a.actionButton"));
    m_actionButton->setFont(kit::Fonts::medium12());
    m_actionButton->setMinimumHeight(28);
    connect(m_actionButton, &QPushButton::clicked, this, &DetailA2AView::openMcpSheet);
    boxLayout->addWidget(m_actionButton);
    groupLayout->addWidget(box);
    // Title and box keep their own heights at the top; the page's spare height stays below them.
    groupLayout->addStretch(1);
    m_pages->addWidget(group);

    connect(m_agent.get(), &Agent::isDetailChanged, this, &DetailA2AView::refresh);
    connect(m_agent.get(), &Agent::mcpChanged, this, &DetailA2AView::refresh);
    // Row visibility and texts are set nowhere above, so this first call is needed, and only after
    // all the widgets it touches exist.
    refresh();
}

void DetailA2AView::refresh()
{
    m_pages->setCurrentIndex(m_agent->isDetail() ? 1 : 0);
    // Only 0 counts as disabled; any other status shows the address row and the configure caption.
    const bool enabled = m_agent->mcp().mcpStatus != 0;
    m_disabledRow->setVisible(!enabled);
    m_enabledRow->setVisible(enabled);
    m_title->setText(qtTrId("MCP"));
    m_disabledText->setText(qtTrId("MCP_Status") + QStringLiteral(": ") + qtTrId("MCP_Status_Disabled"));
    m_url->setText(m_agent->mcp().mcpUrl);
    m_actionButton->setText(qtTrId(enabled ? "MCP_Action_Config" : "MCP_Action_Enable"));
    m_copyButton->setAccessibleName(qtTrId("Copy"));
}

void DetailA2AView::openMcpSheet()
{
    // The sheet deletes itself on close and m_sheet is a QPointer, so it is null again afterwards
    // and the next click creates a new sheet. While one exists, further clicks do nothing.
    if (m_sheet)
        return;
    m_sheet = new AgentMCPView(m_state, m_agent, this);
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_sheet->open();
}

void DetailA2AView::copyMcpUrl()
{
    QApplication::clipboard()->setText(m_agent->mcp().mcpUrl);
    ToastMessage toast;
    toast.text = qtTrId("Copied");
    m_state->setToastMessage(toast);
}

void DetailA2AView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The captions are set in refresh() alone, so running it again is enough to translate them.
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

} // namespace quorvel
