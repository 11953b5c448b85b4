/*
 * Turns markdown into the blocks, frames and tables of a QTextDocument. The md4c parser walks the
 * text and its callbacks drive one Impl, which writes at a single cursor while it tracks the open
 * lists, quotes and text formats. Code and table cells are gathered first and inserted when their
 * block closes. List markers, rules and the looks of quotes and code frames are not written into
 * the document but returned as decorations tied to its blocks and frames. At the end finish trims
 * the outer spacing, or the source is shown as plain text if parsing failed.
 */
#include "ui/kit/MarkdownDocumentBuilder.h"

#include "ui/kit/PlainText.h"

#include <md4c.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrameFormat>
#include <QTextTable>
#include <QTextTableCellFormat>
#include <QTextTableFormat>

#include <algorithm>
#include <vector>

namespace quorvel::kit {

namespace {

// The entities markdown text most often carries; any other named entity stays as written.
QString decodeEntity(const QString& entity)
{
    // Numeric references: the digits lie between the prefix and the semicolon. "&#65;" reads 2
    // characters from index 2 as decimal, and "&#x41;" reads 2 from index 3 as hexadecimal; both
    // give "A".
    if (entity.size() > 3 && entity.startsWith(QLatin1String("&#"))) {
        const bool hex = entity.at(2) == QLatin1Char('x') || entity.at(2) == QLatin1Char('X');
        bool ok = false;
        const uint code = entity.mid(hex ? 3 : 2, entity.size() - (hex ? 4 : 3)).toUInt(&ok, hex ? 16 : 10);
        // Zero, surrogates, values beyond Unicode and digits that do not parse become the
        // replacement character, so no invalid code point reaches the document.
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return QString(QChar(0xFFFD));
        const char32_t c = code;
        return QString::fromUcs4(&c, 1);
    }
    static const QHash<QString, QString> named = {
        {QStringLiteral("&amp;"), QStringLiteral("&")},       {QStringLiteral("&lt;"), QStringLiteral("<")},
        {QStringLiteral("&gt;"), QStringLiteral(">")},        {QStringLiteral("&quot;"), QStringLiteral("\"")},
        {QStringLiteral("&apos;"), QStringLiteral("'")},      {QStringLiteral("&nbsp;"), QString(QChar(0x00A0))},
        {QStringLiteral("&copy;"), QString(QChar(0x00A9))},   {QStringLiteral("&reg;"), QString(QChar(0x00AE))},
        {QStringLiteral("&trade;"), QString(QChar(0x2122))},  {QStringLiteral("&hellip;"), QString(QChar(0x2026))},
        {QStringLiteral("&mdash;"), QString(QChar(0x2014))},  {QStringLiteral("&ndash;"), QString(QChar(0x2013))},
        {QStringLiteral("&laquo;"), QString(QChar(0x00AB))},  {QStringLiteral("&raquo;"), QString(QChar(0x00BB))},
        {QStringLiteral("&middot;"), QString(QChar(0x00B7))}, {QStringLiteral("&times;"), QString(QChar(0x00D7))},
        {QStringLiteral("&euro;"), QString(QChar(0x20AC))},   {QStringLiteral("&deg;"), QString(QChar(0x00B0))},
    };
    return named.value(entity, entity);
}

QString attributeText(const MD_ATTRIBUTE& attribute)
{
    QString out;
    if (!attribute.text || attribute.size == 0)
        return out;
    // md4c splits an attribute into pieces and ends the offsets with the attribute's size, which
    // stops the loop and makes i + 1 readable. "a&amp;b" has the offsets 0, 1, 6 and 7, and comes
    // out as "a&b".
    for (int i = 0; attribute.substr_offsets[i] < attribute.size; ++i) {
        const MD_OFFSET begin = attribute.substr_offsets[i];
        const MD_OFFSET end = attribute.substr_offsets[i + 1];
        const QString piece = QString::fromUtf8(attribute.text + begin, qsizetype(end - begin));
        switch (attribute.substr_types[i]) {
        case MD_TEXT_NULLCHAR: out += QChar(0xFFFD); break;
        case MD_TEXT_ENTITY: out += decodeEntity(piece); break;
        default: out += piece; break;
        }
    }
    return out;
}

} // namespace

// The state of one build call, passed to the parser callbacks as their user pointer. The cursor is
// always where the next output goes; fresh and inBlock say whether its block can be reused or
// continued.
struct MarkdownDocumentBuilder::Impl {
    // Each piece of cell text keeps its complete format, because the spans that produced it are
    // closed by the time the table is inserted.
    struct Fragment {
        QString text;
        QTextCharFormat format;
    };
    struct Cell {
        QList<Fragment> fragments;
        Qt::Alignment alignment = Qt::AlignLeft;
    };
    // One open list. next is raised when an item is entered, so the current item's number is next
    // - 1: a list starting at 3 holds 4 during its first item, which is marked 3.
    struct ListContext {
        bool ordered = false;
        qint64 next = 1;
        int depth = 1;
        double savedIndent = 0;
        bool tight = false;
    };
    // One open quote, with the indentation to return to when it closes, since indentation starts
    // again from 0 inside a frame.
    struct QuoteContext {
        QTextFrame* frame = nullptr; // none beyond the depth limit
        double savedIndent = 0;
    };

