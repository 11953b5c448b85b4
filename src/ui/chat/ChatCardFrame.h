#pragma once
// The rounded surface of a chat bubble or card: a fill of a named colour with a corner radius of
// 8, drawn in the current appearance. A right click asks for the row's context menu.

#include "model/AssetCatalog.h"

#include <QFrame>

namespace quorvel {

class ChatCardFrame : public QFrame {
    Q_OBJECT
public:
    ChatCardFrame(const ColorResource& fill, QWidget* parent = nullptr);

Q_SIGNALS:
    // The user asked for the context menu at this global position.
    void contextMenuRequested(const QPoint& globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    ColorResource m_fill;
};

} // namespace quorvel
