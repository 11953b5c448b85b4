#pragma once
// The one look of all markdown text in the application (module tips, chat messages): sizes,
// weights, spacings, colours and markers of every element. Callers choose only the base font and
// the text colour. Lengths in em are multiples of the size of the font in effect.

#include <QColor>
#include <QRgb>

#include <array>

namespace quorvel::kit {

class MarkdownView;

struct MarkdownTextStyle {
    // A colour with a light and a dark value.
    struct DynamicColor {
        QRgb light;
        QRgb dark;
        QColor color(bool darkAppearance) const { return QColor(darkAppearance ? dark : light); }
    };

    DynamicColor mutedText{0x6B6E7B, 0x6D707D}; // level-6 headings
    DynamicColor quoteText{0x6B6E7B, 0x9294A0}; // text inside block quotes
    DynamicColor link{0x2C65CF, 0x4C8EF8}; // links
    DynamicColor codeBackground{0xF7F7F9, 0x25262A}; // inline code, code blocks, shaded table rows
    DynamicColor border{0xE4E4E8, 0x42444E}; // quote bar, table frame and grid, rules
    DynamicColor headingRule{0xD0D0D3, 0x333438}; // line under level-1 and level-2 headings

    // Inline code.
    double codeFontFactor = 0.85;
    // Headings by level (index min(level, 6) - 1).
    std::array<double, 6> headingFontFactors{2.0, 1.5, 1.25, 1.0, 0.875, 0.85};
    double headingLineSpacingEm = 0.125;
    double headingRuleGapEm = 0.3;
    double headingSpacingAbove = 24;
    double headingSpacingBelow = 16;
    // Paragraphs.
    double paragraphLineSpacingEm = 0.25;
    double paragraphSpacingBelow = 16;
    // Block quotes: the bar and the padding on both sides of the quoted blocks.
    double quoteBarWidthEm = 0.2;
    double quoteBarRadius = 6;
    double quotePaddingEm = 1.0;
    // Code blocks.
    double codeBlockFontFactor = 0.85;
    double codeBlockLineSpacingEm = 0.225;
    double codeBlockPadding = 16;
    double codeBlockRadius = 6;
    double codeBlockSpacingBelow = 16;
    // Lists: the marker box and the gap between marker and text; bullets are drawn at this
    // fraction of the font size.
    double listMarkerSpacingEm = 0.5;
    double listMarkerMinWidthEm = 1.5;
    double bulletScale = 0.33;
    // Tables.
    double tableCellPaddingVertical = 6;
    double tableCellPaddingHorizontal = 13;
    double tableLineSpacingEm = 0.25;
    double tableSpacingBelow = 16;
    // Horizontal rules.
    double ruleThicknessEm = 0.25;
    double ruleSpacing = 24;

    // The look used everywhere.
    static MarkdownTextStyle defaultStyle() { return {}; }
};

// Installs the style on a markdown view; its content is laid out again in the new look.
MarkdownView* applyMarkdownTextStyle(MarkdownView* view, const MarkdownTextStyle& style);

} // namespace quorvel::kit
