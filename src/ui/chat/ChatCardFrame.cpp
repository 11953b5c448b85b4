/*
 * Paints the rounded fill behind a card's contents and turns a context menu event into a signal,
 * leaving the menu itself to whoever connects.
 */
#include "ui/chat/ChatCardFrame.h"

#include "ui/kit/Colors.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <QPainterPath>

namespace quorvel {

ChatCardFrame::ChatCardFrame(const ColorResource& fill, QWidget* parent) : QFrame(parent), m_fill(fill)
{
}

void ChatCardFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(path, kit::Colors::color(m_fill));
}

void ChatCardFrame::contextMenuEvent(QContextMenuEvent* event)
{
    emit contextMenuRequested(event->globalPos());
    // Accepting the event keeps it from going on to the parent widget.
    event->accept();
}

} // namespace quorvel
