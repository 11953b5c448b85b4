#pragma once
// Small styling helpers shared by the agent console screens: colours, fonts and icons from the
// kit that follow the appearance (each binding re-applies itself when the theme changes).

#include "model/AssetCatalog.h"

#include <QFont>
#include <QString>

#include <functional>

class QLabel;
class QScrollArea;
class QToolButton;
class QWidget;

namespace quorvel::kit {
class FilledButton;
}

namespace quorvel::agents_style {

// Sets the widget's style sheet from `sheet` now and again whenever the appearance changes.
void bindStyle(QWidget* widget, std::function<QString()> sheet);
// A colour set as CSS text for style sheets ("#rrggbb" or "rgba(...)").
QString css(const ColorResource& color, double opacity = 1.0);
// A label in a font and colour set that shows its text as written (plain text).
QLabel* label(const QFont& font, const ColorResource& color, QWidget* parent, const QString& objectName = {});
// Makes a label's text colour follow the appearance.
void setTextColor(QLabel* label, const ColorResource& color);
// A flat button showing an application image tinted with a colour set.
QToolButton* imageButton(const ImageResource& image, const ColorResource& tint, int side, int padding, const QString& objectName,
                         QWidget* parent);
// A flat button showing a desktop symbol ("xmark", "ellipsis", ...).
QToolButton* symbolButton(const QString& systemName, const ColorResource& tint, int side, int padding, const QString& objectName,
                          QWidget* parent);
// A scroll area for a form or a column of rows: no frame, no horizontal scroll bar, see-through
// so the pane behind shows. Its content goes in with `setScrollContent` once built.
QScrollArea* scrollArea(QWidget* parent);
// Puts `content` into the scroll area, keeping it see-through (the scroll area would fill it).
void setScrollContent(QScrollArea* scroll, QWidget* content);
// The accent button at the foot of a sheet ("Create", "Save"): 42 high, at least 120 wide. It is
// not a default button: the sheet's keys (kit::SheetKeys) decide what Return does.
kit::FilledButton* sheetButton(const QString& objectName, QWidget* parent);

} // namespace quorvel::agents_style
