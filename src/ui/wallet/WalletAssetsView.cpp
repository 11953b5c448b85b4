/*
 * Shows an agent's total balance above its token rows and keeps both current while the view is
 * visible. Showing the view runs refreshStep at once and starts a timer that repeats it; hiding
 * stops the timer. A step asks the state for new balances and, if the wallet's addresses differ
 * from those recorded for the agent, uploads them. Results come back as signals of the state and
 * its assets, which rebuild the rows or recompute the total, so no completion handler touches the
 * widgets. A row's click opens the token's sheet; the menu opens the auto payment and private key
 * views.
 */
#include "ui/wallet/WalletAssetsView.h"

#include "state/AppState.h"
#include "state/TaskStarter.h"
#include "state/WalletAssetFigures.h"
#include "state/WalletNumbers.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/PopupPlacement.h"
#include "ui/wallet/WalletAssetRow.h"
#include "ui/wallet/WalletAssetView.h"
#include "ui/wallet/WalletAutoPayView.h"
#include "ui/wallet/WalletPrivateKeyView.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvel::wallet {

namespace {

// Strokes a 1 px rounded outline, inset by 0.5 so that it is not clipped at the widget's edge, and
// fills nothing.
class BalanceCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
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

} // namespace

// `wallet` is what the token sheets get, while refreshing and uploading read the state's current
// wallet. The timer is set up here but not started, since showEvent does that.
WalletAssetsView::WalletAssetsView(AppState* state, AgentPtr agent, WalletPtr wallet, QWidget* parent)
    : QWidget(parent), m_state(state), m_agent(std::move(agent)), m_wallet(std::move(wallet)), m_balanceTitle(new QLabel(this)),
      m_menuButton(new QToolButton(this)), m_menu(new QMenu(m_menuButton)), m_total(new QLabel(this)),
      m_currency(new QLabel(this)), m_tokensTitle(new QLabel(this)), m_rows(new QWidget(this)),
      m_rowsLayout(new QVBoxLayout(m_rows))
{
    setObjectName(QStringLiteral("walletView.assets"));
    m_timer.setInterval(refreshIntervalMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &WalletAssetsView::refreshStep);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 6, 12, 0);
    column->setSpacing(12);

    auto* card = new BalanceCard(this);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(24, 24, 24, 24);
    cardColumn->setSpacing(6);
    auto* header = new QHBoxLayout;
    m_balanceTitle->setFont(kit::Fonts::semibold12());
    kit::Colors::bindForeground(m_balanceTitle, QStringLiteral("aSecondary"));
    header->addWidget(m_balanceTitle, 1);
    m_menuButton->setObjectName(QStringLiteral("walletAssets.menuButton"));
    kit::keepInWindow(m_menu);
    m_menuButton->setIcon(kit::Icons::image(ImageResource::manage, ColorResource::aPrimary));
    m_menuButton->setIconSize(QSize(18, 18));
    m_menuButton->setFixedWidth(24);
    m_menuButton->setAutoRaise(true);
    m_menuButton->setCursor(Qt::PointingHandCursor);
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 3px; border-radius: 8px; }"
                                               "QToolButton::menu-indicator { image: none; }"));
    m_menu->setFont(kit::Fonts::regular14());
    // Both actions are created without a text because retranslate, called at the end of the
    // constructor, fills them in.
    m_autoPayment = m_menu->addAction(kit::Icons::image(ImageResource::console, ColorResource::aPrimary), QString());
    m_autoPayment->setObjectName(QStringLiteral("walletAssets.autoPayment"));
    m_autoPaymentDivider = m_menu->addSeparator();
    m_exportPrivateKey = m_menu->addAction(kit::Icons::image(ImageResource::backup, ColorResource::aPrimary), QString());
    m_exportPrivateKey->setObjectName(QStringLiteral("walletAssets.exportPrivateKey"));
    m_menuButton->setMenu(m_menu);
    header->addWidget(m_menuButton);
    cardColumn->addLayout(header);

    auto* amountRow = new QHBoxLayout;
    amountRow->setSpacing(2);
    m_total->setObjectName(QStringLiteral("walletAssets.total"));
    m_total->setFont(kit::Fonts::semibold24());
    m_total->setTextFormat(Qt::PlainText);
    kit::Colors::bindForeground(m_total, QStringLiteral("aPrimary"));
    amountRow->addWidget(m_total, 0, Qt::AlignBottom);
    m_currency->setObjectName(QStringLiteral("walletAssets.currency"));
    m_currency->setFont(kit::Fonts::semibold14());
    m_currency->setTextFormat(Qt::PlainText);
    m_currency->setContentsMargins(0, 2, 0, 2);
    kit::Colors::bindForeground(m_currency, QStringLiteral("aPrimary"));
    amountRow->addWidget(m_currency, 0, Qt::AlignBottom);
    amountRow->addStretch(1);
    cardColumn->addLayout(amountRow);
    column->addWidget(card);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("walletAssets.list"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    m_tokensTitle->setFont(kit::Fonts::semibold12());
    m_tokensTitle->setContentsMargins(0, 12, 0, 12);
    kit::Colors::bindForeground(m_tokensTitle, QStringLiteral("aSecondary"));
    listColumn->addWidget(m_tokensTitle);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    listColumn->addWidget(m_rows);
    listColumn->addStretch(1);
    scroll->setWidget(list);
    // Has to come after setWidget, which switches the list's automatic background fill on. Turning
    // it off for both viewport and list lets the view's own background show behind the rows.
    scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    connect(m_autoPayment, &QAction::triggered, this, &WalletAssetsView::openAutoPayment);
    connect(m_exportPrivateKey, &QAction::triggered, this, &WalletAssetsView::openExportPrivateKey);
    // The host ids decide whether auto payment is offered, so visibility is worked out once more
    // just before the menu appears, on top of the signals that already trigger it.
    connect(m_menu, &QMenu::aboutToShow, this, &WalletAssetsView::refreshMenu);
    connect(m_state, &AppState::walletAssetsChanged, this, &WalletAssetsView::rebuildRows);
    connect(m_state, &AppState::walletAssetsAgentIdChanged, this, &WalletAssetsView::refreshTotal);
    connect(m_state, &AppState::userChanged, this, &WalletAssetsView::refreshTotal);
    connect(m_state, &AppState::hostIdChanged, this, &WalletAssetsView::refreshMenu);

    retranslate();
    // Passes a copy of m_agent back in, so the first agent takes the same path as a later one. The
    // view isn't visible yet, so no refresh starts here.
    setAgent(m_agent);
}

