/*
 * Shows a fixed transfer for a last check and starts it once a password is typed. The route taken
 * at construction supplies the receiver, amount, asset and fee, and nothing here changes it, so
 * the refreshes exist for prices, exchange rate, currency and language. Change signals from the
 * asset, the fee's asset and the application state lead to updateTexts() or updateProcessing(),
 * which re-read their sources instead of keeping copies. confirm() hands the route's values to the
 * application state, and its callbacks carry what they need themselves because they may run after
 * this widget is gone.
 */
#include "ui/wallet/WalletAssetSendReviewView.h"

#include "state/AppState.h"
#include "state/TaskStarter.h"
#include "state/WalletNumbers.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/wallet/WalletSheet.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace quorvel::wallet {

namespace {

constexpr int labelWidth = 120;

// Plain text format makes a token symbol or address that happens to contain markup appear
// literally, where QLabel's automatic detection could render it as rich text. Without an object
// name the label stays unnamed, as the row captions do.
QLabel* makeText(QWidget* parent, const QFont& font, const QString& color, const QString& objectName = {})
{
    auto* label = new QLabel(parent);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    kit::Colors::bindForeground(label, color);
    return label;
}

// Turns the token's 64-bit decimal count into the int the formatter takes. A missing asset or a
// negative count gives 0, and a count beyond int is capped before the cast: 18 stays 18, -1
// becomes 0, and 3000000000 becomes 2147483647.
int fractionDigits(const WalletAssetPtr& asset)
{
    if (!asset || asset->token().decimal < 0)
        return 0;
    return int(std::min<std::int64_t>(asset->token().decimal, std::numeric_limits<int>::max()));
}

} // namespace

