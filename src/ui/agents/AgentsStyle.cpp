/*
 * Supplies the small widgets and colour bindings that the agent screens are built from. A style
 * sheet is bound through a helper object owned by the widget, which keeps the builder function and
 * runs it again on each theme change; label colours follow the theme through the palette instead.
 * Flat buttons share one builder and get a fixed style sheet with an icon made by the kit. Scroll
 * areas are made first and given their content in a second call.
 */
#include "ui/agents/AgentsStyle.h"

#include "ui/kit/Colors.h"
#include "ui/kit/FilledButton.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Theme.h"

#include <QLabel>
#include <QScrollArea>
#include <QToolButton>

namespace quorvel::agents_style {

namespace {

// Holds a widget's style-sheet builder; one per widget, replaced by a later binding.
class StyleBinding : public QObject {
public:
    // The widget is also the QObject parent, so the binding and its theme connection end with the
    // widget. The builder is still empty here and calling it would throw, so set() has to follow
    // before the theme can change.
    StyleBinding(QWidget* widget) : QObject(widget), m_widget(widget)
    {
        setObjectName(QStringLiteral("agentsStyleBinding"));
        connect(kit::Theme::instance(), &kit::Theme::changed, this, &StyleBinding::apply);
    }
    void set(std::function<QString()> sheet)
    {
        m_sheet = std::move(sheet);
        apply();
    }
    void apply() { m_widget->setStyleSheet(m_sheet()); }

private:
    QWidget* m_widget;
    std::function<QString()> m_sheet;
};

} // namespace

void bindStyle(QWidget* widget, std::function<QString()> sheet)
{
    StyleBinding* binding = nullptr;
    // The class has no Q_OBJECT macro, so the C++ cast, not qobject_cast, tells a binding from
    // other children. When none matches, the last failed cast leaves the pointer null.
    for (QObject* child : widget->children()) {
        if ((binding = dynamic_cast<StyleBinding*>(child)))
            break;
    }
    if (!binding)
        binding = new StyleBinding(widget);
    binding->set(std::move(sheet));
}

QString css(const ColorResource& color, double opacity)
{
    // The colour is read at the moment of the call, so a caller that must follow the theme calls
    // this inside its builder. Opacity scales the colour's own alpha: 0.5 with an alpha of 0.5
    // gives 0.25.
    const QColor c = kit::Colors::color(color);
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF() * opacity);
}

void setTextColor(QLabel* label, const ColorResource& color)
{
    auto apply = [label, color] {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, kit::Colors::color(color));
        pal.setColor(QPalette::Text, kit::Colors::color(color));
        label->setPalette(pal);
    };
    apply();
    // With the label as context, the connection is dropped when the label is destroyed, so the
    // captured pointer is not used afterwards.
    QObject::connect(kit::Theme::instance(), &kit::Theme::changed, label, apply);
}

QLabel* label(const QFont& font, const ColorResource& color, QWidget* parent, const QString& objectName)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    setTextColor(l, color);
    if (!objectName.isEmpty())
        l->setObjectName(objectName);
    return l;
}

namespace {

QToolButton* flatButton(const QIcon& icon, int side, int padding, const QString& objectName, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setAutoRaise(true);
    b->setIcon(icon);
    b->setIconSize(QSize(side, side));
    // Padding counts on both sides: a 16 pixel icon with padding 4 gives a 24 pixel square.
    b->setFixedSize(side + 2 * padding, side + 2 * padding);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    return b;
}

} // namespace

QToolButton* imageButton(const ImageResource& image, const ColorResource& tint, int side, int padding, const QString& objectName,
                         QWidget* parent)
{
    return flatButton(kit::Icons::image(image, tint), side, padding, objectName, parent);
}

QToolButton* symbolButton(const QString& systemName, const ColorResource& tint, int side, int padding, const QString& objectName,
                          QWidget* parent)
{
    return flatButton(kit::Icons::symbol(kit::Icons::freedesktopName(systemName), tint), side, padding, objectName, parent);
}

QScrollArea* scrollArea(QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

void setScrollContent(QScrollArea* scroll, QWidget* content)
{
    scroll->setWidget(content);
    // This has to follow setWidget(), which switches the fill on.
    content->setAutoFillBackground(false);
}

kit::FilledButton* sheetButton(const QString& objectName, QWidget* parent)
{
    auto* button = new kit::FilledButton(QStringLiteral("AccentColor"), 16, parent);
    button->setObjectName(objectName);
    button->setFixedHeight(42);
    button->setMinimumWidth(120);
    button->setAutoDefault(false);
    return button;
}

} // namespace quorvel::agents_style
