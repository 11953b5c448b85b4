/*
 * Finds clipped button texts, popups that leave the allowed area and sheets that are too tall, and
 * returns one sentence for each. The check first gathers the screen and its open popups, then
 * walks the buttons of each window. A button's text is first tested for a cut made in code, and
 * only an uncut text is measured against the room its button leaves. Sizes come from the live
 * widgets and their style, so the screen must be shown and laid out beforehand.
 */
#include "LayoutCheck.h"

#include "ui/kit/FilledButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

namespace quorvel::screens {

namespace {

// Only this single character counts as a cut; three full stops do not.
const QChar ellipsis(0x2026);

// The text as drawn: "&" marks a mnemonic and "&&" stands for "&".
QString drawnText(const QAbstractButton* button)
{
    QString text = button->text();
    // The doubled "&&" is parked as a control character before the single ones are removed, or
    // both would vanish. "Save && &Quit" becomes "Save & Quit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

bool showsText(const QAbstractButton* button)
{
    if (drawnText(button).isEmpty())
        return false;
    // An icon-only tool button without an icon falls back to drawing its text, so it is measured
    // too.
    if (const auto* tool = qobject_cast<const QToolButton*>(button))
        return tool->toolButtonStyle() != Qt::ToolButtonIconOnly || tool->icon().isNull();
    return true;
}

// A text cut with an ellipsis by the code that set it: the whole text is still the tooltip or the
// accessible name.
bool cutByItsCode(const QAbstractButton* button)
{
    const QString text = drawnText(button);
    if (!text.endsWith(ellipsis))
        return false;
    const QString start = text.chopped(1);
    for (const QString& whole : {button->toolTip(), button->accessibleName()}) {
        // For "Portfolio reb…" and the tool tip "Portfolio rebalancer", the start matches and 20
        // characters exceed 14, so it is a cut. "Open…" with the tool tip "Open" is not, since 4
        // does not exceed 5: there the ellipsis belongs to the label.
        if (whole.size() > text.size() && whole.startsWith(start))
            return true;
    }
    return false;
}

QString nameOf(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
}

// The screen's own window and the visible popups it owns.
QList<QWidget*> windowsOf(QWidget* screen)
{
    QList<QWidget*> windows{screen};
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == screen || !window->isVisible() || window->windowType() != Qt::Popup)
            continue;
        // The parent chain is walked by hand because it crosses window borders, which isAncestorOf
        // does not. A submenu owned by a menu of the screen is found this way.
        for (const QWidget* owner = window->parentWidget(); owner; owner = owner->parentWidget()) {
            if (owner == screen) {
                windows.append(window);
                break;
            }
        }
    }
    return windows;
}

} // namespace

LayoutCheck::TextRoom LayoutCheck::textRoom(const QWidget* widget)
{
    // For a widget that is no button both sizes stay at their invalid default and are equal, so no
    // shortage results.
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (!button)
        return {};
    const QFontMetrics metrics = button->fontMetrics();
    const QSize text(metrics.horizontalAdvance(drawnText(button)), metrics.height());
    // The plate keeps its inset free on both sides: with an inset of 8, a button 100 wide leaves
    // 84 for the text.
    if (qobject_cast<const kit::FilledButton*>(button))
        return {QSize(button->width() - 2 * kit::FilledButton::textInset, button->height()), text};
    if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        // The option is filled by hand because the button's own initStyleOption is protected.
        // initFrom knows only general widget state, so the text, icon, flat look and menu must be
        // added for the style to answer correctly.
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        option.icon = push->icon();
        option.iconSize = push->iconSize();
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (push->menu())
            option.features |= QStyleOptionButton::HasMenu;
        QSize has = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push).size();
        // The contents rectangle still includes the icon, so a 16 pixel icon takes 20 pixels from
        // the text. The menu arrow's width comes off in the same way below.
        if (!push->icon().isNull())
            has.rwidth() -= push->iconSize().width() + 4;
        if (push->menu())
            has.rwidth() -= push->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, push);
        return {has, text};
    }
    // Tool buttons, check boxes and the application's own buttons lay their text out themselves:
    // they need what they ask for.
    return {button->size(), QSize(button->sizeHint().width(), text.height())};
}

QStringList LayoutCheck::problems(QWidget* screen, const QRect& window)
{
    // Each message begins with the widget's name and then a colon or a space, which the tests rely
    // on to find it.
    QStringList found;
    const QList<QWidget*> windows = windowsOf(screen);
    for (QWidget* shown : windows) {
        if (shown != screen) {
            // Converted to global coordinates, because the given window area is in those. A popup
            // that just touches the edge still counts as inside.
            const QRect area(shown->mapToGlobal(QPoint(0, 0)), shown->size());
            if (!window.contains(area))
                found << QStringLiteral("%1 reaches past the window (%2,%3 %4x%5 outside %6,%7 %8x%9)")
                             .arg(nameOf(shown))
                             .arg(area.x())
                             .arg(area.y())
                             .arg(area.width())
                             .arg(area.height())
                             .arg(window.x())
                             .arg(window.y())
                             .arg(window.width())
                             .arg(window.height());
        }
        for (QAbstractButton* button : shown->findChildren<QAbstractButton*>()) {
            // findChildren also descends into popups parented to this window. Comparing the
            // button's window keeps those buttons from being reported twice.
            if (!button->isVisible() || button->window() != shown || !showsText(button))
                continue;
            const QString text = drawnText(button);
            if (cutByItsCode(button)) {
                found << QStringLiteral("%1: \"%2\" is cut with an ellipsis").arg(nameOf(button), text);
                // A text already shortened usually fits its button, so measuring it would prove
                // nothing and could report it twice.
                continue;
            }
            const TextRoom room = textRoom(button);
            if (room.has.width() < room.needs.width() || room.has.height() < room.needs.height())
                found << QStringLiteral("%1: \"%2\" needs %3x%4, has %5x%6")
                             .arg(nameOf(button), text)
                             .arg(room.needs.width())
                             .arg(room.needs.height())
                             .arg(room.has.width())
                             .arg(room.has.height());
        }
    }
    // Only heights are compared, and a sheet as tall as its window passes. In a window 300 high, a
    // sheet of 360 is reported and one of 280 is not.
    if (qobject_cast<QDialog*>(screen) && screen->parentWidget()) {
        const int room = screen->parentWidget()->window()->height();
        if (screen->height() > room)
            found << QStringLiteral("%1 is %2 high, taller than the %3 of its window")
                         .arg(nameOf(screen))
                         .arg(screen->height())
                         .arg(room);
    }
    return found;
}

} // namespace quorvel::screens
