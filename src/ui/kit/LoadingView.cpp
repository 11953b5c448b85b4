/*
 * Shows a turning arc with an optional label centred below it. LoadingView only lays out the two;
 * Spinner animates itself with a timer that advances an angle and asks for a repaint, and
 * paintEvent draws the arc from that angle. The timer is tied to the show and hide events, so a
 * hidden spinner costs nothing.
 */
#include "ui/kit/LoadingView.h"

#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvel::kit {

LoadingView::LoadingView(std::optional<QString> message, int padding, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("loadingView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(8);
    layout->setAlignment(Qt::AlignCenter);
    // The spinner keeps a little room above and below.
    layout->addSpacing(8);
    layout->addWidget(new Spinner(this), 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    if (message) {
        m_message = new QLabel(*message, this);
        m_message->setObjectName(QStringLiteral("loadingView.message"));
        m_message->setTextFormat(Qt::PlainText);
        m_message->setFont(Fonts::regular14());
        m_message->setAlignment(Qt::AlignCenter);
        layout->addWidget(m_message, 0, Qt::AlignHCenter);
    }
}

Spinner::Spinner(QWidget* parent, int diameter, QString colorName)
    : QWidget(parent), m_diameter(diameter), m_colorName(std::move(colorName))
{
    setObjectName(QStringLiteral("spinner"));
    setFixedSize(diameter, diameter);
    m_timer.setInterval(16);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // 8 degrees every 16 ms makes a full turn in 45 steps, about 720 ms. The remainder keeps
        // the angle between 0 and 359.
        m_angle = (m_angle + 8) % 360;
        update();
    });
}

void Spinner::showEvent(QShowEvent* event)
{
    m_timer.start();
    QWidget::showEvent(event);
}

void Spinner::hideEvent(QHideEvent* event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void Spinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = Colors::color(m_colorName);
    const double line = std::max(2.0, m_diameter / 10.0);
    // Inset by half the pen width, or the widget's edge would clip the stroke.
    const QRectF circle = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    painter.setPen(QPen(Colors::withOpacity(color, 0.2), line));
    painter.drawEllipse(circle);
    painter.setPen(QPen(color, line, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. Angle 0
    // therefore starts at the top, the negative span sweeps 100 degrees clockwise, and a growing
    // angle turns the arc clockwise.
    painter.drawArc(circle, (90 - m_angle) * 16, -100 * 16);
}

} // namespace quorvel::kit
