/*
 * Shows markdown as a read-only, transparent text browser whose height follows its content. A
 * rebuild turns the kept source, style, font, text colour and theme into the text document plus a
 * list of decorations, and both must come from the same build because the decorations point into
 * that document. Sizing lays the same document out at trial widths and then restores its width,
 * with answers cached against the document's revision. Painting draws the decorations first and
 * lets the base class put the text on top.
 */
#include "ui/kit/MarkdownView.h"

#include "ui/kit/Colors.h"
#include "ui/kit/KitSymbols.h"
#include "ui/kit/Theme.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>

namespace quorvel::kit {

// The text colour is kept as a pointer and read again at rebuilds and while painting, so the
// resource must outlive the view.
MarkdownView::MarkdownView(const QFont& baseFont, const ColorResource& textColor, QWidget* parent)
    : QTextBrowser(parent), m_baseFont(baseFont), m_textColor(&textColor), m_style(MarkdownTextStyle::defaultStyle())
{
    setReadOnly(true);
    // With link opening off, a click doesn't navigate; it only emits anchorClicked, which is
    // passed on below as linkClicked.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::TextBrowserInteraction);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    // Transparent through the palette rather than a style sheet: a sheet gives every view its own
    // style object, which in a chat of many messages costs a few KiB and a polish per row.
    QPalette transparent = palette();
    transparent.setColor(QPalette::Base, Qt::transparent);
    transparent.setColor(QPalette::Window, Qt::transparent);
    setPalette(transparent);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a parent layout would not call heightForWidth(), and wrapped text would
    // not get the height it needs.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(this, &QTextBrowser::anchorClicked, this, &MarkdownView::linkClicked);
    connect(Theme::instance(), &Theme::changed, this, [this] {
        // The builder receives the light or dark choice, so only a flip of it needs a new
        // document; other theme changes leave the text as it is.
        if (Theme::instance()->isDark() != m_dark)
            rebuild();
    });
    rebuild();
}

void MarkdownView::setMarkdown(const QString& markdown)
{
    // A null string compares equal to an empty one, so the null check lets the first empty text
    // through; once a non-null text is stored, setting it again costs nothing.
    if (markdown == m_markdown && !m_markdown.isNull())
        return;
    m_markdown = markdown;
    rebuild();
}

void MarkdownView::setTextStyle(const MarkdownTextStyle& style)
{
    m_style = style;
    rebuild();
}

MarkdownView* applyMarkdownTextStyle(MarkdownView* view, const MarkdownTextStyle& style)
{
    view->setTextStyle(style);
    return view;
}

void MarkdownView::rebuild()
{
    // Marks both caches stale, so the next measurement is taken from the new content even if its
    // revision number equals the former one.
    m_naturalWidthRevision = -1;
    m_heightsRevision = -1;
    m_dark = Theme::instance()->isDark();
    QTextDocument* doc = document();
    doc->clear();
    MarkdownDocumentBuilder builder(m_style, m_baseFont, Colors::color(*m_textColor), m_dark);
    m_decorations = builder.build(m_markdown, doc);
    updateGeometry();
    // Decorations are painted by the view itself, so the whole viewport is repainted rather than
    // relying on the document's own updates.
    viewport()->update();
}

int MarkdownView::heightForWidth(int width) const
{
    // Layouts ask again and again for the same few widths; each answer costs a layout of the whole
    // document, so answers are kept until the document changes.
    QTextDocument* doc = document();
    if (m_heightsRevision != doc->revision()) {
        m_heights.clear();
        m_heightsRevision = doc->revision();
    }
    if (const auto known = m_heights.constFind(width); known != m_heights.constEnd())
        return known.value();
    const QSignalBlocker quiet(doc->documentLayout()); // as in naturalWidth()
    const qreal saved = doc->textWidth();
    const int margins = contentsMargins().left() + contentsMargins().right();
    // A width below the margins must not reach the document as a negative number, which means "no
    // wrapping": width 3 with margins of 4 gives -1 and is raised to 1.
    doc->setTextWidth(std::max(1, width - margins));
    const int height = int(std::ceil(doc->size().height())) + contentsMargins().top() + contentsMargins().bottom();
    doc->setTextWidth(saved);
    // Holds at most eight widths; a ninth empties the cache and is then its only entry.
    if (m_heights.size() >= 8)
        m_heights.clear();
    m_heights.insert(width, height);
    return height;
}

qreal MarkdownView::naturalWidth() const
{
    // idealWidth() answers for the width the document is laid out at now, so a view that started
    // narrow would keep asking for that narrow width; measure without wrapping instead.
    QTextDocument* doc = document();
    if (m_naturalWidthRevision != doc->revision()) {
        // The view itself must not hear of the unwrapped size: it would lay the document out at
        // its own width again before the measurement is taken.
        const QSignalBlocker quiet(doc->documentLayout());
        const qreal saved = doc->textWidth();
        doc->setTextWidth(-1);
        m_naturalWidth = doc->idealWidth();
        doc->setTextWidth(saved);
        m_naturalWidthRevision = doc->revision();
    }
    return m_naturalWidth;
}

QSize MarkdownView::sizeHint() const
{
    // Rounded up so the longest line doesn't wrap: a natural width of 210.4 with margins 4 + 4
    // gives 219, and heightForWidth() takes the 8 off again to lay out at 211.
    const int width = int(std::ceil(naturalWidth())) + contentsMargins().left() + contentsMargins().right();
    return QSize(width, heightForWidth(width));
}

QSize MarkdownView::minimumSizeHint() const
{
    // Lets a layout make the view narrower than its text, which then wraps.
    return QSize(0, 0);
}

void MarkdownView::resizeEvent(QResizeEvent* event)
{
    QTextBrowser::resizeEvent(event);
    // A new width usually means a new height, so the parent layout is told to ask again.
    updateGeometry();
}

void MarkdownView::paintEvent(QPaintEvent* event)
{
    {
        // The painter lives in its own scope because it must end before the base class opens
        // another one on the same viewport.
        QPainter painter(viewport());
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
        // From here on painting uses document coordinates: scrolled by 40, document y 100 lands at
        // 60, and the exposed area moves the opposite way to match.
        painter.translate(-scroll);
        paintDecorations(painter, QRectF(event->rect()).translated(scroll));
    }
    QTextBrowser::paintEvent(event);
}

void MarkdownView::paintDecorations(QPainter& painter, const QRectF& visible)
{
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    const QColor border = m_style.border.color(m_dark);

    // The content edges of the frame that holds a block (document coordinates).
    auto contentEdges = [&](const QTextBlock& block) -> std::pair<double, double> {
        QTextFrame* frame = QTextCursor(block).currentFrame();
        if (!frame || frame == document()->rootFrame()) {
            // With a margin of 4 and a text width of 300 the edges are 4 and 296; an unset width
            // (-1) gives an empty span instead of a reversed one.
            const double margin = document()->documentMargin();
            return {margin, margin + std::max<qreal>(0, document()->textWidth() - 2 * margin)};
        }
        const QRectF rect = layout->frameBoundingRect(frame);
        const QTextFrameFormat f = frame->frameFormat();
        const double inset = f.border() + f.padding();
        return {rect.left() + f.leftMargin() + inset, rect.right() - f.rightMargin() - inset};
    };

    for (const MarkdownDocumentBuilder::FrameDecoration& d : std::as_const(m_decorations.frames)) {
        // The guarded pointer turns null once its frame is deleted.
        if (!d.frame)
            continue;
        const QRectF rect = layout->frameBoundingRect(d.frame);
        if (!rect.intersects(visible))
            continue;
        const QTextFrameFormat f = d.frame->frameFormat();
        painter.setPen(Qt::NoPen);
        if (d.kind == MarkdownDocumentBuilder::FrameKind::Quote) {
            const double bar = m_style.quoteBarWidthEm * d.em;
            // The frame's left margin holds indent, bar and padding together; taking off the last
            // two leaves the indent. At em 16 they are 19.2, so a margin of 43.2 puts the bar 24
            // in.
            const double indent = f.leftMargin() - (m_style.quoteBarWidthEm + m_style.quotePaddingEm) * d.em;
            const QRectF barRect(rect.left() + indent, rect.top() + f.topMargin(), bar,
                                 rect.height() - f.topMargin() - f.bottomMargin());
            // Capped at half the bar's width: a 3.2 wide bar gets radius 1.6, not 6.
            const double radius = std::min(m_style.quoteBarRadius, bar / 2);
            painter.setBrush(border);
            painter.drawRoundedRect(barRect, radius, radius);
        } else {
            const QRectF box = rect.adjusted(f.leftMargin(), f.topMargin(), -f.rightMargin(), -f.bottomMargin());
            painter.setBrush(m_style.codeBackground.color(m_dark));
            painter.drawRoundedRect(box, m_style.codeBlockRadius, m_style.codeBlockRadius);
        }
    }

    const auto& blocks = m_decorations.blocks;
    // The binary search relies on the blocks being in document order; the same order lets the loop
    // stop at the first block below the visible area.
    auto firstVisible = std::partition_point(
        blocks.begin(), blocks.end(), [&](const auto& d) { return layout->blockBoundingRect(d.block).bottom() < visible.top(); });
    for (auto it = firstVisible; it != blocks.end(); ++it) {
        const MarkdownDocumentBuilder::BlockDecoration& d = *it;
        if (!d.block.isValid() || !d.block.layout())
            continue;
        const QRectF rect = layout->blockBoundingRect(d.block);
        if (rect.top() > visible.bottom())
            break;
        switch (d.kind) {
        case MarkdownDocumentBuilder::BlockKind::HeadingRule: {
            const QTextLayout* text = d.block.layout();
            // Line positions are relative to the text layout, so its top is subtracted before
            // adding the block's: block top 100, layout top 2 and last line bottom 66 give 164. A
            // block without lines uses its full height.
            const double bottom = rect.top()
                + (text->lineCount() > 0 ? text->lineAt(text->lineCount() - 1).rect().bottom() - text->boundingRect().top()
                                         : rect.height());
            const double y = bottom + m_style.headingRuleGapEm * d.em;
            const auto [left, right] = contentEdges(d.block);
            const double start = left + d.block.blockFormat().leftMargin();
            painter.fillRect(QRectF(start, y, right - start, 1), m_style.headingRule.color(m_dark));
            break;
        }
        case MarkdownDocumentBuilder::BlockKind::ThematicBreak: {
            const auto [left, right] = contentEdges(d.block);
            const double start = left + d.block.blockFormat().leftMargin();
            painter.fillRect(QRectF(start, rect.top(), right - start, m_style.ruleThicknessEm * d.em), border);
            break;
        }
        case MarkdownDocumentBuilder::BlockKind::Bullet:
        case MarkdownDocumentBuilder::BlockKind::Number: {
            const QTextLayout* text = d.block.layout();
            if (text->lineCount() == 0)
                break;
            const QTextLine line = text->lineAt(0);
            // Markers are centred on the first line, so an item that wraps keeps its marker at the
            // top.
            const double centre = rect.top() + (line.y() - text->boundingRect().top()) + line.height() / 2;
            const double right
                = contentEdges(d.block).first + d.block.blockFormat().leftMargin() - m_style.listMarkerSpacingEm * d.em;
            const QBrush brush = d.block.charFormat().foreground();
            // A block without a foreground of its own takes the view's text colour.
            const QColor ink = brush.style() == Qt::NoBrush ? Colors::color(*m_textColor) : brush.color();
            if (d.kind == MarkdownDocumentBuilder::BlockKind::Bullet) {
                static constexpr symbols::Symbol kinds[]
                    = {symbols::Symbol::CircleFill, symbols::Symbol::Circle, symbols::Symbol::SquareFill};
                const double side = m_style.bulletScale * d.em;
                // Shapes repeat every three levels, so depth 4 looks like depth 1; depth must be
                // at least 1 to keep the index in range.
                symbols::draw(painter, kinds[(d.depth - 1) % 3], QRectF(right - side, centre - side / 2, side, side), ink);
            } else {
                QFont font = m_baseFont;
                font.setPixelSize(std::max(1, int(std::lround(d.em))));
                painter.setFont(font);
                painter.setPen(ink);
                const double box = std::max(m_style.listMarkerMinWidthEm * d.em, 0.0);
                const QString label = QString::number(d.number) + QLatin1Char('.');
                const QFontMetricsF metrics(font);
                // A label wider than the minimum box grows to the left, keeping its right edge and
                // the gap to the text.
                const double width = std::max(box, metrics.horizontalAdvance(label));
                painter.drawText(QRectF(right - width, centre - line.height(), width, 2 * line.height()),
                                 Qt::AlignRight | Qt::AlignVCenter, label);
            }
            break;
        }
        }
    }
}

} // namespace quorvel::kit
