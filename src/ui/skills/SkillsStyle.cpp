/*
 * Builds the small styled widgets the skill editor shares and hands them to the given parent.
 * Colours go through css into style-sheet text while a widget is being built, so the sheet holds
 * fixed values: after a change of appearance it has to be built again to follow.
 */
#include "ui/skills/SkillsStyle.h"

#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

namespace quorvel::skills::style {

QString css(const ColorResource& color)
{
    // Gives "#AARRGGBB", which style sheets accept; the default name() would lose the
    // transparency.
    return kit::Colors::color(color).name(QColor::HexArgb);
}

QFrame* selectFrame(QWidget* select, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("selectFrame"));
    // The rule is tied to the object name, so frames nested inside the dropdown do not pick up the
    // border. Renaming the object would drop the style.
    frame->setStyleSheet(QStringLiteral("QFrame#selectFrame { background: %1; border: 1px solid %2; border-radius: 16px; }")
                             .arg(css(ColorResource::aBackground), css(ColorResource::aStroke)));
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(12, 6, 12, 6);
    // From here the frame owns the dropdown and deletes it along with itself.
    select->setParent(frame);
    layout->addWidget(select);
    return frame;
}

QToolButton* imageButton(const ImageResource& image, const ColorResource& tint, const QString& objectName, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setIcon(kit::Icons::image(image, tint));
    // A 16 px icon plus 4 px of padding on both sides fills the 24 px button.
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(24, 24);
    button->setCursor(Qt::PointingHandCursor);
    // Reachable by keyboard, while a click leaves the focus in the field being edited.
    button->setFocusPolicy(Qt::TabFocus);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 4px; background: transparent; }"));
    return button;
}

QPlainTextEdit* fieldEditor(int height, const QString& placeholder, const QString& objectName, QWidget* parent)
{
    auto* editor = new QPlainTextEdit(parent);
    editor->setObjectName(objectName);
    editor->setFont(kit::Fonts::regular12());
    editor->setFixedHeight(height);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next widget instead of typing a tab character.
    editor->setTabChangesFocus(true);
    editor->setPlaceholderText(placeholder);
    QPalette palette = editor->palette();
    palette.setColor(QPalette::PlaceholderText, kit::Colors::color(ColorResource::aStroke));
    // The text area inside the frame shows the pane through, not a box of the base colour.
    palette.setColor(QPalette::Base, Qt::transparent);
    editor->setPalette(palette);
    editor->viewport()->setAutoFillBackground(false);
    editor->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; border: 1px solid %1; "
                                         "border-radius: 8px; padding: 4px; color: %2; }")
                              .arg(css(ColorResource::aStroke), css(ColorResource::aPrimary)));
    // The placeholder disappears once there is text; the accessible name still tells a screen
    // reader which field this is.
    editor->setAccessibleName(placeholder);
    return editor;
}

QLabel* label(const QString& text, const QFont& font, const ColorResource& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Text that contains markup is shown literally instead of being detected as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1").arg(css(color)));
    return label;
}

QFrame* divider(Qt::Orientation orientation, QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("divider"));
    // Only the thickness is fixed; the length is left to the layout.
    if (orientation == Qt::Horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    line->setStyleSheet(QStringLiteral("QFrame#divider { background: %1; border: none; }").arg(css(ColorResource::aStroke)));
    return line;
}

} // namespace quorvel::skills::style
