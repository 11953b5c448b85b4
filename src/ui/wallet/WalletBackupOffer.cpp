#include "ui/wallet/WalletBackupOffer.h"

#include "state/AppState.h"
#include "ui/wallet/WalletBackupView.h"

#include <QPushButton>

namespace quorvel::wallet {

WalletBackupOffer::WalletBackupOffer(AppState* state, QWidget* parent)
    : QMessageBox(QMessageBox::Information, qtTrId("Wallet_Backup"), qtTrId("Wallet_Backup_Offer"), QMessageBox::NoButton,
                  parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("walletBackupOffer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    m_backup = addButton(qtTrId("Wallet_Settings_Backup"), QMessageBox::AcceptRole);
    m_backup->setObjectName(QStringLiteral("walletBackupOffer.backupButton"));
    m_later = addButton(qtTrId("Later"), QMessageBox::RejectRole);
    m_later->setObjectName(QStringLiteral("walletBackupOffer.laterButton"));
    connect(m_backup, &QPushButton::clicked, this, &WalletBackupOffer::openBackup);
}

WalletBackupOffer* WalletBackupOffer::present(AppState* state, QWidget* parent)
{
    auto* offer = new WalletBackupOffer(state, parent);
    offer->open();
    return offer;
}

void WalletBackupOffer::openBackup()
{
    // The sheet belongs to the screen that asked, not to this question, which closes now.
    QWidget* owner = parentWidget();
    if (!owner || !m_state)
        return;
    (new WalletBackupView(m_state, owner))->present();
}

} // namespace quorvel::wallet
