/*
 * Holds two pages in a stack: page 0 with the chain menu and password, page 1 with the key box and
 * copy button. confirm() asks AppState for the key of the chosen chain; on success the key goes
 * into m_privateKey and the box, and page 1 comes up to stay, as no code here leads back. The copy
 * button sends m_privateKey through copySecret(), and done() empties the member and the box when
 * the sheet closes.
 */
#include "ui/wallet/WalletPrivateKeyView.h"

#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"

#include "ui/kit/PopupPlacement.h"
#include "ui/kit/WrappingTextView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvel::wallet {

// makeCopyButton() can run in the initialiser list because the WalletSheet base, which becomes the
// button's parent, is already built by then.
WalletPrivateKeyView::WalletPrivateKeyView(AppState* state, AgentPtr agent, QWidget* parent)
    : WalletSheet(state, sheetSize, QStringLiteral("walletPrivateKey"), parent), m_agent(std::move(agent)),
      m_layouts(new QStackedWidget(this)), m_chainLabel(new QLabel(this)), m_chainMenu(new QToolButton(this)),
      m_password(new WalletPasswordField(this)), m_confirm(new WalletPrimaryButton(this)),
      m_keyBox(new kit::WrappingTextView(this)), m_copy(makeCopyButton(QStringLiteral("walletPrivateKey.copyButton")))
{
    column()->setSpacing(24);

    auto* choice = new QWidget(m_layouts);
    auto* choiceColumn = new QVBoxLayout(choice);
    choiceColumn->setContentsMargins(0, 0, 0, 0);
    choiceColumn->setSpacing(24);
    auto* chainBlock = new QVBoxLayout;
    chainBlock->setSpacing(12);
    m_chainLabel->setFont(kit::Fonts::semibold14());
    kit::Colors::bindForeground(m_chainLabel, QStringLiteral("aPrimary"));
    chainBlock->addWidget(m_chainLabel);
    m_chainMenu->setObjectName(QStringLiteral("walletPrivateKey.chainMenu"));
    m_chainMenu->setPopupMode(QToolButton::InstantPopup);
    m_chainMenu->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Mirrored so that the chevron sits to the right of the text; in left-to-right order the icon
    // would come first.
    m_chainMenu->setLayoutDirection(Qt::RightToLeft);
    m_chainMenu->setIcon(
        kit::Icons::symbol(kit::Icons::freedesktopName(QStringLiteral("chevron.down")), ColorResource::aPrimary));
    m_chainMenu->setFont(kit::Fonts::semibold12());
    m_chainMenu->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The menu-indicator rule hides the arrow Qt draws for a button with a menu, so only the
    // chevron shows.
    m_chainMenu->setStyleSheet(
        QStringLiteral("QToolButton { border: 1px solid palette(mid); border-radius: 8px; padding: 12px; text-align: left; }"
                       "QToolButton::menu-indicator { image: none; }"));
    auto* menu = new QMenu(m_chainMenu);
    // Chain names are not translated, so the entries are built once and retranslate() leaves them
    // alone. Each handler captures its own type by value.
    for (WalletChainType type : allWalletChainTypes) {
        QAction* action = menu->addAction(displayName(type));
        action->setObjectName(QStringLiteral("walletPrivateKey.chain.") + displayName(type));
        connect(action, &QAction::triggered, this, [this, type] { setChainType(type); });
    }
    m_chainMenu->setMenu(menu);
    kit::keepInWindow(menu);
    chainBlock->addWidget(m_chainMenu);
    choiceColumn->addLayout(chainBlock);
    // WalletPasswordField puts 16 px above and below its contents; that is removed here so that
    // the 24 px spacing of this column alone sets the gaps.
    m_password->setContentsMargins(0, 0, 0, 0);
    if (m_password->layout())
        m_password->layout()->setContentsMargins(0, 0, 0, 0);
    choiceColumn->addWidget(m_password);
    choiceColumn->addStretch(1);
    choiceColumn->addWidget(m_confirm);
    m_layouts->addWidget(choice);

    auto* revealed = new QWidget(m_layouts);
    auto* revealedColumn = new QVBoxLayout(revealed);
    revealedColumn->setContentsMargins(0, 0, 0, 0);
    // The key is shown whole: in the monospace face, wrapped anywhere (it has no spaces to break
    // at), selectable, in a box as tall as its lines.
    auto* keyFrame = new QFrame(revealed);
    keyFrame->setObjectName(QStringLiteral("walletPrivateKey.keyBox"));
    keyFrame->setProperty("keyBox", true);
    keyFrame->setStyleSheet(QStringLiteral("QFrame[keyBox=\"true\"] { border: 1px solid palette(mid); border-radius: 8px;"
                                           " background: palette(alternate-base); }"));
    auto* keyLayout = new QVBoxLayout(keyFrame);
    keyLayout->setContentsMargins(24, 24, 24, 24);
    m_keyBox->setObjectName(QStringLiteral("walletPrivateKey.key"));
    m_keyBox->setFont(kit::Fonts::mono14());
    m_keyBox->setWordWrapMode(QTextOption::WrapAnywhere);
    kit::Colors::bindForeground(m_keyBox, QStringLiteral("aPrimary"));
    keyLayout->addWidget(m_keyBox);
    revealedColumn->addWidget(keyFrame);
    revealedColumn->addStretch(1);
    auto* copyRow = new QHBoxLayout;
    copyRow->setContentsMargins(0, 0, 0, 24);
    copyRow->addStretch(1);
    copyRow->addWidget(m_copy);
    copyRow->addStretch(1);
    revealedColumn->addLayout(copyRow);
    m_layouts->addWidget(revealed);

    column()->addWidget(m_layouts, 1);
    m_password->field()->setObjectName(QStringLiteral("walletPrivateKey.passwordField"));
    m_confirm->button()->setObjectName(QStringLiteral("walletPrivateKey.confirmButton"));
    connect(m_confirm, &WalletPrimaryButton::clicked, this, &WalletPrivateKeyView::confirm);
    // Reads m_privateKey at the time of the click, so the connection can be made while the key is
    // still empty.
    connect(m_copy, &QToolButton::clicked, this, [this] { copySecret(m_privateKey); });
    retranslate();
}

