// Cutting markdown short: a cut that would end inside a piece of syntax ends before it, words stay
// whole where they can, and what is shown as written anyway (code, openers never closed) does not
// hold the cut back.
#include "model/MarkdownCut.h"

#include <gtest/gtest.h>

#include <QString>

using namespace quorvel;

// Runs a table of texts through markdownCut with one limit of 40 UTF-16 units. The wording is
// measured against that limit: the first link opens at index 31 and index 40 lies in its target,
// so a changed limit or a reworded start can move the cut out of the syntax a case is meant to
// hit.
TEST(MarkdownCut, EndsOutsideSyntaxAndBetweenWords)
{
    constexpr qsizetype limit = 40;
    const QString as39(39, QLatin1Char('A'));
    struct Case {
        const char* name;
        QString text;
        QString kept; // the expected start of the text
    };
    // A marker missing from the text gives index -1, for which left() returns the whole text, so
    // each marker used below has to occur in its text.
    const auto before = [](const QString& text, const char* marker) { return text.left(text.indexOf(QLatin1String(marker))); };
    const QString link = QStringLiteral("Please read the whole guide at [docs](https://example.com/a/long/path) today");
    const QString code = QStringLiteral("Run this in the shell at once: `pip install --upgrade quorvel` now");
    const QString strong = QStringLiteral("Some words and then more, **a rather long bold part** end");
    const QString emphasis = QStringLiteral("Some words and then more, _a rather long emphasis_ end");
    const QString struck = QStringLiteral("Some words and then more, ~~a rather long struck part~~ end");
    // The first 40 units end with the bracket that closes the alt text, just before the
    // parenthesis, so the image is still unfinished there.
    const QString image = QStringLiteral("An image follows here, look: ![alt text](https://x.example/i.png)");
    const QString autolink = QStringLiteral("Write to us at the address <https://example.com/contact> soon");
    // The ampersand is at index 37 and the semicolon at 41, so the limit splits the entity; the
    // cut then falls back past "salt" to the space at index 32, which leaves 33 units.
    const QString entity = QString(32, QLatin1Char('A')) + QStringLiteral(" salt&amp;pepper and more words");
    const QString linkText = QStringLiteral("Plain words first, then [a link whose text runs long](u) ok");
    // The limit falls inside "words" and the space before it is at index 37, so 38 units stay
    // despite the asterisk and the bracket.
    const QString literal = QStringLiteral("Costs of 2*3 and a [ stay as written, words go on and on and on");
    const QString fence = QStringLiteral("```\nlet a = [1, 2, 3];\nlet b = [9, 8, 7, 6]; // `x` *y\n```\nafter");
    const QString lines = QStringLiteral("first line of text here\nsecond line goes on and on and on");
    const QString farLink = QStringLiteral("See [") + QString(200, QLatin1Char('a')) + QStringLiteral("](u)");
    // The emoji takes two UTF-16 units, at 39 and 40, so a cut at exactly 40 would keep half of
    // it.
    const QString pair = QString(39, QLatin1Char('x')) + QString::fromUtf8("\U0001F600") + QStringLiteral(" and more text");
    const QString oneWord = QString(100, QLatin1Char('w'));
    const QList<Case> cases{
        {"link target", link, before(link, "[")},
        {"link text", linkText, before(linkText, "[")},
        {"code span", code, before(code, "`")},
        {"strong", strong, before(strong, "**")},
        {"emphasis", emphasis, before(emphasis, "_")},
        {"strikethrough", struck, before(struck, "~~")},
        {"image", image, before(image, "!")},
        {"autolink", autolink, before(autolink, "<")},
        {"entity: the last space before it", entity, entity.left(33)},
        {"escaped mark", as39 + QStringLiteral("\\*literal* and more"), as39},
        {"openers never closed are text", literal, literal.left(40).left(literal.left(40).lastIndexOf(QLatin1Char(' ')) + 1)},
        {"inside fenced code, at a line end", fence, fence.left(fence.indexOf(QLatin1String("let b")))},
        {"a line end before a later space", lines, QStringLiteral("first line of text here\n")},
        {"a link closing far beyond the cut", farLink, QStringLiteral("See ")},
        {"a character pair stays whole", pair, QString(39, QLatin1Char('x'))},
        {"one long word is cut at the limit", oneWord, oneWord.left(limit)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString kept = markdownCut(c.text, limit);
        EXPECT_EQ(kept, c.kept) << kept.toStdString();
        EXPECT_LE(kept.size(), limit);
        EXPECT_TRUE(c.text.startsWith(kept));
    }

    // A text within the limit is kept whole, syntax and all.
    EXPECT_EQ(markdownCut(QStringLiteral("[a](b"), limit), QStringLiteral("[a](b"));
    // A closed link before the cut is kept.
    const QString closed = QStringLiteral("[a](b) then many plain words follow here and on");
    // The word "here" ends exactly at the limit, yet the last space within it is at index 35, so
    // 36 units are kept and the word goes.
    EXPECT_EQ(markdownCut(closed, limit), closed.left(closed.left(limit).lastIndexOf(QLatin1Char(' ')) + 1));
}
