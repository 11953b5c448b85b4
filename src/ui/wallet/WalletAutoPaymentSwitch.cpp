/*
 * Draws a checkable button as a sliding switch. QAbstractButton does the toggling and asks for the
 * repaints; paintEvent() derives the whole picture from the checked, enabled and focus states, so
 * no drawing state is stored here.
 */
#include "ui/wallet/WalletAutoPaymentSwitch.h"

#include "ui/kit/Colors.h"

#include <QPainter>
#include <QPainterPath>

namespace quorvel::wallet {

WalletAutoPaymentSwitch::WalletAutoPaymentSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

QSize WalletAutoPaymentSwitch::sizeHint() const
{
    return {40, 22};
}

void WalletAutoPaymentSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 1 px inset leaves room for the strokes, which are centred on the track's edge: the
    // widest pen, 1.5, reaches 0.75 px outwards. At 40x22 the track is 38x20 and the radius 10,
    // giving half-round ends.
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    QPainterPath path;
    path.addRoundedRect(track, radius, radius);
    const QColor on = kit::Colors::color(QStringLiteral("aAccent"));
    const QColor off = kit::Colors::color(QStringLiteral("aStroke"));
    QColor fill = isChecked() ? on : off;
    if (!isEnabled())
        fill = kit::Colors::withOpacity(fill, 0.5);
    painter.fillPath(path, fill);
    if (!isChecked()) {
        // The pale track alone hardly stands out from the sheet: an outline in the secondary
        // colour (3:1 and more on either appearance's background) shows the switch while off.
        QColor outline = kit::Colors::color(QStringLiteral("aSecondary"));
        if (!isEnabled())
            outline = kit::Colors::withOpacity(outline, 0.5);
        painter.setPen(QPen(outline, 1));
        painter.drawPath(path);
    }
    if (hasFocus()) {
        painter.setPen(QPen(kit::Colors::withOpacity(on, 0.6), 1.5));
        painter.drawPath(path);
    }
    // A 2 px gap surrounds the knob: 20 - 4 = 16 across, with x at 1 + 2 = 3 when off and 39 - 2 -
    // 16 = 21 when on.
    const qreal knob = track.height() - 4;
    const qreal x = isChecked() ? track.right() - 2 - knob : track.left() + 2;
    painter.setPen(Qt::NoPen);
    // The brush is set only now; set earlier, it would make the drawPath() calls above fill the
    // track white.
    painter.setBrush(QColor(Qt::white));
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

} // namespace quorvel::wallet
