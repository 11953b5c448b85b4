#pragma once
// Names of the colours and pictures of the interface, so screens never spell an asset name.
//
// Each colour set has a light and a dark value; pictures are looked up by name in the
// application's resources (":/images/<name>.svg" or ".png"). Names are case-sensitive and used
// exactly as written, including "broswer".

#include <QColor>
#include <QIcon>
#include <QString>

namespace quorvel {

struct ColorResource {
    const char* name;

    // The value for the current appearance (dark or light).
    QColor color(bool dark) const;
    // The light or dark value of a colour set by name; an invalid colour for an unknown name.
    static QColor lookup(const QString& name, bool dark);

    static const ColorResource AccentColor;
    static const ColorResource aAccent;
    static const ColorResource aBackground;
    static const ColorResource aBlack;
    static const ColorResource aGreen;
    static const ColorResource aListBackground;
    static const ColorResource aOrange;
    static const ColorResource aPrimary;
    static const ColorResource aRed;
    static const ColorResource aSecondary;
    static const ColorResource aSecondaryBackground;
    static const ColorResource aStroke;
    static const ColorResource aWhite;
    static const ColorResource aYellowBackground;
};

struct ImageResource {
    const char* name;

    // The resource path of the picture (empty when the picture is not in the resources).
    QString path() const;
    QIcon icon() const;

    static const ImageResource a2a;
    static const ImageResource agent;
    static const ImageResource backup;
    static const ImageResource bottomPanel;
    static const ImageResource broswer;
    static const ImageResource cloud;
    static const ImageResource config;
    static const ImageResource console;
    static const ImageResource copy;
    static const ImageResource create;
    static const ImageResource credits;
    static const ImageResource dashboard;
    static const ImageResource data;
    static const ImageResource debug;
    static const ImageResource desktop;
    static const ImageResource destroy;
    static const ImageResource dragSort;
    static const ImageResource emptyAgent;
    static const ImageResource icon_;
    static const ImageResource invite;
    static const ImageResource logout;
    static const ImageResource manage;
    static const ImageResource market;
    static const ImageResource random;
    static const ImageResource refresh;
    static const ImageResource save;
    static const ImageResource settings;
    static const ImageResource skills;
    static const ImageResource sort;
    static const ImageResource terminal;
    static const ImageResource user;
    static const ImageResource wallet;
};

} // namespace quorvel
