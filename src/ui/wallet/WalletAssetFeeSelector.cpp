/*
 * Draws a row of fee cells by hand inside one widget and turns a left click into the fee under the
 * pointer. Painting and hit testing both take their geometry from cellRect, so a cell reacts
 * exactly where it is drawn. A click only emits feeClicked; the highlight moves when setFees is
 * called with another selection. Names and amounts are formatted during painting, which is why a
 * theme or language change needs no more than a repaint.
 */
#include "ui/wallet/WalletAssetFeeSelector.h"

#include "state/WalletNumbers.h"
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Theme.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace quorvel::wallet {

namespace {

constexpr int selectorHeight = 56;
constexpr qreal radius = 8;

} // namespace

WalletAssetFeeSelector::WalletAssetFeeSelector(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("walletSend.feeSelector"));
    setFixedHeight(selectorHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // QWidget::update is overloaded, so qOverload<> picks the version without arguments.
    connect(kit::Theme::instance(), &kit::Theme::changed, this, qOverload<>(&QWidget::update));
}

void WalletAssetFeeSelector::setFees(const QList<WalletFee>& fees, const std::optional<WalletFee>& selected)
{
    m_fees = fees;
    // Keeps the level alone, so a selected fee whose amount differs from the listed one still
    // marks its cell. A level that is not in the list marks no cell.
    m_selected = selected ? std::optional(selected->key) : std::nullopt;
    update();
}

QString WalletAssetFeeSelector::levelName(WalletFee::Key key)
{
    switch (key) {
    case WalletFee::Key::slow: return qtTrId("Wallet_Fee_Slow");
    case WalletFee::Key::standard: return qtTrId("Wallet_Fee_Standard");
    case WalletFee::Key::fast: return qtTrId("Wallet_Fee_Fast");
    }
    // Reached only for a value outside the enumerators. Without a default label, compilers can
    // warn when a new level has no case.
    return {};
}

QString WalletAssetFeeSelector::amountText(const WalletFee& fee)
{
    // A fee without an asset is formatted with an empty symbol.
    const QString symbol = fee.asset ? fee.asset->token().symbol : QString();
    return WalletNumbers::formatAmountWithSymbol(fee.decimalAmount(), WalletNumbers::feeLevelFractionDigits, symbol);
}

QString WalletAssetFeeSelector::cellText(WalletFee::Key key) const
{
    // The first fee with this level wins. The text is returned in full, while the painted cell may
    // shorten it.
    for (const WalletFee& fee : m_fees) {
        if (fee.key == key)
            return levelName(key) + QLatin1Char('\n') + amountText(fee);
    }
    return {};
}

QRect WalletAssetFeeSelector::cellRect(int index) const
{
    // Also keeps the divisions below from running with a count of zero.
    if (m_fees.isEmpty() || index < 0 || index >= m_fees.size())
        return {};
    const int count = int(m_fees.size());
    // Multiplying before dividing spreads the rounding over the row: a width of 100 with three
    // fees gives edges 0, 33, 66 and 100, so cells of 33, 33 and 34. Neighbours share an edge and
    // the last cell ends at the widget's right side.
    const int left = width() * index / count;
    const int right = width() * (index + 1) / count;
    return QRect(left, 0, right - left, height());
}

QSize WalletAssetFeeSelector::sizeHint() const
{
    return QSize(360, selectorHeight);
}

void WalletAssetFeeSelector::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(plate, kit::Colors::color(QStringLiteral("aSecondaryBackground")));

    const QColor accent = kit::Colors::color(QStringLiteral("aAccent"));
    const QColor secondary = kit::Colors::color(QStringLiteral("aSecondary"));
    const QFont nameFont = kit::Fonts::semibold14();
    const QFont amountFont = kit::Fonts::regular12();
    const QFontMetrics nameMetrics(nameFont);
    const QFontMetrics amountMetrics(amountFont);
    for (int i = 0; i < m_fees.size(); ++i) {
        const WalletFee& fee = m_fees.at(i);
        const QRect cell = cellRect(i);
        // An empty m_selected compares unequal to any level, so no cell is marked then.
        const bool selected = m_selected == fee.key;
        if (selected) {
            // The half pixels centre the 1 pixel outline on whole pixels, which keeps it sharp. At
            // a height of 56 the mark is 56 - 13 = 43 high.
            const QRectF mark = QRectF(cell).adjusted(0.5, 6.5, -0.5, -6.5);
            QPainterPath path;
            path.addRoundedRect(mark, radius, radius);
            painter.fillPath(path, kit::Colors::color(QStringLiteral("aWhite")));
            painter.setPen(QPen(accent, 1));
            painter.drawPath(path);
        }
        const QColor textColor = selected ? accent : secondary;
        // Centres the two lines as one block with a gap of 2. Line heights of 18 and 15 make 35,
        // so in a cell of 56 the block starts at (56 - 35) / 2 = 10.
        const int textHeight = nameMetrics.height() + 2 + amountMetrics.height();
        const int top = cell.top() + (cell.height() - textHeight) / 2;
        painter.setPen(textColor);
        painter.setFont(nameFont);
        painter.drawText(QRect(cell.left() + 4, top, cell.width() - 8, nameMetrics.height()), Qt::AlignCenter,
                         nameMetrics.elidedText(levelName(fee.key), Qt::ElideRight, cell.width() - 8));
        painter.setFont(amountFont);
        // Shortening in the middle keeps both the leading digits and the symbol readable, where
        // cutting the end would drop the symbol first.
        painter.drawText(QRect(cell.left() + 4, top + nameMetrics.height() + 2, cell.width() - 8, amountMetrics.height()),
                         Qt::AlignCenter, amountMetrics.elidedText(amountText(fee), Qt::ElideMiddle, cell.width() - 8));
    }
}

void WalletAssetFeeSelector::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The cells do not overlap, so at most one can contain the point; a release outside the row
    // matches none.
    for (int i = 0; i < m_fees.size(); ++i) {
        if (cellRect(i).contains(event->position().toPoint())) {
            Q_EMIT feeClicked(m_fees.at(i));
            return;
        }
    }
}

void WalletAssetFeeSelector::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace quorvel::wallet
