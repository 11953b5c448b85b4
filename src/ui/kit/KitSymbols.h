#pragma once
// Small symbols of the shared controls, drawn as vector paths so they take any colour and size
// (chevrons, check marks, boxes, list bullets).

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace quorvel::kit::symbols {

enum class Symbol {
    ChevronDown,
    ChevronUp,
    Checkmark,
    Square,
    CheckmarkSquare,
    CircleFill,
    Circle,
    SquareFill,
    Xmark,
    XmarkCircleFill,
    MagnifyingGlass,
};

// Draws the symbol centred in rect, scaled to fit it, in the colour given.
void draw(QPainter& painter, Symbol symbol, const QRectF& rect, const QColor& color);

} // namespace quorvel::kit::symbols
