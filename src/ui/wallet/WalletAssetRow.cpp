/*
 * Shows one asset as a row of labels that follow live data, and reports a click or an activating
 * key through clicked. Signals of the asset and of the app state all lead to refresh, which
 * re-reads every text instead of patching the one that changed. The figures are computed from the
 * state, the agent and the asset by dereferencing all three, so none of them may be null. Hover
 * and focus affect only the plate that paintEvent draws.
 */
#include "ui/wallet/WalletAssetRow.h"

#include "state/AppState.h"
#include "state/WalletAssetFigures.h"
#include "state/WalletNumbers.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/RemoteImageView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quorvel::wallet {

WalletAssetRow::WalletAssetRow(AppState* state, AgentPtr agent, WalletAssetPtr asset, QWidget* parent)
    : QWidget(parent), m_state(state), m_agent(std::move(agent)), m_asset(std::move(asset)),
      m_icon(new kit::RemoteImageView(ImageResource::wallet, 28, 8, this)), m_symbol(new QLabel(this)), m_chain(new QLabel(this)),
      m_amount(new QLabel(this)), m_value(new QLabel(this))
{
    // Uses m_asset because the parameter has been moved from. The token id tells the rows apart,
    // and the names of the amount and value labels are built on this one, so it has to be set
    // first.
    setObjectName(QStringLiteral("walletAssets.row.%1").arg(m_asset->token().id));
    setCursor(Qt::PointingHandCursor);
    // The row can be reached with the Tab key, but a mouse click does not give it focus, so the
    // plate does not linger after a click.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 12, 0, 12);
    row->setSpacing(8);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);

    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    // By default a QLabel guesses whether its text is markup. Plain text makes a token or chain
    // name that contains tags appear literally.
    for (QLabel* label : {m_symbol, m_chain, m_amount, m_value})
        label->setTextFormat(Qt::PlainText);
    for (QLabel* label : {m_symbol, m_chain}) {
        label->setFont(kit::Fonts::regular12());
        kit::Colors::bindForeground(label, QStringLiteral("aPrimary"));
        names->addWidget(label);
    }
    row->addLayout(names);
    row->addStretch(1);

    auto* figures = new QVBoxLayout;
    figures->setSpacing(2);
    m_amount->setObjectName(objectName() + QStringLiteral(".amount"));
    m_amount->setFont(kit::Fonts::semibold12());
    m_amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    kit::Colors::bindForeground(m_amount, QStringLiteral("aPrimary"));
    figures->addWidget(m_amount);
    m_value->setObjectName(objectName() + QStringLiteral(".value"));
    m_value->setFont(kit::Fonts::regular12());
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    kit::Colors::bindForeground(m_value, QStringLiteral("aPrimary"));
    figures->addWidget(m_value);
    row->addLayout(figures);

    WalletAsset* observed = m_asset.get();
    connect(observed, &WalletAsset::amountChanged, this, &WalletAssetRow::refresh);
    connect(observed, &WalletAsset::marketChanged, this, &WalletAssetRow::refresh);
    connect(observed, &WalletAsset::tokenChanged, this, &WalletAssetRow::refresh);
    connect(observed, &WalletAsset::blockchainChanged, this, &WalletAssetRow::refresh);
    // The figures depend on the state as well as on the asset, so a change there must refresh the
    // row even when the asset itself stays the same.
    connect(m_state, &AppState::walletAssetsAgentIdChanged, this, &WalletAssetRow::refresh);
    connect(m_state, &AppState::userChanged, this, &WalletAssetRow::refresh);
    refresh();
}

QString WalletAssetRow::amountText() const
{
    return WalletNumbers::formatAmount(WalletAssetFigures::amount(*m_state, *m_agent, *m_asset),
                                       WalletNumbers::listFractionDigits);
}

// An unknown value becomes an empty string, which refresh takes as the sign to hide the label.
QString WalletAssetRow::valueText() const
{
    const std::optional<Decimal> value = WalletAssetFigures::value(*m_state, *m_agent, *m_asset);
    return value ? WalletAssetFigures::valueText(*m_state, *value) : QString();
}

void WalletAssetRow::refresh()
{
    m_icon->setSource(m_asset->token().icon);
    m_symbol->setText(m_asset->token().symbol);
    m_chain->setText(m_asset->blockchain().name);
    m_amount->setText(amountText());
    const QString value = valueText();
    m_value->setText(value);
    // An empty label would still take up a line; hidden, it leaves the whole column to the amount.
    m_value->setVisible(!value.isEmpty());
    setAccessibleName(m_asset->token().symbol + QLatin1Char(' ') + m_asset->blockchain().name);
}

void WalletAssetRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt delivers the release to the widget that was pressed even when the pointer has left it, so
    // the position check lets the user cancel by dragging off the row.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked(m_asset);
        return;
    }
    // The base class ignores the event, which passes it on to the parent; a handled click returns
    // before this.
    QWidget::mouseReleaseEvent(event);
}

void WalletAssetRow::keyPressEvent(QKeyEvent* event)
{
    // Key_Enter is the key on the number pad and Key_Return the main one, so both are needed.
    // Other keys go to the base class and can still reach the parent.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        Q_EMIT clicked(m_asset);
        return;
    }
    QWidget::keyPressEvent(event);
}

void WalletAssetRow::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    // paintEvent reads m_hovered, so the change shows only once a repaint is requested.
    update();
    QWidget::enterEvent(event);
}

void WalletAssetRow::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void WalletAssetRow::paintEvent(QPaintEvent*)
{
    // No focus handlers are needed for this check, since QWidget repaints by itself when focus
    // comes or goes.
    if (!m_hovered && !hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), 8, 8);
    // Children are painted after their parent, so the plate lies behind the icon and the labels.
    painter.fillPath(plate, kit::Colors::withOpacity(kit::Colors::color(QStringLiteral("aSecondaryBackground")), 0.6));
}

} // namespace quorvel::wallet
