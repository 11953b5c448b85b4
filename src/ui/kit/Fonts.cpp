#include "ui/kit/Fonts.h"

#include <QGuiApplication>

namespace quorvel::kit {

QStringList Fonts::families()
{
    return {QStringLiteral("Inter"),
            QStringLiteral("Noto Sans"),
            QStringLiteral("Noto Sans Devanagari"),
            QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("Noto Sans CJK JP"),
            QStringLiteral("Noto Sans CJK KR"),
            QStringLiteral("DejaVu Sans")};
}

QFont Fonts::make(int pixelSize, QFont::Weight weight)
{
    QFont font;
    font.setFamilies(families());
    // Inter's contextual alternates draw "0x" before a digit as "0×", which turns an address or a
    // hash into another text. Qt 6.4 cannot switch one font feature off; without shaping, Latin
    // text is drawn glyph for character (scripts that need shaping, such as Devanagari, still get it).
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QStringList Fonts::monoFamilies()
{
    return {QStringLiteral("Noto Sans Mono"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Sans Mono CJK SC")};
}

QFont Fonts::makeMono(int pixelSize, QFont::Weight weight)
{
    QFont font;
    font.setFamilies(monoFamilies());
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QFont Fonts::mono14()
{
    return makeMono(14, QFont::Normal);
}
QFont Fonts::monoSemibold14()
{
    return makeMono(14, QFont::DemiBold);
}
QFont Fonts::mono12()
{
    return makeMono(12, QFont::Normal);
}

QFont Fonts::semibold30()
{
    return make(30, QFont::DemiBold);
}
QFont Fonts::semibold24()
{
    return make(24, QFont::DemiBold);
}
QFont Fonts::semibold18()
{
    return make(18, QFont::DemiBold);
}
QFont Fonts::semibold16()
{
    return make(16, QFont::DemiBold);
}
QFont Fonts::semibold14()
{
    return make(14, QFont::DemiBold);
}
QFont Fonts::medium14()
{
    return make(14, QFont::Medium);
}
QFont Fonts::regular14()
{
    return make(14, QFont::Normal);
}
QFont Fonts::regular12()
{
    return make(12, QFont::Normal);
}
QFont Fonts::semibold12()
{
    return make(12, QFont::DemiBold);
}
QFont Fonts::medium12()
{
    return make(12, QFont::Medium);
}
QFont Fonts::regular10()
{
    return make(10, QFont::Normal);
}

void Fonts::applyDefault()
{
    QGuiApplication::setFont(regular14());
}

} // namespace quorvel::kit
