/*
 * Builds a panel with a row of two tab buttons and a close button above a stack that holds the log
 * and the terminal. A click on a tab goes through selectOption, which stores the choice and lets
 * updateTabs bring the stack and the button styles in line with it. The terminal gets its folder
 * and environment from the application state through a callback that may answer later. Closing is
 * only signalled; the owner decides what happens.
 */
#include "ui/agents/AgentBottomPanelView.h"

#include "state/AppState.h"
#include "ui/agents/AgentExecutorLogView.h"
#include "ui/agents/AgentTerminalView.h"
#include "ui/agents/AgentsStyle.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvel {

namespace st = agents_style;

AgentBottomPanelView::AgentBottomPanelView(AppState* state, AgentPtr agent, QWidget* parent)
    : QWidget(parent), m_agent(std::move(agent))
{
    // The parameter was moved from in the initializer list, so the body reads m_agent, which must
    // not be null here.
    setObjectName(QStringLiteral("bottomPanel.%1").arg(m_agent->id()));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    auto tab = [this](const ImageResource& image, const QString& name) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIcon(kit::Icons::image(image));
        b->setIconSize(QSize(18, 18));
        b->setFont(kit::Fonts::regular12());
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    m_logTab = tab(ImageResource::debug, QStringLiteral("bottomPanel.logTab"));
    m_terminalTab = tab(ImageResource::terminal, QStringLiteral("bottomPanel.terminalTab"));
    connect(m_logTab, &QToolButton::clicked, this, [this] { selectOption(Log); });
    connect(m_terminalTab, &QToolButton::clicked, this, [this] { selectOption(Terminal); });
    header->addWidget(m_logTab);
    header->addWidget(m_terminalTab);
    header->addStretch();
    m_closeButton = st::symbolButton(QStringLiteral("xmark"), ColorResource::aSecondary, 14, 6,
                                     QStringLiteral("bottomPanel.closeButton"), this);
    connect(m_closeButton, &QToolButton::clicked, this, &AgentBottomPanelView::closeRequested);
    header->addWidget(m_closeButton);
    root->addLayout(header);

    m_content = new QStackedWidget(this);
    m_log = new AgentExecutorLogView(state, m_agent, m_content);
    // The callback below is kept by the terminal view and may run after the state is gone, so it
    // holds a guarded pointer instead of the raw one.
    QPointer<AppState> weakState(state);
    m_terminal = new AgentTerminalView(
        m_agent,
        [weakState](AgentTerminalView* view) {
            // Without a state the view still gets an answer, with neither folder nor environment.
            if (!weakState) {
                view->prepareCompletion(std::nullopt, std::nullopt);
                return;
            }
            // The view may be destroyed before the answer arrives; the guarded pointer then turns
            // null and the answer is dropped.
            QPointer<AgentTerminalView> target(view);
            weakState->makeAgentTerminal(
                view->agent(), view, [target](std::optional<QString> folder, std::optional<QMap<QString, QString>> environment) {
                    if (target)
                        target->prepareCompletion(std::move(folder), std::move(environment));
                });
        },
        m_content);
    // The order of these two calls must match the Option values, Log 0 and Terminal 1, since
    // updateTabs uses the option as the page index.
    m_content->addWidget(m_log);
    m_content->addWidget(m_terminal);
    root->addWidget(m_content, 1);

    // Both calls touch the buttons and updateTabs also the stack, so they come after everything is
    // built.
    applyTexts();
    updateTabs();
}

void AgentBottomPanelView::selectOption(int option)
{
    // Any value other than Terminal falls back to Log, which keeps the page index valid.
    m_selected = option == Terminal ? Terminal : Log;
    updateTabs();
    if (m_selected == Terminal) {
        // Once the tab is on screen (the first showing also starts the shell).
        QTimer::singleShot(0, m_terminal, [terminal = m_terminal] { terminal->focusTerminal(); });
    }
}

void AgentBottomPanelView::updateTabs()
{
    m_content->setCurrentIndex(m_selected);
    for (QToolButton* b : {m_logTab, m_terminalTab}) {
        // True when the button and the selection agree: with Terminal selected, the log button
        // gives true == false, so false, and the terminal button false == false, so true.
        const bool chosen = (b == m_logTab) == (m_selected == Log);
        b->setChecked(chosen);
        // The lambda copies chosen, so it stays valid after this pass of the loop.
        st::bindStyle(b, [chosen] {
            return QStringLiteral("QToolButton { color: %1; background: %2; border: none; padding: 6px 8px; }")
                .arg(st::css(ColorResource::aPrimary),
                     chosen ? st::css(ColorResource::aBackground) : QStringLiteral("transparent"));
        });
    }
}

void AgentBottomPanelView::applyTexts()
{
    m_logTab->setText(qtTrId("Log"));
    m_terminalTab->setText(qtTrId("Terminal"));
    m_closeButton->setAccessibleName(qtTrId("Close"));
}

void AgentBottomPanelView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Qt sends this event when a translator is installed or removed; the texts were fetched once
    // and have to be set again.
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
}

} // namespace quorvel
