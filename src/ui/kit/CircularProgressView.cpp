/*
 * Draws a progress ring whose visible fraction trails the requested one. setProgress() records the
 * target and runs a 200 ms animation; each step stores the intermediate fraction and asks for a
 * repaint, and the paint turns that fraction into an arc through sweepDegrees(). A change of
 * appearance triggers a repaint too.
 */
#include "ui/kit/CircularProgressView.h"

#include "ui/kit/Colors.h"
#include "ui/kit/Theme.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace quorvel::kit {

namespace {

// Caps only the top; negative values pass through and are cut to 0 in sweepDegrees().
double clampedFraction(double progress)
{
    return std::min(progress, 1.0);
}

} // namespace

CircularProgressView::CircularProgressView(double progress, double lineWidth, QWidget* parent)
    : QWidget(parent), m_progress(progress), m_shown(clampedFraction(progress)), m_lineWidth(lineWidth)
{
    setObjectName(QStringLiteral("progressRing"));
    m_animation.setDuration(200);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_shown = value.toDouble();
        update();
    });
    connect(Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void CircularProgressView::setProgress(double progress)
{
    if (progress == m_progress)
        return;
    m_progress = progress;
    // Restarts from what is on screen so the ring does not jump: if it has reached 0.5 on its way
    // to 0.8 and the target becomes 1, it runs on from 0.5.
    m_animation.stop();
    m_animation.setStartValue(m_shown);
    m_animation.setEndValue(clampedFraction(progress));
    m_animation.start();
}

void CircularProgressView::setLineWidth(double width)
{
    m_lineWidth = width;
    update();
}

void CircularProgressView::setColorName(const QString& name)
{
    m_colorName = name;
    update();
}

double CircularProgressView::sweepDegrees() const
{
    return std::clamp(m_shown, 0.0, 1.0) * 360.0;
}

void CircularProgressView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = m_colorName.isEmpty() ? palette().color(QPalette::WindowText) : Colors::color(m_colorName);
    const double side = std::min(width(), height());
    // The stroke is centred on the circle's edge, so insetting by half its width keeps it inside:
    // a 2 px line in a 16 px widget gives a 14 px circle starting at 1.
    const double inset = m_lineWidth / 2;
    const QRectF circle((width() - side) / 2 + inset, (height() - side) / 2 + inset, side - m_lineWidth, side - m_lineWidth);

    QPen track(Colors::withOpacity(color, 0.3), m_lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    track.setMiterLimit(10);
    painter.setPen(track);
    painter.drawEllipse(circle);

    const double sweep = sweepDegrees();
    if (sweep <= 0)
        return;
    QPen ring(color, m_lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    ring.setMiterLimit(10);
    painter.setPen(ring);
    // Qt's angles run counter-clockwise from three o'clock: start at twelve, sweep clockwise.
    painter.drawArc(circle, 90 * 16, int(-sweep * 16));
}

} // namespace quorvel::kit
