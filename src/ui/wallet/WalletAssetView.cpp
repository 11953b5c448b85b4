/*
 * Draws one token's card and runs the sheet's steps as pages of a stacked widget, with m_path
 * holding the route of each page above the root. The root's buttons push a send or receive route;
 * makePage turns a route into a page and wires its closing signal to pop, or to dismissFlow for
 * the finish step. Send and review pages also get a callback for pushing the step that follows.
 * Figures are read again whenever the asset or the application state signals a change. m_path and
 * m_stack must change together, since pop drops the last entry of both.
 */
#include "ui/wallet/WalletAssetView.h"

#include "model/Types.h"
#include "state/AppState.h"
#include "state/WalletAssetFigures.h"
#include "state/WalletNumbers.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/RemoteImageView.h"
#include "ui/kit/SheetKeys.h"
#include "ui/wallet/WalletAssetReceiveView.h"
#include "ui/wallet/WalletAssetSendFinishView.h"
#include "ui/wallet/WalletAssetSendReviewView.h"
#include "ui/wallet/WalletAssetSendView.h"
#include "ui/wallet/WalletSheet.h"

#include <QEvent>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvel::wallet {

namespace {

// Has to match the marker in a chain's explorerAccountUrl character for character: a template
// without it goes through explorerUrl unchanged and carries no address.
const QString addressPlaceholder = QStringLiteral("{$address}");

// The card: a rounded outline of the stroke colour around its content.
class OutlinedCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The rectangle is inset by half the pen width so the whole stroke falls inside the widget:
    // for a width of 100 the outline runs from 0.5 to 99.5 and the 1 px pen covers 0 to 100.
    // Without the inset the outer half would be clipped. No brush is set, so the background shows
    // through.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        painter.setPen(QPen(kit::Colors::color(QStringLiteral("aStroke")), 1));
        painter.drawPath(outline);
    }
};

// The button comes back without a text; retranslate supplies it, so a language change needs no new
// button.
QPushButton* makeActionButton(const QString& objectName, const QString& symbol, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setFont(kit::Fonts::semibold14());
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(kit::Icons::symbol(kit::Icons::freedesktopName(symbol), ColorResource::aAccent));
    button->setIconSize(QSize(14, 14));
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 8px; padding: 6px 12px; "
                                         "color: %1; background: %2; }")
                              .arg(kit::Colors::color(QStringLiteral("aAccent")).name(),
                                   kit::Colors::color(QStringLiteral("aSecondaryBackground")).name()));
    return button;
}

} // namespace