// Takes over an agent, or null to empty the list. Rows and bindings are renewed even for the same
// id, since the object behind it may be a new one.
void WalletAssetsView::setAgent(AgentPtr agent)
{
    // Compared before m_agent is overwritten. Going from id 7 to another object with id 7 counts
    // as unchanged and waits for the next timer tick; going from 7 to 8 in a visible view
    // refreshes at once.
    const bool changed = !m_agentBindings || !agent || !m_agent || agent->id() != m_agent->id();
    m_agent = std::move(agent);
    // Bindings to the agent hang off one object that goes with it.
    delete m_agentBindings;
    m_agentBindings = new QObject(this);
    if (m_agent) {
        connect(m_agent.get(), &Agent::hostTypeChanged, m_agentBindings, [this] { refreshMenu(); });
        connect(m_agent.get(), &Agent::hostIdChanged, m_agentBindings, [this] { refreshMenu(); });
    }
    rebuildRows();
    refreshMenu();
    // The first agent is refreshed when the view is shown; a replaced one at once.
    if (changed && isVisible())
        refreshStep();
}

// One round of the periodic work. The two tasks are started independently, so a failure to refresh
// balances does not hold back the address upload.
void WalletAssetsView::refreshStep()
{
    if (!m_agent || !m_state->wallet())
        return;
    QPointer<AppState> state(m_state);
    const qint64 agentId = m_agent->id();
    auto onDone = [] {};
    // The handler holds a guarded pointer to the state and a copy of the id, nothing of the view,
    // so it can still run after the view is gone. A failure is only logged; the timer's next tick
    // tries again.
    auto onError = [state, agentId](std::exception_ptr error) {
        if (state)
            state->writeDebug(
                QStringLiteral("Balances of agent %1 not refreshed: %2").arg(agentId).arg(AppState::errorText(error)));
    };
    startTask(nullptr, m_state->refreshWalletAssets(m_agent), onDone, onError);
    uploadAddresses();
}

