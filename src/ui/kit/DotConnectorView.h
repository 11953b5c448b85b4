#pragma once
// Three small dots in a row or a column that pulse one after the other in a continuous wave: an
// animated connector between two related items. Redrawn every frame while shown.

#include <QTimer>
#include <QWidget>

namespace quorvel::kit {

class DotConnectorView : public QWidget {
    Q_OBJECT
public:
    enum class Axis { horizontal, vertical };

    explicit DotConnectorView(Axis axis, QWidget* parent = nullptr);

    Axis axis() const { return m_axis; }

    // The pulse of dot i (0, 1, 2) at time t (seconds since 2001-01-01 times 3): from 0 to 1.
    static double phase(double t, int i);
    // The current time of the animation: seconds since 2001-01-01 UTC times 3.
    static double now();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Axis m_axis;
    QTimer m_frames;
};

} // namespace quorvel::kit
