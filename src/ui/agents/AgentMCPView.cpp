/*
 * Builds a window-modal dialog that edits a local copy of an agent's endpoint status and token and
 * sends it off on confirmation. The handlers change the status, token or processing fields and
 * then call updateControls(), which sets the widgets from them. confirm() decides whether a
 * request is needed and submit() runs it. Its callbacks either close the dialog or show the error
 * and let the user try again.
 */
#include "ui/agents/AgentMCPView.h"

#include "model/Helpers.h"
#include "state/AppState.h"
#include "ui/agents/AgentsStyle.h"
#include "ui/kit/FilledButton.h"
#include "ui/kit/CheckBox.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/LoadingView.h"
#include "ui/kit/SheetKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvel {

namespace st = agents_style;

namespace {

// Length used both for the token made on opening and for a regenerated one.
constexpr int kTokenLength = 32;

} // namespace

AgentMCPView::AgentMCPView(AppState* state, AgentPtr agent, QWidget* parent)
    : QDialog(parent), m_state(state), m_agent(std::move(agent))
{
    setObjectName(QStringLiteral("agentMcp"));
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(560);
    st::bindStyle(this,
                  [] { return QStringLiteral("QDialog#agentMcp { background: %1; }").arg(st::css(ColorResource::aBackground)); });

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 24, 24, 24);
    root->setSpacing(16);
    auto* header = new QHBoxLayout;
    m_title = st::label(kit::Fonts::semibold18(), ColorResource::aPrimary, this);
    header->addWidget(m_title);
    header->addStretch();
    QToolButton* close = st::symbolButton(QStringLiteral("xmark"), ColorResource::aSecondary, 14, 8,
                                          QStringLiteral("agentMcp.closeButton"), this);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    root->addLayout(header);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    st::bindStyle(line, [] { return QStringLiteral("color: %1;").arg(st::css(ColorResource::aStroke)); });
    root->addWidget(line);
    m_warning = st::label(kit::Fonts::regular12(), ColorResource::aRed, this, QStringLiteral("agentMcp.warning"));
    m_warning->setWordWrap(true);
    root->addWidget(m_warning);

    auto* settings = new QVBoxLayout;
    settings->setContentsMargins(0, 12, 0, 12);
    settings->setSpacing(24);
    auto* statusRow = new QHBoxLayout;
    statusRow->setSpacing(12);
    m_statusTitle = st::label(kit::Fonts::medium14(), ColorResource::aPrimary, this);
    m_statusTitle->setMinimumWidth(108);
    statusRow->addWidget(m_statusTitle);
    m_switch = new kit::CheckBox(this);
    m_switch->setObjectName(QStringLiteral("agentMcp.statusSwitch"));
    connect(m_switch, &QCheckBox::toggled, this, &AgentMCPView::setStatus);
    statusRow->addWidget(m_switch);
    statusRow->addStretch();
    settings->addLayout(statusRow);
    auto* tokenRow = new QHBoxLayout;
    tokenRow->setSpacing(12);
    m_tokenTitle = st::label(kit::Fonts::medium14(), ColorResource::aPrimary, this);
    m_tokenTitle->setMinimumWidth(108);
    tokenRow->addWidget(m_tokenTitle);
    m_tokenValue = st::label(kit::Fonts::regular14(), ColorResource::aPrimary, this, QStringLiteral("agentMcp.token"));
    m_tokenValue->setTextFormat(Qt::PlainText);
    m_tokenValue->setTextInteractionFlags(Qt::TextSelectableByMouse);
    tokenRow->addWidget(m_tokenValue, 1);
    auto* group = new QFrame(this);
    group->setObjectName(QStringLiteral("agentMcp.tokenButtons"));
    st::bindStyle(group, [] {
        // Unescaped, the dot in the object name would end the id and start a class selector, and
        // the rule would not match.
        return QStringLiteral("QFrame#agentMcp\\.tokenButtons { background: %1; border-radius: 8px; }")
            .arg(st::css(ColorResource::aSecondaryBackground));
    });
    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    groupLayout->setSpacing(0);
    m_copyButton
        = st::imageButton(ImageResource::copy, ColorResource::aSecondary, 18, 7, QStringLiteral("agentMcp.copyButton"), group);
    connect(m_copyButton, &QToolButton::clicked, this, &AgentMCPView::copyToken);
    groupLayout->addWidget(m_copyButton);
    m_newTokenButton = st::imageButton(ImageResource::refresh, ColorResource::aSecondary, 16, 8,
                                       QStringLiteral("agentMcp.newTokenButton"), group);
    connect(m_newTokenButton, &QToolButton::clicked, this, &AgentMCPView::regenerateToken);
    groupLayout->addWidget(m_newTokenButton);
    tokenRow->addWidget(group);
    settings->addLayout(tokenRow);
    root->addLayout(settings);

    auto* confirmRow = new QHBoxLayout;
    confirmRow->addStretch();
    m_spinner = new kit::Spinner(this);
    m_spinner->setObjectName(QStringLiteral("agentMcp.spinner"));
    confirmRow->addWidget(m_spinner);
    m_confirmButton = new kit::FilledButton(QStringLiteral("aAccent"), 8, this);
    m_confirmButton->setObjectName(QStringLiteral("agentMcp.confirmButton"));
    // Switches off QDialog's habit of letting a push button become the default for Enter.
    m_confirmButton->setAutoDefault(false);
    m_confirmButton->setMinimumHeight(34);
    connect(m_confirmButton, &QPushButton::clicked, this, &AgentMCPView::confirm);
    confirmRow->addWidget(m_confirmButton);
    root->addLayout(confirmRow);
    kit::SheetKeys::install(this, m_confirmButton, m_switch)->setCloseButton(close);

    // The sheet starts from the agent's current endpoint; an empty stored token counts as none.
    const AgentMCP mcp = m_agent->mcp();
    m_status = mcp.mcpStatus;
    // A generated token lives only in this dialog until it is confirmed; closing the sheet drops
    // it.
    m_token = mcp.mcpToken && !mcp.mcpToken->isEmpty() ? mcp.mcpToken : std::optional<QString>(randomString(kTokenLength));
    applyTexts();
    // Has to come after the widgets are built and the status and token are set, since it writes
    // one into the other.
    updateControls();
}

