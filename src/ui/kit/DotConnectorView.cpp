/*
 * Animates three dots as a wave read from the wall clock. The timer only requests repaints and
 * runs between show and hide; each paint computes the dots' size and opacity afresh from now() and
 * phase(), with no frame state kept. Late or dropped frames therefore do not slow the wave, and
 * connectors shown together pulse in step.
 */
#include "ui/kit/DotConnectorView.h"

#include "ui/kit/Colors.h"

#include <QDateTime>
#include <QPainter>
#include <QTimeZone>

#include <cmath>

namespace quorvel::kit {

namespace {
constexpr int kDot = 6;
constexpr int kSpacing = 5;
constexpr int kFrameMs = 16;
} // namespace

DotConnectorView::DotConnectorView(Axis axis, QWidget* parent) : QWidget(parent), m_axis(axis)
{
    setFixedSize(axis == Axis::vertical ? QSize(24, 42) : QSize(42, 24));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_frames.setInterval(kFrameMs);
    m_frames.setTimerType(Qt::PreciseTimer);
    connect(&m_frames, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

// Maps the sine's -1..1 to 0..1. Each dot lags the one before by 0.7, which at 3 units per second
// is about 0.23 s; a full pulse takes about 2.1 s.
double DotConnectorView::phase(double t, int i)
{
    return (std::sin(t - 0.7 * i) + 1.0) * 0.5;
}

double DotConnectorView::now()
{
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return double(reference.msecsTo(QDateTime::currentDateTimeUtc())) / 1000.0 * 3.0;
}

void DotConnectorView::showEvent(QShowEvent* event)
{
    m_frames.start();
    QWidget::showEvent(event);
}

void DotConnectorView::hideEvent(QHideEvent* event)
{
    m_frames.stop();
    QWidget::hideEvent(event);
}

void DotConnectorView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Colors::color(ColorResource::aAccent));
    const double t = now();
    const int length = 3 * kDot + 2 * kSpacing;
    const bool vertical = m_axis == Axis::vertical;
    // Three dots and two gaps take 28 px, so along the 42 px side the centres lie at 10, 21 and
    // 32.
    const QPointF start(vertical ? width() / 2.0 : (width() - length) / 2.0 + kDot / 2.0,
                        vertical ? (height() - length) / 2.0 + kDot / 2.0 : height() / 2.0);
    for (int i = 0; i < 3; ++i) {
        const double p = phase(t, i);
        const double step = i * (kDot + kSpacing);
        const QPointF centre = start + (vertical ? QPointF(0, step) : QPointF(step, 0));
        const double radius = kDot / 2.0 * (0.75 + 0.25 * p);
        painter.setOpacity(0.35 + 0.65 * p);
        painter.drawEllipse(centre, radius, radius);
    }
}

} // namespace quorvel::kit
