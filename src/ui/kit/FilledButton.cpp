/*
 * Draws a push button by itself, as a rounded plate in a named colour with centred white text; the
 * style only contributes a lower bound for the size. The colour is looked up on each paint, so a
 * repaint is enough when the name or the appearance changes.
 */
#include "ui/kit/FilledButton.h"

#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Theme.h"

#include <QPainter>

#include <algorithm>
#include <QPainterPath>

namespace quorvel::kit {

FilledButton::FilledButton(QString colorName, int radius, QWidget* parent)
    : QPushButton(parent), m_colorName(std::move(colorName)), m_radius(radius)
{
    setFont(Fonts::semibold14());
    setCursor(Qt::PointingHandCursor);
    // In a dialog a push button is otherwise an auto-default one, which the Enter key can press.
    setAutoDefault(false);
    connect(Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void FilledButton::setColorName(const QString& name)
{
    m_colorName = name;
    update();
}

void FilledButton::setDisabledOpacity(double opacity)
{
    m_disabledOpacity = opacity;
    update();
}

QSize FilledButton::sizeHint() const
{
    // The style's size, widened where it leaves the text less than 16 px of plate at its sides.
    const QSize styled = QPushButton::sizeHint();
    // Each side gets the 8 px inset plus 8 more: a text 100 px wide asks for at least 132 px.
    const int whole = fontMetrics().horizontalAdvance(text()) + 2 * (textInset + 8);
    return {std::max(styled.width(), whole), std::max(styled.height(), fontMetrics().height() + 8)};
}

QSize FilledButton::minimumSizeHint() const
{
    return sizeHint();
}

void FilledButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pressing fades only the plate; being disabled fades the plate and the text alike.
    const double opacity = isEnabled() ? (isDown() ? 0.8 : 1.0) : m_disabledOpacity;
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.fillPath(plate, Colors::withOpacity(Colors::color(m_colorName), opacity));
    painter.setPen(Colors::withOpacity(QColor(Qt::white), isEnabled() ? 1.0 : m_disabledOpacity));
    painter.setFont(font());
    painter.drawText(rect().adjusted(textInset, 0, -textInset, 0), Qt::AlignCenter, text());
    if (hasFocus() && focusPolicy() != Qt::NoFocus) {
        painter.setPen(QPen(Colors::withOpacity(QColor(Qt::white), 0.6), 1, Qt::DotLine));
        painter.drawRoundedRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5), m_radius - 2, m_radius - 2);
    }
}

} // namespace quorvel::kit