    // Held by reference, so the style must outlive this object.
    const MarkdownTextStyle& s;
    QFont base;
    QColor textColor;
    bool dark;
    double em;
    QString monoFamily;

    QTextDocument* doc = nullptr;
    QTextCursor cur;
    Decorations deco;

    bool fresh = true; // the cursor's block is empty and unused
    // While false, incoming text has no block to go to and insertText opens one.
    bool inBlock = false;
    double indent = 0; // list indentation of blocks in the current frame
    int frameDepth = 0;
    int quoteLevel = 0;
    // Set on entering an item and cleared by the first block that takes the marker.
    bool itemPending = false;
    std::vector<ListContext> lists;
    std::vector<QuoteContext> quotes;
    // The formats of the open spans, innermost last. The first entry is the format of the block
    // itself, and leaveSpan does not remove it.
    QList<QTextCharFormat> spans;
    QTextBlock lastParagraph;

    bool inCode = false;
    QString code;

    bool inTable = false;
    bool inHead = false;
    QList<QList<Cell>> rows;
    int columns = 0;

    Impl(const MarkdownTextStyle& style, const QFont& font, const QColor& color, bool darkAppearance)
        : s(style), base(font), textColor(color), dark(darkAppearance)
    {
        // pixelSize is -1 for a font set in points; QFontInfo then gives the size in use. All em
        // lengths of the style are multiplied by this value.
        em = base.pixelSize() > 0 ? base.pixelSize() : QFontInfo(base).pixelSize();
        base.setPixelSize(int(std::lround(em)));
        monoFamily = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    }

    QTextCharFormat plainChar() const
    {
        QTextCharFormat f;
        f.setFont(base, QTextCharFormat::FontPropertiesAll);
        // The colour depends on the quote level at the time of the call, so the level has to be
        // updated before any text of the quote is formatted.
        f.setForeground(quoteLevel > 0 ? s.quoteText.color(dark) : textColor);
        return f;
    }

    static void setPixelSize(QTextCharFormat& f, double px)
    {
        QFont font = f.font();
        // Qt rejects pixel sizes of zero or less, hence the lower limit of 1.
        font.setPixelSize(std::max(1, int(std::lround(px))));
        f.setFont(font, QTextCharFormat::FontPropertiesAll);
    }

    static double pixelSize(const QTextCharFormat& f) { return std::max(1, f.font().pixelSize()); }

    // Makes the current fresh, empty block take no room (one that a frame or table leaves behind).
    void collapseFreshBlock()
    {
        // A block that is in use or holds text must keep its format.
        if (!fresh || !cur.block().text().isEmpty())
            return;
        QTextBlockFormat bf;
        // The document needs a block before and after a frame or table, so the empty one cannot be
        // removed. A fixed height of 0 and a 1 pixel font hide it instead.
        bf.setLineHeight(0, QTextBlockFormat::FixedHeight);
        cur.setBlockFormat(bf);
        QTextCharFormat cf;
        QFont tiny = base;
        tiny.setPixelSize(1);
        cf.setFont(tiny);
        cur.setBlockCharFormat(cf);
    }

