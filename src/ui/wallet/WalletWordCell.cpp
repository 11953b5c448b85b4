/*
 * Paints a numbered word by hand: the card, then the number, then the word in the width that is
 * left. A word that is too wide is first shrunk and is cut with an ellipsis only if it still does
 * not fit.
 */
#include "ui/wallet/WalletWordCell.h"

#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

namespace quorvel::wallet {

// The position counts from zero, so position 0 shows "1.". Painted text is invisible to assistive
// tools, hence the accessible name.
WalletWordCell::WalletWordCell(int position, QString word, QWidget* parent)
    : QWidget(parent), m_position(position), m_word(std::move(word))
{
    setFixedHeight(36);
    setAccessibleName(number() + QLatin1Char(' ') + m_word);
}

void WalletWordCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kit::Colors::color(QStringLiteral("aStroke")), 1));
    painter.setBrush(kit::Colors::color(QStringLiteral("aSecondaryBackground")));
    // A 1 px pen is centred on its path; the half-pixel inset keeps the whole stroke inside the
    // widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

    QFont font = kit::Fonts::semibold14();
    painter.setFont(font);
    const QRectF inner = QRectF(rect()).adjusted(10, 0, -10, 0);
    const QString numberText = number();
    const qreal numberWidth = QFontMetricsF(font).horizontalAdvance(numberText);
    painter.setPen(kit::Colors::color(QStringLiteral("aSecondary")));
    painter.drawText(QRectF(inner.left(), inner.top(), numberWidth, inner.height()), Qt::AlignVCenter | Qt::AlignLeft,
                     numberText);

    QRectF wordRect = inner.adjusted(numberWidth + 6, 0, 0, 0);
    const qreal natural = QFontMetricsF(font).horizontalAdvance(m_word);
    if (natural > wordRect.width() && natural > 0) {
        // With a 20 px font and a word 100 px wide, 90 px of room gives 0.9 and 18 px; 60 px gives
        // 0.6, raised to 0.8 and 16 px, and the elision below cuts the rest.
        const qreal scale = std::max(0.8, wordRect.width() / natural);
        font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * scale)));
        painter.setFont(font);
    }
    painter.setPen(kit::Colors::color(QStringLiteral("aPrimary")));
    const QString shown = QFontMetricsF(font).elidedText(m_word, Qt::ElideRight, wordRect.width());
    painter.drawText(wordRect, Qt::AlignVCenter | Qt::AlignLeft, shown);
}

} // namespace quorvel::wallet
