/*
 * Lays out and paints one option row and turns a click on it into activated(). The single-line
 * flag chooses between two layouts: one line cut with an ellipsis, or wrapped text whose height
 * follows from the width. For wrapped text, heightForWidth and paintEvent share textRect and the
 * same wrap flags, so the measured height matches what is drawn; change them together.
 */
#include "ui/kit/SelectOptionRow.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/Colors.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace quorvel::kit {

namespace {
constexpr int kVerticalPadding = 6;
constexpr int kSpacing = 8; // between text and mark
constexpr int kMarkSide = 16;
// High enough that wrapping is bounded by the width alone.
constexpr int kWrapLimit = 10000;
} // namespace

SelectOptionRow::SelectOptionRow(const QString& option, bool singleLine, QWidget* parent)
    : QWidget(parent), m_option(option), m_singleLine(singleLine),
      m_mark(new SymbolView(symbols::Symbol::Checkmark, nullptr, kMarkSide, this))
{
    setFont(Fonts::regular14());
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(option);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(!singleLine);
    setSizePolicy(policy);
}

QRect SelectOptionRow::textRect(int width) const
{
    // The mark's column is taken off the right side: a width of 200 leaves 200 - 8 - 16 = 176 for
    // the text, and a very narrow row gives 0, not a negative width.
    return QRect(0, kVerticalPadding, std::max(0, width - kSpacing - kMarkSide), kWrapLimit);
}

QSize SelectOptionRow::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QSize text = m_singleLine ? QSize(metrics.horizontalAdvance(m_option), metrics.height())
                                    : metrics.boundingRect(QRect(0, 0, 360, kWrapLimit), Qt::TextWordWrap, m_option).size();
    return QSize(text.width() + kSpacing + kMarkSide, std::max(text.height(), kMarkSide) + 2 * kVerticalPadding);
}

QSize SelectOptionRow::minimumSizeHint() const
{
    return QSize(kSpacing + kMarkSide + 24, QFontMetrics(font()).height() + 2 * kVerticalPadding);
}

int SelectOptionRow::heightForWidth(int width) const
{
    if (m_singleLine)
        return sizeHint().height();
    const QFontMetrics metrics(font());
    const int textHeight = metrics.boundingRect(textRect(width), Qt::TextWordWrap | Qt::TextWrapAnywhere, m_option).height();
    return std::max(textHeight, kMarkSide) + 2 * kVerticalPadding;
}

void SelectOptionRow::resizeEvent(QResizeEvent*)
{
    const QFontMetrics metrics(font());
    const int lineCentre = kVerticalPadding + metrics.height() / 2;
    // A wrapped row keeps its mark level with the first line, not the middle of the text: with a
    // line height of 18 the centre is 6 + 9 = 15, so the mark starts at 7.
    m_mark->move(width() - kMarkSide, m_singleLine ? (height() - kMarkSide) / 2 : lineCentre - kMarkSide / 2);
}

void SelectOptionRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Colors::color(ColorResource::aPrimary));
    const QFontMetrics metrics(font());
    if (m_singleLine) {
        const QRect r(0, 0, std::max(0, width() - kSpacing - kMarkSide), height());
        painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(m_option, Qt::ElideRight, r.width()));
    } else {
        painter.drawText(textRect(width()), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextWrapAnywhere, m_option);
    }
}

void SelectOptionRow::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    // Accepted so that the press does not travel on to the parent widget.
    event->accept();
}

void SelectOptionRow::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    // The signal comes last, so the row touches none of its own state after a slot has run.
    if (click)
        emit activated();
}

} // namespace quorvel::kit
