/*
 * Builds one QFont per text style on its first use and hands out the same object by reference
 * afterwards.
 */
#include "model/Fonts.h"

namespace quorvel::Font {

namespace {

QFont make(int pointSize, QFont::Weight weight)
{
    QFont font; // the application's default (system) font
    font.setPointSize(pointSize);
    font.setWeight(weight);
    return font;
}

} // namespace

// Each expansion owns a function-local static, so the default font is read at the first call, not
// at program start. An application font set after that call does not reach the style; set it
// before using any.
#define QV_FONT(name, size, weight)                    \
    const QFont& name()                                \
    {                                                  \
        static const QFont font = make(size, weight);  \
        return font;                                   \
    }

QV_FONT(semibold30, 30, QFont::DemiBold)
QV_FONT(semibold24, 24, QFont::DemiBold)
QV_FONT(semibold18, 18, QFont::DemiBold)
QV_FONT(semibold16, 16, QFont::DemiBold)
QV_FONT(semibold14, 14, QFont::DemiBold)
QV_FONT(medium14, 14, QFont::Medium)
QV_FONT(regular14, 14, QFont::Normal)
QV_FONT(regular12, 12, QFont::Normal)
QV_FONT(semibold12, 12, QFont::DemiBold)
QV_FONT(medium12, 12, QFont::Medium)
QV_FONT(regular10, 10, QFont::Normal)

#undef QV_FONT

} // namespace quorvel::Font
