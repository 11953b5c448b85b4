#pragma once
// Names of the colours and pictures of the interface, so screens never spell an asset name.
//
// Only the names live here; the colour values (light and dark) and the pictures belong to the
// screens' kit (ui/kit Colors and Icons). Names are case-sensitive and used exactly as written,
// including "broswer".

namespace quorvel {

struct ColorResource {
    const char* name;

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
