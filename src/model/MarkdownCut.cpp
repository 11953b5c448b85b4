#include "model/MarkdownCut.h"

#include <QStringView>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace quorvel {

namespace {

bool isAsciiPunctuation(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '!' && u <= '/') || (u >= ':' && u <= '@') || (u >= '[' && u <= '`') || (u >= '{' && u <= '~');
}

bool isAsciiAlphanumeric(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool isPunctuation(QChar c)
{
    return c.isPunct() || c.isSymbol();
}

// A fence line: up to three spaces, then three or more backticks or tildes (a backtick fence has
// no backtick after its run). Its character and run length.
std::optional<std::pair<QChar, qsizetype>> fenceOf(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && i < 3 && line[i] == u' ')
        ++i;
    if (i >= line.size() || (line[i] != u'`' && line[i] != u'~'))
        return std::nullopt;
    const QChar mark = line[i];
    qsizetype run = 0;
    while (i + run < line.size() && line[i + run] == mark)
        ++run;
    if (run < 3 || (mark == u'`' && line.sliced(i + run).contains(u'`')))
        return std::nullopt;
    return std::make_pair(mark, run);
}

bool isBlankLine(QStringView line)
{
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r'; });
}

// "# Title" to "###### Title": a block of one line.
bool isHeadingLine(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && i < 3 && line[i] == u' ')
        ++i;
    qsizetype hashes = 0;
    while (i + hashes < line.size() && line[i + hashes] == u'#')
        ++hashes;
    return hashes >= 1 && hashes <= 6 && (i + hashes == line.size() || line[i + hashes] == u' ' || line[i + hashes] == u'\t');
}

// The places a cut may be made: place p ends the kept text before text[p]. A piece of syntax that
// spans [start, stop) rules out the places strictly inside it.
class CutPlaces {
public:
    CutPlaces(const QString& text, qsizetype end, qsizetype scanEnd)
        : m_text(text), m_end(end), m_scanEnd(scanEnd), m_inside(std::size_t(end) + 2, 0)
    {
    }

    // Reads the blocks of text[0, scanEnd) and marks what their syntax spans.
    void scan()
    {
        qsizetype i = 0;
        bool inFence = false;
        QChar fenceMark;
        qsizetype fenceRun = 0;
        while (i < m_scanEnd) {
            const qsizetype lineEnd = lineEndFrom(i);
            const QStringView line = QStringView(m_text).sliced(i, lineEnd - i);
            const auto fence = fenceOf(line);
            if (inFence) {
                // The code itself is shown as written: every place in it will do, but not inside
                // the closing fence.
                if (fence && fence->first == fenceMark && fence->second >= fenceRun
                    && isBlankLine(line.sliced(line.indexOf(fenceMark) + fence->second))) {
                    span(i, lineEnd);
                    inFence = false;
                }
                i = lineEnd + 1;
            } else if (fence) {
                span(i, lineEnd);
                inFence = true;
                fenceMark = fence->first;
                fenceRun = fence->second;
                i = lineEnd + 1;
            } else if (isBlankLine(line)) {
                i = lineEnd + 1;
            } else if (isHeadingLine(line)) {
                scanInline(i, lineEnd);
                i = lineEnd + 1;
            } else {
                // A paragraph: its lines up to a blank line, a fence or a heading.
                qsizetype paragraphEnd = lineEnd;
                while (paragraphEnd < m_scanEnd && paragraphEnd + 1 < m_text.size()) {
                    const qsizetype next = paragraphEnd + 1;
                    const qsizetype nextEnd = lineEndFrom(next);
                    const QStringView nextLine = QStringView(m_text).sliced(next, nextEnd - next);
                    if (isBlankLine(nextLine) || fenceOf(nextLine) || isHeadingLine(nextLine))
                        break;
                    paragraphEnd = nextEnd;
                }
                scanInline(i, paragraphEnd);
                i = paragraphEnd + 1;
            }
        }
    }

