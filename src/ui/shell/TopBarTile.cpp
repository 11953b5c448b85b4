/*
 * Paints a button whose look is worked out afresh at each repaint from its picture, notice, dot,
 * mouse state and focus. The setters store a value and ask for a repaint; setNotice() also tells
 * the layout that the width changed. noticeWidth() is shared by sizeHint() and paintEvent(), so
 * the room asked for matches what is drawn.
 */
#include "ui/shell/TopBarTile.h"

#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace quorvel {

using kit::Colors;

namespace {
constexpr int pictureSide = 18;
// The picture and its padding make up the tile's side: 18 + 2 * 6 = 30.
constexpr int padding = 6;
constexpr int noticePadding = 6;
constexpr int dotSide = 6;
} // namespace

TopBarTile::TopBarTile(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Of Tab and mouse, Tab alone gives focus, so a click does not bring up the focus outline.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    connect(kit::Theme::instance(), &kit::Theme::changed, this, qOverload<>(&QWidget::update));
}

void TopBarTile::setPicture(const QIcon& picture)
{
    m_picture = picture;
    update();
}

// The colour is kept as a pointer and compared as one, so it must stay alive while the tile uses
// it.
void TopBarTile::setNotice(const QString& text, const ColorResource* color)
{
    if (text == m_notice && color == m_noticeColor)
        return;
    m_notice = text;
    m_noticeColor = color;
    updateGeometry();
    update();
}

void TopBarTile::setDot(bool dot)
{
    if (dot == m_dot)
        return;
    m_dot = dot;
    update();
}

int TopBarTile::noticeWidth() const
{
    if (m_notice.isEmpty())
        return 0;
    // Text with its padding on both sides, then the one-pixel divider.
    return QFontMetrics(kit::Fonts::semibold12()).horizontalAdvance(m_notice) + 2 * noticePadding + 1;
}

QSize TopBarTile::sizeHint() const
{
    return {side + noticeWidth(), side};
}

void TopBarTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(plate, Colors::color(ColorResource::aSecondaryBackground));
    if (isDown())
        painter.fillPath(plate, Colors::withOpacity(Colors::color(ColorResource::aStroke), 0.5));
    else if (underMouse())
        painter.fillPath(plate, Colors::withOpacity(Colors::color(ColorResource::aStroke), 0.25));
    painter.setClipPath(plate);

    int x = 0;
    if (!m_notice.isEmpty()) {
        const int textWidth = noticeWidth() - 2 * noticePadding - 1;
        painter.setFont(kit::Fonts::semibold12());
        painter.setPen(Colors::color(m_noticeColor ? *m_noticeColor : ColorResource::aSecondary));
        painter.drawText(QRect(noticePadding, 0, textWidth, height()), Qt::AlignCenter, m_notice);
        // For 40 px of text the divider lands at 6 + 40 + 6 = 52 and the picture starts at 53 + 6
        // = 59, ending at 77 of the 83 px asked for by sizeHint().
        x = noticePadding + textWidth + noticePadding;
        const int dividerHeight = std::min(16, height());
        painter.fillRect(QRect(x, (height() - dividerHeight) / 2, 1, dividerHeight), Colors::color(ColorResource::aStroke));
        x += 1;
    }
    m_picture.paint(&painter, QRect(x + padding, (height() - pictureSide) / 2, pictureSide, pictureSide));

    if (m_dot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Colors::color(ColorResource::aRed));
        painter.drawEllipse(QRectF(width() - dotSide - 6, 6, dotSide, dotSide));
    }
    if (hasFocus()) {
        // The outline lies on the plate's edge, where the clip would cut into it; the half-pixel
        // inset centres the 1 px pen on the pixels.
        painter.setClipping(false);
        painter.setPen(QPen(Colors::color(ColorResource::aAccent), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
}

} // namespace quorvel
