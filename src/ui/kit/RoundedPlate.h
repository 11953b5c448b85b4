#pragma once
// A widget drawn as a rounded plate of a colour set, for other widgets to be laid out on; redrawn
// in the new colour when the appearance changes.

#include "model/AssetCatalog.h"

#include <QWidget>

namespace quorvel::kit {

class RoundedPlate : public QWidget {
public:
    RoundedPlate(const ColorResource& color, int radius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ColorResource m_color;
    const int m_radius;
};

} // namespace quorvel::kit
