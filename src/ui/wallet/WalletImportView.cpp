/*
 * Runs a two-page stack: page 0 takes the phrase, page 1 the passwords. next() lets only a valid
 * phrase through to page 1, and confirm() hands phrase and password to AppState::createWallet(),
 * closing the sheet on success. closeRequested() goes back one page or, on page 0, rejects the
 * sheet. Both pages stay alive throughout, so confirm() reads the phrase from its box again.
 */
#include "ui/wallet/WalletImportView.h"

#include "model/Errors.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/SheetKeys.h"
#include "ui/wallet/PasswordPairView.h"
#include "wallet/core/Bip39.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quorvel::wallet {

WalletImportView::WalletImportView(AppState* state, QWidget* parent)
    : WalletSheet(state, sheetSize, QStringLiteral("walletImport"), parent), m_steps(new QStackedWidget(this)),
      m_mnemonicLabel(new QLabel(this)), m_mnemonic(new QPlainTextEdit(this)), m_next(new WalletPrimaryButton(this)),
      m_pair(new PasswordPairView(QStringLiteral("walletImport"), this)), m_confirm(new WalletPrimaryButton(this))
{
    auto* phraseStep = new QWidget(m_steps);
    auto* phraseColumn = new QVBoxLayout(phraseStep);
    phraseColumn->setContentsMargins(0, 16, 0, 0);
    phraseColumn->setSpacing(16);
    m_mnemonicLabel->setFont(kit::Fonts::semibold14());
    kit::Colors::bindForeground(m_mnemonicLabel, QStringLiteral("aPrimary"));
    phraseColumn->addWidget(m_mnemonicLabel);
    m_mnemonic->setObjectName(QStringLiteral("walletImport.mnemonicField"));
    m_mnemonic->setFont(kit::Fonts::regular14());
    // Tab moves to the next widget instead of putting a tab character into the phrase.
    m_mnemonic->setTabChangesFocus(true);
    const int lineHeight = QFontMetrics(m_mnemonic->font()).lineSpacing();
    // The 24 covers the 12 px padding above and below from the style sheet: with an 18 px line the
    // box is 114 to 204 px high, room for five to ten lines.
    m_mnemonic->setMinimumHeight(lineHeight * 5 + 24);
    m_mnemonic->setMaximumHeight(lineHeight * 10 + 24);
    m_mnemonic->setStyleSheet(
        QStringLiteral("QPlainTextEdit { border: 1px solid palette(mid); border-radius: 16px; padding: 12px; }"));
    phraseColumn->addWidget(m_mnemonic);
    phraseColumn->addStretch(1);
    phraseColumn->addWidget(m_next);
    m_next->button()->setObjectName(QStringLiteral("walletImport.nextButton"));
    m_steps->addWidget(phraseStep);

    auto* passwordStep = new QWidget(m_steps);
    auto* passwordColumn = new QVBoxLayout(passwordStep);
    passwordColumn->setContentsMargins(0, 0, 0, 0);
    passwordColumn->setSpacing(16);
    passwordColumn->addWidget(m_pair);
    passwordColumn->addStretch(1);
    passwordColumn->addWidget(m_confirm);
    m_confirm->button()->setObjectName(QStringLiteral("walletImport.confirmButton"));
    // The pages must be added in this order, as next() and closeRequested() rely on 0 being the
    // phrase and 1 the passwords.
    m_steps->addWidget(passwordStep);

    column()->addWidget(m_steps, 1);
    connect(m_next, &WalletPrimaryButton::clicked, this, &WalletImportView::next);
    connect(m_confirm, &WalletPrimaryButton::clicked, this, &WalletImportView::confirm);
    retranslate();
}

int WalletImportView::step() const
{
    return m_steps->currentIndex();
}

bool WalletImportView::isValidMnemonic(const QString& text)
{
    crypto::SecureBytes entropy;
    // Kept in a local because the string_view below does not own its bytes and needs them alive
    // during the call. The decoded entropy is dropped on return; only the verdict is used.
    const QByteArray utf8 = text.toUtf8();
    return crypto::bip39EntropyFromMnemonic(entropy, std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

void WalletImportView::retranslate()
{
    titleRow()->setTitle(qtTrId("Wallet_Import"));
    setWindowTitle(titleRow()->title());
    m_mnemonicLabel->setText(qtTrId("Wallet_Mnemonics"));
    m_mnemonic->setPlaceholderText(qtTrId("Wallet_Mnemonics_Placeholder"));
    m_mnemonic->setAccessibleName(m_mnemonicLabel->text());
    m_next->setTitle(qtTrId("Next"));
    m_confirm->setTitle(qtTrId("Confirm"));
}

// Stepping back leaves the password pair filled. On page 0 reject() ends in done(), which clears
// the fields.
void WalletImportView::closeRequested()
{
    if (step() > 0) {
        m_steps->setCurrentIndex(step() - 1);
        m_mnemonic->setFocus();
    } else {
        reject();
    }
}

void WalletImportView::keyPressEvent(QKeyEvent* event)
{
    // Esc on the password step is the close button: back to the phrase, nothing typed is lost.
    // Closing from there would throw away the phrase and both passwords.
    if (step() > 0 && event->matches(QKeySequence::Cancel)) {
        event->accept();
        closeRequested();
        return;
    }
    WalletSheet::keyPressEvent(event);
}

// The check comes before the page change, so a wrong phrase keeps the user on page 0 with the text
// intact.
void WalletImportView::next()
{
    if (!isValidMnemonic(m_mnemonic->toPlainText())) {
        state()->showError(AgentError::invalidMnemonics());
        return;
    }
    m_steps->setCurrentIndex(1);
    kit::SheetKeys::of(this)->focusFirstField();
}

void WalletImportView::confirm()
{
    if (isProcessing())
        return;
    // Checked before the task starts, so a refused pair leaves the sheet idle and its fields as
    // typed.
    if (!m_pair->isAcceptable()) {
        state()->showError(AgentError::incorrectPassword());
        return;
    }
    runTask(state()->createWallet(m_mnemonic->toPlainText(), m_pair->password(), nullptr), [this] { accept(); });
}

} // namespace quorvel::wallet