// Every type other than solana is shown as EVM, so a further chain family would need its own case
// here.
QString WalletPrivateKeyView::displayName(WalletChainType type)
{
    return type == WalletChainType::solana ? QStringLiteral("Solana") : QStringLiteral("EVM");
}

// Changes the stored choice and the button text only; a key already shown stays as it is.
void WalletPrivateKeyView::setChainType(WalletChainType type)
{
    m_chainType = type;
    m_chainMenu->setText(displayName(type));
}

void WalletPrivateKeyView::retranslate()
{
    titleRow()->setTitle(qtTrId("Wallet_Export_PrivateKey"));
    setWindowTitle(titleRow()->title());
    m_chainLabel->setText(qtTrId("Wallet_Chain_Type"));
    m_chainMenu->setText(displayName(m_chainType));
    m_chainMenu->setAccessibleName(m_chainLabel->text());
    m_password->setLabel(qtTrId("Wallet_Password"));
    m_confirm->setTitle(qtTrId("Confirm"));
    m_copy->setAccessibleName(qtTrId("Copy"));
    m_copy->setToolTip(qtTrId("Copy"));
}

void WalletPrivateKeyView::confirm()
{
    if (isProcessing())
        return;
    runTask(state()->exportPrivateKey(m_chainType, m_agent, m_password->password()), [this](QString key) {
        m_privateKey = key;
        // The sheet stays open after success, so the password is cleared now instead of waiting
        // for done().
        m_password->clear();
        m_keyBox->setPlainText(key);
        m_layouts->setCurrentIndex(1);
    });
}

// QDialog sends both accept() and reject() through done(), so the key is dropped on either
// outcome. The box is emptied here directly, whatever widget types the base version searches for.
void WalletPrivateKeyView::done(int result)
{
    m_privateKey.fill(QChar(0));
    m_privateKey.clear();
    m_keyBox->clear();
    WalletSheet::done(result);
}

} // namespace quorvel::wallet
