/*
 * Takes a new wallet password and has the application state create the wallet with it, passing
 * along the agent given at construction. When the task succeeds, created() goes out and the sheet
 * closes.
 */
#include "ui/wallet/WalletCreateView.h"

#include "model/Errors.h"
#include "ui/wallet/PasswordPairView.h"

#include <QVBoxLayout>

namespace quorvel::wallet {

WalletCreateView::WalletCreateView(AppState* state, AgentPtr agent, QWidget* parent)
    : WalletSheet(state, sheetSize, QStringLiteral("walletCreate"), parent), m_agent(std::move(agent)),
      m_pair(new PasswordPairView(QStringLiteral("walletCreate"), this)), m_confirm(new WalletPrimaryButton(this))
{
    column()->addWidget(m_pair);
    column()->addStretch(1);
    column()->addWidget(m_confirm);
    m_confirm->button()->setObjectName(QStringLiteral("walletCreate.confirmButton"));
    connect(m_confirm, &WalletPrimaryButton::clicked, this, &WalletCreateView::confirm);
    retranslate();
}

void WalletCreateView::retranslate()
{
    titleRow()->setTitle(qtTrId("Wallet_Password"));
    setWindowTitle(titleRow()->title());
    m_confirm->setTitle(qtTrId("Confirm"));
}

// A password pair that fails its rules is reported at once and no task starts, so the sheet stays
// open for another try.
void WalletCreateView::confirm()
{
    if (isProcessing())
        return;
    if (!m_pair->isAcceptable()) {
        state()->showError(AgentError::incorrectPassword());
        return;
    }
    runTask(state()->createWallet(std::nullopt, m_pair->password(), m_agent), [this] {
        // Emitted before accept(), so listeners run while the sheet still exists and is open.
        Q_EMIT created();
        accept();
    });
}

} // namespace quorvel::wallet