// The agent, route and push parameters are moved into members first, so the body has to read
// m_route and not the emptied parameter.
WalletAssetSendReviewView::WalletAssetSendReviewView(AppState* state, AgentPtr agent, WalletAssetRoute route, QObject* pathOwner,
                                                     WalletRoutePush push, QWidget* parent)
    : QWidget(parent), m_state(state), m_agent(std::move(agent)), m_route(std::move(route)), m_pathOwner(pathOwner),
      m_push(std::move(push)), m_title(new WalletSheetTitle(this)),
      m_amountLabel(makeText(this, kit::Fonts::semibold14(), QStringLiteral("aPrimary"))),
      m_amount(makeText(this, kit::Fonts::semibold14(), QStringLiteral("aPrimary"), QStringLiteral("walletReview.amount"))),
      m_amountValue(
          makeText(this, kit::Fonts::regular12(), QStringLiteral("aSecondary"), QStringLiteral("walletReview.amountValue"))),
      m_toLabel(makeText(this, kit::Fonts::semibold14(), QStringLiteral("aPrimary"))),
      m_to(makeText(this, kit::Fonts::monoSemibold14(), QStringLiteral("aPrimary"), QStringLiteral("walletReview.address"))),
      m_feeLabel(makeText(this, kit::Fonts::semibold14(), QStringLiteral("aPrimary"))),
      m_fee(makeText(this, kit::Fonts::semibold14(), QStringLiteral("aPrimary"), QStringLiteral("walletReview.fee"))),
      m_feeValue(makeText(this, kit::Fonts::regular12(), QStringLiteral("aSecondary"), QStringLiteral("walletReview.feeValue"))),
      m_sending(makeText(this, kit::Fonts::regular12(), QStringLiteral("aSecondary"), QStringLiteral("walletReview.sending"))),
      m_password(new WalletPasswordField(this)), m_confirm(new WalletPrimaryButton(this))
{
    // The text methods and confirm() dereference the route's asset, fee and amount without
    // checking again. Q_ASSERT disappears in release builds, so the caller has to pass a complete
    // review route.
    Q_ASSERT(m_route.kind() == WalletAssetRoute::Kind::review && m_route.asset() && m_route.fee() && m_route.amount());
    setObjectName(QStringLiteral("walletReview"));
    setAutoFillBackground(true);
    kit::Colors::bindBackground(this, QStringLiteral("aBackground"));
    if (m_state)
        setLocale(quorvel::locale(m_state->language()));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 0, 24, 0);
    column->setSpacing(24);
    m_title->closeButton()->setObjectName(QStringLiteral("walletReview.closeButton"));
    column->addWidget(m_title);

    auto* summary = new QGridLayout;
    summary->setHorizontalSpacing(0);
    summary->setVerticalSpacing(24);
    summary->setColumnMinimumWidth(0, labelWidth);
    summary->setColumnStretch(1, 1);
    // Adds one caption and value pair to the grid. The second value line may be null, as for the
    // receiver, which has no money value.
    auto addRow = [summary](int row, QLabel* label, QLabel* value, QLabel* valueLine) {
        // Longer languages wrap within the label column rather than being cut off.
        label->setFixedWidth(labelWidth);
        label->setWordWrap(true);
        summary->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignTop);
        auto* part = new QVBoxLayout;
        part->setSpacing(6);
        part->addWidget(value);
        if (valueLine)
            part->addWidget(valueLine);
        summary->addLayout(part, row, 1);
    };
    addRow(0, m_amountLabel, m_amount, m_amountValue);
    m_to->setWordWrap(true);
    // Lets the user select and copy the address to compare it with the intended one.
    m_to->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_to->setText(m_route.address());
    addRow(1, m_toLabel, m_to, nullptr);
    addRow(2, m_feeLabel, m_fee, m_feeValue);
    column->addLayout(summary);

    auto* divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    kit::Colors::bindBackground(divider, QStringLiteral("aStroke"));
    column->addWidget(divider);

    m_password->field()->setObjectName(QStringLiteral("walletReview.passwordField"));
    column->addWidget(m_password);
    // The stretch takes up spare height, keeping the sending note and the confirm button at the
    // bottom.
    column->addStretch(1);
    m_sending->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(m_sending);
    m_confirm->button()->setObjectName(QStringLiteral("walletReview.confirmButton"));
    column->addWidget(m_confirm);

    connect(m_title, &WalletSheetTitle::closeClicked, this, &WalletAssetSendReviewView::closeRequested);
    connect(m_confirm, &WalletPrimaryButton::clicked, this, &WalletAssetSendReviewView::confirm);
    const WalletAssetPtr& asset = m_route.asset();
    connect(asset.get(), &WalletAsset::marketChanged, this, &WalletAssetSendReviewView::updateTexts);
    // The fee may be paid in a different asset from the one sent, and then its price moves
    // separately. When both are the same object a second connection would only run updateTexts()
    // twice for each change.
    if (m_route.fee()->asset && m_route.fee()->asset != asset)
        connect(m_route.fee()->asset.get(), &WalletAsset::marketChanged, this, &WalletAssetSendReviewView::updateTexts);
    if (m_state) {
        connect(m_state, &AppState::userChanged, this, &WalletAssetSendReviewView::updateTexts);
        connect(m_state, &AppState::sendingTransfersChanged, this, &WalletAssetSendReviewView::updateProcessing);
        connect(m_state, &AppState::languageChanged, this, [this] { setLocale(quorvel::locale(m_state->language())); });
    }

    // The labels have no captions until this call, which also fills in the amounts through
    // updateTexts(). updateProcessing() then hides the sending note, which would otherwise show
    // with no transfer running.
    retranslate();
    updateProcessing();
}

// The lookup is by agent and chain together, so a transfer by another agent, or by this agent on
// another chain, leaves Confirm usable. Without a state or an agent the answer is false, and
// confirm() tests for both itself.
bool WalletAssetSendReviewView::isProcessing() const
{
    return m_state && m_agent && m_state->isSendingTransfer(m_agent->id(), m_route.asset()->token().chainId);
}

void WalletAssetSendReviewView::confirm()
{
    const QString password = m_password->password();
    if (password.isEmpty() || !m_state || !m_agent || isProcessing())
        return;
    // From here on the callbacks use local copies. Capturing this would leave them with a dangling
    // pointer if the screen closed during the send.
    QPointer<AppState> state(m_state);
    QPointer<QObject> pathOwner = m_pathOwner;
    const WalletRoutePush push = m_push;
    const WalletAssetPtr asset = m_route.asset();
    // The outcome belongs to the asset flow, not to this screen: the finish step is pushed while
    // the asset screen exists, and a failure is toasted even after this screen was closed.
    QPointer<WalletAssetSendReviewView> self(this);
    auto onSent = [self, pathOwner, push, asset](QString txHash) {
        // The password is wiped only after success, and only if the screen still exists. The push
        // below does not depend on that.
        if (self)
            self->m_password->clear();
        if (pathOwner && push)
            push(WalletAssetRoute::finish(asset, std::move(txHash)));
    };
    auto onError = [state](std::exception_ptr error) {
        if (state)
            state->showError(error);
    };
    startTask(nullptr,
              m_state->sendTransfer(asset, *m_route.amount(), m_route.address(), m_route.fee()->values, password, m_agent),
              std::move(onSent), std::move(onError));
    // sendTransfer marks the transfer as being sent before it first waits.
    updateProcessing();
}

