/*
 * Removes the wallet once the user has entered its password under a visible warning. confirm()
 * starts the deletion as a task of the application state, and the sheet is accepted only from that
 * task's success callback.
 */
#include "ui/wallet/WalletDeleteView.h"

#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quorvel::wallet {

WalletDeleteView::WalletDeleteView(AppState* state, QWidget* parent)
    : WalletSheet(state, sheetSize, QStringLiteral("walletDelete"), parent), m_warning(new QLabel(this)),
      m_password(new WalletPasswordField(this)), m_confirm(new WalletPrimaryButton(this))
{
    m_warning->setObjectName(QStringLiteral("walletDelete.warning"));
    m_warning->setWordWrap(true);
    m_warning->setFont(kit::Fonts::regular12());
    kit::Colors::bindForeground(m_warning, QStringLiteral("aRed"));
    column()->addWidget(m_password);
    // The layout follows the order of these calls: the warning comes right under the password, and
    // the stretch after it pushes the button to the bottom.
    column()->addWidget(m_warning);
    column()->addStretch(1);
    column()->addWidget(m_confirm);
    m_password->field()->setObjectName(QStringLiteral("walletDelete.passwordField"));
    m_confirm->button()->setObjectName(QStringLiteral("walletDelete.confirmButton"));
    connect(m_confirm, &WalletPrimaryButton::clicked, this, &WalletDeleteView::confirm);
    retranslate();
}

void WalletDeleteView::retranslate()
{
    titleRow()->setTitle(qtTrId("Wallet_Settings_Remove"));
    setWindowTitle(titleRow()->title());
    m_password->setLabel(qtTrId("Wallet_Password"));
    m_warning->setText(qtTrId("Wallet_Remove_Warning"));
    m_confirm->setTitle(qtTrId("Confirm"));
}

// A press during a running task is ignored, so one sheet doesn't start a second deletion.
void WalletDeleteView::confirm()
{
    if (isProcessing())
        return;
    // There is no signal of its own here: callers learn of the removal from the dialog's accepted
    // result.
    runTask(state()->deleteWallet(m_password->password()), [this] { accept(); });
}

} // namespace quorvel::wallet
