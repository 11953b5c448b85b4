#pragma once
// An icon engine that draws an SVG or a theme icon as a mask and fills it with a colour
// resolved when it paints, so the current appearance applies on every repaint.

#include <QColor>
#include <QIconEngine>
#include <QString>

namespace quorvel::kit {

class TintedIconEngine : public QIconEngine {
public:
    enum class Source { Resource, ThemeIcon };

    // Draws source (a resource path or a theme icon name) tinted with the colour set tintName,
    // or with fixedTint when it is valid, or untinted when both are empty.
    TintedIconEngine(Source kind, QString source, QString tintName, QColor fixedTint);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    // The picture at size, from the shared cache or drawn (and kept) now.
    QImage render(const QSize& size, QIcon::Mode mode) const;
    QImage draw(const QSize& size, QIcon::Mode mode, QColor tint) const;

    Source m_kind;
    QString m_source;
    QString m_tintName;
    QColor m_fixedTint;
};

} // namespace quorvel::kit
