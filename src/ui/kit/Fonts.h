#pragma once
// The shared text styles of the screens, in pixel sizes (semibold14 is 14 px): Inter, with Noto
// faces as fallbacks for Devanagari and Chinese, Japanese and Korean text. Latin text is drawn
// without shaping, so "0x" is never drawn as "0×".

#include <QFont>
#include <QStringList>

namespace quorvel::kit {

class Fonts {
public:
    static QFont semibold30();
    static QFont semibold24();
    static QFont semibold18();
    static QFont semibold16();
    static QFont semibold14();
    static QFont medium14();
    static QFont regular14();
    static QFont regular12();
    static QFont semibold12();
    static QFont medium12();
    static QFont regular10();

    // Addresses, hashes, keys and hex in a monospace face: its characters line up for comparing,
    // and it draws "0x" as written (Inter's contextual alternates draw "0x1" as "0×1").
    static QFont mono14();
    static QFont monoSemibold14();
    static QFont mono12();
    static QFont makeMono(int pixelSize, QFont::Weight weight);
    static QStringList monoFamilies();

    // A font of the shared families at a pixel size and weight.
    static QFont make(int pixelSize, QFont::Weight weight);
    // The families in lookup order: Inter first, then the fallbacks.
    static QStringList families();
    // Makes regular14 the application's default font.
    static void applyDefault();
};

} // namespace quorvel::kit
