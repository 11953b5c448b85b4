/*
 * Resolves named colour sets to a light or dark value and keeps widget palettes in step with the
 * appearance. Lookups go through value() to one constant table; color() picks the side from Theme
 * at the moment of the call, so a returned QColor does not follow later changes. The bind
 * functions cover that by applying the colour at once and again on each Theme::changed.
 */
#include "ui/kit/Colors.h"

#include "ui/kit/Theme.h"

#include <QHash>
#include <QWidget>

namespace quorvel::kit {

namespace {

struct ColorPair {
    QRgb light;
    QRgb dark;
};

// Built on the first call and shared from then on; being local to the function, it is ready even
// for callers that run during static initialisation.
const QHash<QString, ColorPair>& table()
{
    static const QHash<QString, ColorPair> colors = {
        {QStringLiteral("AccentColor"), {qRgb(0x4F, 0x6B, 0xF5), qRgb(0x6E, 0x86, 0xFF)}},
        {QStringLiteral("aAccent"), {qRgb(0x4F, 0x6B, 0xF5), qRgb(0x6E, 0x86, 0xFF)}},
        {QStringLiteral("aBackground"), {qRgb(0xFF, 0xFF, 0xFF), qRgb(0x1C, 0x1C, 0x1E)}},
        {QStringLiteral("aBlack"), {qRgb(0x11, 0x11, 0x11), qRgb(0xF2, 0xF2, 0xF2)}},
        {QStringLiteral("aGreen"), {qRgb(0x22, 0xA8, 0x5A), qRgb(0x34, 0xC7, 0x6F)}},
        {QStringLiteral("aListBackground"), {qRgb(0xF5, 0xF6, 0xF8), qRgb(0x26, 0x26, 0x29)}},
        {QStringLiteral("aOrange"), {qRgb(0xF5, 0x8A, 0x1F), qRgb(0xFF, 0x9F, 0x3A)}},
        {QStringLiteral("aPrimary"), {qRgb(0x1A, 0x1A, 0x1A), qRgb(0xF2, 0xF2, 0xF2)}},
        {QStringLiteral("aRed"), {qRgb(0xE5, 0x48, 0x4D), qRgb(0xFF, 0x5F, 0x63)}},
        // Light: dark enough for 3:1 on every light pane (aSecondaryBackground, aStroke) as icon ink.
        {QStringLiteral("aSecondary"), {qRgb(0x7A, 0x7F, 0x88), qRgb(0x9A, 0x9F, 0xA8)}},
        {QStringLiteral("aSecondaryBackground"), {qRgb(0xF0, 0xF1, 0xF4), qRgb(0x2C, 0x2C, 0x2F)}},
        {QStringLiteral("aStroke"), {qRgb(0xE3, 0xE5, 0xE8), qRgb(0x3A, 0x3A, 0x3D)}},
        {QStringLiteral("aWhite"), {qRgb(0xFF, 0xFF, 0xFF), qRgb(0x1C, 0x1C, 0x1E)}},
        {QStringLiteral("aYellowBackground"), {qRgb(0xFF, 0xF7, 0xE0), qRgb(0x3A, 0x33, 0x1E)}},
    };
    return colors;
}

} // namespace

QColor Colors::value(const QString& name, bool dark)
{
    const auto it = table().constFind(name);
    if (it == table().cend())
        return QColor();
    return QColor(dark ? it->dark : it->light);
}

QColor Colors::color(const QString& name)
{
    return value(name, Theme::instance()->isDark());
}

QColor Colors::color(const ColorResource& resource)
{
    return color(QString::fromLatin1(resource.name));
}

QStringList Colors::names()
{
    QStringList result = table().keys();
    // QHash keeps no defined order, so sorting makes the list the same on every run.
    result.sort();
    return result;
}

// Multiplies the alpha the colour already has: 0.6 at opacity 0.5 gives 0.3, while an opaque
// colour ends up at the opacity itself.
QColor Colors::withOpacity(const QColor& color, double opacity)
{
    QColor faded = color;
    faded.setAlphaF(float(color.alphaF() * opacity));
    return faded;
}

void Colors::bindForeground(QWidget* widget, const QString& name)
{
    const auto apply = [widget, name] {
        QPalette p = widget->palette();
        const QColor c = color(name);
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(role, c);
        widget->setPalette(p);
    };
    apply();
    // The widget is the connection's context, so the connection ends with it and the captured
    // pointer is not used afterwards.
    QObject::connect(Theme::instance(), &Theme::changed, widget, apply);
}

void Colors::bindBackground(QWidget* widget, const QString& name)
{
    // Without this a plain child widget would not paint its Window colour and the parent would
    // show through.
    widget->setAutoFillBackground(true);
    const auto apply = [widget, name] {
        QPalette p = widget->palette();
        p.setColor(QPalette::Window, color(name));
        widget->setPalette(p);
    };
    apply();
    QObject::connect(Theme::instance(), &Theme::changed, widget, apply);
}

} // namespace quorvel::kit