    // Opens the block that following text goes to. A fresh block is reused, since inserting
    // another would leave an empty line before the content. The span stack starts again with the
    // block's own format.
    void startBlock(QTextBlockFormat bf, const QTextCharFormat& cf)
    {
        bf.setLeftMargin(bf.leftMargin() + indent);
        if (fresh) {
            cur.setBlockFormat(bf);
            cur.setBlockCharFormat(cf);
            fresh = false;
        } else {
            cur.insertBlock(bf, cf);
        }
        spans = {cf};
        inBlock = true;
        if (itemPending) {
            itemPending = false;
            const ListContext& list = lists.back();
            // The item's marker belongs to its first block only. It ends one marker spacing left
            // of the text: with em 16, an indent of 32 and a spacing of 0.5 em, its right edge is
            // at 24.
            BlockDecoration d{cur.block(), list.ordered ? BlockKind::Number : BlockKind::Bullet, em};
            d.depth = list.depth;
            d.number = list.next - 1;
            d.markerRight = indent - s.listMarkerSpacingEm * em;
            deco.blocks.append(d);
        }
    }

    QTextBlockFormat paragraphFormat(bool implicit) const
    {
        QTextBlockFormat bf;
        bf.setLineHeight(s.paragraphLineSpacingEm * em, QTextBlockFormat::LineDistanceHeight);
        // An implicit paragraph, such as the text of a tight list item, is followed by line
        // spacing only, so its items stay close together.
        bf.setBottomMargin(implicit ? s.paragraphLineSpacingEm * em : s.paragraphSpacingBelow);
        return bf;
    }

    void insertText(const QString& text)
    {
        // The table and code cases come first because their text is only gathered here; writing it
        // at the cursor would put it in front of the table or frame that is inserted later.
        if (inTable) {
            if (!rows.isEmpty() && !rows.last().isEmpty())
                rows.last().last().fragments.append({text, spans.isEmpty() ? plainChar() : spans.last()});
            return;
        }
        if (inCode) {
            code += text;
            return;
        }
        // md4c reports no paragraph for the text of a tight list item, so the block is opened when
        // its first text arrives.
        if (!inBlock) {
            startBlock(paragraphFormat(true), plainChar());
            lastParagraph = cur.block();
        }
        cur.insertText(text, spans.last());
    }

    // Inserts a frame and leaves the cursor in its empty first block. The current indentation goes
    // into the frame's margin, so callers set indent to 0 afterwards or the content would be
    // shifted twice.
    void enterFrame(QTextFrameFormat ff)
    {
        // The spacing below the block before the frame is kept above it.
        if (!fresh)
            ff.setTopMargin(std::max(ff.topMargin(), cur.blockFormat().bottomMargin()));
        collapseFreshBlock();
        ff.setLeftMargin(ff.leftMargin() + indent);
        cur.insertFrame(ff);
        fresh = true;
        inBlock = false;
        ++frameDepth;
    }

    void leaveFrame(QTextFrame* frame)
    {
        --frameDepth;
        // One past the frame's last position is the empty block that follows it. The next block
        // reuses it, or it is collapsed.
        cur.setPosition(frame->lastPosition() + 1);
        fresh = true;
        inBlock = false;
    }

