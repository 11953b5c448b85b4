#pragma once
// Every screen and sheet that the picture run draws, each one entry: a name (the picture's file
// name), the window size, how to build it on the stage, optionally when it is ready to be drawn
// (for screens that load something first or are brought to a state by hand), and whether the
// windows it opens (a menu) are drawn over it.

#include <QList>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;

namespace quorvel::screens {

class ScreenStage;

struct Screen {
    QString name;
    // The size the screen is drawn at; sheets with a fixed size of their own keep it.
    QSize size;
    std::function<QWidget*(ScreenStage& stage)> build;
    // Holds once the screen shows what it loads; no function means ready at once.
    std::function<bool(ScreenStage& stage, QWidget* screen)> ready = {};
    // Draws the visible windows the screen owns (menus, popups) over it where they stand.
    bool overlays = false;
};

class ScreenCatalog {
public:
    // The screens in drawing order.
    static QList<Screen> all();
};

} // namespace quorvel::screens
