// The markdown look: element sizes, weights, colours and decorations by the rules of the one
// markdown style, what is kept as text (raw HTML, images, shortcodes), which links open, and
// hostile input.
#include "ui/kit/Colors.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/MarkdownView.h"
#include "ui/kit/Theme.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

using namespace quorvel;
using namespace quorvel::kit;
using Kind = MarkdownDocumentBuilder::BlockKind;

namespace {

// The character format of the first fragment that contains the text (cells of tables included).
std::optional<QTextCharFormat> formatOf(const QTextDocument* doc, const QString& text)
{
    // The search runs from position 0 and is case-sensitive, so the first occurrence decides. A
    // test's text must therefore not appear earlier in the document with another format.
    const QTextCursor found = doc->find(text, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull())
        return std::nullopt;
    QTextCursor at(found);
    // charFormat() describes the character before the cursor, so the cursor has to stand one past
    // the start of the match. In "Plain em strong" the match starts at 6; position 7 reads the
    // "e", while position 6 would read the space before it.
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

// The base font is 12 pixels, and the tests' expected sizes and indents are worked out from that
// number. The caller owns the view, and a document pointer taken from it is valid only as long as
// the view lives.
std::unique_ptr<MarkdownView> view12(const QString& markdown)
{
    auto view = std::make_unique<MarkdownView>(Fonts::regular12(), ColorResource::aPrimary);
    view->setMarkdown(markdown);
    view->resize(400, 300);
    return view;
}

// Returns copies in the order the view stores them, so tests can index the result to compare one
// marker with the next.
QList<MarkdownDocumentBuilder::BlockDecoration> ofKind(const MarkdownView& view, Kind kind)
{
    QList<MarkdownDocumentBuilder::BlockDecoration> out;
    for (const auto& d : view.decorations().blocks) {
        if (d.kind == kind)
            out.append(d);
    }
    return out;
}

// Q_OBJECT in a .cpp file needs the generated .moc file included at the end of that file. Without
// that include the slot would have no meta-object code and the test would not link.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices finds this slot by the string "open", so renaming it or changing its QUrl
    // parameter breaks the registration without a compile error.
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace

TEST(MarkdownView, HeadingsByLevel)
{
    // Sizes follow from the 12-pixel base: 24 is 2 times, 18 is 1.5 times and 15 is 1.25 times.
    // Levels four to six go from the base size downwards, and only level six is muted.
    const struct {
        const char* source;
        const char* text;
        int pixelSize;
        bool rule;
        bool muted;
    } cases[] = {
        {"# One", "One", 24, true, false},        {"## Two", "Two", 18, true, false},
        {"### Three", "Three", 15, false, false}, {"#### Four", "Four", 12, false, false},
        {"##### Five", "Five", 11, false, false}, {"###### Six", "Six", 10, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        auto view = view12(QString::fromUtf8(c.source));
        const auto format = formatOf(view->document(), QString::fromUtf8(c.text));
        // Stops here when the heading text is absent, because the lines below dereference the
        // optional.
        ASSERT_TRUE(format);
        EXPECT_EQ(format->font().pixelSize(), c.pixelSize);
        EXPECT_EQ(format->fontWeight(), QFont::DemiBold);
        // Levels one and two carry exactly one rule; for the other levels the list must be empty.
        EXPECT_EQ(ofKind(*view, Kind::HeadingRule).size(), c.rule ? 1 : 0);
        const QColor expected = c.muted ? QColor(0x6B6E7B) : Colors::color(ColorResource::aPrimary);
        EXPECT_EQ(format->foreground().color(), expected);
    }
}

TEST(MarkdownView, InlineTreatmentsAndParagraphs)
{
    // One paragraph holds every inline treatment, and each word looked up below occurs in it only
    // once, so formatOf cannot land on the wrong fragment.
    auto view = view12(QStringLiteral("Plain *em* **strong** ~~gone~~ `code` [link](docs/page.md)"));
    const QTextDocument* doc = view->document();
    EXPECT_TRUE(formatOf(doc, QStringLiteral("em"))->fontItalic());
    EXPECT_EQ(formatOf(doc, QStringLiteral("strong"))->fontWeight(), QFont::DemiBold);
    EXPECT_TRUE(formatOf(doc, QStringLiteral("gone"))->fontStrikeOut());
    const QTextCharFormat code = *formatOf(doc, QStringLiteral("code"));
    EXPECT_EQ(code.font().pixelSize(), 10); // 0.85 x 12
    EXPECT_EQ(code.background().color(), QColor(0xF7F7F9));
    const QTextCharFormat link = *formatOf(doc, QStringLiteral("link"));
    EXPECT_EQ(link.foreground().color(), QColor(0x2C65CF));
    EXPECT_EQ(link.anchorHref(), QStringLiteral("docs/page.md")); // relative stays relative

    // Under the 14-px chat font, inline code is 0.85 of it.
    MarkdownView chat(Fonts::regular14(), ColorResource::aPrimary);
    chat.setMarkdown(QStringLiteral("# Big\n\ntext `zz`"));
    // Twice the 14-pixel base, the same ratio as 24 to 12, so heading sizes scale with the view's
    // font and are not fixed.
    EXPECT_EQ(formatOf(chat.document(), QStringLiteral("Big"))->font().pixelSize(), 28);
    // Together with the 10 above this pins the rounding: 10.2 goes down to 10 and 11.9 goes up to
    // 12. Cutting off would give 11 here, and always rounding up would give 11 above.
    EXPECT_EQ(formatOf(chat.document(), QStringLiteral("zz"))->font().pixelSize(), 12); // 11.9

    // Paragraph line spacing 0.25 em, 16 below.
    const QTextBlockFormat paragraph = doc->begin().blockFormat();
    EXPECT_EQ(paragraph.lineHeightType(), QTextBlockFormat::LineDistanceHeight);
    // LineDistanceHeight adds its value between lines instead of setting the whole line height, so
    // 0.25 x 12 gives 3 extra pixels.
    EXPECT_DOUBLE_EQ(paragraph.lineHeight(), 3.0);
}

TEST(MarkdownView, TextKeptLiterally)
{
    // Tags stay visible as typed, and line breaks inside the block become spaces. An image leaves
    // only its alternative text. Known entities are decoded, an unknown one is kept as written,
    // and character number zero becomes the replacement character U+FFFD.
    const struct {
        const char* source;
        const char* shown;
    } cases[] = {
        {"<b>bold</b> and <script>alert(1)</script>", "<b>bold</b> and <script>alert(1)</script>"},
        {"<div>\nblock\n</div>", "<div> block </div>"},
        {"![a cat](http://127.0.0.1:9/cat.png)", "a cat"},
        {":smile: and $x^2$", ":smile: and $x^2$"},
        {"&amp; &#65; &#x1F600; &bogus; &#0;", "& A \U0001F600 &bogus; \uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        auto view = view12(QString::fromUtf8(c.source));
        EXPECT_EQ(view->document()->toPlainText(), QString::fromUtf8(c.shown));
        // Looks up the first shown character, which also proves that an image's alternative text
        // does not turn into a link to the picture.
        EXPECT_FALSE(formatOf(view->document(), view->document()->toPlainText().left(1))->isAnchor());
    }
}

TEST(MarkdownView, ListMarkersByDepthAndNumber)
{
    auto bullets = view12(QStringLiteral("- a\n  - b\n    - c\n      - d\n"));
    // The markers come in document order with depth counted from 1, so index i belongs to depth i
    // + 1.
    const auto marks = ofKind(*bullets, Kind::Bullet);
    ASSERT_EQ(marks.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(marks[i].depth, i + 1); // circle.fill, circle, square.fill, then circle.fill again
    // Each level is indented further.
    EXPECT_LT(marks[0].markerRight, marks[1].markerRight);

    // Starting at 9 checks two things at once: the list keeps its written start number, and the
    // step from one digit to two does not shift the dots.
    auto numbers = view12(QStringLiteral("9. nine\n10. ten\n"));
    const auto numbered = ofKind(*numbers, Kind::Number);
    ASSERT_EQ(numbered.size(), 2);
    EXPECT_EQ(numbered[0].number, 9);
    EXPECT_EQ(numbered[1].number, 10);
    // The dots line up: both markers end at the same x.
    EXPECT_DOUBLE_EQ(numbered[0].markerRight, numbered[1].markerRight);
    // The marker column ends 1.5 em from the left, which is 18 pixels at this font size.
    EXPECT_DOUBLE_EQ(numbered[0].markerRight, 1.5 * 12);
}

TEST(MarkdownView, TableShadesEverySecondBodyRow)
{
    auto view = view12(QStringLiteral("| H1 | H2 |\n|---|---|\n| r1 | a |\n| r2 | b |\n| r3 | c |\n| r4 | d |\n"));
    QTextTable* table = nullptr;
    // A table is a child frame of the document's root frame. The cast gives null for other kinds
    // of frame, so without a table the pointer stays null and the assertion below stops the test.
    for (QTextFrame* frame : view->document()->rootFrame()->childFrames()) {
        if ((table = qobject_cast<QTextTable*>(frame)))
            break;
    }
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows(), 5);
    ASSERT_EQ(table->columns(), 2);
    for (int r = 0; r < 5; ++r) {
        // Row 0 is the header, so body row n sits at table row n. The shaded rows are therefore 2
        // and 4, which hold r2 and r4.
        const bool shaded = r == 2 || r == 4;
        // An unshaded cell has no brush at all, so the test compares the brush style and does not
        // depend on the shade's colour.
        EXPECT_EQ(table->cellAt(r, 0).format().background().style() != Qt::NoBrush, shaded) << "row " << r;
    }
    EXPECT_EQ(formatOf(view->document(), QStringLiteral("H1"))->fontWeight(), QFont::DemiBold);
    EXPECT_EQ(formatOf(view->document(), QStringLiteral("r1"))->fontWeight(), QFont::Normal);
    EXPECT_EQ(table->format().borderBrush().color(), QColor(0xE4E4E8));
}

TEST(MarkdownView, QuotesCodeAndRulesGetTheirDecorations)
{
    auto view = view12(QStringLiteral("> quoted\n\n```\nint x;\n```\n\n---\n\nafter"));
    const auto& frames = view->decorations().frames;
    // Only the quote and the code block are frames, listed in document order. The thematic break
    // is a block decoration and is counted separately below.
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[0].kind, MarkdownDocumentBuilder::FrameKind::Quote);
    EXPECT_EQ(frames[1].kind, MarkdownDocumentBuilder::FrameKind::CodeBlock);
    EXPECT_EQ(ofKind(*view, Kind::ThematicBreak).size(), 1);
    EXPECT_EQ(formatOf(view->document(), QStringLiteral("quoted"))->foreground().color(), QColor(0x6B6E7B));
    EXPECT_EQ(formatOf(view->document(), QStringLiteral("int x;"))->font().pixelSize(), 10);
    // The text after the break must appear once, neither lost nor repeated.
    EXPECT_EQ(view->document()->toPlainText().count(QStringLiteral("after")), 1);
}

TEST(MarkdownView, LinksAreReportedNotOpened)
{
    // The view opens nothing itself: its owner hands a clicked link to the application's opener.
    UrlRecorder recorder;
    // The handlers catch any attempt to open a link, so a regression fills the recorder and does
    // not start a program on the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    auto view = view12(QStringLiteral("[web](https://example.org/x) and [local](file:///etc/passwd)"));
    view->show();
    QSignalSpy clicked(view.get(), &MarkdownView::linkClicked);
    for (const QString& text : {QStringLiteral("web"), QStringLiteral("local")}) {
        QTextCursor c = view->document()->find(text);
        // One character into the link gives a caret rectangle within its text. cursorRect() uses
        // viewport coordinates, so the click goes to the viewport and not to the view.
        c.setPosition(c.selectionStart() + 1);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->cursorRect(c).center());
    }
    // Handlers are process-wide and point at the local recorder. They are removed before the first
    // ASSERT, because a failed ASSERT returns at once and would leave them pointing at a destroyed
    // object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked.at(0).at(0).toUrl(), QUrl(QStringLiteral("https://example.org/x")));
    EXPECT_EQ(clicked.at(1).at(0).toUrl(), QUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_TRUE(recorder.opened.isEmpty());
}

TEST(MarkdownView, ColoursFollowTheAppearance)
{
    kit::Theme* theme = kit::Theme::instance();
    // The theme is shared by the whole process, so the setting found here is put back at the end
    // for the tests that follow.
    const quorvel::Theme before = theme->setting();
    auto view = view12(QStringLiteral("[link](https://a.b) `code`"));
    theme->setSetting(quorvel::Theme::Light);
    EXPECT_EQ(formatOf(view->document(), QStringLiteral("link"))->foreground().color(), QColor(0x2C65CF));
    // The markdown is not set again after the switch: the view itself has to renew the formats in
    // its document. formatOf returns a copy, so each check looks the text up anew.
    theme->setSetting(quorvel::Theme::Dark);
    EXPECT_EQ(formatOf(view->document(), QStringLiteral("link"))->foreground().color(), QColor(0x4C8EF8));
    EXPECT_EQ(formatOf(view->document(), QStringLiteral("code"))->background().color(), QColor(0x25262A));
    theme->setSetting(before);
}

TEST(MarkdownView, RendersInLightAndDark)
{
    // Every element once; with QUORVEL_GRAB_DIR set the renders are kept for a look.
    const QString source = QStringLiteral(
        "# Heading one\n\n## Heading two\n\n### Three\n\n###### Six\n\nA paragraph with *em*, **strong**, "
        "~~strike~~, `inline code` and a [link](https://example.org).\n\n> A quote\n> > nested\n\n"
        "```\nfn main() {\n    run();\n}\n```\n\n- one\n  - two\n    - three\n      - four\n\n"
        "9. nine\n10. ten\n\n| Col | Other |\n|---|---|\n| a | b |\n| c | d |\n| e | f |\n| g | h |\n\n---\n\nend");
    kit::Theme* theme = kit::Theme::instance();
    const quorvel::Theme before = theme->setting();
    for (const bool dark : {false, true}) {
        theme->setSetting(dark ? quorvel::Theme::Dark : quorvel::Theme::Light);
        QWidget host;
        host.setAutoFillBackground(true);
        QPalette p = host.palette();
        // The palette stores the colour's value, so it is read after the theme has been switched;
        // read earlier it would give the previous appearance's background.
        p.setColor(QPalette::Window, Colors::color(ColorResource::aBackground));
        host.setPalette(p);
        MarkdownView view(Fonts::regular14(), ColorResource::aPrimary, &host);
        view.setMarkdown(source);
        // No layout manages the view here, so the host takes the height the text needs at 480 and
        // the view is then given the same size by hand.
        host.resize(480, view.heightForWidth(480));
        view.resize(host.size());
        const QImage image = host.grab().toImage();
        EXPECT_GT(image.height(), 600);
        const QByteArray dir = qgetenv("QUORVEL_GRAB_DIR");
        if (!dir.isEmpty())
            image.save(QString::fromUtf8(dir)
                       + (dark ? QStringLiteral("/markdown-dark.png") : QStringLiteral("/markdown-light.png")));
    }
    theme->setSetting(before);
}

TEST(MarkdownView, MeasuresItsTextWhateverWidthItHasNow)
{
    // A chat bubble takes the view's size hint; the view is measured while it still has the narrow
    // size of a widget never laid out, and again once it is wide.
    const QString line = QStringLiteral("What moved the market this morning?");
    const QFontMetricsF metrics(Fonts::regular14());
    MarkdownView view(Fonts::regular14(), ColorResource::aPrimary);
    view.setMarkdown(line);
    // The same bounds must hold at both widths: a hint computed from the current width would come
    // out too narrow and too tall at 100.
    for (const int width : {100, 640}) {
        SCOPED_TRACE(width);
        view.resize(width, 30);
        const QSize hint = view.sizeHint();
        EXPECT_GE(hint.width(), metrics.horizontalAdvance(line));
        EXPECT_LT(hint.width(), metrics.horizontalAdvance(line) * 1.5);
        // One line at its own width, several when squeezed.
        EXPECT_LT(hint.height(), 2 * metrics.lineSpacing());
        // A third of the hinted width must force the line to wrap, giving a height above two line
        // spacings.
        EXPECT_GT(view.heightForWidth(hint.width() / 3), 2 * metrics.lineSpacing());
        // The hint must agree with itself: its height is the one needed at its own width, or a
        // layout would clip the text or leave a gap.
        EXPECT_EQ(view.heightForWidth(hint.width()), hint.height());
    }
    QWidget host;
    auto* layout = new QHBoxLayout(&host);
    auto* bubble = new MarkdownView(Fonts::regular14(), ColorResource::aPrimary);
    bubble->setMarkdown(line);
    layout->addStretch(1);
    // With an alignment set, the layout gives the bubble its hinted size and does not stretch it
    // over the cell; the stretch before it takes up the rest of the 700 pixels.
    layout->addWidget(bubble, 0, Qt::AlignRight | Qt::AlignTop);
    host.resize(700, 200);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_GE(bubble->width(), metrics.horizontalAdvance(line));
    EXPECT_LT(bubble->height(), 2 * metrics.lineSpacing());
}

TEST(MarkdownView, HostileInputRendersWithoutCrashing)
{
    QString table = QStringLiteral("| a | b | c |\n|---|---|---|\n");
    for (int i = 0; i < 10000; ++i)
        table += QStringLiteral("| %1 | x | y |\n").arg(i);
    QString deepList;
    // Each item is indented two spaces more than the one before, up to 3998 for the last, which
    // adds up to nearly four million spaces of input.
    for (int i = 0; i < 2000; ++i)
        deepList += QString(i * 2, QLatin1Char(' ')) + QStringLiteral("- level\n");
    // The order matters: the unclosed fence is picked by index 4 further down.
    const QString cases[] = {
        QString(10000, QLatin1Char('>')) + QStringLiteral(" deep"),
        deepList,
        QString(20000, QLatin1Char('*')) + QStringLiteral("x") + QString(20000, QLatin1Char('_')),
        QString(5000, QLatin1Char('[')) + QStringLiteral("x") + QString(5000, QLatin1Char(']')),
        QStringLiteral("```python\nprint(1)\n\nnever closed"),
        QStringLiteral("~~~\n") + QStringLiteral("line\n").repeated(5000),
        table,
        QString(QChar(0)) + QStringLiteral("nul"),
    };
    for (const QString& source : cases) {
        // Only the first 40 characters go into the trace, as some sources run to tens of
        // thousands.
        SCOPED_TRACE(source.left(40).toStdString());
        auto view = view12(source);
        view->show();
        EXPECT_FALSE(view->document()->isEmpty());
        EXPECT_GT(view->heightForWidth(400), 0);
        view->grab(QRect(0, 0, 400, 300)); // paints its decorations
    }
    // The unclosed fence shows its code to the end.
    auto fence = view12(cases[4]);
    EXPECT_TRUE(fence->document()->toPlainText().contains(QStringLiteral("never closed")));
    auto big = view12(table);
    // Row numbers run from 0 to 9999, so this text exists only in the last row and shows that the
    // table was not cut short.
    EXPECT_TRUE(big->document()->toPlainText().contains(QStringLiteral("9999")));
}

#include "MarkdownViewTest.moc"
