#pragma once
// A check box whose box stands out in both appearances: a rounded square outlined in the primary
// text colour, filled with the accent colour and a white check mark while checked. (The desktop
// style outlines its box in a shade of the window colour, which in the dark appearance is all but
// the colour of the pane behind it.)

#include <QCheckBox>

namespace quorvel::kit {

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);

    // Where the box is drawn (and takes clicks), in the check box's coordinates.
    QRect boxRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quorvel::kit
