/*
 * Collects an amount and a receiver, fetches the fees for them and passes the finished entry on to
 * the review step. Each edit of either field drops the old fees and restarts a timer; when typing
 * pauses, estimate() asks the application state for fees, and applyEstimate() or failEstimate()
 * takes the answer if the fields still hold what was asked about. preview() runs the final check
 * and pushes the review route. Loading, tip and fees are changed through setLoading(),
 * setErrorTip() and setFees(), which also refresh the widgets, so assigning those members directly
 * would leave the screen out of step.
 */
#include "ui/wallet/WalletAssetSendView.h"

#include "state/AppState.h"
#include "state/TaskStarter.h"
#include "state/WalletNumbers.h"
#include "state/WalletSendCheck.h"
#include "ui/kit/Colors.h"
#include "ui/kit/FilledButton.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/RemoteImageView.h"
#include "ui/kit/SheetKeys.h"
#include "ui/wallet/WalletAssetFeeSelector.h"
#include "ui/wallet/WalletSheet.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace quorvel::wallet {

namespace {

// The selector matches a dynamic property, so the border goes to the marked widget and not to the
// labels and fields inside it. The property has to be set before the style sheet, because Qt does
// not re-evaluate such selectors when a property changes later.
QString outlineStyle()
{
    return QStringLiteral("*[walletOutline=\"true\"] { border: 1px solid %1; border-radius: 8px; }")
        .arg(kit::Colors::color(QStringLiteral("aStroke")).name());
}

QLabel* makeLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(kit::Fonts::semibold14());
    kit::Colors::bindForeground(label, QStringLiteral("aPrimary"));
    return label;
}

// Limits the decimal count to what an int can hold, with negative counts read as 0: 6 stays 6, -1
// becomes 0. The result bounds how the typed amount is parsed.
int tokenDecimals(const WalletAsset& asset)
{
    const std::int64_t decimal = asset.token().decimal;
    if (decimal < 0)
        return 0;
    return int(std::min<std::int64_t>(decimal, std::numeric_limits<int>::max()));
}

} // namespace

