// The interface's text styles draw what is written: "0x" before a digit stays "0x" (Inter's
// contextual alternates would draw "0×"), in every style and in the application's default font.
#include "ui/kit/Fonts.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QTextLayout>

using namespace quorvel::kit;

namespace {

// The glyphs of `text` as laid out in `font`, one run expected for Latin text.
QList<QGlyphRun> shape(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

} // namespace

TEST(Fonts, NoTextStyleDrawsZeroXAsATimesSign)
{
    Fonts::applyDefault();
    const QList<QFont> fonts{
        Fonts::semibold30(), Fonts::semibold24(), Fonts::semibold18(),     Fonts::semibold16(), Fonts::semibold14(),
        Fonts::medium14(),   Fonts::regular14(),  Fonts::regular12(),      Fonts::semibold12(), Fonts::medium12(),
        Fonts::regular10(),  Fonts::mono14(),     Fonts::monoSemibold14(), Fonts::mono12(),     QFont()};
    const QStringList texts{QStringLiteral("0x1"), QStringLiteral("0x0"), QStringLiteral("0xab"),
                            QStringLiteral("to 0x9858EfFD232B4033E47d90003D41EC34EcaEda94 now"),
                            QStringLiteral("selector 0xa9059cbb")};
    for (const QFont& font : fonts) {
        for (const QString& text : texts) {
            const QList<QGlyphRun> runs = shape(font, text);
            ASSERT_EQ(runs.size(), 1) << font.toString().toStdString() << " " << text.toStdString();
            const QRawFont raw = runs.front().rawFont();
            const QList<quint32> drawn = runs.front().glyphIndexes();
            // One glyph per character, each the font's own glyph for it: nothing substituted.
            EXPECT_EQ(drawn, raw.glyphIndexesForString(text))
                << raw.familyName().toStdString() << " " << font.pixelSize() << " " << text.toStdString();
            const quint32 times = raw.glyphIndexesForString(QStringLiteral("\u00d7")).value(0);
            if (times != 0) {
                EXPECT_FALSE(drawn.contains(times)) << raw.familyName().toStdString() << " " << text.toStdString();
            }
        }
    }
}

TEST(Fonts, AddressesAreDrawnInAMonospaceFace)
{
    for (const QFont& font : {Fonts::mono14(), Fonts::monoSemibold14(), Fonts::mono12()}) {
        const QRawFont raw = shape(font, QStringLiteral("0x1")).front().rawFont();
        EXPECT_TRUE(Fonts::monoFamilies().contains(raw.familyName())) << raw.familyName().toStdString();
        const QFontMetricsF metrics(font);
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iiii")), metrics.horizontalAdvance(QStringLiteral("WWWW")));
    }
}
