/*
 * Builds a one-field sheet: a click on the button runs confirm(), which hands the agent and the
 * typed password to AppState, and success emits derived() and closes the sheet.
 */
#include "ui/wallet/WalletDeriveView.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace quorvel::wallet {

WalletDeriveView::WalletDeriveView(AppState* state, AgentPtr agent, QWidget* parent)
    : WalletSheet(state, sheetSize, QStringLiteral("walletDerive"), parent), m_agent(std::move(agent)),
      m_password(new WalletPasswordField(this)), m_confirm(new WalletPrimaryButton(this))
{
    column()->addWidget(m_password);
    column()->addStretch(1);
    column()->addWidget(m_confirm);
    m_password->field()->setObjectName(QStringLiteral("walletDerive.passwordField"));
    m_confirm->button()->setObjectName(QStringLiteral("walletDerive.confirmButton"));
    connect(m_confirm, &WalletPrimaryButton::clicked, this, &WalletDeriveView::confirm);
    // The title contains the agent's name, so a rename runs the whole retranslate(); without an
    // agent the name part stays empty.
    if (m_agent)
        connect(m_agent.get(), &Agent::nameChanged, this, &WalletDeriveView::retranslate);
    retranslate();
}

void WalletDeriveView::retranslate()
{
    titleRow()->setTitle(qtTrId("Agent_Wallet_Create_").arg(m_agent ? m_agent->name() : QString()));
    setWindowTitle(titleRow()->title());
    m_password->setLabel(qtTrId("Wallet_Password"));
    m_confirm->setTitle(qtTrId("Confirm"));
}

void WalletDeriveView::confirm()
{
    if (isProcessing())
        return;
    // derived() goes out before accept(), so directly connected listeners run while the sheet is
    // still open.
    runTask(state()->walletAddress(m_agent, m_password->password(), false), [this] {
        Q_EMIT derived();
        accept();
    });
}

} // namespace quorvel::wallet