// The fee caption and selector are created as children of m_feeBlock. Members are initialized in
// declaration order, whatever the order written here, so m_feeBlock has to stay declared before
// both.
WalletAssetSendView::WalletAssetSendView(AppState* state, AgentPtr agent, WalletPtr wallet, WalletAssetPtr asset,
                                         WalletRoutePush push, QWidget* parent)
    : QWidget(parent), m_state(state), m_agent(std::move(agent)), m_wallet(std::move(wallet)), m_asset(std::move(asset)),
      m_push(std::move(push)), m_title(new WalletSheetTitle(this)), m_amountLabel(makeLabel(this)),
      m_amountField(new QLineEdit(this)), m_symbol(new QLabel(this)), m_fiat(new QLabel(this)), m_balance(new QLabel(this)),
      m_addressLabel(makeLabel(this)), m_addressField(new QPlainTextEdit(this)), m_feeBlock(new QWidget(this)),
      m_feeLabel(makeLabel(m_feeBlock)), m_feeSelector(new WalletAssetFeeSelector(m_feeBlock)), m_tip(new QLabel(this)),
      m_preview(new kit::FilledButton(QStringLiteral("aAccent"), 8, this)), m_debounce(new QTimer(this)),
      m_assetWatch(new QObject(this))
{
    // The asset is dereferenced throughout without further checks, so it must not be null. The
    // state, the agent and the push callback are each tested before use.
    Q_ASSERT(m_asset);
    setObjectName(QStringLiteral("walletSend"));
    setAutoFillBackground(true);
    kit::Colors::bindBackground(this, QStringLiteral("aBackground"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 0, 24, 24);
    column->setSpacing(16);
    m_title->closeButton()->setObjectName(QStringLiteral("walletSend.closeButton"));
    column->addWidget(m_title);

    // Amount block: the field with the token at its trailing edge and the balance line below it,
    // all inside one outline.
    auto* amountBlock = new QVBoxLayout;
    amountBlock->setSpacing(12);
    amountBlock->addWidget(m_amountLabel);
    auto* amountBox = new QFrame(this);
    amountBox->setProperty("walletOutline", true);
    amountBox->setStyleSheet(outlineStyle());
    auto* boxColumn = new QVBoxLayout(amountBox);
    boxColumn->setContentsMargins(12, 12, 12, 12);
    boxColumn->setSpacing(6);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->setSpacing(6);
    m_amountField->setObjectName(QStringLiteral("walletSend.amountField"));
    m_amountField->setFrame(false);
    m_amountField->setFont(kit::Fonts::semibold18());
    m_amountField->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    kit::Colors::bindForeground(m_amountField, QStringLiteral("aPrimary"));
    fieldRow->addWidget(m_amountField, 1);
    auto* icon = new kit::RemoteImageView(ImageResource::wallet, 24, 8, amountBox);
    icon->setSource(m_asset->token().icon);
    fieldRow->addWidget(icon);
    m_symbol->setObjectName(QStringLiteral("walletSend.symbol"));
    m_symbol->setFont(kit::Fonts::semibold16());
    m_symbol->setTextFormat(Qt::PlainText);
    m_symbol->setText(m_asset->token().symbol);
    kit::Colors::bindForeground(m_symbol, QStringLiteral("aPrimary"));
    fieldRow->addWidget(m_symbol);
    boxColumn->addLayout(fieldRow);
    auto* balanceRow = new QHBoxLayout;
    m_fiat->setObjectName(QStringLiteral("walletSend.fiatValue"));
    m_fiat->setFont(kit::Fonts::regular12());
    m_fiat->setTextFormat(Qt::PlainText);
    kit::Colors::bindForeground(m_fiat, QStringLiteral("aSecondary"));
    balanceRow->addWidget(m_fiat);
    balanceRow->addStretch(1);
    m_balance->setObjectName(QStringLiteral("walletSend.balance"));
    m_balance->setFont(kit::Fonts::regular14());
    m_balance->setTextFormat(Qt::PlainText);
    kit::Colors::bindForeground(m_balance, QStringLiteral("aSecondary"));
    balanceRow->addWidget(m_balance);
    boxColumn->addLayout(balanceRow);
    amountBlock->addWidget(amountBox);
    column->addLayout(amountBlock);

    auto* addressBlock = new QVBoxLayout;
    addressBlock->setSpacing(12);
    addressBlock->addWidget(m_addressLabel);
    m_addressField->setObjectName(QStringLiteral("walletSend.addressField"));
    m_addressField->setProperty("walletOutline", true);
    m_addressField->setStyleSheet(outlineStyle() + QStringLiteral(" QPlainTextEdit { background: transparent; padding: 6px; }"));
    m_addressField->setFont(kit::Fonts::mono14());
    // Tab moves on to the next control; by default a QPlainTextEdit would insert a tab character
    // into the address.
    m_addressField->setTabChangesFocus(true);
    m_addressField->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // An address has no spaces to break at, so lines may break between any two characters.
    m_addressField->setWordWrapMode(QTextOption::WrapAnywhere);
    // Room for two lines of text plus 32 px: a line spacing of 17 gives 66. The font has to be set
    // before this, or the height would be measured with the default one.
    m_addressField->setFixedHeight(QFontMetrics(m_addressField->font()).lineSpacing() * 2 + 32);
    kit::Colors::bindForeground(m_addressField, QStringLiteral("aPrimary"));
    addressBlock->addWidget(m_addressField);
    column->addLayout(addressBlock);

    auto* feeColumn = new QVBoxLayout(m_feeBlock);
    feeColumn->setContentsMargins(0, 0, 0, 0);
    feeColumn->setSpacing(12);
    feeColumn->addWidget(m_feeLabel);
    feeColumn->addWidget(m_feeSelector);
    // Stays hidden until setFees() receives a list that is not empty.
    m_feeBlock->setVisible(false);
    column->addWidget(m_feeBlock);
    column->addStretch(1);

    auto* actions = new QHBoxLayout;
    m_tip->setObjectName(QStringLiteral("walletSend.errorTip"));
    m_tip->setFont(kit::Fonts::regular14());
    m_tip->setWordWrap(true);
    m_tip->setTextFormat(Qt::PlainText);
    kit::Colors::bindForeground(m_tip, QStringLiteral("aRed"));
    m_tip->setVisible(false);
    actions->addWidget(m_tip, 1);
    m_preview->setObjectName(QStringLiteral("walletSend.previewButton"));
    m_preview->setDisabledOpacity(0.6);
    // Inside a dialog a push button is an auto-default button, which Enter in another field could
    // press.
    m_preview->setAutoDefault(false);
    m_preview->setCursor(Qt::PointingHandCursor);
    kit::SheetKeys::markConfirm(m_preview);
    actions->addWidget(m_preview, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(actions);

    // Single shot, so one pause in typing leads to one estimate and not to a repeating series.
    m_debounce->setSingleShot(true);
    m_debounce->setInterval(estimateDelayMs);
    connect(m_debounce, &QTimer::timeout, this, &WalletAssetSendView::estimate);
    connect(m_title, &WalletSheetTitle::closeClicked, this, &WalletAssetSendView::closeRequested);
    connect(m_amountField, &QLineEdit::textChanged, this, &WalletAssetSendView::amountEdited);
    connect(m_addressField, &QPlainTextEdit::textChanged, this, &WalletAssetSendView::addressEdited);
    // Only the key is passed on. selectFee() looks it up in the current list, so a fee that has
    // since been dropped cannot become the selection.
    connect(m_feeSelector, &WalletAssetFeeSelector::feeClicked, this, [this](const WalletFee& fee) { selectFee(fee.key); });
    connect(m_preview, &QPushButton::clicked, this, &WalletAssetSendView::preview);

    // The balance line follows the asset's figures and the user's rate and currency.
    connect(m_asset.get(), &WalletAsset::amountChanged, m_assetWatch, [this] { updateBalanceLine(); });
    // m_assetWatch is the context object of both asset connections, which therefore end when it is
    // destroyed, at the latest together with this view.
    connect(m_asset.get(), &WalletAsset::marketChanged, m_assetWatch, [this] { updateBalanceLine(); });
    if (m_state) {
        connect(m_state, &AppState::userChanged, this, &WalletAssetSendView::updateBalanceLine);
        connect(m_state, &AppState::sendingTransfersChanged, this, &WalletAssetSendView::updatePreviewButton);
    }

    retranslate();
    // A transfer may already be running when the view opens, and no change signal would come to
    // disable the button for it.
    updatePreviewButton();
}

WalletAssetSendView::~WalletAssetSendView() = default;

// The text is returned exactly as typed, with no trimming. Validation, the estimate, the stale
// test and the review route all use this same string, so a stray space or line break counts as
// part of the address.
QString WalletAssetSendView::address() const
{
    return m_addressField->toPlainText();
}

// m_amount is empty whenever the parser gives no value, which makes estimate() skip its request.
// The amount has to be stored before inputsChanged(), which starts the countdown to that estimate.
void WalletAssetSendView::amountEdited()
{
    m_amount = WalletNumbers::parseAmount(m_amountField->text(), tokenDecimals(*m_asset)).value;
    inputsChanged();
}

void WalletAssetSendView::addressEdited()
{
    inputsChanged();
}

void WalletAssetSendView::inputsChanged()
{
    // Fees were estimated for what was typed before: forget them now, so Preview can never go on
    // with them, and count any estimate still running as stale.
    setFees({}, std::nullopt);
    // The answer to a running estimate will be dropped as stale and so will not end the loading
    // state. Without this call Preview would stay disabled until some later estimate finished.
    setLoading(false);
    // A tip from preview()'s check speaks of the old entries and goes at once. A tip from a failed
    // estimate stays until another estimate is accepted or replaces it with its own error.
    if (m_tipFromCheck)
        setErrorTip(std::nullopt, false);
    // Starting a running timer begins its interval anew, so the estimate waits for the last
    // keystroke.
    m_debounce->start();
}

void WalletAssetSendView::estimate()
{
    const QString address = this->address();
    // Half-typed entries send no request and raise no tip; the fee block simply stays hidden. The
    // amount test also guards the dereference further down.
    if (!Wallet::isValidAddress(address, m_asset->token().chainId) || !m_amount) {
        setFees({}, m_selectedFee);
        return;
    }
    if (!m_state)
        return;
    // The address and amount are captured by value so that the answer can be compared with
    // whatever the fields hold when it arrives. The view itself is held through a QPointer, as it
    // may be closed by then.
    const Decimal amount = *m_amount;
    setLoading(true);
    QPointer<WalletAssetSendView> self(this);
    auto onFees = [self, address, amount](QList<WalletFee> fees) {
        if (self)
            self->applyEstimate(address, amount, fees);
    };
    auto onError = [self, address, amount](std::exception_ptr error) {
        if (self)
            self->failEstimate(address, amount, AppState::errorText(error));
    };
    startTask(nullptr, m_state->estimateTransferFee(m_asset, amount, address, m_agent), std::move(onFees), std::move(onError));
}

// Compares contents instead of counting requests. If 1.5 was sent and the field now reads 1.52,
// the answer is dropped; if the user typed 1.5 again in the meantime, it still fits and is
// accepted.
bool WalletAssetSendView::isStale(const QString& address, const Decimal& amount) const
{
    return this->address() != address || !m_amount || *m_amount != amount;
}

void WalletAssetSendView::applyEstimate(const QString& address, const Decimal& amount, const QList<WalletFee>& fees)
{
    if (isStale(address, amount))
        return;
    setLoading(false);
    // With two or more fees the second one is preselected, so of three it is the middle one. A
    // single fee is taken as it is, and an empty list leaves no selection and hides the fee block.
    std::optional<WalletFee> selected;
    if (fees.size() >= 2)
        selected = fees.at(1);
    else if (fees.size() == 1)
        selected = fees.first();
    // The new fees replace the list and the selection together, and clearing the tip then reopens
    // the way for preview(), which refuses to run while one is set.
    setFees(fees, selected);
    setErrorTip(std::nullopt, false);
}

// The error is stored as a tip that does not come from the check, so further typing does not clear
// it. Only an answer that matches the current fields may report an error.
void WalletAssetSendView::failEstimate(const QString& address, const Decimal& amount, const QString& error)
{
    if (isStale(address, amount))
        return;
    setLoading(false);
    setFees({}, m_selectedFee);
    setErrorTip(error, false);
}

// An unknown key changes nothing. Choosing a fee also removes a tip left by the check, since that
// choice may be what the check complained about.
void WalletAssetSendView::selectFee(WalletFee::Key key)
{
    for (const WalletFee& fee : std::as_const(m_fees)) {
        if (fee.key != key)
            continue;
        if (m_tipFromCheck)
            setErrorTip(std::nullopt, false);
        // setFees() takes both arguments by value, so fee is copied before the list it refers to
        // is replaced. The return must follow directly, because the loop was walking that list.
        setFees(m_fees, fee);
        return;
    }
}

// A failed check sets a tip, and that tip blocks further attempts until a field is edited or a fee
// is chosen. The test for a running transfer is repeated here because this method can be called
// without going through the button.
void WalletAssetSendView::preview()
{
    if (m_errorTip || m_loading)
        return;
    if (m_state && m_agent && m_state->isSendingTransfer(m_agent->id(), m_asset->token().chainId))
        return;
    const WalletSendCheck::Failure failure = WalletSendCheck::check(*m_asset, address(), m_amount, m_selectedFee);
    if (failure != WalletSendCheck::Failure::None) {
        // qtTrId takes a plain char pointer. The temporary Latin-1 array lives until the end of
        // the full expression, so the call has to stay inside it.
        setErrorTip(qtTrId(WalletSendCheck::catalogKey(failure).toLatin1().constData()), true);
        return;
    }
    if (m_push)
        m_push(WalletAssetRoute::review(address(), *m_amount, m_asset, *m_selectedFee, m_wallet));
}

void WalletAssetSendView::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    updatePreviewButton();
    // Loading hides the tip without forgetting it, so an earlier error reappears if loading ends
    // with the tip still set.
    m_tip->setVisible(!m_loading && m_errorTip);
}

void WalletAssetSendView::setErrorTip(std::optional<QString> tip, bool fromCheck)
{
    m_errorTip = std::move(tip);
    // The origin flag can be true only while there is a tip, so clearing the tip resets it
    // whatever the caller passes.
    m_tipFromCheck = m_errorTip && fromCheck;
    m_tip->setText(m_errorTip.value_or(QString()));
    m_tip->setVisible(!m_loading && m_errorTip);
}

// Taking the arguments by value lets callers pass m_fees or m_selectedFee themselves. The block is
// shown according to the list alone: an empty list hides it even if a selection is handed over.
void WalletAssetSendView::setFees(QList<WalletFee> fees, std::optional<WalletFee> selected)
{
    m_fees = std::move(fees);
    m_selectedFee = std::move(selected);
    m_feeSelector->setFees(m_fees, m_selectedFee);
    m_feeBlock->setVisible(!m_fees.isEmpty());
}

// The money figure is the worth of the balance held, not of the amount being typed. Without a
// value its label is hidden, while the balance is still shown; the rate falls back to 1 without a
// user.
void WalletAssetSendView::updateBalanceLine()
{
    Decimal rate(1);
    if (m_state && m_state->user())
        rate = m_state->user()->exchangeRate();
    const std::optional<Decimal> value = WalletNumbers::moneyValue(m_asset->amount(), m_asset->market(), rate);
    m_fiat->setVisible(value.has_value());
    if (value)
        m_fiat->setText(WalletNumbers::formatMoneyWithCurrency(*value, m_state ? m_state->currency() : QStringLiteral("USD")));
    m_balance->setText(
        qtTrId("Wallet_Balance_").arg(WalletNumbers::formatAmount(m_asset->amount(), WalletNumbers::listFractionDigits)));
}

// Two separate conditions disable the button, a running estimate and a running transfer of this
// agent on this chain. Both are read afresh each time, so the end of one cannot enable the button
// while the other lasts.
void WalletAssetSendView::updatePreviewButton()
{
    const bool sending = m_state && m_agent && m_state->isSendingTransfer(m_agent->id(), m_asset->token().chainId);
    const bool enabled = !m_loading && !sending;
    m_preview->setEnabled(enabled);
}

void WalletAssetSendView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void WalletAssetSendView::retranslate()
{
    m_title->setTitle(qtTrId("Wallet_Send"));
    m_amountLabel->setText(qtTrId("Wallet_Send_Amount"));
    m_amountField->setPlaceholderText(qtTrId("Wallet_Send_Amount_Placeholder"));
    m_amountField->setAccessibleName(qtTrId("Wallet_Send_Amount"));
    m_addressLabel->setText(qtTrId("Wallet_Send_To"));
    m_addressField->setPlaceholderText(qtTrId("Wallet_Send_To_Placeholder"));
    m_addressField->setAccessibleName(qtTrId("Wallet_Send_To"));
    m_feeLabel->setText(qtTrId("Wallet_Send_Fee"));
    // The text has to be set before the minimum size is measured from it. A label 52 px wide and
    // 17 px high gives 100 by 33, and a longer translation widens the button.
    m_preview->setText(qtTrId("Preview"));
    // 8 px above and below the label, 24 px at each side.
    m_preview->setMinimumSize(m_preview->fontMetrics().horizontalAdvance(m_preview->text()) + 48,
                              m_preview->fontMetrics().height() + 16);
    m_preview->setAccessibleName(qtTrId("Preview"));
    m_title->closeButton()->setAccessibleName(qtTrId("Close"));
    // The balance caption is a translated pattern with the amount filled in, so the whole line is
    // built again.
    updateBalanceLine();
    m_feeSelector->update();
}

} // namespace quorvel::wallet
