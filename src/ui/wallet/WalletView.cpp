/*
 * Keeps two child widgets in step with the wallet: a prompt, and an asset view that exists only in
 * Mode::Derived. The mode is never stored; mode() works it out from the application state and the
 * keystore on each call, and refreshMode() makes the widgets match. AppState's wallet signals and
 * the closing of a sheet both lead to refreshMode(), while openSheet() looks at the wallet itself
 * to choose its sheet.
 */
#include "ui/wallet/WalletView.h"

#include "state/AppState.h"
#include "ui/kit/Colors.h"
#include "ui/kit/FilledButton.h"
#include "ui/kit/Fonts.h"
#include "ui/wallet/WalletAssetsView.h"
#include "ui/wallet/WalletBackupOffer.h"
#include "ui/wallet/WalletCreateView.h"
#include "ui/wallet/WalletDeriveView.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvel::wallet {

// The button and the tip are children of m_prompt, so hiding it hides both. Members are
// initialised in header order, so m_prompt must stay declared ahead of these two, which take it as
// their parent.
WalletView::WalletView(AppState* state, AgentPtr agent, QWidget* parent)
    : QWidget(parent), m_state(state), m_agent(std::move(agent)), m_prompt(new QWidget(this)),
      m_button(new kit::FilledButton(QStringLiteral("AccentColor"), 8, m_prompt)), m_tip(new QLabel(m_prompt)),
      m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("walletView"));
    m_column->setContentsMargins(0, 0, 0, 0);

    auto* prompt = new QVBoxLayout(m_prompt);
    prompt->setContentsMargins(12, 12, 12, 12);
    prompt->setSpacing(6);
    m_button->setObjectName(QStringLiteral("walletView.createButton"));
    m_button->setFixedHeight(30);
    m_button->setFont(kit::Fonts::medium12());
    m_button->setCursor(Qt::PointingHandCursor);
    kit::Colors::bindForeground(m_button, QStringLiteral("aWhite"));
    prompt->addWidget(m_button);
    m_tip->setObjectName(QStringLiteral("walletView.tip"));
    m_tip->setFixedHeight(30);
    m_tip->setFont(kit::Fonts::regular12());
    m_tip->setAlignment(Qt::AlignCenter);
    m_tip->setWordWrap(true);
    kit::Colors::bindForeground(m_tip, QStringLiteral("aPrimary"));
    prompt->addWidget(m_tip);
    prompt->addStretch(1);
    m_column->addWidget(m_prompt);

    connect(m_button, &QPushButton::clicked, this, &WalletView::openSheet);
    connect(m_state, &AppState::walletChanged, this, &WalletView::refreshMode);
    connect(m_state, &AppState::walletAccountsChanged, this, &WalletView::refreshMode);
    // The agent may be null: the prompt then shows an empty name, and mode() never reaches
    // Derived.
    if (m_agent)
        connect(m_agent.get(), &Agent::nameChanged, this, &WalletView::retranslate);

    // The signals report later changes only, so the first texts and the first mode are set here.
    // If the accounts already exist, the asset view is built during construction.
    retranslate();
    refreshMode();
}

bool WalletView::hasAccounts(const Wallet& wallet, qint64 agentId)
{
    // A keystore without a derivation list counts as having no accounts, just like an empty list.
    // A record belongs to the agent when its index equals the agent's id.
    const auto& derivations = wallet.keystore().derivations();
    if (!derivations)
        return false;
    for (const KeystoreDerivation& derivation : *derivations)
        if (derivation.index == agentId)
            return true;
    return false;
}

WalletView::Mode WalletView::mode() const
{
    const WalletPtr wallet = m_state->wallet();
    if (!wallet)
        return Mode::NoWallet;
    // The && binds before the ?:, so a null agent gives NotDerived and is never dereferenced.
    return m_agent && hasAccounts(*wallet, m_agent->id()) ? Mode::Derived : Mode::NotDerived;
}

void WalletView::openSheet()
{
    WalletSheet* sheet = nullptr;
    if (m_state->wallet()) {
        sheet = new WalletDeriveView(m_state, m_agent, this);
    } else {
        // The queued connection below runs the offer from the event loop, after the code that
        // emitted created() has returned.
        auto* create = new WalletCreateView(m_state, m_agent, this);
        // A new phrase exists nowhere but in the keystore: the backup is offered at once.
        connect(
            create, &WalletCreateView::created, this, [this] { WalletBackupOffer::present(m_state, this); },
            Qt::QueuedConnection);
        sheet = create;
    }
    // Deriving changes the keystore in place, so closing the sheet is what shows the assets.
    connect(sheet, &QDialog::finished, this, &WalletView::refreshMode);
    // Returns while the sheet is still open, so the connections have to be in place before it.
    sheet->present();
}

void WalletView::refreshMode()
{
    const bool derived = mode() == Mode::Derived;
    m_prompt->setVisible(!derived);
    if (derived && !m_assets) {
        m_assets = new WalletAssetsView(m_state, m_agent, m_state->wallet(), this);
        m_column->addWidget(m_assets, 1);
        // A child created after its parent was shown starts hidden, so it is shown explicitly.
        m_assets->show();
    } else if (!derived && m_assets) {
        // The asset view and everything it holds go with the agent's accounts.
        delete m_assets;
        // Deleting the view also takes it out of the layout. The null pointer lets a later refresh
        // build a new view.
        m_assets = nullptr;
    }
    QWidget::update();
}

void WalletView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void WalletView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kit::Colors::color(QStringLiteral("aBackground")));
}

void WalletView::retranslate()
{
    m_button->setText(qtTrId("Agent_Wallet_Create_").arg(m_agent ? m_agent->name() : QString()));
    m_tip->setText(qtTrId("Agent_Wallet_Create_Tip"));
}

} // namespace quorvel::wallet
