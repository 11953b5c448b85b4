#include "ContrastCheck.h"

#include "ui/kit/RemoteImageView.h"
#include "ui/kit/SymbolView.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

#include <cmath>
#include <optional>

namespace quorvel::screens {

namespace {

double luminance(QRgb colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

// The part of a widget that the check measures, in the widget's coordinates; empty for none.
QRect partOf(QWidget* widget)
{
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(box);
        return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    }
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        return radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        const auto* tool = qobject_cast<QToolButton*>(widget);
        const bool iconOnly = button->text().isEmpty() || (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly);
        if (!button->icon().isNull() && iconOnly) {
            const QSize icon = button->iconSize().boundedTo(button->size());
            return QRect(QPoint((button->width() - icon.width()) / 2, (button->height() - icon.height()) / 2), icon);
        }
        // A drawn switch: a checkable button without text or icon.
        if (button->isCheckable() && button->text().isEmpty() && button->icon().isNull())
            return button->rect();
        return {};
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        const QPixmap pixmap = label->pixmap();
        if (pixmap.isNull())
            return {};
        const QSize size = label->hasScaledContents() ? label->contentsRect().size() : (pixmap.deviceIndependentSize().toSize());
        return QStyle::alignedRect(label->layoutDirection(), label->alignment(), size, label->contentsRect());
    }
    if (qobject_cast<kit::SymbolView*>(widget) || qobject_cast<kit::RemoteImageView*>(widget))
        return widget->rect();
    return {};
}

} // namespace

double ContrastCheck::ratio(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

// The ratio of the part `local` of `widget` on `picture` of `screen`, or none when nothing around
// it can be seen.
std::optional<double> partRatio(QWidget* screen, QWidget* widget, const QRect& local, const QImage& picture)
{
    const qreal scale = picture.devicePixelRatio();
    const QRect bounds = picture.rect();
    // The part on the picture, and a ring of two pixels around it: the colour the part is seen
    // against is the ring's most common colour. For a button's icon the ring stays inside the
    // button; a part that is the whole widget (a drawn switch) is seen against what surrounds it.
    const QPoint origin = widget->mapTo(screen, QPoint(0, 0));
    const QRect part = QRect((local.topLeft() + origin) * scale, local.size() * scale).intersected(bounds);
    const QRect widgetArea = QRect(origin * scale, widget->size() * scale).intersected(bounds);
    if (part.isEmpty())
        return std::nullopt;
    const bool ringInside = widget != screen && qobject_cast<QAbstractButton*>(widget) && local != widget->rect();
    QHash<QRgb, int> around;
    const QRect ring = part.adjusted(-2 * scale, -2 * scale, 2 * scale, 2 * scale);
    for (int y = ring.top(); y <= ring.bottom(); ++y) {
        for (int x = ring.left(); x <= ring.right(); ++x) {
            if (part.contains(x, y) || !bounds.contains(x, y))
                continue;
            if (ringInside && !widgetArea.contains(x, y))
                continue;
            ++around[picture.pixel(x, y) | 0xff000000u];
        }
    }
    if (around.isEmpty())
        return std::nullopt;
    QRgb background = 0;
    int most = -1;
    for (auto it = around.cbegin(); it != around.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    double best = 1;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            best = std::max(best, ContrastCheck::ratio(picture.pixel(x, y) | 0xff000000u, background));
    return best;
}

} // namespace

QList<ContrastPart> ContrastCheck::measure(QWidget* screen, const QImage& picture)
{
    QList<ContrastPart> parts;
    QList<QWidget*> widgets = screen->findChildren<QWidget*>();
    widgets.prepend(screen);
    for (QWidget* widget : std::as_const(widgets)) {
        if (!widget->isVisible() || !widget->isEnabled() || widget->window() != screen->window())
            continue;
        // The password checklist fades a rule's mark on purpose until the password meets it.
        if (widget->objectName().contains(QLatin1String(".ruleMark.")))
            continue;
        const QRect local = partOf(widget);
        // Only what shows whole: not a part scrolled away or covered.
        if (local.isEmpty() || !QRegion(local).subtracted(widget->visibleRegion()).isEmpty())
            continue;
        QString name
            = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
        auto* toggle = qobject_cast<QAbstractButton*>(widget);
        if (!toggle || !toggle->isCheckable()) {
            if (const auto ratio = partRatio(screen, widget, local, picture))
                parts.append(ContrastPart{name, *ratio});
            continue;
        }
        // A check box or switch in the state it is drawn in, then in the other one.
        const bool checked = toggle->isChecked();
        if (const auto ratio = partRatio(screen, widget, local, picture))
            parts.append(ContrastPart{name + (checked ? QStringLiteral(" (on)") : QStringLiteral(" (off)")), *ratio});
        const QSignalBlocker quiet(toggle);
        toggle->setChecked(!checked);
        QImage other = screen->grab().toImage();
        toggle->setChecked(checked);
        if (const auto ratio = partRatio(screen, widget, local, other))
            parts.append(ContrastPart{name + (checked ? QStringLiteral(" (off)") : QStringLiteral(" (on)")), *ratio});
    }
    return parts;
}

} // namespace quorvel::screens