    // Block callbacks.
    void enterBlock(MD_BLOCKTYPE type, void* detail)
    {
        switch (type) {
        case MD_BLOCK_DOC: break;
        case MD_BLOCK_QUOTE: {
            QuoteContext q;
            q.savedIndent = indent;
            // Code blocks count towards this limit too. A quote beyond it gets only the quote text
            // colour; its frame pointer stays null, which tells leaveBlock not to leave a frame
            // that was never entered.
            if (frameDepth < kMaxFrameDepth) {
                QTextFrameFormat ff;
                ff.setLeftMargin((s.quoteBarWidthEm + s.quotePaddingEm) * em);
                ff.setRightMargin(s.quotePaddingEm * em);
                ff.setBorder(0);
                ff.setPadding(0);
                enterFrame(ff);
                q.frame = cur.currentFrame();
                deco.frames.append({q.frame, FrameKind::Quote, em});
                indent = 0;
            } else {
                inBlock = false;
            }
            quotes.push_back(q);
            ++quoteLevel;
            break;
        }
        case MD_BLOCK_UL:
        case MD_BLOCK_OL: {
            ListContext list;
            list.ordered = type == MD_BLOCK_OL;
            if (list.ordered)
                list.next = static_cast<MD_BLOCK_OL_DETAIL*>(detail)->start;
            list.tight = type == MD_BLOCK_OL ? static_cast<MD_BLOCK_OL_DETAIL*>(detail)->is_tight
                                             : static_cast<MD_BLOCK_UL_DETAIL*>(detail)->is_tight;
            list.depth = int(lists.size()) + 1;
            list.savedIndent = indent;
            // Deeper lists keep counting their depth but are no longer moved to the right, so text
            // does not run out of width.
            if (list.depth <= kMaxIndentDepth)
                indent += (s.listMarkerMinWidthEm + s.listMarkerSpacingEm) * em;
            lists.push_back(list);
            inBlock = false;
            break;
        }
        case MD_BLOCK_LI:
            if (!lists.empty()) {
                ++lists.back().next;
                // The marker waits, because the block it will be attached to does not exist yet.
                itemPending = true;
            }
            inBlock = false;
            break;
        case MD_BLOCK_HR: {
            QTextBlockFormat bf;
            bf.setTopMargin(s.ruleSpacing);
            bf.setBottomMargin(s.ruleSpacing);
            // The rule is an empty block of fixed height; the 1 pixel font keeps the text from
            // needing more room, and the decoration marks where the line is drawn.
            bf.setLineHeight(s.ruleThicknessEm * em, QTextBlockFormat::FixedHeight);
            QTextCharFormat cf = plainChar();
            setPixelSize(cf, 1);
            startBlock(bf, cf);
            deco.blocks.append({cur.block(), BlockKind::ThematicBreak, em});
            inBlock = false;
            break;
        }
        case MD_BLOCK_H: {
            const int level = int(static_cast<MD_BLOCK_H_DETAIL*>(detail)->level);
            const int index = std::clamp(level, 1, 6) - 1;
            QTextCharFormat cf = plainChar();
            // The level from 1 to 6 indexes the factors from 0 to 5. With em 16 and a factor of 2
            // the heading is 32 pixels, and its line spacing and rule gap scale with that size
            // rather than with em.
            const double size = em * s.headingFontFactors[size_t(index)];
            setPixelSize(cf, size);
            cf.setFontWeight(QFont::DemiBold);
            if (level >= 6)
                cf.setForeground(s.mutedText.color(dark));
            QTextBlockFormat bf;
            bf.setTopMargin(s.headingSpacingAbove);
            bf.setLineHeight(s.headingLineSpacingEm * size, QTextBlockFormat::LineDistanceHeight);
            const bool rule = level <= 2;
            // Levels 1 and 2 have a rule below the text, so they reserve room for the gap and the
            // line on top of the normal spacing: a size of 32 and a gap of 0.25 em add 9.
            bf.setBottomMargin(s.headingSpacingBelow + (rule ? s.headingRuleGapEm * size + 1 : 0));
            startBlock(bf, cf);
            if (rule)
                deco.blocks.append({cur.block(), BlockKind::HeadingRule, size});
            break;
        }
        case MD_BLOCK_CODE:
            inCode = true;
            code.clear();
            break;
        case MD_BLOCK_HTML: // not produced: raw HTML is parsed as text
            break;
        case MD_BLOCK_P:
            if (!inTable) {
                startBlock(paragraphFormat(false), plainChar());
                lastParagraph = cur.block();
            }
            break;
        case MD_BLOCK_TABLE:
            // Rows are gathered until the table closes, because the number of rows must be known
            // when the QTextTable is inserted.
            inTable = true;
            rows.clear();
            columns = int(static_cast<MD_BLOCK_TABLE_DETAIL*>(detail)->col_count);
            break;
        case MD_BLOCK_THEAD: inHead = true; break;
        case MD_BLOCK_TBODY: inHead = false; break;
        case MD_BLOCK_TR: rows.append(QList<Cell>()); break;
        case MD_BLOCK_TH:
        case MD_BLOCK_TD: {
            Cell cell;
            switch (static_cast<MD_BLOCK_TD_DETAIL*>(detail)->align) {
            case MD_ALIGN_CENTER: cell.alignment = Qt::AlignHCenter; break;
            case MD_ALIGN_RIGHT: cell.alignment = Qt::AlignRight; break;
            default: break;
            }
            if (!rows.isEmpty())
                rows.last().append(cell);
            QTextCharFormat cf = plainChar();
            // The current row has already been added, so a size of 1 means the header row, which
            // is semibold. Resetting the spans here gives each cell its own starting format.
            cf.setFontWeight(rows.size() == 1 ? QFont::DemiBold : QFont::Normal);
            spans = {cf};
            break;
        }
        }
    }

