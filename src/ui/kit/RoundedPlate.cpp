/*
 * Fills the widget's rectangle with a rounded shape and looks the colour up at each paint, which
 * is why a theme change needs no more than a repaint.
 */
#include "ui/kit/RoundedPlate.h"

#include "ui/kit/Colors.h"
#include "ui/kit/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace quorvel::kit {

RoundedPlate::RoundedPlate(const ColorResource& color, int radius, QWidget* parent)
    : QWidget(parent), m_color(color), m_radius(radius)
{
    connect(Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void RoundedPlate::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.fillPath(plate, Colors::color(m_color));
}

} // namespace quorvel::kit
