#pragma once
// The QR picture of a text, as the receive screens show an address.

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>

namespace quorvel {

// The QR code of text (UTF-8, error correction level Q), dark modules on light, scaled to exactly
// width x height pixels. Nothing for an empty text, an invalid colour or a size below 1.
std::optional<QImage> qrCodeImage(const QString& text, const QColor& dark, const QColor& light, int width, int height);

} // namespace quorvel
