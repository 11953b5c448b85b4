#pragma once
// A push button drawn as its text (semibold 14, white) on a rounded plate of a colour set; at
// half opacity while disabled.

#include <QPushButton>
#include <QString>

namespace quorvel::kit {

class FilledButton : public QPushButton {
    Q_OBJECT
public:
    FilledButton(QString colorName, int radius, QWidget* parent = nullptr);

    void setColorName(const QString& name);
    QString colorName() const { return m_colorName; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_colorName;
    int m_radius;
};

} // namespace quorvel::kit