    void leaveBlock(MD_BLOCKTYPE type)
    {
        switch (type) {
        case MD_BLOCK_QUOTE: {
            if (quotes.empty())
                break;
            const QuoteContext q = quotes.back();
            quotes.pop_back();
            --quoteLevel;
            // The cursor leaves the frame before the outer indentation returns. Quotes beyond the
            // depth limit have no frame to leave.
            if (q.frame)
                leaveFrame(q.frame);
            indent = q.savedIndent;
            inBlock = false;
            break;
        }
        case MD_BLOCK_UL:
        case MD_BLOCK_OL:
            if (!lists.empty()) {
                indent = lists.back().savedIndent;
                lists.pop_back();
            }
            // The list as a whole ends with a paragraph's spacing.
            if (lists.empty() && !fresh && cur.block().isValid()) {
                // Only the outermost list does this, and not after a frame or table, when the
                // cursor's empty block is no longer part of the list. A larger margin is kept.
                QTextBlockFormat bf = cur.blockFormat();
                bf.setBottomMargin(std::max(bf.bottomMargin(), s.paragraphSpacingBelow));
                cur.setBlockFormat(bf);
            }
            inBlock = false;
            break;
        case MD_BLOCK_LI:
            if (itemPending) // an empty item still shows its marker
                startBlock(paragraphFormat(true), plainChar());
            inBlock = false;
            break;
        case MD_BLOCK_H:
        case MD_BLOCK_P: inBlock = false; break;
        case MD_BLOCK_CODE:
            inCode = false;
            insertCodeBlock();
            break;
        case MD_BLOCK_TABLE:
            inTable = false;
            insertTable();
            break;
        case MD_BLOCK_TH:
        case MD_BLOCK_TD: spans.clear(); break;
        default: break;
        }
    }

    void insertCodeBlock()
    {
        QString text = code;
        code.clear();
        // The newline that ends the last code line would show as an empty line. The others become
        // line separators, which keep the code in one block: "a\nb\n" turns into two lines of a
        // single block.
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        text.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
        QTextCharFormat cf = plainChar();
        QFont mono = cf.font();
        mono.setFamilies({monoFamily});
        mono.setStyleHint(QFont::Monospace);
        mono.setPixelSize(std::max(1, int(std::lround(em * s.codeBlockFontFactor))));
        cf.setFont(mono, QTextCharFormat::FontPropertiesAll);
        QTextBlockFormat bf;
        bf.setLineHeight(s.codeBlockLineSpacingEm * em, QTextBlockFormat::LineDistanceHeight);
        const bool framed = frameDepth < kMaxFrameDepth;
        QTextFrame* frame = nullptr;
        if (framed) {
            QTextFrameFormat ff;
            ff.setPadding(s.codeBlockPadding);
            ff.setBorder(0);
            ff.setBottomMargin(s.codeBlockSpacingBelow);
            enterFrame(ff);
            frame = cur.currentFrame();
            deco.frames.append({frame, FrameKind::CodeBlock, em});
            const double savedIndent = indent;
            indent = 0;
            // The marker is held back from the block inside the frame, where the indentation is 0
            // and its position would be wrong. It goes to the item's next block, or to the empty
            // one made when the item closes.
            const bool pending = itemPending;
            itemPending = false;
            startBlock(bf, cf);
            itemPending = pending;
            indent = savedIndent;
        } else {
            // At the depth limit the code gets a background on the block itself in place of a
            // frame, and an item's marker can be attached directly.
            bf.setBackground(s.codeBackground.color(dark));
            bf.setBottomMargin(s.codeBlockSpacingBelow);
            startBlock(bf, cf);
        }
        cur.insertText(text, cf);
        inBlock = false;
        if (frame)
            leaveFrame(frame);
    }

