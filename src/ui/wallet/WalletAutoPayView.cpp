/*
 * Sets whether the wallet keeps one agent's keys, a choice the user confirms with the wallet
 * password. Showing the sheet loads the switch from the wallet's stored derivation; confirm() then
 * hands the agent, the password and the switch value to the application state as one task. When
 * that task succeeds, applied() goes out and the sheet closes. Moving the switch by itself stores
 * nothing.
 */
#include "ui/wallet/WalletAutoPayView.h"

#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/wallet/WalletAutoPaymentSwitch.h"

#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

namespace quorvel::wallet {

WalletAutoPayView::WalletAutoPayView(AppState* state, AgentPtr agent, QWidget* parent)
    : WalletSheet(state, sheetSize, QStringLiteral("walletAutoPay"), parent), m_agent(std::move(agent)),
      m_warning(new QLabel(this)), m_statusLabel(new QLabel(this)), m_switch(new WalletAutoPaymentSwitch(this)),
      m_password(new WalletPasswordField(this)), m_confirm(new WalletPrimaryButton(this))
{
    m_warning->setObjectName(QStringLiteral("walletAutoPay.warning"));
    m_warning->setFont(kit::Fonts::regular12());
    m_warning->setWordWrap(true);
    m_warning->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    kit::Colors::bindForeground(m_warning, QStringLiteral("aRed"));
    column()->addWidget(m_warning);

    auto* switchBlock = new QVBoxLayout;
    switchBlock->setContentsMargins(0, 12, 0, 0);
    switchBlock->setSpacing(12);
    m_statusLabel->setFont(kit::Fonts::medium14());
    kit::Colors::bindForeground(m_statusLabel, QStringLiteral("aPrimary"));
    switchBlock->addWidget(m_statusLabel);
    m_switch->setObjectName(QStringLiteral("walletAutoPay.switch"));
    switchBlock->addWidget(m_switch, 0, Qt::AlignLeft);
    column()->addLayout(switchBlock);

    if (m_password->layout())
        m_password->layout()->setContentsMargins(0, 6, 0, 6);
    m_password->field()->setObjectName(QStringLiteral("walletAutoPay.passwordField"));
    column()->addWidget(m_password);
    column()->addStretch(1);
    m_confirm->button()->setObjectName(QStringLiteral("walletAutoPay.confirmButton"));
    column()->addWidget(m_confirm);

    connect(m_confirm, &WalletPrimaryButton::clicked, this, &WalletAutoPayView::confirm);
    // Off is only a starting value: showEvent() replaces it with the stored state, unless the
    // agent is null.
    m_switch->setChecked(false);
    retranslate();
}

// Without a wallet the answer is false, and the short circuit keeps the null pointer from being
// dereferenced.
bool WalletAutoPayView::storedState(const AppState& state, const Agent& agent)
{
    const WalletPtr wallet = state.wallet();
    return wallet && wallet->hasDerivation(agent.id());
}

// Spontaneous show events come from the window system, for instance when a minimised window is
// restored. Skipping them keeps a choice the user has made but not yet confirmed.
void WalletAutoPayView::showEvent(QShowEvent* event)
{
    // Each showing starts from what the keystore holds, not from an earlier choice.
    if (!event->spontaneous() && m_agent)
        m_switch->setChecked(storedState(*state(), *m_agent));
    WalletSheet::showEvent(event);
}

// The row title is set first because the window title is read back from it.
void WalletAutoPayView::retranslate()
{
    titleRow()->setTitle(qtTrId("Wallet_AutoPayment"));
    setWindowTitle(titleRow()->title());
    m_warning->setText(qtTrId("Wallet_AutoPayment_Warning"));
    m_statusLabel->setText(qtTrId("Wallet_AutoPayment_Status"));
    m_switch->setAccessibleName(qtTrId("Wallet_AutoPayment_Status"));
    m_password->setLabel(qtTrId("Wallet_Password"));
    m_confirm->setTitle(qtTrId("Confirm"));
}

void WalletAutoPayView::confirm()
{
    if (isProcessing() || !m_agent)
        return;
    // The switch's value at the press is the one applied, whatever it is moved to meanwhile.
    const bool keepKeys = m_switch->isChecked();
    // applied() is emitted before accept(), so its listeners run while the sheet is still open.
    runTask(state()->walletAddress(m_agent, m_password->password(), keepKeys), [this] {
        Q_EMIT applied();
        accept();
    });
}

} // namespace quorvel::wallet
