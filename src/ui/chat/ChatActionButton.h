#pragma once
// A button of a chat card: its label on a rounded rectangle (radius 8), either filled with the
// accent colour (the agent's interactive buttons) or outlined with the stroke colour (Stop).
// Colours are read at paint time, so the button follows the appearance.

#include "model/AssetCatalog.h"

#include <QPushButton>

namespace quorvel {

class ChatActionButton : public QPushButton {
    Q_OBJECT
public:
    enum class Look { Filled, Outlined };

    ChatActionButton(const QString& text, Look look, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QMargins padding() const;

    Look m_look;
};

} // namespace quorvel
