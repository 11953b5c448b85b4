/*
 * Asks whether to back up the wallet, using a message box with two buttons of its own. present()
 * builds and opens the box without waiting for an answer. Either button closes it through its
 * role, and the backup button's click also runs openBackup(), which puts the backup sheet on the
 * box's parent.
 */
#include "ui/wallet/WalletBackupOffer.h"

#include "state/AppState.h"
#include "ui/kit/Colors.h"
#include "ui/kit/FilledButton.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/SheetKeys.h"
#include "ui/kit/Theme.h"
#include "ui/wallet/WalletBackupView.h"

#include <QPushButton>

namespace quorvel::wallet {

WalletBackupOffer::WalletBackupOffer(AppState* state, QWidget* parent)
    : QMessageBox(QMessageBox::Information, qtTrId("Wallet_Backup"), qtTrId("Wallet_Backup_Offer"), QMessageBox::NoButton,
                  parent),
      m_state(state)
{
    setObjectName(QStringLiteral("walletBackupOffer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    // The application's own buttons: backing up on the accent colour, "Later" outlined.
    auto* backup = new kit::FilledButton(QStringLiteral("AccentColor"), 8, this);
    backup->setText(qtTrId("Wallet_Settings_Backup"));
    m_backup = backup;
    m_backup->setObjectName(QStringLiteral("walletBackupOffer.backupButton"));
    m_later = new QPushButton(qtTrId("Later"), this);
    m_later->setObjectName(QStringLiteral("walletBackupOffer.laterButton"));
    m_later->setFont(kit::Fonts::semibold14());
    // The style sheet holds the colours as fixed text, so it has to be built again at each theme
    // change. The button is also the connection's context object, which ends the connection when
    // the button is destroyed.
    const auto outline = [later = m_later] {
        later->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %2;"
                           " border-radius: 8px; padding: 0 16px; }")
                .arg(kit::Colors::color(ColorResource::aPrimary).name(), kit::Colors::color(ColorResource::aStroke).name()));
    };
    outline();
    connect(kit::Theme::instance(), &kit::Theme::changed, m_later, outline);
    for (QPushButton* button : {m_backup, m_later}) {
        button->setFixedHeight(36);
        button->setMinimumWidth(96);
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
    }
    addButton(m_backup, QMessageBox::AcceptRole);
    addButton(m_later, QMessageBox::RejectRole);
    // Escape or closing the window thus counts as "Later".
    setEscapeButton(m_later);
    kit::SheetKeys::install(this, m_backup);
    connect(m_backup, &QPushButton::clicked, this, &WalletBackupOffer::openBackup);
}

// The returned pointer is good only until the question is answered, since the box deletes itself
// on closing.
WalletBackupOffer* WalletBackupOffer::present(AppState* state, QWidget* parent)
{
    auto* offer = new WalletBackupOffer(state, parent);
    offer->open();
    return offer;
}

// Qt defers the deletion on close to the event loop, so the members can still be read here even
// though the same click closes the box. With no parent, or once the application state is gone (the
// QPointer is then null), no sheet opens.
void WalletBackupOffer::openBackup()
{
    // The sheet belongs to the screen that asked, not to this question, which closes now.
    QWidget* owner = parentWidget();
    if (!owner || !m_state)
        return;
    (new WalletBackupView(m_state, owner))->present();
}

} // namespace quorvel::wallet