    void insertTable()
    {
        if (rows.isEmpty() || columns <= 0)
            return;
        collapseFreshBlock();
        QTextTableFormat tf;
        tf.setBorder(1);
        tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        tf.setBorderBrush(s.border.color(dark));
        tf.setBorderCollapse(true);
        tf.setCellSpacing(0);
        tf.setCellPadding(s.tableCellPaddingVertical);
        tf.setPadding(1);
        tf.setLeftMargin(indent);
        tf.setBottomMargin(s.tableSpacingBelow);
        tf.setAlignment(Qt::AlignLeft);
        const int tableRows = int(std::min<qsizetype>(rows.size(), kMaxTableRows));
        QTextTable* table = cur.insertTable(tableRows, columns, tf);
        // Cell padding is a single value for all sides, so it holds the vertical padding and the
        // rest of the horizontal one becomes block margins: 13 and 6 leave 7 on each side.
        const double side = s.tableCellPaddingHorizontal - s.tableCellPaddingVertical;
        const QBrush shade(s.codeBackground.color(dark));
        for (int r = 0; r < tableRows; ++r) {
            for (int c = 0; c < columns; ++c) {
                QTextTableCell cell = table->cellAt(r, c);
                // Row 0 is the header, so the shading falls on rows 2, 4, 6 and so on, which is
                // every second body row.
                if (r >= 2 && r % 2 == 0) {
                    QTextCharFormat cellFormat = cell.format();
                    cellFormat.setBackground(shade);
                    cell.setFormat(cellFormat);
                }
                QTextCursor cc = cell.firstCursorPosition();
                QTextBlockFormat bf;
                bf.setLeftMargin(side);
                bf.setRightMargin(side);
                bf.setLineHeight(s.tableLineSpacingEm * em, QTextBlockFormat::LineDistanceHeight);
                // A row may have fewer cells than the table has columns; the missing ones stay
                // empty.
                if (c < rows[r].size())
                    bf.setAlignment(rows[r][c].alignment);
                cc.setBlockFormat(bf);
                if (c < rows[r].size()) {
                    for (const Fragment& f : std::as_const(rows[r][c].fragments))
                        cc.insertText(f.text, f.format);
                }
            }
        }
        // Moves past the table to the block after it, as leaveFrame does for frames.
        cur.setPosition(table->lastPosition() + 1);
        fresh = true;
        inBlock = false;
        if (rows.size() > tableRows) {
            // Table layout is costly per cell: the rest of a huge table follows as plain lines,
            // cells separated by " | ", so nothing is lost and the view stays responsive.
            startBlock(paragraphFormat(false), plainChar());
            const QString separator = QStringLiteral(" | ");
            for (int r = tableRows; r < rows.size(); ++r) {
                if (r > tableRows)
                    cur.insertText(QString(QChar(QChar::LineSeparator)), plainChar());
                for (int c = 0; c < rows[r].size(); ++c) {
                    if (c > 0)
                        cur.insertText(separator, plainChar());
                    for (const Fragment& f : std::as_const(rows[r][c].fragments))
                        cur.insertText(f.text, f.format);
                }
            }
            inBlock = false;
        }
        rows.clear();
    }

    void enterSpan(MD_SPANTYPE type, void* detail)
    {
        // Starting from the enclosing format lets nested spans combine: strong text inside
        // emphasis is both semibold and italic.
        QTextCharFormat f = spans.isEmpty() ? plainChar() : spans.last();
        switch (type) {
        case MD_SPAN_EM: f.setFontItalic(true); break;
        case MD_SPAN_STRONG: f.setFontWeight(QFont::DemiBold); break;
        case MD_SPAN_DEL: f.setFontStrikeOut(true); break;
        case MD_SPAN_CODE: {
            QFont mono = f.font();
            mono.setFamilies({monoFamily});
            mono.setStyleHint(QFont::Monospace);
            // Scaled from the surrounding text rather than from em, so code inside a heading grows
            // with the heading.
            mono.setPixelSize(std::max(1, int(std::lround(pixelSize(f) * s.codeFontFactor))));
            f.setFont(mono, QTextCharFormat::FontPropertiesAll);
            f.setBackground(s.codeBackground.color(dark));
            break;
        }
        case MD_SPAN_A: {
            const auto* a = static_cast<MD_SPAN_A_DETAIL*>(detail);
            f.setAnchor(true);
            f.setAnchorHref(attributeText(a->href));
            f.setForeground(s.link.color(dark));
            const QString title = attributeText(a->title);
            if (!title.isEmpty())
                f.setToolTip(plainToolTip(title));
            break;
        }
        default: // images show their alternative text; nothing is fetched
            break;
        }
        // Every span adds an entry, even one that changes nothing, because leaveSpan takes one
        // away for each span that closes.
        spans.append(f);
    }

    void leaveSpan()
    {
        if (spans.size() > 1)
            spans.removeLast();
    }