// `state`, `agent` and `asset` must not be null, because the first refreshFigures already
// dereferences them. A null `wallet` is tolerated here: it just leaves the explorer link without
// an address.
WalletAssetView::WalletAssetView(AppState* state, AgentPtr agent, WalletPtr wallet, WalletAssetPtr asset, QWidget* parent)
    : QDialog(parent), m_state(state), m_agent(std::move(agent)), m_wallet(std::move(wallet)), m_asset(std::move(asset)),
      m_stack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("walletAsset"));
    // The sheet deletes itself once closed, so whoever opened it must not delete it again or keep
    // a plain pointer past that moment.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(minimumSheetWidth);
    resize(minimumSheetWidth, idealSheetHeight);
    setLocale(quorvel::locale(m_state->language()));
    // Child widgets without a locale of their own inherit the sheet's, so this one call reaches
    // the pages already on the stack. Texts are renewed separately, through changeEvent.
    connect(m_state, &AppState::languageChanged, this, [this] { setLocale(quorvel::locale(m_state->language())); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    // Must come before the key setup, retranslate and refreshFigures: buildRoot creates m_send and
    // the labels they use. It also makes the root page 0 of the stack, the one pop falls back to.
    m_stack->addWidget(buildRoot());
    // Each step's primary button answers Return; the token's own screen has none and opens
    // focused on Send.
    kit::SheetKeys::install(this, nullptr, m_send);

    // The asset is shared and may outlive the sheet; with `this` as the receiver, Qt drops these
    // connections when the sheet is destroyed. The state's signals are needed as well, since
    // amount and value are worked out from the state and the agent, not from the asset alone.
    WalletAsset* observed = m_asset.get();
    connect(observed, &WalletAsset::amountChanged, this, &WalletAssetView::refreshFigures);
    connect(observed, &WalletAsset::marketChanged, this, &WalletAssetView::refreshFigures);
    connect(m_state, &AppState::walletAssetsAgentIdChanged, this, &WalletAssetView::refreshFigures);
    connect(m_state, &AppState::userChanged, this, &WalletAssetView::refreshFigures);
    retranslate();
    refreshFigures();
}

QWidget* WalletAssetView::buildRoot()
{
    auto* root = new QWidget(m_stack);
    root->setObjectName(QStringLiteral("walletAsset.root"));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(24, 0, 24, 0);
    column->setSpacing(16);
    m_title = new WalletSheetTitle(root);
    m_title->closeButton()->setObjectName(QStringLiteral("walletAsset.closeButton"));
    connect(m_title, &WalletSheetTitle::closeClicked, this, &QDialog::reject);
    column->addWidget(m_title);

    auto* card = new OutlinedCard(root);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(18, 18, 18, 18);
    cardColumn->setSpacing(12);

    auto* tokenRow = new QHBoxLayout;
    tokenRow->setSpacing(2);
    m_icon = new kit::RemoteImageView(ImageResource::wallet, 24, 8, card);
    tokenRow->addWidget(m_icon);
    tokenRow->addSpacing(4);
    m_symbol = new QLabel(card);
    m_symbol->setObjectName(QStringLiteral("walletAsset.symbol"));
    m_symbol->setFont(kit::Fonts::semibold16());
    // Symbol and chain name are data, not interface text. Plain text format keeps QLabel from
    // guessing at rich text, so angle brackets in a name show as they are.
    m_symbol->setTextFormat(Qt::PlainText);
    kit::Colors::bindForeground(m_symbol, QStringLiteral("aPrimary"));
    tokenRow->addWidget(m_symbol);
    tokenRow->addSpacing(6);
    m_chain = new QLabel(card);
    m_chain->setObjectName(QStringLiteral("walletAsset.chain"));
    m_chain->setFont(kit::Fonts::regular12());
    m_chain->setTextFormat(Qt::PlainText);
    m_chain->setStyleSheet(QStringLiteral("QLabel { padding: 6px; border-radius: 8px; color: %1; background: %2; }")
                               .arg(kit::Colors::color(QStringLiteral("aSecondary")).name(),
                                    kit::Colors::color(QStringLiteral("aSecondaryBackground")).name()));
    tokenRow->addWidget(m_chain);
    tokenRow->addStretch(1);
    cardColumn->addLayout(tokenRow);

    auto* amountBlock = new QVBoxLayout;
    amountBlock->setSpacing(0);
    m_amount = new QLabel(card);
    m_amount->setObjectName(QStringLiteral("walletAsset.amount"));
    m_amount->setFont(kit::Fonts::semibold24());
    m_amount->setTextFormat(Qt::PlainText);
    m_amount->setTextInteractionFlags(Qt::TextSelectableByMouse);
    kit::Colors::bindForeground(m_amount, QStringLiteral("aPrimary"));
    amountBlock->addWidget(m_amount);
    m_value = new QLabel(card);
    m_value->setObjectName(QStringLiteral("walletAsset.value"));
    m_value->setFont(kit::Fonts::regular12());
    m_value->setTextFormat(Qt::PlainText);
    kit::Colors::bindForeground(m_value, QStringLiteral("aSecondary"));
    amountBlock->addWidget(m_value);
    cardColumn->addLayout(amountBlock);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(6);
    m_send = makeActionButton(QStringLiteral("walletAsset.sendButton"), QStringLiteral("arrow.up"), card);
    m_receive = makeActionButton(QStringLiteral("walletAsset.receiveButton"), QStringLiteral("arrow.down"), card);
    actions->addWidget(m_send);
    actions->addWidget(m_receive);
    actions->addStretch(1);
    cardColumn->addLayout(actions);
    column->addWidget(card);

    m_transactionsTitle = new QLabel(root);
    m_transactionsTitle->setFont(kit::Fonts::semibold14());
    m_transactionsTitle->setContentsMargins(0, 12, 0, 12);
    kit::Colors::bindForeground(m_transactionsTitle, QStringLiteral("aPrimary"));
    column->addWidget(m_transactionsTitle);

    // No operation produces transactions, so the list is always its empty state.
    auto* empty = new QVBoxLayout;
    empty->setContentsMargins(0, 24, 0, 24);
    empty->setSpacing(0);
    m_emptyTip = new QLabel(root);
    m_emptyTip->setObjectName(QStringLiteral("walletAsset.emptyTip"));
    m_emptyTip->setFont(kit::Fonts::regular12());
    m_emptyTip->setAlignment(Qt::AlignCenter);
    m_emptyTip->setWordWrap(true);
    kit::Colors::bindForeground(m_emptyTip, QStringLiteral("aSecondary"));
    empty->addWidget(m_emptyTip);
    m_explorer = new QPushButton(root);
    m_explorer->setObjectName(QStringLiteral("walletAsset.explorerLink"));
    m_explorer->setFlat(true);
    m_explorer->setCursor(Qt::PointingHandCursor);
    m_explorer->setFont(kit::Fonts::regular10());
    // Reversing the direction puts the icon after the text instead of before it.
    m_explorer->setLayoutDirection(Qt::RightToLeft);
    m_explorer->setIcon(kit::Icons::symbol(QStringLiteral("send-to-symbolic"), ColorResource::aAccent));
    m_explorer->setIconSize(QSize(10, 10));
    m_explorer->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 6px 0; color: %1; }")
                                  .arg(kit::Colors::color(QStringLiteral("aAccent")).name()));
    empty->addWidget(m_explorer, 0, Qt::AlignHCenter);
    column->addLayout(empty);
    column->addStretch(1);

    // The route carries the asset and the wallet, and makePage hands those on to the page, so a
    // step works with what was current when it was pushed.
    connect(m_send, &QPushButton::clicked, this, [this] { push(WalletAssetRoute::send(m_asset, m_wallet)); });
    connect(m_receive, &QPushButton::clicked, this, [this] { push(WalletAssetRoute::receive(m_asset, m_wallet)); });
    connect(m_explorer, &QPushButton::clicked, this, &WalletAssetView::openExplorer);
    return root;
}

