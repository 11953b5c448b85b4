/*
 * Encodes the text with libqrencode, then walks over the pixels of the wanted image and looks up
 * which module each one falls in. Working from pixels back to modules fills any width and height
 * without gaps, even when they are not a multiple of the module count.
 */
#include "ui/kit/QrCode.h"

#include <qrencode.h>

#include <cstdint>
#include <memory>

namespace quorvel {

std::optional<QImage> qrCodeImage(const QString& text, const QColor& dark, const QColor& light, int width, int height)
{
    if (text.isEmpty() || !dark.isValid() || !light.isValid() || width < 1 || height < 1)
        return std::nullopt;
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets the library pick the symbol size. The result is null when encoding fails, for
    // instance on too long a text; the deleter frees it on every later return.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(utf8.size()), reinterpret_cast<const unsigned char*>(utf8.constData()), 0, QR_ECLEVEL_Q),
        &QRcode_free);
    if (!code || code->width <= 0)
        return std::nullopt;
    // One module of quiet zone on each side, as the code image of the platform's generator has.
    const int modules = code->width + 2;
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return std::nullopt;
    const QRgb darkRgb = dark.rgba();
    const QRgb lightRgb = light.rgba();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // With 21 modules (23 with the margin) and a height of 230, rows 0 to 9 give -1, the
        // margin, and row 10 gives module 0. The product is taken in 64 bits so that it cannot
        // overflow an int.
        const int my = int(std::int64_t(y) * modules / height) - 1;
        for (int x = 0; x < width; ++x) {
            const int mx = int(std::int64_t(x) * modules / width) - 1;
            bool isDark = false;
            // Only the lowest bit of a module's byte tells dark from light; the others carry flags
            // about its role.
            if (mx >= 0 && my >= 0 && mx < code->width && my < code->width)
                isDark = code->data[my * code->width + mx] & 1;
            line[x] = isDark ? darkRgb : lightRgb;
        }
    }
    return image;
}

} // namespace quorvel
