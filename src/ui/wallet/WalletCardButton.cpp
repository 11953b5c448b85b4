/*
 * Paints a push button as a card with a symbol, a title and a wrapped tip. The title is the
 * button's own text, while the tip is kept beside it, so setTexts() has to supply both. sizeHint()
 * sets the height from the fonts, and paintEvent() lays everything out from the actual size,
 * replacing the stock button drawing.
 */
#include "ui/wallet/WalletCardButton.h"

#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Theme.h"

#include <QFontMetrics>
#include <QPainter>

namespace quorvel::wallet {

WalletCardButton::WalletCardButton(QString symbolName, QWidget* parent) : QPushButton(parent), m_symbolName(std::move(symbolName))
{
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    setAutoDefault(false);
    // The width may grow with the layout, but the height stays at what sizeHint() returns.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Colours are looked up at every paint, so a repaint is enough to follow a theme change.
    connect(kit::Theme::instance(), &kit::Theme::changed, this, qOverload<>(&QWidget::update));
}

// The base class knows nothing of the tip: the accessible description passes it to assistive
// tools, and update() repaints the card even when only the tip has changed.
void WalletCardButton::setTexts(const QString& title, const QString& tip)
{
    setText(title);
    m_tip = tip;
    setAccessibleName(title);
    setAccessibleDescription(tip);
    updateGeometry();
    update();
}

QSize WalletCardButton::sizeHint() const
{
    // Room for a tip of two lines: longer languages wrap rather than being cut.
    const int height
        = 24 + QFontMetrics(kit::Fonts::semibold14()).height() + 2 * QFontMetrics(kit::Fonts::regular10()).height() + 24;
    // With font heights of 17 and 12, for example, the sum is 24 + 17 + 24 + 24 = 89; the floor of
    // 66 matters only for very small fonts.
    return {456, std::max(height, 66)};
}

void WalletCardButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor fill = kit::Colors::color(QStringLiteral("aSecondaryBackground"));
    if (isDown())
        fill = fill.darker(108);
    painter.setBrush(fill);
    painter.drawRoundedRect(rect(), 16, 16);

    const QColor accent = kit::Colors::color(QStringLiteral("AccentColor"));
    const QRect symbolRect(24 + 2, height() / 2 - 9, 18, 18);
    kit::Icons::symbol(kit::Icons::freedesktopName(m_symbolName), accent).paint(&painter, symbolRect);

    // The symbol sits in a 22 px slot after a 24 px margin, with 2 px to spare on each side, and
    // another 24 px gap puts the text at x = 70.
    const int textLeft = 24 + 22 + 24;
    const QRect textRect(textLeft, 16, width() - textLeft - 24, height() - 32);
    painter.setFont(kit::Fonts::semibold14());
    painter.setPen(accent);
    const int titleHeight = QFontMetrics(kit::Fonts::semibold14()).height();
    painter.drawText(QRect(textRect.left(), textRect.top(), textRect.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     text());
    painter.setFont(kit::Fonts::regular10());
    painter.setPen(kit::Colors::color(QStringLiteral("aSecondary")));
    painter.drawText(QRect(textRect.left(), textRect.top() + titleHeight, textRect.width(), textRect.height() - titleHeight),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_tip);
}

} // namespace quorvel::wallet