void AgentMCPView::setStatus(bool on)
{
    // Any status other than 0 counts as on, but the switch itself writes only 0 or 1: a stored 2
    // that is switched off and on again becomes 1.
    m_status = on ? 1 : 0;
    updateControls();
}

void AgentMCPView::regenerateToken()
{
    // Changes the sheet only. The new token is sent when confirm() runs with the status on;
    // switching off sends no token.
    m_token = randomString(kTokenLength);
    updateControls();
}

void AgentMCPView::copyToken()
{
    if (!m_token)
        return;
    QApplication::clipboard()->setText(*m_token);
    ToastMessage toast;
    toast.text = qtTrId("Copied");
    m_state->setToastMessage(toast);
}

// Has three outcomes. With the switch on, the token is sent, even if the endpoint was on before,
// so a new token can replace the old one. With it off and the agent's status already 0, the sheet
// closes without a request. With it off and the status at 1, a request to switch off is sent.
void AgentMCPView::confirm()
{
    // This method is public, so hiding the button is not enough to keep a second request from
    // starting while one is running.
    if (m_processing)
        return;
    if (m_status != 0) {
        submit(true, m_token);
        return;
    }
    // Asks the agent again instead of relying on the status read when the sheet was opened.
    if (m_agent->mcp().mcpStatus == 0) {
        accept();
        return;
    }
    submit(false, std::nullopt);
}

// Marks the sheet as processing, starts the request and returns; the result arrives in one of the
// two callbacks. Both reset the flag, without which confirm() would ignore further presses.
void AgentMCPView::submit(bool enable, std::optional<QString> token)
{
    m_processing = true;
    updateControls();
    // The dialog may be deleted before the request ends; the guarded pointer then reads null and
    // the callbacks leave it alone.
    QPointer<AgentMCPView> self(this);
    m_state->start(
        m_state, m_state->setAgentMcp(m_agent, enable, std::move(token)),
        [self] {
            if (!self)
                return;
            self->m_processing = false;
            self->accept();
        },
        [self, state = QPointer<AppState>(m_state)](std::exception_ptr error) {
            // Checked before the dialog, so that a failure is still reported when the sheet is
            // already gone.
            if (state)
                state->showError(error);
            if (!self)
                return;
            // The chosen status and token stay as they are, so the user can press the returning
            // button again.
            self->m_processing = false;
            self->updateControls();
        });
}

void AgentMCPView::updateControls()
{
    {
        // Without the blocker, setChecked() could emit toggled and run setStatus(), which calls
        // back into this method and would turn a stored status of 2 into 1 merely by opening the
        // sheet.
        const QSignalBlocker block(m_switch);
        m_switch->setChecked(m_status != 0);
    }
    m_tokenValue->setText(m_token.value_or(QString()));
    m_confirmButton->setVisible(!m_processing);
    m_spinner->setVisible(m_processing);
}

// Runs at construction and again on each language change, so it sets translated strings only and
// leaves the token alone.
void AgentMCPView::applyTexts()
{
    m_title->setText(qtTrId("MCP"));
    setWindowTitle(qtTrId("MCP"));
    m_warning->setText(qtTrId("Agent_Feature_Warning"));
    m_statusTitle->setText(qtTrId("MCP_Status"));
    m_switch->setAccessibleName(qtTrId("MCP_Status"));
    m_tokenTitle->setText(qtTrId("MCP_Token"));
    m_confirmButton->setText(qtTrId("Confirm"));
    m_copyButton->setAccessibleName(qtTrId("Copy"));
    m_newTokenButton->setAccessibleName(qtTrId("MCP_New_Token"));
}

void AgentMCPView::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
}

} // namespace quorvel
