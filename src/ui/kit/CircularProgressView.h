#pragma once
// A ring that fills clockwise from the top in proportion to a fraction (values above 1 count
// as 1, negative values draw no ring), over a faint track. Both strokes use the foreground
// colour (the palette's WindowText unless setColor() names a colour set).

#include <QString>
#include <QVariantAnimation>
#include <QWidget>

namespace quorvel::kit {

class CircularProgressView : public QWidget {
    Q_OBJECT
public:
    explicit CircularProgressView(double progress = 0.0, double lineWidth = 2.0, QWidget* parent = nullptr);

    // The fraction shown; a change animates linearly to the new value.
    double progress() const { return m_progress; }
    void setProgress(double progress);
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);
    // Draws in the colour set (empty: the palette's foreground).
    void setColorName(const QString& name);
    // The sweep drawn, in degrees clockwise from the top (0..360), as painted now.
    double sweepDegrees() const;

    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_progress;
    double m_shown;
    double m_lineWidth;
    QString m_colorName;
    QVariantAnimation m_animation;
};

} // namespace quorvel::kit
