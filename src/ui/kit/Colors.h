#pragma once
// The colour table of the interface: every colour set of the asset catalog with its light and
// dark value, looked up by name. Values follow the current appearance of Theme.

#include "model/AssetCatalog.h"

#include <QColor>
#include <QString>
#include <QStringList>

class QWidget;

namespace quorvel::kit {

class Colors {
public:
    // The colour of a set for the current appearance (Theme::instance()->isDark()).
    static QColor color(const ColorResource& resource);
    static QColor color(const QString& name);
    // The light or the dark value of a set; an invalid colour for a name that is not in the table.
    static QColor value(const QString& name, bool dark);
    // Every colour-set name of the table.
    static QStringList names();
    // The colour with its alpha replaced by opacity (0..1), for faded states.
    static QColor withOpacity(const QColor& color, double opacity);

    // Paints the widget's text (WindowText, Text, ButtonText) in a colour set, now and after
    // every change of appearance.
    static void bindForeground(QWidget* widget, const QString& name);
    // Fills the widget's background with a colour set, now and after every change of appearance.
    static void bindBackground(QWidget* widget, const QString& name);
};

} // namespace quorvel::kit
