/*
 * Paints a check box in the interface's own colours while the desktop style still draws the label
 * and decides where everything sits. Each paint fills one style option from the button's state,
 * hands the label to the style, then draws the box, its focus ring and its mark over the rectangle
 * boxRect() reports. Colours are looked up during the paint, so a repaint shows the current
 * appearance.
 */
#include "ui/kit/CheckBox.h"

#include "ui/kit/Colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace quorvel::kit {

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent)
{
    setCursor(Qt::PointingHandCursor);
}

QRect CheckBox::boxRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
}

void CheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The label as the style draws it.
    if (!text().isEmpty() || !icon().isNull()) {
        QStyleOptionButton label = option;
        label.rect = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
        painter.drawControl(QStyle::CE_CheckBoxLabel, label);
    }

    painter.setRenderHint(QPainter::Antialiasing);
    // Half of the 1.5 px pen lies outside the path, so the path is pulled in by 0.75 px: a 16 px
    // box gives a 14.5 px path whose outline still fits the 16 px.
    const QRectF box = QRectF(boxRect()).adjusted(0.75, 0.75, -0.75, -0.75);
    const double opacity = isEnabled() ? 1.0 : 0.5;
    // A partially checked box is filled like a checked one; only the mark differs.
    const bool on = checkState() != Qt::Unchecked;
    const QColor accent = Colors::withOpacity(Colors::color(ColorResource::AccentColor), opacity);
    QPainterPath path;
    path.addRoundedRect(box, 3, 3);
    painter.fillPath(path, on ? accent : Colors::withOpacity(Colors::color(ColorResource::aBackground), opacity));
    painter.setPen(QPen(on ? accent : Colors::withOpacity(Colors::color(ColorResource::aPrimary), opacity), 1.5));
    painter.drawPath(path);
    if (hasFocus()) {
        painter.setPen(QPen(Colors::withOpacity(Colors::color(ColorResource::AccentColor), 0.6), 1.5));
        painter.drawRoundedRect(box.adjusted(-2, -2, 2, 2), 4, 4);
    }
    if (!on)
        return;
    painter.setPen(QPen(QColor(Qt::white), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (checkState() == Qt::PartiallyChecked) {
        painter.drawLine(QPointF(box.left() + box.width() * 0.25, box.center().y()),
                         QPointF(box.right() - box.width() * 0.25, box.center().y()));
        return;
    }
    // The points are fractions of the box, so the mark scales with the style's indicator.
    QPainterPath mark;
    mark.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
    mark.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.72);
    mark.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.30);
    painter.drawPath(mark);
}

} // namespace quorvel::kit
