#pragma once
// A picture loaded from a web address through the shared image loader, fitted into the widget
// with rounded corners; the placeholder picture shows until it has loaded, and stays when the
// address is empty, not http or https, or fails.

#include "model/AssetCatalog.h"

#include <QImage>
#include <QUrl>
#include <QWidget>

namespace quorvel::kit {

class RemoteImageLoader;

class RemoteImageView : public QWidget {
    Q_OBJECT
public:
    RemoteImageView(const ImageResource& placeholder, int side, int radius, QWidget* parent = nullptr,
                    RemoteImageLoader* loader = nullptr);

    // Shows the picture named by an address text (an icon field as the backend sends it).
    void setSource(const QString& text);
    // Whether a loaded picture (not the placeholder) is shown.
    bool hasImage() const { return !m_image.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ImageResource& m_placeholder;
    int m_radius;
    RemoteImageLoader* m_loader;
    QUrl m_url;
    QImage m_image;
};

} // namespace quorvel::kit