    // The last place of the best kind: a line end in the second half, else a space there, else
    // any place.
    qsizetype best() const
    {
        qsizetype lastLine = 0;
        qsizetype lastSpace = 0;
        qsizetype lastAny = 0;
        int inside = 0;
        for (qsizetype p = 0; p <= m_end; ++p) {
            inside += m_inside[std::size_t(p)];
            if (p == 0 || inside > 0 || (p < m_text.size() && m_text.at(p).isLowSurrogate()))
                continue;
            lastAny = p;
            const QChar before = m_text.at(p - 1);
            if (before == u'\n')
                lastLine = p;
            else if (before == u' ' || before == u'\t')
                lastSpace = p;
        }
        const qsizetype half = m_end / 2;
        if (lastLine > 0 && lastLine >= half)
            return lastLine;
        if (lastSpace > 0 && lastSpace >= half)
            return lastSpace;
        return lastAny;
    }

private:
    qsizetype lineEndFrom(qsizetype from) const
    {
        const qsizetype found = m_text.indexOf(u'\n', from);
        return found < 0 ? m_text.size() : found;
    }

    // Rules out the places strictly between start and stop.
    void span(qsizetype start, qsizetype stop)
    {
        const qsizetype first = start + 1;
        const qsizetype last = std::min(stop, m_end + 1); // one past the last place ruled out
        if (first >= last)
            return;
        ++m_inside[std::size_t(first)];
        --m_inside[std::size_t(last)];
    }

    // The inline syntax of one block, text[from, to). A block the scan stops inside (it goes on
    // past scanEnd) may still close what it opened: those openers rule out every place after them.
    void scanInline(qsizetype from, qsizetype to)
    {
        const bool whole = to <= m_scanEnd;
        to = std::min(to, m_scanEnd);
        struct Delimiter {
            QChar mark;
            qsizetype start;
        };
        std::vector<qsizetype> brackets; // open "[" (or the "!" of "![")
        std::vector<Delimiter> emphasis; // open delimiter runs, innermost last
        const auto openToTheEnd = [&](qsizetype start) {
            span(start, to + 1);
            return to;
        };
        // A token that began at `start` and whose closing mark would be text[at]: a span when the
        // mark is there, open to the end when the scan stopped first, else plain text. Returns
        // where the scan goes on.
        const auto closeToken = [&](qsizetype start, qsizetype at, char16_t mark) {
            if (at < to && m_text.at(at) == mark) {
                span(start, at + 1);
                return at + 1;
            }
            return at == to && !whole ? openToTheEnd(start) : start + 1;
        };
        qsizetype k = from;
        while (k < to) {
            const QChar c = m_text.at(k);
            if (c == u'\\' && k + 1 < to && isAsciiPunctuation(m_text.at(k + 1))) {
                span(k, k + 2);
                k += 2;
            } else if (c == u'`') {
                const qsizetype run = runLength(k, to);
                const qsizetype closer = backtickRun(k + run, to, run);
                if (closer >= 0) {
                    span(k, closer + run);
                    k = closer + run;
                } else if (!whole) {
                    k = openToTheEnd(k);
                } else {
                    span(k, k + run);
                    k += run;
                }
            } else if (c == u'!' && k + 1 < to && m_text.at(k + 1) == u'[') {
                brackets.push_back(k);
                k += 2;
            } else if (c == u'[') {
                brackets.push_back(k);
                ++k;
            } else if (c == u']' && !brackets.empty()) {
                const qsizetype start = brackets.back();
                brackets.pop_back();
                if (k + 1 < m_text.size() && m_text.at(k + 1) == u'(') {
                    const qsizetype close = destinationEnd(k + 2, to);
                    if (close >= 0) {
                        span(start, close + 1);
                        k = close + 1;
                        continue;
                    }
                    if (!whole) {
                        k = openToTheEnd(start);
                        continue;
                    }
                }
                span(start, k + 1);
                ++k;
            } else if (c == u'<' && k + 1 < to && m_text.at(k + 1).unicode() < 128 && m_text.at(k + 1).isLetter()) {
                qsizetype j = k + 1;
                while (j < to && m_text.at(j) != u'>' && m_text.at(j) != u'<' && !m_text.at(j).isSpace())
                    ++j;
                k = closeToken(k, j, u'>');
            } else if (c == u'&') {
                qsizetype j = k + 1;
                if (j < to && m_text.at(j) == u'#')
                    ++j;
                while (j < to && j - k <= 32 && isAsciiAlphanumeric(m_text.at(j)))
                    ++j;
                k = closeToken(k, j, u';');
            } else if (c == u'*' || c == u'_' || c == u'~') {
                const qsizetype run = runLength(k, to);
                span(k, k + run);
                const QChar before = k > 0 ? m_text.at(k - 1) : QChar(u'\n');
                const QChar after = k + run < m_text.size() ? m_text.at(k + run) : QChar(u'\n');
                const bool left = !after.isSpace() && (!isPunctuation(after) || before.isSpace() || isPunctuation(before));
                const bool right = !before.isSpace() && (!isPunctuation(before) || after.isSpace() || isPunctuation(after));
                bool opens = left;
                bool closes = right;
                if (c == u'_') {
                    opens = left && (!right || isPunctuation(before));
                    closes = right && (!left || isPunctuation(after));
                } else if (c == u'~' && run > 2) {
                    opens = closes = false;
                }
                bool closed = false;
                if (closes) {
                    for (auto it = emphasis.rbegin(); it != emphasis.rend(); ++it) {
                        if (it->mark == c) {
                            span(it->start, k + run);
                            emphasis.erase(std::prev(it.base()), emphasis.end());
                            closed = true;
                            break;
                        }
                    }
                }
                if (!closed && opens)
                    emphasis.push_back({c, k});
                k += run;
            } else {
                ++k;
            }
        }
        if (!whole) {
            for (qsizetype start : brackets)
                span(start, to + 1);
            for (const Delimiter& open : emphasis)
                span(open.start, to + 1);
        }
    }