    void text(MD_TEXTTYPE type, const MD_CHAR* data, MD_SIZE size)
    {
        const QString piece = QString::fromUtf8(data, qsizetype(size));
        switch (type) {
        case MD_TEXT_NULLCHAR: insertText(QString(QChar(0xFFFD))); break;
        // In code a plain newline is gathered for insertCodeBlock to convert. Elsewhere the line
        // separator breaks the line without ending the paragraph, so no paragraph spacing appears.
        case MD_TEXT_BR: insertText(inCode ? QStringLiteral("\n") : QString(QChar(QChar::LineSeparator))); break;
        case MD_TEXT_SOFTBR: insertText(inCode ? QStringLiteral("\n") : QStringLiteral(" ")); break;
        case MD_TEXT_ENTITY: insertText(decodeEntity(piece)); break;
        default: insertText(piece); break;
        }
    }

    void finish()
    {
        // No spacing above the first block or below the last one: the view's own edges do that.
        QTextCursor first(doc);
        QTextBlockFormat bf = first.blockFormat();
        bf.setTopMargin(0);
        first.setBlockFormat(bf);
        // Fresh means that the document is empty or ends with a frame or table; the leftover block
        // after it is then hidden instead of losing its margin.
        if (fresh) {
            collapseFreshBlock();
        } else {
            QTextBlockFormat last = cur.blockFormat();
            last.setBottomMargin(0);
            cur.setBlockFormat(last);
        }
    }
};

MarkdownDocumentBuilder::MarkdownDocumentBuilder(const MarkdownTextStyle& style, const QFont& baseFont, const QColor& textColor,
                                                 bool dark)
    : m_style(style), m_baseFont(baseFont), m_textColor(textColor), m_dark(dark)
{
}

// Writes from the start of the document without clearing it, so it should be passed in empty. The
// decorations returned refer to blocks and frames of this document and are of use only as long as
// that content stays.
MarkdownDocumentBuilder::Decorations MarkdownDocumentBuilder::build(const QString& markdown, QTextDocument* document)
{
    Impl impl(m_style, m_baseFont, m_textColor, m_dark);
    impl.doc = document;
    document->setUndoRedoEnabled(false);
    document->setDocumentMargin(0);
    document->setDefaultFont(impl.base);
    impl.cur = QTextCursor(document);
    // Groups all changes into one edit, so the layout is updated once at the end rather than after
    // every insertion. It must be closed on both the success and the failure path.
    impl.cur.beginEditBlock();

    MD_PARSER parser{};
    parser.abi_version = 0;
    // With the HTML flag set, tags in the source arrive as ordinary text.
    parser.flags = MD_FLAG_TABLES | MD_FLAG_STRIKETHROUGH | MD_FLAG_NOHTML;
    // The callbacks are C function pointers, so these lambdas capture nothing and reach the Impl
    // through the user pointer. Returning 0 tells the parser to go on.
    parser.enter_block = [](MD_BLOCKTYPE type, void* detail, void* user) -> int {
        static_cast<Impl*>(user)->enterBlock(type, detail);
        return 0;
    };
    parser.leave_block = [](MD_BLOCKTYPE type, void*, void* user) -> int {
        static_cast<Impl*>(user)->leaveBlock(type);
        return 0;
    };
    parser.enter_span = [](MD_SPANTYPE type, void* detail, void* user) -> int {
        static_cast<Impl*>(user)->enterSpan(type, detail);
        return 0;
    };
    parser.leave_span = [](MD_SPANTYPE, void*, void* user) -> int {
        static_cast<Impl*>(user)->leaveSpan();
        return 0;
    };
    parser.text = [](MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size, void* user) -> int {
        static_cast<Impl*>(user)->text(type, text, size);
        return 0;
    };
    // Kept in a variable because the parser reads from this buffer, and hands out pointers into
    // it, until md_parse returns.
    const QByteArray utf8 = markdown.toUtf8();
    const int result = md_parse(utf8.constData(), MD_SIZE(utf8.size()), &parser, &impl);
    if (result == 0)
        impl.finish();
    impl.cur.endEditBlock();
    if (result != 0) {
        // The parser gave up (out of memory): show the source as it is rather than nothing.
        document->clear();
        // Clearing the document removed the blocks and frames these decorations point to, so they
        // must not be returned.
        impl.deco = {};
        QTextCursor plain(document);
        plain.insertText(markdown, impl.plainChar());
    }
    return impl.deco;
}

} // namespace quorvel::kit