// Gives both addresses as soon as one differs, or nothing when there is nothing to do. If the
// agent has EVM address A and no Solana address, and the wallet has A and S, the pair (A, S) is
// returned; if the wallet lacks S, the result is empty although the wallet knows A.
std::optional<std::pair<QString, QString>> WalletAssetsView::addressesToUpload(const Wallet& wallet, const Agent& agent)
{
    const QString evm = wallet.address(WalletChainType::eip155, agent.id()).value_or(QString());
    const QString solana = wallet.address(WalletChainType::solana, agent.id()).value_or(QString());
    if (agent.address().evm == evm && agent.address().solana == solana)
        return std::nullopt;
    // An empty address would wipe what the backend records for the agent.
    if (evm.isEmpty() || solana.isEmpty())
        return std::nullopt;
    return std::make_pair(evm, solana);
}

// Called on every refresh step, so it has to be cheap and repeatable: m_uploadedAgents stops a
// second upload for an agent until the view is shown again or the first one fails.
void WalletAssetsView::uploadAddresses()
{
    const WalletPtr wallet = m_state->wallet();
    if (!wallet || !m_agent || !m_agent->isDetail())
        return;
    const std::optional<std::pair<QString, QString>> addresses = addressesToUpload(*wallet, *m_agent);
    const qint64 agentId = m_agent->id();
    if (!addresses || m_uploadedAgents.contains(agentId))
        return;
    // Entered before the task starts, so a step that comes while the upload is running sees it and
    // a failure finds an entry to remove. After success the entry stays, and the same addresses
    // aren't sent again every tick.
    m_uploadedAgents.insert(agentId);
    QPointer<AppState> state(m_state);
    QPointer<WalletAssetsView> self(this);
    auto onDone = [] {};
    // View and state are guarded separately, because either may be gone when the error arrives;
    // without the view there is no set left to correct, but the failure can still be logged.
    auto onError = [state, self, agentId](std::exception_ptr error) {
        // Nothing was recorded, so the next step may try again.
        if (self)
            self->m_uploadedAgents.remove(agentId);
        if (state)
            state->writeDebug(
                QStringLiteral("Wallet addresses of agent %1 not recorded: %2").arg(agentId).arg(AppState::errorText(error)));
    };
    startTask(nullptr, m_state->setAgentWalletAddresses(m_agent, addresses->first, addresses->second), onDone, onError);
}

WalletAssetView* WalletAssetsView::assetSheet() const
{
    return m_assetSheet;
}

// Both conditions count: a Desktop agent bound to another host is not offered auto payment, nor is
// an agent of another host type whose id happens to match.
bool WalletAssetsView::offersAutoPayment() const
{
    return m_agent && m_agent->hostType() == AgentHostType::Desktop && m_agent->hostId() == m_state->hostId();
}

QString WalletAssetsView::totalText() const
{
    const std::optional<Decimal> total = m_agent ? WalletAssetFigures::total(*m_state, *m_agent) : std::nullopt;
    return total ? WalletNumbers::formatMoney(*total) : WalletNumbers::unknownText();
}

