/*
 * Draws each symbol from coordinates given as fractions of a square fitted into the target
 * rectangle, so one set of numbers serves all sizes. The stroke width grows with the square but
 * has a lower limit that keeps small symbols visible. The painter's state is saved before the
 * first change and restored at the end, so callers get their pen, brush and hints back.
 */
#include "ui/kit/KitSymbols.h"

#include <QPainterPath>

#include <algorithm>

namespace quorvel::kit::symbols {

void draw(QPainter& painter, Symbol symbol, const QRectF& rect, const QColor& color)
{
    const qreal side = std::min(rect.width(), rect.height());
    // Returns before painter.save, so an empty rectangle leaves the save and restore calls
    // balanced.
    if (side <= 0)
        return;
    // The largest centred square: a 20 by 12 rectangle gives a side of 12 with 4 left free on each
    // side.
    const QRectF box(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    // A side of 24 gives a stroke of 2; below 14.4 the minimum of 1.2 applies.
    const qreal stroke = std::max<qreal>(1.2, side / 12.0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    auto at = [&](qreal fx, qreal fy) { return QPointF(box.left() + fx * side, box.top() + fy * side); };
    switch (symbol) {
    case Symbol::ChevronDown:
    case Symbol::ChevronUp: {
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const bool down = symbol == Symbol::ChevronDown;
        QPainterPath path;
        path.moveTo(at(0.22, down ? 0.38 : 0.62));
        path.lineTo(at(0.5, down ? 0.64 : 0.36));
        path.lineTo(at(0.78, down ? 0.38 : 0.62));
        painter.drawPath(path);
        break;
    }
    case Symbol::Checkmark: {
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        QPainterPath path;
        path.moveTo(at(0.2, 0.52));
        path.lineTo(at(0.42, 0.74));
        path.lineTo(at(0.8, 0.28));
        painter.drawPath(path);
        break;
    }
    case Symbol::Square:
    case Symbol::CheckmarkSquare: {
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QRectF square = box.adjusted(side * 0.14, side * 0.14, -side * 0.14, -side * 0.14);
        painter.drawRoundedRect(square, side * 0.16, side * 0.16);
        if (symbol == Symbol::CheckmarkSquare) {
            QPainterPath path;
            path.moveTo(at(0.32, 0.52));
            path.lineTo(at(0.45, 0.65));
            path.lineTo(at(0.68, 0.36));
            painter.drawPath(path);
        }
        break;
    }
    case Symbol::CircleFill:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(box);
        break;
    case Symbol::Circle: {
        // The ellipse is inset by half the pen so that the outer edge of the ring touches the box.
        // With a side of 12 the pen is 2 wide and the inset is 1.
        const qreal w = std::max<qreal>(1.0, side / 6.0);
        painter.setPen(QPen(color, w));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box.adjusted(w / 2, w / 2, -w / 2, -w / 2));
        break;
    }
    case Symbol::SquareFill:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRect(box);
        break;
    case Symbol::Xmark:
        painter.setPen(pen);
        painter.drawLine(at(0.25, 0.25), at(0.75, 0.75));
        painter.drawLine(at(0.75, 0.25), at(0.25, 0.75));
        break;
    case Symbol::XmarkCircleFill: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        QPainterPath circle;
        circle.addEllipse(box.adjusted(side * 0.06, side * 0.06, -side * 0.06, -side * 0.06));
        QPainterPathStroker stroker;
        stroker.setWidth(stroke);
        stroker.setCapStyle(Qt::RoundCap);
        QPainterPath cross;
        cross.moveTo(at(0.36, 0.36));
        cross.lineTo(at(0.64, 0.64));
        cross.moveTo(at(0.64, 0.36));
        cross.lineTo(at(0.36, 0.64));
        // The cross is cut out of the disc instead of being painted over it, so whatever lies
        // behind shows through and no second colour is needed.
        painter.drawPath(circle.subtracted(stroker.createStroke(cross)));
        break;
    }
    case Symbol::MagnifyingGlass:
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The lens has its centre at 0.41 and a radius of 0.23, so its rim crosses the diagonal
        // near 0.57; the handle starts at 0.6 and the width of the pen closes the gap.
        painter.drawEllipse(QRectF(at(0.18, 0.18), at(0.64, 0.64)));
        painter.drawLine(at(0.6, 0.6), at(0.82, 0.82));
        break;
    }
    painter.restore();
}

} // namespace quorvel::kit::symbols
