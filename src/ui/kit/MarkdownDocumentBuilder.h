#pragma once
// Turns markdown source into a QTextDocument in the look of MarkdownTextStyle, with md4c as the
// parser (CommonMark block structure, tables and strikethrough; no other extensions). Raw HTML is
// kept as text, images show their alternative text and are never fetched, links keep their
// target as written (relative ones stay relative).
//
// What text layout cannot draw (quote bars, code block backgrounds, rules, list markers) is
// returned as decorations that the view paints under the text.

#include "ui/kit/MarkdownTextStyle.h"

#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTextBlock>
#include <QTextFrame>

class QTextDocument;

namespace quorvel::kit {

class MarkdownDocumentBuilder {
public:
    enum class FrameKind { Quote, CodeBlock };
    enum class BlockKind { HeadingRule, ThematicBreak, Bullet, Number };

    struct FrameDecoration {
        QPointer<QTextFrame> frame;
        FrameKind kind;
        double em; // the font size the frame's lengths are measured against
    };
    struct BlockDecoration {
        QTextBlock block;
        BlockKind kind;
        double em;
        int depth = 1; // bullets: nesting level from 1
        qint64 number = 0; // ordered markers
        double markerRight = 0; // x of the marker box's right edge, relative to the block's frame
    };
    struct Decorations {
        QList<FrameDecoration> frames;
        QList<BlockDecoration> blocks; // in document order
    };

    // Nesting beyond these depths is laid out flat, so hostile input cannot exhaust the stack or
    // push text off the side.
    static constexpr int kMaxFrameDepth = 12;
    static constexpr int kMaxIndentDepth = 10;
    // Rows of one table laid out as a table; further rows follow as plain lines.
    static constexpr int kMaxTableRows = 300;

    MarkdownDocumentBuilder(const MarkdownTextStyle& style, const QFont& baseFont, const QColor& textColor, bool dark);

    // Fills the (empty) document from the source and returns what must be painted under it.
    Decorations build(const QString& markdown, QTextDocument* document);

private:
    struct Impl;
    const MarkdownTextStyle& m_style;
    QFont m_baseFont;
    QColor m_textColor;
    bool m_dark;
};

} // namespace quorvel::kit
