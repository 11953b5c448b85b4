/*
 * Trades the wallet password for the recovery phrase and shows it, using a stack of two pages.
 * confirm() sends the password to the application state, and the phrase that comes back goes to
 * reveal(), which stores it, fills the word grid and turns to the second page. The copy button
 * works from the stored phrase, and done() drops it when the sheet closes. Nothing here turns back
 * to the password page.
 */
#include "ui/wallet/WalletBackupView.h"

#include "ui/wallet/WalletWordCell.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvel::wallet {

WalletBackupView::WalletBackupView(AppState* state, QWidget* parent)
    : WalletSheet(state, sheetSize, QStringLiteral("walletBackup"), parent), m_layouts(new QStackedWidget(this)),
      m_password(new WalletPasswordField(this)), m_confirm(new WalletPrimaryButton(this)), m_grid(new QWidget(this)),
      m_gridLayout(new QGridLayout(m_grid)), m_copy(makeCopyButton(QStringLiteral("walletBackup.copyButton")))
{
    auto* locked = new QWidget(m_layouts);
    auto* lockedColumn = new QVBoxLayout(locked);
    lockedColumn->setContentsMargins(0, 0, 0, 0);
    lockedColumn->addWidget(m_password);
    lockedColumn->addStretch(1);
    lockedColumn->addWidget(m_confirm);
    // The order of the two addWidget() calls on the stack matters: the first page added is the one
    // shown at the start, and reveal() selects the second by its index, 1.
    m_layouts->addWidget(locked);

    auto* revealed = new QWidget(m_layouts);
    auto* revealedColumn = new QVBoxLayout(revealed);
    revealedColumn->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(revealed);
    scroll->setObjectName(QStringLiteral("walletBackup.words"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setHorizontalSpacing(12);
    m_gridLayout->setVerticalSpacing(12);
    // Equal stretch shares the spare width among the three columns that reveal() fills.
    for (int c = 0; c < 3; ++c)
        m_gridLayout->setColumnStretch(c, 1);
    scroll->setWidget(m_grid);
    revealedColumn->addWidget(scroll, 1);
    auto* copyRow = new QHBoxLayout;
    copyRow->setContentsMargins(0, 0, 0, 24);
    copyRow->addStretch(1);
    copyRow->addWidget(m_copy);
    copyRow->addStretch(1);
    revealedColumn->addLayout(copyRow);
    m_layouts->addWidget(revealed);

    column()->addWidget(m_layouts, 1);
    m_password->field()->setObjectName(QStringLiteral("walletBackup.passwordField"));
    m_confirm->button()->setObjectName(QStringLiteral("walletBackup.confirmButton"));
    connect(m_confirm, &WalletPrimaryButton::clicked, this, &WalletBackupView::confirm);
    // The phrase is read at the click, not when the connection is made, when it is still empty.
    connect(m_copy, &QToolButton::clicked, this, [this] { copySecret(m_mnemonic); });
    retranslate();
}

// Line breaks and repeated spaces from a stored or pasted phrase make no empty words: " a  b\nc "
// gives a, b, c. The expression is static so that it is built only once.
QStringList WalletBackupView::words(const QString& mnemonic)
{
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    return mnemonic.split(whitespace, Qt::SkipEmptyParts);
}

void WalletBackupView::retranslate()
{
    titleRow()->setTitle(qtTrId("Wallet_Backup"));
    setWindowTitle(titleRow()->title());
    m_password->setLabel(qtTrId("Wallet_Password"));
    m_confirm->setTitle(qtTrId("Confirm"));
    m_copy->setAccessibleName(qtTrId("Copy"));
    m_copy->setToolTip(qtTrId("Copy"));
}

void WalletBackupView::confirm()
{
    if (isProcessing())
        return;
    runTask(state()->revealMnemonic(m_password->password()), [this](QString mnemonic) { reveal(mnemonic); });
}

// Cells fill row by row: index 4 goes to row 4 / 3 = 1, column 4 % 3 = 1, and is named
// walletBackup.word.5, because object names count from 1. The password is cleared as soon as it
// has served.
void WalletBackupView::reveal(const QString& mnemonic)
{
    m_mnemonic = mnemonic;
    m_password->clear();
    const QStringList list = words(mnemonic);
    for (int i = 0; i < list.size(); ++i) {
        auto* cell = new WalletWordCell(i, list.at(i), m_grid);
        cell->setObjectName(QStringLiteral("walletBackup.word.%1").arg(i + 1));
        m_gridLayout->addWidget(cell, i / 3, i % 3);
    }
    m_layouts->setCurrentIndex(1);
}

// QDialog's accept() and reject() both end in done(), so the phrase is dropped whichever way the
// sheet is answered, and isRevealed() is false again afterwards.
void WalletBackupView::done(int result)
{
    m_mnemonic.fill(QChar(0));
    m_mnemonic.clear();
    WalletSheet::done(result);
}

} // namespace quorvel::wallet