// Empty exactly when totalText shows the unknown mark, as both test the same total. refreshTotal
// then hides the label, so the mark never stands beside a currency.
QString WalletAssetsView::currencyText() const
{
    const std::optional<Decimal> total = m_agent ? WalletAssetFigures::total(*m_state, *m_agent) : std::nullopt;
    return total ? m_state->currency() : QString();
}

void WalletAssetsView::refreshTotal()
{
    m_total->setText(totalText());
    const QString currency = currencyText();
    m_currency->setText(currency);
    m_currency->setVisible(!currency.isEmpty());
}

void WalletAssetsView::refreshMenu()
{
    const bool autoPayment = offersAutoPayment();
    m_autoPayment->setVisible(autoPayment);
    m_autoPaymentDivider->setVisible(autoPayment);
}

// Rebuilds the whole list instead of comparing it with the old one. Rows are deleted immediately,
// not deferred, so this must not be called from within a row's own signal.
void WalletAssetsView::rebuildRows()
{
    // takeAt hands over the layout item, and deleting an item does not delete its widget, so the
    // two are freed separately.
    while (QLayoutItem* item = m_rowsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_agent) {
        for (const WalletAssetPtr& asset : m_state->walletAssets()) {
            if (!asset)
                continue;
            // The row is also the context of the asset connections below, so they end when the row
            // is deleted. Tied to the view instead, they would pile up with each rebuild, and
            // after three rebuilds one change would recompute the total several times.
            auto* row = new WalletAssetRow(m_state, m_agent, asset, m_rows);
            connect(row, &WalletAssetRow::clicked, this, &WalletAssetsView::openAsset);
            m_rowsLayout->addWidget(row);
            // The total follows every asset's figures.
            connect(asset.get(), &WalletAsset::amountChanged, row, [this] { refreshTotal(); });
            connect(asset.get(), &WalletAsset::marketChanged, row, [this] { refreshTotal(); });
        }
    }
    refreshTotal();
}

// While a sheet is held, a further click is ignored, so two token sheets can't be stacked by a
// double click.
void WalletAssetsView::openAsset(const WalletAssetPtr& asset)
{
    if (!asset || m_assetSheet)
        return;
    m_assetSheet = new WalletAssetView(m_state, m_agent, m_wallet, asset, this);
    // open shows the sheet and returns at once, so the timer and running tasks carry on behind it.
    m_assetSheet->open();
}

// Tests the condition again because the agent's host may have changed between the menu opening and
// the choice.
void WalletAssetsView::openAutoPayment()
{
    if (!offersAutoPayment())
        return;
    (new WalletAutoPayView(m_state, m_agent, this))->present();
}

// Unlike auto payment, this entry does not depend on the agent's host, so no such test is made.
void WalletAssetsView::openExportPrivateKey()
{
    (new WalletPrivateKeyView(m_state, m_agent, this))->present();
}

// The set is cleared before refreshStep, since that step already attempts the upload. Starting the
// timer afterwards puts the first tick one full interval after this refresh.
void WalletAssetsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each showing may upload once more, and refreshes at once and then every 10 s.
    m_uploadedAgents.clear();
    refreshStep();
    m_timer.start();
}

// Stops new steps only; a task already started runs on, and its result still reaches the rows
// through the state's signals.
void WalletAssetsView::hideEvent(QHideEvent* event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void WalletAssetsView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// The menu button has just an icon, so the same text serves as its tooltip and as its name for
// screen readers. Total and currency are left to refreshTotal.
void WalletAssetsView::retranslate()
{
    m_balanceTitle->setText(qtTrId("Wallet_Balance"));
    m_menuButton->setToolTip(qtTrId("Wallet_Manage"));
    m_menuButton->setAccessibleName(qtTrId("Wallet_Manage"));
    m_autoPayment->setText(qtTrId("Wallet_AutoPayment"));
    m_exportPrivateKey->setText(qtTrId("Wallet_Export_PrivateKey"));
    m_tokensTitle->setText(qtTrId("Wallet_Tokens"));
}

} // namespace quorvel::wallet
