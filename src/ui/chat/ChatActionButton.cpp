/*
 * Measures and paints a chat card's button itself instead of leaving it to the widget style. The
 * look chosen at construction fixes the font and the padding, and sizeHint and paintEvent both
 * take their insets from padding(), so the room asked for matches what is drawn. An icon, when
 * set, stands left of the label.
 */
#include "ui/chat/ChatActionButton.h"

#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"

#include <QPainter>
#include <QPainterPath>

namespace quorvel {

ChatActionButton::ChatActionButton(const QString& text, Look look, QWidget* parent) : QPushButton(text, parent), m_look(look)
{
    setCursor(Qt::PointingHandCursor);
    setAutoDefault(false);
    setFlat(true);
    setFont(look == Look::Filled ? kit::Fonts::semibold12() : kit::Fonts::regular14());
    setIconSize(QSize(12, 12));
}

QMargins ChatActionButton::padding() const
{
    return m_look == Look::Filled ? QMargins(12, 8, 12, 8) : QMargins(12, 6, 12, 6);
}

QSize ChatActionButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    int width = metrics.horizontalAdvance(text());
    if (!icon().isNull())
        width += iconSize().width() + 6;
    const QMargins pad = padding();
    // A label 50 wide and 17 tall on a filled button gives 50 + 12 + 12 = 74 by 17 + 8 + 8 = 33;
    // an icon adds 12 + 6 = 18 to the width.
    return {width + pad.left() + pad.right(), std::max(metrics.height(), iconSize().height()) + pad.top() + pad.bottom()};
}

void ChatActionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, the 1-pixel outline covers whole pixels and is not clipped at
    // the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, 8, 8);
    QColor textColor;
    if (m_look == Look::Filled) {
        QColor fill = kit::Colors::color(ColorResource::aAccent);
        if (isDown())
            fill = fill.darker(115);
        painter.fillPath(path, fill);
        textColor = kit::Colors::color(ColorResource::aWhite);
    } else {
        if (isDown())
            painter.fillPath(path, kit::Colors::withOpacity(kit::Colors::color(ColorResource::aStroke), 0.4));
        painter.setPen(QPen(kit::Colors::color(ColorResource::aStroke), 1));
        painter.drawPath(path);
        textColor = kit::Colors::color(ColorResource::aRed);
    }
    const QRect inner = rect().marginsRemoved(padding());
    int x = inner.left();
    if (!icon().isNull()) {
        const QSize size = iconSize();
        icon().paint(&painter, QRect(QPoint(x, inner.center().y() - size.height() / 2), size));
        x += size.width() + 6;
    }
    painter.setPen(textColor);
    painter.setFont(font());
    // QRect::right() is left + width - 1, hence the + 1.
    painter.drawText(QRect(x, inner.top(), inner.right() - x + 1, inner.height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace quorvel
