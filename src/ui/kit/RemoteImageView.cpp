/*
 * Holds the current address and its picture, and paints the placeholder whenever the picture is
 * null. setSource clears the old picture first and then asks the loader, whose callback may run
 * during the call or much later.
 */
#include "ui/kit/RemoteImageView.h"

#include "ui/kit/Icons.h"
#include "ui/kit/RemoteImageLoader.h"

#include <QPainter>
#include <QPainterPath>

namespace quorvel::kit {

// The placeholder is kept by reference, so it must outlive the view.
RemoteImageView::RemoteImageView(const ImageResource& placeholder, int side, int radius, QWidget* parent,
                                 RemoteImageLoader* loader)
    : QWidget(parent), m_placeholder(placeholder), m_radius(radius), m_loader(loader ? loader : RemoteImageLoader::shared())
{
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RemoteImageView::setSource(const QString& text)
{
    const QUrl url = RemoteImageLoader::imageUrl(text);
    // The same address is asked for again only while its picture is still absent.
    if (url == m_url && (!m_image.isNull() || url.isEmpty()))
        return;
    // Set before load is called, since the callback compares against it and can run at once.
    m_url = url;
    m_image = QImage();
    update();
    if (url.isEmpty())
        return;
    m_loader->load(url, this, [this, url](const QImage& image) {
        // A late answer for an address that has since been replaced must not overwrite the newer
        // picture.
        if (url != m_url)
            return;
        m_image = image;
        update();
    });
}

void RemoteImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_image.isNull()) {
        // The fallback picture in the secondary colour, readable on light and dark panes.
        Icons::image(m_placeholder, ColorResource::aSecondary).paint(&painter, rect());
        return;
    }
    // Fitted inside, aspect ratio kept, clipped to the rounded rectangle.
    const QSizeF size = QSizeF(m_image.size()).scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
    // In a 40 x 40 view a 200 x 100 picture scales to 40 x 20 and starts at (0, 10). The clip
    // follows this rectangle, so the picture's own corners are the ones rounded.
    const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    QPainterPath clip;
    clip.addRoundedRect(target, m_radius, m_radius);
    painter.setClipPath(clip);
    painter.drawImage(target, m_image);
}

} // namespace quorvel::kit
