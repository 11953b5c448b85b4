#include "ui/kit/PopupPlacement.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QScreen>

namespace quorvel::kit {

namespace {

class MenuPlacement : public QObject {
public:
    MenuPlacement(QMenu* menu, QWidget* button) : QObject(menu), m_menu(menu), m_button(button)
    {
        setObjectName(QStringLiteral("menuPlacement"));
        menu->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_menu || event->type() != QEvent::Show)
            return false;
        // Submenus made since the last opening are kept in too.
        for (QAction* action : m_menu->actions()) {
            if (QMenu* submenu = action->menu())
                keepInWindow(submenu);
        }
        if (QWidget* home = this->home()) {
            const QRect placed = placePopup(m_menu->geometry(), anchor(), popupBounds(home));
            if (placed.topLeft() != m_menu->pos())
                m_menu->move(placed.topLeft());
        }
        return false;
    }

private:
    // The widget the menu opens from: its button, or the view it belongs to past any menus above it.
    QWidget* home() const
    {
        if (m_button)
            return m_button;
        QWidget* owner = m_menu->parentWidget();
        while (qobject_cast<QMenu*>(owner))
            owner = owner->parentWidget();
        return owner;
    }

    // Where the menu opens from: its parent menu's entry, its button, else the point it opens at.
    QRect anchor() const
    {
        QWidget* parent = m_button ? m_button.data() : m_menu->parentWidget();
        if (auto* parentMenu = qobject_cast<QMenu*>(parent)) {
            const QRect entry = parentMenu->actionGeometry(m_menu->menuAction());
            return {parentMenu->mapToGlobal(entry.topLeft()), entry.size()};
        }
        if (qobject_cast<QAbstractButton*>(parent))
            return {parent->mapToGlobal(QPoint(0, 0)), parent->size()};
        return {m_menu->pos(), QSize(0, 0)};
    }

    QMenu* m_menu;
    QPointer<QWidget> m_button;
};

} // namespace

QRect popupBounds(const QWidget* anchor)
{
    const QWidget* window = anchor->window();
    const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
    if (const QScreen* screen = window->screen()) {
        const QRect onScreen = area.intersected(screen->availableGeometry());
        if (!onScreen.isEmpty())
            return onScreen;
    }
    return area;
}

QRect placePopup(QRect popup, const QRect& anchor, const QRect& bounds)
{
    if (popup.bottom() > bounds.bottom()) {
        // Opened below its anchor: above it where the window has the room, else pushed up.
        if (anchor.isValid() && popup.top() > anchor.center().y() && anchor.top() - popup.height() >= bounds.top())
            popup.moveBottom(anchor.top() - 1);
        else
            popup.moveBottom(bounds.bottom());
    }
    if (popup.right() > bounds.right()) {
        // Opened at its anchor's right (a submenu): at its left where there is the room.
        if (anchor.isValid() && popup.left() > anchor.center().x() && anchor.left() - popup.width() >= bounds.left())
            popup.moveRight(anchor.left() - 1);
        else
            popup.moveRight(bounds.right());
    }
    if (popup.top() < bounds.top())
        popup.moveTop(bounds.top());
    if (popup.left() < bounds.left())
        popup.moveLeft(bounds.left());
    return popup;
}

void keepInWindow(QMenu* menu, QWidget* button)
{
    if (!menu->findChild<QObject*>(QStringLiteral("menuPlacement"), Qt::FindDirectChildrenOnly))
        new MenuPlacement(menu, button);
}

} // namespace quorvel::kit