    qsizetype runLength(qsizetype at, qsizetype to) const
    {
        qsizetype run = 1;
        while (at + run < to && m_text.at(at + run) == m_text.at(at))
            ++run;
        return run;
    }

    // Where the next run of exactly `run` backticks in text[from, to) starts; -1 when none.
    qsizetype backtickRun(qsizetype from, qsizetype to, qsizetype run) const
    {
        qsizetype j = from;
        while (j < to) {
            if (m_text.at(j) != u'`') {
                ++j;
                continue;
            }
            const qsizetype length = runLength(j, to);
            if (length == run)
                return j;
            j += length;
        }
        return -1;
    }

    // The ")" that closes a link target starting at `from`, parentheses counted; -1 when none.
    qsizetype destinationEnd(qsizetype from, qsizetype to) const
    {
        int depth = 1;
        for (qsizetype j = from; j < to; ++j) {
            const QChar c = m_text.at(j);
            if (c == u'\\') {
                ++j;
            } else if (c == u'(') {
                ++depth;
            } else if (c == u')' && --depth == 0) {
                return j;
            }
        }
        return -1;
    }

    const QString& m_text;
    qsizetype m_end;
    qsizetype m_scanEnd;
    std::vector<int> m_inside; // +1 where a span's ruled-out places begin, -1 after they end
};

} // namespace

QString markdownCut(const QString& text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    // Whatever closes within another `limit` characters is seen; a span still open there is taken
    // to close later.
    CutPlaces places(text, limit, std::min(text.size(), limit + std::max<qsizetype>(limit, 64)));
    places.scan();
    return text.left(places.best());
}

} // namespace quorvel
