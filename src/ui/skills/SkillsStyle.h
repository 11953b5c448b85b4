#pragma once
// Small building blocks the skill editor's views share: colour text for style sheets, the
// rounded frame around a dropdown, flat image buttons and the plain-text editors of module fields.

#include "model/AssetCatalog.h"

#include <QFont>
#include <QString>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class QWidget;

namespace quorvel::skills::style {

// A colour set as style-sheet text for the current appearance.
QString css(const ColorResource& color);
// Puts a dropdown on an "aBackground" fill clipped to corner radius 16 with a 1 px "aStroke"
// border inside its edge; returns the frame holding it.
QFrame* selectFrame(QWidget* select, QWidget* parent);
// A flat 24 x 24 button showing an application image (4 px inset) tinted with a colour set.
QToolButton* imageButton(const ImageResource& image, const ColorResource& tint, const QString& objectName, QWidget* parent);
// A multi-line plain-text editor in the 12 px font with an "aStroke" border of radius 8, a
// placeholder in "aStroke", no scroll bars and the given height.
QPlainTextEdit* fieldEditor(int height, const QString& placeholder, const QString& objectName, QWidget* parent);
// A label in a font and colour set showing plain text.
QLabel* label(const QString& text, const QFont& font, const ColorResource& color, QWidget* parent);
// A 1 px line in "aStroke" (horizontal or vertical).
QFrame* divider(Qt::Orientation orientation, QWidget* parent);

} // namespace quorvel::skills::style
