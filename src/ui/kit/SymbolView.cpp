/*
 * Paints an optional symbol into a fixed square, resolving its colour at each paint, so a repaint
 * picks up a new appearance.
 */
#include "ui/kit/SymbolView.h"

#include "ui/kit/Colors.h"

#include <QPainter>

namespace quorvel::kit {

SymbolView::SymbolView(symbols::Symbol symbol, const ColorResource* color, int side, QWidget* parent)
    : QWidget(parent), m_symbol(symbol), m_color(color)
{
    setFixedSize(side, side);
    // Clicks pass to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SymbolView::setSymbol(std::optional<symbols::Symbol> symbol, const ColorResource* color)
{
    m_symbol = symbol;
    // Only the pointer is kept, so the colour must outlive its use here.
    m_color = color;
    update();
}

void SymbolView::paintEvent(QPaintEvent*)
{
    if (!m_symbol)
        return;
    QPainter painter(this);
    const QColor c = m_color ? Colors::color(*m_color) : palette().color(QPalette::WindowText);
    symbols::draw(painter, *m_symbol, QRectF(rect()), c);
}

} // namespace quorvel::kit
