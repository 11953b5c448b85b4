/*
 * Paints the mark from three stored values. Each setter stores its value and schedules a repaint,
 * and paintEvent() draws track, ring and check mark in that order, so the ring covers the track.
 * There is no timing here: whoever moves the properties sets the pace.
 */
#include "ui/wallet/WalletFinishMark.h"

#include "ui/kit/Colors.h"
#include "ui/kit/Theme.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace quorvel::wallet {

namespace {

constexpr qreal lineWidth = 6;
constexpr int markSize = 96;

} // namespace

WalletFinishMark::WalletFinishMark(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("walletFinish.mark"));
    setFixedSize(markSize, markSize);
    connect(kit::Theme::instance(), &kit::Theme::changed, this, qOverload<>(&QWidget::update));
}

void WalletFinishMark::setRingProgress(qreal value)
{
    m_ringProgress = std::clamp<qreal>(value, 0, 1);
    update();
}

void WalletFinishMark::setCheckOpacity(qreal value)
{
    m_checkOpacity = std::clamp<qreal>(value, 0, 1);
    update();
}

// Not clamped, unlike the other two values: above 1 the check mark is drawn larger than its path.
void WalletFinishMark::setCheckScale(qreal value)
{
    m_checkScale = value;
    update();
}

void WalletFinishMark::reset()
{
    m_ringProgress = 0;
    m_checkOpacity = 0;
    m_checkScale = initialCheckScale;
    update();
}

void WalletFinishMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = kit::Colors::color(QStringLiteral("aAccent"));
    // A pen is centred on its path, so the circle moves in by half the 6 px width: it runs from 3
    // to 93 and the stroke stays inside the 96 px widget.
    const QRectF circle = QRectF(rect()).adjusted(lineWidth / 2, lineWidth / 2, -lineWidth / 2, -lineWidth / 2);

    QPen track(kit::Colors::withOpacity(accent, 0.2), lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(track);
    painter.drawEllipse(circle);

    // A progress of 0.25 sweeps -1440 sixteenths, a quarter turn from twelve to three o'clock.
    if (m_ringProgress > 0) {
        QPen ring(accent, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
        painter.setPen(ring);
        // Qt counts angles counter-clockwise from three o'clock in 1/16 degree: start at twelve
        // and sweep clockwise.
        painter.drawArc(circle, 90 * 16, -int(m_ringProgress * 360 * 16));
    }

    if (m_checkOpacity > 0) {
        painter.save();
        painter.setOpacity(m_checkOpacity);
        // Moving the origin before scaling makes the path, drawn around (0, 0), grow about the
        // middle of the widget.
        painter.translate(rect().center());
        painter.scale(m_checkScale, m_checkScale);
        // A check mark about 30 px wide, centred.
        QPainterPath check;
        check.moveTo(-13, 1);
        check.lineTo(-4, 10);
        check.lineTo(14, -10);
        painter.setPen(QPen(accent, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(check);
        painter.restore();
    }
}

} // namespace quorvel::wallet
