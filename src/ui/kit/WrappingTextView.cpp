/*
 * Gives layouts a height that follows the wrapped text. heightForWidth() measures a copy of the
 * text in a scratch document, and sizeHint() builds on it. Changes of the document's size, the
 * view's width or the height bound call updateGeometry(), so the parent layout asks again.
 */
#include "ui/kit/WrappingTextView.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace quorvel::kit {

WrappingTextView::WrappingTextView(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Layouts read this flag from the size policy to decide whether to consult heightForWidth().
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTextEdit { background: transparent; border: none; }"));
    document()->setDocumentMargin(0);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] { updateGeometry(); });
}

void WrappingTextView::setMaximumTextHeight(int height)
{
    m_maximumTextHeight = height;
    updateGeometry();
}

int WrappingTextView::heightForWidth(int width) const
{
    // Measuring in the shown document would change its layout and set off documentSizeChanged.
    // Font, margin and wrap option must match the shown document, or the height comes out wrong.
    QTextDocument measure;
    measure.setDefaultFont(font());
    measure.setDocumentMargin(0);
    measure.setDefaultTextOption(document()->defaultTextOption());
    measure.setPlainText(toPlainText());
    // A negative text width means no wrapping at all, so very narrow widths are held at 1.
    measure.setTextWidth(std::max(1, width - 2 * frameWidth()));
    const int height = int(std::ceil(measure.size().height())) + 2 * frameWidth();
    // Rounded up so the last line is not cut: 50.4 becomes 51. With a bound of 40 the result is 40
    // and the rest scrolls.
    return std::min(height, m_maximumTextHeight);
}

QSize WrappingTextView::sizeHint() const
{
    const int width = std::max(viewport()->width(), 120);
    return {width, heightForWidth(width)};
}

QSize WrappingTextView::minimumSizeHint() const
{
    // One line is enough as a minimum, since the remainder can be scrolled to.
    return {60, std::min(fontMetrics().height(), m_maximumTextHeight)};
}

void WrappingTextView::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    updateGeometry();
}

QStringList WrappingTextView::shownLines() const
{
    QStringList lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        // A block that has not been laid out yet counts as one unwrapped line.
        if (!layout || layout->lineCount() == 0) {
            lines.append(block.text());
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // Line positions are relative to the block: "abcdef" wrapped after four characters
            // gives (0, 4) "abcd" and (4, 2) "ef".
            lines.append(block.text().mid(line.textStart(), line.textLength()));
        }
    }
    return lines;
}

} // namespace quorvel::kit
