#pragma once
// A push button drawn as its text (semibold 14, white) on a rounded plate of a colour set; faded
// while disabled (half opacity unless a screen asks for another). It asks for the room its whole
// text needs, so a layout never cuts it.

#include <QPushButton>
#include <QString>

namespace quorvel::kit {

class FilledButton : public QPushButton {
    Q_OBJECT
public:
    FilledButton(QString colorName, int radius, QWidget* parent = nullptr);

    void setColorName(const QString& name);
    QString colorName() const { return m_colorName; }
    // How opaque the button is drawn while disabled: 0.5 for the forms, 0.6 for the wallet's buttons.
    void setDisabledOpacity(double opacity);

    // The plate's text is drawn this far in from either side.
    static constexpr int textInset = 8;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_colorName;
    int m_radius;
    double m_disabledOpacity = 0.5;
};

} // namespace quorvel::kit