// Keeps the stack at one page more than the path: with send and review pushed, m_path holds 2
// routes and m_stack 3 pages. addWidget alone doesn't switch pages, hence setCurrentWidget, and
// focus moves last, when the new page is the one showing.
void WalletAssetView::push(const WalletAssetRoute& route)
{
    m_path.append(route);
    QWidget* page = makePage(route);
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
    kit::SheetKeys::of(this)->focusFirstField();
}

// Reverses push: from send plus review, the page at index 2 goes and index 1, the send form, shows
// again with its fields as they were left, because lower pages stay alive in the stack. The check
// on m_path protects the root page from removal.
void WalletAssetView::pop()
{
    if (m_path.isEmpty())
        return;
    m_path.removeLast();
    QWidget* top = m_stack->widget(m_stack->count() - 1);
    m_stack->removeWidget(top);
    // pop usually runs inside the page's own closeRequested signal, so deleting the page directly
    // would destroy an object whose code is still on the call stack. removeWidget only takes it
    // out of the stack and does not delete it.
    top->deleteLater();
    m_stack->setCurrentIndex(m_stack->count() - 1);
    kit::SheetKeys::of(this)->focusFirstField();
}

QWidget* WalletAssetView::currentPage() const
{
    return m_stack->currentWidget();
}

// The signal goes out while the sheet still exists, and accept then closes it. A slot on
// dismissRequested must therefore not delete the sheet directly, or accept would run on a
// destroyed object. The path isn't unwound, as the pages go with the sheet.
void WalletAssetView::dismissFlow()
{
    Q_EMIT dismissRequested();
    accept();
}

// Only builds and connects the page; push puts it on the stack. A new kind of route needs a case
// here with its closing signal connected, otherwise its page cannot lead back.
QWidget* WalletAssetView::makePage(const WalletAssetRoute& route)
{
    switch (route.kind()) {
    case WalletAssetRoute::Kind::receive: {
        auto* receive = new WalletAssetReceiveView(m_state, m_agent, route.wallet(), route.asset(), m_stack);
        connect(receive, &WalletAssetReceiveView::closeRequested, this, &WalletAssetView::pop);
        return receive;
    }
    case WalletAssetRoute::Kind::send: {
        // The page keeps this callback as a plain function, which Qt does not disconnect when the
        // sheet goes. The guarded pointer turns a late call into nothing instead of a use of a
        // destroyed sheet.
        QPointer<WalletAssetView> self(this);
        auto* send = new WalletAssetSendView(
            m_state, m_agent, route.wallet(), route.asset(),
            [self](const WalletAssetRoute& next) {
                if (self)
                    self->push(next);
            },
            m_stack);
        connect(send, &WalletAssetSendView::closeRequested, this, &WalletAssetView::pop);
        return send;
    }
    case WalletAssetRoute::Kind::review: {
        QPointer<WalletAssetView> self(this);
        auto* review = new WalletAssetSendReviewView(
            m_state, m_agent, route, this,
            [self](const WalletAssetRoute& next) {
                if (self)
                    self->push(next);
            },
            m_stack);
        connect(review, &WalletAssetSendReviewView::closeRequested, this, &WalletAssetView::pop);
        return review;
    }
    case WalletAssetRoute::Kind::finish: {
        auto* finish = new WalletAssetSendFinishView(m_state, route.asset(), route.txHash(), m_stack);
        // The finish step never leads back down the stack: its close ends the whole flow.
        connect(finish, &WalletAssetSendFinishView::dismissRequested, this, &WalletAssetView::dismissFlow);
        return finish;
    }
    }
    // Reached just for a value outside the listed kinds. An empty page still keeps path and stack
    // in step, where a null pointer would break push.
    return new QWidget(m_stack);
}