QString WalletAssetSendReviewView::amountText() const
{
    const WalletAssetPtr& asset = m_route.asset();
    return WalletNumbers::formatAmountWithSymbol(*m_route.amount(), fractionDigits(asset), asset->token().symbol);
}

// Without a user the rate is 1, and without a state the currency is USD. When no value can be
// worked out, for instance for want of a market price, the row shows the unknown text instead of a
// misleading zero.
QString WalletAssetSendReviewView::amountValueText() const
{
    Decimal rate(1);
    if (m_state && m_state->user())
        rate = m_state->user()->exchangeRate();
    const std::optional<Decimal> value = WalletNumbers::moneyValue(m_route.amount(), m_route.asset()->market(), rate);
    if (!value)
        return WalletNumbers::unknownText();
    return WalletNumbers::formatMoneyWithCurrency(*value, m_state ? m_state->currency() : QStringLiteral("USD"));
}

// Digits and symbol come from the fee's own asset, since the fee may be in another coin than the
// amount above it. If the fee has no asset, it is formatted with 0 fraction digits and no symbol.
QString WalletAssetSendReviewView::feeText() const
{
    const WalletFee& fee = *m_route.fee();
    const QString symbol = fee.asset ? fee.asset->token().symbol : QString();
    return WalletNumbers::formatAmountWithSymbol(fee.decimalAmount(), fractionDigits(fee.asset), symbol);
}

QString WalletAssetSendReviewView::feeValueText() const
{
    const WalletFee& fee = *m_route.fee();
    Decimal rate(1);
    if (m_state && m_state->user())
        rate = m_state->user()->exchangeRate();
    // The fee is priced by its own asset's market, not by that of the token sent. A fee without an
    // asset has no price and ends as the unknown text.
    const std::optional<Decimal> market = fee.asset ? fee.asset->market() : std::nullopt;
    const std::optional<Decimal> value = WalletNumbers::moneyValue(fee.decimalAmount(), market, rate);
    if (!value)
        return WalletNumbers::unknownText();
    return WalletNumbers::formatMoneyWithCurrency(*value, m_state ? m_state->currency() : QStringLiteral("USD"));
}

// The receiver is left out because its text comes from the route and depends on neither price,
// currency nor language.
void WalletAssetSendReviewView::updateTexts()
{
    m_amount->setText(amountText());
    m_amountValue->setText(amountValueText());
    m_fee->setText(feeText());
    m_feeValue->setText(feeValueText());
}

// Sets the button and the note from a single reading so that the two agree. It runs at
// construction, right after a send starts and whenever the state reports a change in running
// transfers.
void WalletAssetSendReviewView::updateProcessing()
{
    const bool processing = isProcessing();
    m_confirm->setProcessing(processing);
    m_sending->setVisible(processing);
}

void WalletAssetSendReviewView::changeEvent(QEvent* event)
{
    // Qt sends this event when a translator is installed or removed. Texts fetched with qtTrId are
    // plain strings by then, so they have to be looked up again.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void WalletAssetSendReviewView::retranslate()
{
    m_title->setTitle(qtTrId("Wallet_Send_Review"));
    m_title->closeButton()->setAccessibleName(qtTrId("Close"));
    m_amountLabel->setText(qtTrId("Wallet_Send_Amount"));
    m_toLabel->setText(qtTrId("Wallet_Send_To"));
    m_feeLabel->setText(qtTrId("Wallet_Send_Fee"));
    m_password->setLabel(qtTrId("Wallet_Send_Pasword_Tip"));
    m_confirm->setTitle(qtTrId("Confirm"));
    m_sending->setText(qtTrId("Wallet_Send_Sending"));
    // The figures are rebuilt too, since the text for an unknown value may differ by language.
    updateTexts();
}

} // namespace quorvel::wallet
