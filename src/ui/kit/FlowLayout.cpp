/*
 * Arranges items left to right at their preferred size and starts a new row when the next one
 * would pass the right edge. measure() computes the height for a width without moving anything,
 * and place() walks the items the same way to set their geometry. Their row-break tests have to
 * agree, or the height reported to the parent would not match the rows placed. Items that report
 * themselves empty, such as hidden widgets, take no room.
 */
#include "ui/kit/FlowLayout.h"

#include <QWidget>

namespace quorvel::kit {

FlowLayout::FlowLayout(int spacing, QWidget* parent) : QLayout(parent), m_spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items; deleting a widget's item leaves the widget itself alive.
FlowLayout::~FlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

// Ownership passes to the caller. The null for a missing index is what ends the destructor's loop.
QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

void FlowLayout::setSpacing(int spacing)
{
    m_spacing = spacing;
    invalidate();
}

QSize FlowLayout::measure(std::optional<int> width) const
{
    const int available = width.value_or(0);
    int rowWidth = 0;
    int total = 0;
    int rowHeight = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize size = item->sizeHint();
        // rowWidth includes the gap after the last item. With width 100, spacing 8 and items 40,
        // 40 and 30 wide, all 20 high, the third finds 96 + 30 > 100 and opens a second row, for a
        // height of 20 + 8 + 20 = 48.
        if (rowWidth + size.width() > available) {
            total += rowHeight + m_spacing;
            rowHeight = size.height();
            rowWidth = size.width() + m_spacing;
        } else {
            rowWidth += size.width() + m_spacing;
            rowHeight = std::max(rowHeight, size.height());
        }
    }
    return QSize(available, total + rowHeight);
}

void FlowLayout::place(const QRect& rect) const
{
    int x = rect.x();
    int y = rect.y();
    int rowHeight = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize size = item->sizeHint();
        // The right edge of the bounds is x + width (QRect::right() is one less).
        if (x + size.width() > rect.x() + rect.width()) {
            x = rect.x();
            y += rowHeight + m_spacing;
            rowHeight = 0;
        }
        item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + m_spacing;
        rowHeight = std::max(rowHeight, size.height());
    }
}

int FlowLayout::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    return measure(width - m.left() - m.right()).height() + m.top() + m.bottom();
}

QSize FlowLayout::sizeHint() const
{
    // Ideally every item on one row.
    int width = 0;
    for (const QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            width += item->sizeHint().width() + (width > 0 ? m_spacing : 0);
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), heightForWidth(width + m.left() + m.right()));
}

QSize FlowLayout::minimumSize() const
{
    int width = 0;
    for (const QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            width = std::max(width, item->minimumSize().width());
    }
    const QMargins m = contentsMargins();
    // The height holds just the margins, because the height the rows need depends on the width and
    // comes from heightForWidth().
    return QSize(width + m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    place(rect.marginsRemoved(contentsMargins()));
}

} // namespace quorvel::kit
