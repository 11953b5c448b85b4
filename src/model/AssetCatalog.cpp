#include "model/AssetCatalog.h"

#include <QFile>
#include <QHash>

namespace quorvel {

namespace {

struct ColorPair {
    QRgb light;
    QRgb dark;
};

const QHash<QString, ColorPair>& colorTable()
{
    static const QHash<QString, ColorPair> table = {
        {QStringLiteral("AccentColor"), {qRgb(0x4F, 0x6B, 0xF5), qRgb(0x6E, 0x86, 0xFF)}},
        {QStringLiteral("aAccent"), {qRgb(0x4F, 0x6B, 0xF5), qRgb(0x6E, 0x86, 0xFF)}},
        {QStringLiteral("aBackground"), {qRgb(0xFF, 0xFF, 0xFF), qRgb(0x1C, 0x1C, 0x1E)}},
        {QStringLiteral("aBlack"), {qRgb(0x11, 0x11, 0x11), qRgb(0xF2, 0xF2, 0xF2)}},
        {QStringLiteral("aGreen"), {qRgb(0x22, 0xA8, 0x5A), qRgb(0x34, 0xC7, 0x6F)}},
        {QStringLiteral("aListBackground"), {qRgb(0xF5, 0xF6, 0xF8), qRgb(0x26, 0x26, 0x29)}},
        {QStringLiteral("aOrange"), {qRgb(0xF5, 0x8A, 0x1F), qRgb(0xFF, 0x9F, 0x3A)}},
        {QStringLiteral("aPrimary"), {qRgb(0x1A, 0x1A, 0x1A), qRgb(0xF2, 0xF2, 0xF2)}},
        {QStringLiteral("aRed"), {qRgb(0xE5, 0x48, 0x4D), qRgb(0xFF, 0x5F, 0x63)}},
        {QStringLiteral("aSecondary"), {qRgb(0x8A, 0x8F, 0x98), qRgb(0x9A, 0x9F, 0xA8)}},
        {QStringLiteral("aSecondaryBackground"), {qRgb(0xF0, 0xF1, 0xF4), qRgb(0x2C, 0x2C, 0x2F)}},
        {QStringLiteral("aStroke"), {qRgb(0xE3, 0xE5, 0xE8), qRgb(0x3A, 0x3A, 0x3D)}},
        {QStringLiteral("aWhite"), {qRgb(0xFF, 0xFF, 0xFF), qRgb(0x1C, 0x1C, 0x1E)}},
        {QStringLiteral("aYellowBackground"), {qRgb(0xFF, 0xF7, 0xE0), qRgb(0x3A, 0x33, 0x1E)}},
    };
    return table;
}

} // namespace

QColor ColorResource::lookup(const QString& name, bool dark)
{
    const auto it = colorTable().find(name);
    if (it == colorTable().end())
        return QColor();
    return QColor(dark ? it->dark : it->light);
}

QColor ColorResource::color(bool dark) const
{
    return lookup(QString::fromLatin1(name), dark);
}

const ColorResource ColorResource::AccentColor{"AccentColor"};
const ColorResource ColorResource::aAccent{"aAccent"};
const ColorResource ColorResource::aBackground{"aBackground"};
const ColorResource ColorResource::aBlack{"aBlack"};
const ColorResource ColorResource::aGreen{"aGreen"};
const ColorResource ColorResource::aListBackground{"aListBackground"};
const ColorResource ColorResource::aOrange{"aOrange"};
const ColorResource ColorResource::aPrimary{"aPrimary"};
const ColorResource ColorResource::aRed{"aRed"};
const ColorResource ColorResource::aSecondary{"aSecondary"};
const ColorResource ColorResource::aSecondaryBackground{"aSecondaryBackground"};
const ColorResource ColorResource::aStroke{"aStroke"};
const ColorResource ColorResource::aWhite{"aWhite"};
const ColorResource ColorResource::aYellowBackground{"aYellowBackground"};

QString ImageResource::path() const
{
    for (const char* suffix : {".svg", ".png"}) {
        const QString candidate = QStringLiteral(":/images/") + QString::fromLatin1(name) + QString::fromLatin1(suffix);
        if (QFile::exists(candidate))
            return candidate;
    }
    return QString();
}

QIcon ImageResource::icon() const
{
    const QString p = path();
    return p.isEmpty() ? QIcon() : QIcon(p);
}

const ImageResource ImageResource::a2a{"a2a"};
const ImageResource ImageResource::agent{"agent"};
const ImageResource ImageResource::backup{"backup"};
const ImageResource ImageResource::bottomPanel{"bottomPanel"};
const ImageResource ImageResource::broswer{"broswer"};
const ImageResource ImageResource::cloud{"cloud"};
const ImageResource ImageResource::config{"config"};
const ImageResource ImageResource::console{"console"};
const ImageResource ImageResource::copy{"copy"};
const ImageResource ImageResource::create{"create"};
const ImageResource ImageResource::credits{"credits"};
const ImageResource ImageResource::dashboard{"dashboard"};
const ImageResource ImageResource::data{"data"};
const ImageResource ImageResource::debug{"debug"};
const ImageResource ImageResource::desktop{"desktop"};
const ImageResource ImageResource::destroy{"destroy"};
const ImageResource ImageResource::dragSort{"dragSort"};
const ImageResource ImageResource::emptyAgent{"emptyAgent"};
const ImageResource ImageResource::icon_{"icon"};
const ImageResource ImageResource::invite{"invite"};
const ImageResource ImageResource::logout{"logout"};
const ImageResource ImageResource::manage{"manage"};
const ImageResource ImageResource::market{"market"};
const ImageResource ImageResource::random{"random"};
const ImageResource ImageResource::refresh{"refresh"};
const ImageResource ImageResource::save{"save"};
const ImageResource ImageResource::settings{"settings"};
const ImageResource ImageResource::skills{"skills"};
const ImageResource ImageResource::sort{"sort"};
const ImageResource ImageResource::terminal{"terminal"};
const ImageResource ImageResource::user{"user"};
const ImageResource ImageResource::wallet{"wallet"};

} // namespace quorvel
