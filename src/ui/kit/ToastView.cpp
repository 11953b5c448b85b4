/*
 * Paints the plate itself and leaves the text to a child label. The label's colour is stored in
 * its palette by applyColors(), while the plate's is looked up on each paint, so a theme change
 * has to refresh both.
 */
#include "ui/kit/ToastView.h"

#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Theme.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quorvel::kit {

ToastView::ToastView(const ToastMessage& message, QWidget* parent)
    : QWidget(parent), m_message(message), m_label(new QLabel(message.text, this))
{
    setObjectName(QStringLiteral("toast.view"));
    m_label->setObjectName(QStringLiteral("toast.text"));
    // Without this QLabel would detect markup, and a message containing tags would be rendered as
    // rich text.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(false);
    m_label->setFont(Fonts::regular14());
    m_label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->setSpacing(8);
    layout->addWidget(m_label);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(message.text);
    applyColors();
    connect(Theme::instance(), &Theme::changed, this, &ToastView::applyColors);
}

void ToastView::applyColors()
{
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, Colors::color(m_message.isError ? ColorResource::aWhite : ColorResource::aBackground));
    m_label->setPalette(palette);
    // The palette only affects the label; the plate needs its own repaint to pick up the new
    // colour.
    update();
}

void ToastView::changeEvent(QEvent* event)
{
    // This does not loop: applyColors() changes the label's palette, not this widget's.
    if (event->type() == QEvent::PaletteChange)
        applyColors();
    QWidget::changeEvent(event);
}

void ToastView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(plate, Colors::color(m_message.isError ? ColorResource::aRed : ColorResource::aPrimary));
}

} // namespace quorvel::kit
