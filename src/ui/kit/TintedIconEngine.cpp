/*
 * Draws an icon from an SVG resource or the icon theme and can recolour it with one tint. paint,
 * pixmap and scaledPixmap all go through render, which looks in a cache shared by all engines and
 * calls draw on a miss. A named tint is resolved at each render, so an existing icon takes the new
 * colour the next time it is drawn.
 */
#include "ui/kit/TintedIconEngine.h"

#include "ui/kit/Colors.h"

#include <QCache>
#include <QFile>
#include <QIcon>
#include <QPainter>
#include <QSvgRenderer>

namespace quorvel::kit {

namespace {

// Rendered pictures by what makes them: parsing and drawing an SVG for every row of a long list
// dominated building the list. The resolved tint is part of the key, so a change of appearance
// draws afresh. Bounded by bytes (small icons; a few MiB hold thousands).
QCache<QString, QImage>& renderedImages()
{
    static QCache<QString, QImage> cache(4 * 1024 * 1024);
    return cache;
}

} // namespace

TintedIconEngine::TintedIconEngine(Source kind, QString source, QString tintName, QColor fixedTint)
    : m_kind(kind), m_source(std::move(source)), m_tintName(std::move(tintName)), m_fixedTint(std::move(fixedTint))
{
}

QImage TintedIconEngine::render(const QSize& size, QIcon::Mode mode) const
{
    // A fixed tint wins over a named one; with neither, the colour stays invalid and the picture
    // keeps its own colours.
    const QColor tint = m_fixedTint.isValid() ? m_fixedTint : (m_tintName.isEmpty() ? QColor() : Colors::color(m_tintName));
    const QLatin1Char bar('|');
    // Everything that affects the pixels has to be in this key, or a stale picture is returned.
    // The icon theme's name counts only for themed icons, so switching themes redraws those alone.
    const QString key = QString::number(int(m_kind)) + bar + m_source + bar
        + (tint.isValid() ? QString::number(tint.rgba(), 16) : QString()) + bar + QString::number(size.width()) + QLatin1Char('x')
        + QString::number(size.height()) + bar + QString::number(int(mode)) + bar
        + (m_kind == Source::ThemeIcon ? QIcon::themeName() : QString());
    if (const QImage* cached = renderedImages().object(key))
        return *cached;
    QImage image = draw(size, mode, tint);
    const qsizetype bytes = image.sizeInBytes();
    // The cache owns the copy and is charged its bytes: a 32x32 picture costs 32 * 32 * 4 = 4096.
    // Since insert deletes at once an object that costs more than the whole cache, the local image
    // is what gets returned.
    renderedImages().insert(key, new QImage(image), int(std::max<qsizetype>(1, bytes)));
    return image;
}

QImage TintedIconEngine::draw(const QSize& size, QIcon::Mode mode, QColor tint) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // A painter cannot start on an empty image.
    if (size.isEmpty())
        return image;
    {
        // The inner block ends the painter before the image is handed out.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_kind == Source::Resource) {
            QSvgRenderer renderer(m_source);
            if (renderer.isValid()) {
                // Keep the picture's aspect ratio inside the requested square.
                QSizeF drawn = renderer.defaultSize();
                // A 24x12 picture in a 32x32 square becomes 32x16 and starts at (0, 8). An SVG
                // that does not load leaves the image transparent.
                drawn.scale(QSizeF(size), Qt::KeepAspectRatio);
                const QPointF origin((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2);
                renderer.render(&painter, QRectF(origin, drawn));
            }
        } else {
            const QIcon themed = QIcon::fromTheme(m_source);
            themed.paint(&painter, QRect(QPoint(0, 0), size));
        }
        if (tint.isValid()) {
            if (mode == QIcon::Disabled)
                tint = Colors::withOpacity(tint, 0.4);
            // SourceIn replaces the colours but keeps the alpha, so the tint shows only where the
            // picture was drawn.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(image.rect(), tint);
        } else if (mode == QIcon::Disabled) {
            // DestinationIn scales the existing alpha by 100/255, fading the picture to about 39%
            // without changing its hues.
            painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            painter.fillRect(image.rect(), QColor(0, 0, 0, 100));
        }
    }
    return image;
}

void TintedIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State)
{
    // Rendered in device pixels: a 16x16 rect at ratio 2 gives a 32x32 image, which then covers
    // 16x16 logical units.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QImage image = render(rect.size() * ratio, mode);
    image.setDevicePixelRatio(ratio);
    painter->drawImage(rect, image);
}

QPixmap TintedIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State)
{
    return QPixmap::fromImage(render(size, mode));
}

QPixmap TintedIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale)
{
    QPixmap result = QPixmap::fromImage(render(size * scale, mode));
    result.setDevicePixelRatio(scale);
    return result;
}

QIconEngine* TintedIconEngine::clone() const
{
    return new TintedIconEngine(m_kind, m_source, m_tintName, m_fixedTint);
}

QString TintedIconEngine::key() const
{
    return QStringLiteral("quorvel.tinted");
}

bool TintedIconEngine::isNull()
{
    // Tests only that the source exists; a file that is not a valid SVG is not null here and draws
    // as nothing.
    if (m_kind == Source::Resource)
        return !QFile::exists(m_source);
    return !QIcon::hasThemeIcon(m_source);
}

} // namespace quorvel::kit
