#pragma once
// Menus and popups open inside the window they belong to, and on its screen: one that would leave
// the window below its anchor opens above it, one that would leave it at the side opens on the
// anchor's other side (a submenu) or is pushed back in.

#include <QRect>

class QMenu;
class QWidget;

namespace quorvel::kit {

// The area (global coordinates) a popup opened from `anchor` may take: the anchor's window, kept
// to the available area of its screen.
QRect popupBounds(const QWidget* anchor);

// `popup` (global coordinates, opened at or beside `anchor`) moved into `bounds`. A popup larger
// than the bounds keeps its top left corner inside them.
QRect placePopup(QRect popup, const QRect& anchor, const QRect& bounds);

// Keeps `menu`, and every submenu it opens, inside the window of the control it opens from (its
// parent, or `button` when the menu belongs to another widget), each time it opens.
void keepInWindow(QMenu* menu, QWidget* button = nullptr);

} // namespace quorvel::kit