// The token's decimal count is clamped before it is narrowed to int: 18 stays 18, -1 becomes 0 and
// 300 becomes 255.
QString WalletAssetView::amountText() const
{
    const int decimals = int(std::clamp<std::int64_t>(m_asset->token().decimal, 0, 255));
    return WalletNumbers::formatAmount(WalletAssetFigures::amount(*m_state, *m_agent, *m_asset), decimals);
}

QString WalletAssetView::valueText() const
{
    const std::optional<Decimal> value = WalletAssetFigures::value(*m_state, *m_agent, *m_asset);
    return value ? WalletAssetFigures::valueText(*m_state, *value) : QString();
}

// Safe to call at any time after buildRoot. The value line is hidden while there is no value, so
// it leaves no blank row under the amount.
void WalletAssetView::refreshFigures()
{
    m_icon->setSource(m_asset->token().icon);
    m_symbol->setText(m_asset->token().symbol);
    m_chain->setText(m_asset->blockchain().name);
    m_amount->setText(amountText());
    const QString value = valueText();
    m_value->setText(value);
    m_value->setVisible(!value.isEmpty());
}

// Encoding comes before insertion: a value of "a/b?c" goes in as "a%2Fb%3Fc" and so can't start a
// new path segment or query. The check runs on the finished URL, so a template with another scheme
// such as file, without a host or with characters strict parsing rejects yields nothing.
std::optional<QUrl> WalletAssetView::explorerUrl(const QString& templateText, const QString& placeholder, const QString& value)
{
    // The value is encoded, so whatever it holds stays one piece of the path or query.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(value));
    QString text = templateText;
    text.replace(placeholder, encoded);
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) || url.host().isEmpty())
        return std::nullopt;
    return url;
}

// Each missing piece ends in no URL: a chain id that maps to no known chain type, no wallet or
// agent, no address for this agent on that chain, or a chain without a template. The address is
// looked up per agent, so two agents of one wallet can get different pages.
std::optional<QUrl> WalletAssetView::explorerUrl() const
{
    const std::optional<WalletChainType> chainType = walletChainTypeFromRawValue(m_asset->blockchain().chainId);
    if (!chainType || !m_wallet || !m_agent)
        return std::nullopt;
    const std::optional<QString> address = m_wallet->address(*chainType, m_agent->id());
    const std::optional<QString> templateText = m_asset->blockchain().explorerAccountUrl;
    if (!address || !templateText)
        return std::nullopt;
    return explorerUrl(*templateText, addressPlaceholder, *address);
}

// The link stays visible and clickable even when there is no URL; the click then does nothing.
void WalletAssetView::openExplorer()
{
    if (const std::optional<QUrl> url = explorerUrl())
        m_state->openWebPage(*url);
}

void WalletAssetView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

// The card paints just its outline, so this fill is also what shows inside it.
void WalletAssetView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kit::Colors::color(QStringLiteral("aBackground")));
}

// Covers fixed texts alone; the token's own data is set by refreshFigures. The window title is
// taken from m_title, so it has to follow setTitle.
void WalletAssetView::retranslate()
{
    m_title->setTitle(qtTrId("Wallet_Asset"));
    setWindowTitle(m_title->title());
    m_send->setText(qtTrId("Wallet_Send"));
    m_receive->setText(qtTrId("Wallet_Receive"));
    m_transactionsTitle->setText(qtTrId("Wallet_Transactions"));
    m_emptyTip->setText(qtTrId("Wallet_Transactions_Empty_Tip"));
    m_explorer->setText(qtTrId("Wallet_Transactions_Explorer"));
}

} // namespace quorvel::wallet
