#pragma once
// The shared text styles of the screens, in pixel sizes (semibold14 is 14 px): Inter, with Noto
// faces as fallbacks for Devanagari and Chinese, Japanese and Korean text.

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

    // A font of the shared families at a pixel size and weight.
    static QFont make(int pixelSize, QFont::Weight weight);
    // The families in lookup order: Inter first, then the fallbacks.
    static QStringList families();
    // Makes regular14 the application's default font.
    static void applyDefault();
};

} // namespace quorvel::kit
