#pragma once
// Checks a drawn screen for what a user would see cut off: a button (or check box) whose text is
// clipped by its own edges or cut with an ellipsis, a menu or popup of the screen that reaches
// past the window, and a sheet taller than the window it covers.

#include <QRect>
#include <QStringList>

class QWidget;

namespace quorvel::screens {

class LayoutCheck {
public:
    // What is cut off on `screen` (shown, with its open popups) and the windows it owns; `window`
    // is the area, in global coordinates, that its popups must stay inside. Empty when nothing is.
    static QStringList problems(QWidget* screen, const QRect& window);
    // The room a button's text has and the room it needs, in pixels (width, height) each.
    struct TextRoom {
        QSize has;
        QSize needs;
    };
    static TextRoom textRoom(const QWidget* button);
};

} // namespace quorvel::screens
