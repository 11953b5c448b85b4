/*
 * Fills a store of log lines and checks that reading gives back what was put in, ordered by time
 * with equal times in arrival order. Lines go in by insert or insertAtSecond, leave from the front
 * through dropFront, and are read by row or by iteration. Rows shift whenever a line is placed
 * earlier or the front is dropped, so the tests follow a line by its id or work out its new row.
 * The larger tests hold enough text to make the store pack lines into blocks and unpack them
 * again.
 */
#include "state/ChatLogLines.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QSet>

#include <algorithm>

namespace quorvel::test {
namespace {

// gtest prints a std::string as readable text when a comparison fails.
std::string text(const QString& s)
{
    return s.toStdString();
}

// Ids are left out here and checked in a test of their own. The log text is added to later
// failures to show which line went wrong.
void expectSameLine(const ChatLog& stored, const ChatLog& expected)
{
    EXPECT_EQ(text(stored.traceId), text(expected.traceId));
    EXPECT_EQ(text(stored.log), text(expected.log));
    EXPECT_EQ(text(stored.level), text(expected.level)) << text(expected.log);
    EXPECT_EQ(text(stored.timestamp), text(expected.timestamp)) << text(expected.log);
    EXPECT_EQ(stored.timeInterval(), expected.timeInterval()) << text(expected.log);
}

TEST(ChatLogLines, HandsBackEveryFieldAsItCameInTimeOrder)
{
    struct Case {
        const char* log;
        const char* level;
        const char* timestamp;
    };
    const Case cases[] = {
        {"whole second", "info", "2026-12-16T08:00:00Z"},
        {"", "error", "2026-12-16T08:00:01.250Z"}, // empty text, milliseconds
        {"same time again", "info", "2026-12-16T08:00:01.250Z"}, // keeps its arrival order
        {"多语言 ✓ 🙂", "WARN", "2026-12-16T10:00:01+02:00"}, // an offset: kept as text
        {"no level, no time", "", ""}, // orders first
        {"one fraction digit", "notice", "2026-12-16T08:00:02.5Z"}, // kept as text
        {"not a time", "info", "soon"}, // reads as 0
        {"leap second", "debug", "2026-12-31T23:59:60Z"}, // must not print as the next minute
        {"early year", "trace", "0001-01-01T00:00:00Z"},
        {"earlier", "error", "2026-12-16T07:59:59Z"}, // before the end: placed between
    };
    ChatLogLines lines(QStringLiteral("agent-7"));
    QList<ChatLog> expected;
    for (const Case& c : cases) {
        const ChatLog line(QStringLiteral("agent-7"), QString::fromUtf8(c.log), QString::fromUtf8(c.level),
                           QString::fromUtf8(c.timestamp));
        lines.insert(line.log, line.level, line.timestamp);
        expected.append(line);
    }
    // The reference order. The sort has to be stable, because two lines share 08:00:01.250 and
    // must stay as they came. The line with the offset, 10:00:01+02:00, is 08:00:01 in UTC and
    // belongs just before them.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const ChatLog& a, const ChatLog& b) { return a.timeInterval() < b.timeInterval(); });
    // Has to stop the test on a mismatch, since the loop below indexes expected by row.
    ASSERT_EQ(lines.size(), expected.size());
    qsizetype row = 0;
    for (const ChatLog& stored : lines)
        expectSameLine(stored, expected[row++]);
}

TEST(ChatLogLines, LinesMadeAtASecondPrintThatSecond)
{
    ChatLogLines lines(QStringLiteral("agent-1"));
    for (const qint64 second : {qint64(0), qint64(1765872000), qint64(951782400) /* 29 February 2000 */}) {
        const QDateTime date = QDateTime::fromSecsSinceEpoch(second, Qt::UTC);
        // The time is passed in milliseconds. The row returned has to be used: the third value
        // lies between the first two, so its line goes to row 1 and not to the end.
        const qsizetype row = lines.insertAtSecond(u"out", u"info", second * 1000);
        EXPECT_EQ(text(lines.timestamp(row)), text(date.toString(Qt::ISODate)));
        EXPECT_EQ(lines.at(row).timeInterval(), double(second));
    }
}

TEST(ChatLogLines, IdsStayWithTheirLinesThroughInsertsAndDrops)
{
    ChatLogLines lines(QStringLiteral("agent-2"));
    for (int i = 0; i < 3000; ++i) {
        // Every tenth line is empty; every hundredth arrives a minute early.
        const QString time
            = QDateTime::fromSecsSinceEpoch(1765872000 + i - (i % 100 == 0 ? 60 : 0), Qt::UTC).toString(Qt::ISODate);
        // A line that arrives early is placed further up: i = 100 is stamped 40 seconds after the
        // start, the same as i = 40, and goes right behind it. Rows and arrival order therefore
        // differ.
        lines.insert(i % 10 == 0 ? QString() : QString::number(i), u"info", time);
    }
    QHash<QUuid, QString> seen;
    for (const ChatLog& line : lines) {
        EXPECT_EQ(line.id.version(), QUuid::Random);
        EXPECT_EQ(line.id.variant(), QUuid::DCE);
        // The timestamp is part of the text because 300 of the lines are empty and could not be
        // told apart by their log.
        seen.insert(line.id, line.log + line.timestamp);
    }
    // A repeated id would overwrite its entry and leave fewer than 3000.
    EXPECT_EQ(seen.size(), 3000) << "every line has its own id";

    lines.dropFront(1200);
    lines.insert(u"late", u"info", u"2026-01-01T00:00:00Z");
    // 3000 - 1200 + 1 = 1801.
    ASSERT_EQ(lines.size(), 1801);
    for (qsizetype row = 0; row < lines.size(); ++row) {
        const ChatLog line = lines.at(row);
        if (line.log == "late")
            EXPECT_FALSE(seen.contains(line.id));
        else
            EXPECT_EQ(text(seen.value(line.id)), text(line.log + line.timestamp));
    }
    // Reading a row twice gives the same id, so ids are not made afresh on each read.
    EXPECT_EQ(lines.at(5).id, lines.at(5).id);

    // Asking for more than there is empties the store, and it has to stay usable afterwards.
    lines.dropFront(lines.size() + 10);
    EXPECT_TRUE(lines.empty());
    lines.insert(u"again", u"info", u"");
    EXPECT_EQ(text(lines.front().log), "again");
}

TEST(ChatLogLines, KeepsManyLevelsAndLinesLongerThanABlock)
{
    ChatLogLines lines(QStringLiteral("agent-3"));
    const QString longLine = QString(200'000, QChar(u'é')) + QStringLiteral("end");
    // All lines share one timestamp, so row and i are the same. Each has its own level, and 300 of
    // them are more than a single byte can number.
    for (int i = 0; i < 300; ++i)
        lines.insert(i == 150 ? QStringView(longLine) : QStringView(u"line"), QStringLiteral("level-%1").arg(i),
                     u"2026-12-16T08:00:00Z");
    ASSERT_EQ(lines.size(), 300);
    for (qsizetype row = 0; row < lines.size(); ++row)
        EXPECT_EQ(text(lines.level(row)), text(QStringLiteral("level-%1").arg(row)));
    EXPECT_EQ(lines.log(150), longLine);
    // Drops rows 0 to 150, the long line included, so the former row 151 becomes row 0.
    lines.dropFront(151);
    EXPECT_EQ(text(lines.level(0)), "level-151");
    EXPECT_EQ(text(lines.log(0)), "line");
}

TEST(ChatLogLines, ReadsLinesOfFullBlocksInAnyOrder)
{
    // Enough lines for dozens of full blocks, with unusual levels and timestamps kept beside some
    // and a long line that fills a block of its own.
    ChatLogLines lines(QStringLiteral("agent-4"));
    const QString longLine = QString(100'000, QChar(u'x'));
    // Expected values are computed from the index, so any row can be checked without keeping a
    // second copy. The trailing run of 0 to 49 letters varies the line length.
    const auto expectedLog = [&longLine](int i) {
        return i == 7000 ? longLine : QStringLiteral("[info] fetched %1 rows · ✓ %2").arg(i).arg(QString(i % 50, u'z'));
    };
    const auto expectedLevel
        = [](int i) { return i % 13 == 0 ? QStringLiteral("custom-%1").arg(i % 300) : QStringLiteral("info"); };
    const auto expectedStamp = [](int i) {
        // The same moment either way, so the lines stay in the order they came.
        return i % 17 == 0 ? QStringLiteral("2026-12-16T10:00:00+01:00") : QStringLiteral("2026-12-16T09:00:00Z");
    };
    constexpr int count = 40'000;
    for (int i = 0; i < count; ++i)
        lines.insert(expectedLog(i), expectedLevel(i), expectedStamp(i));
    ASSERT_EQ(lines.size(), count);

    // Read once in row order, as the reference for the scattered reads that follow.
    QList<QUuid> ids;
    for (qsizetype row = 0; row < count; ++row)
        ids.append(lines.id(row));
    // Far apart and back again, so blocks are unpacked, evicted and unpacked anew.
    for (const int row : {39'999, 0, 20'000, 1, 7000, 39'998, 12'345, 2, 7000, 33'333, 0}) {
        // Row 0 has both an unusual level and an offset timestamp, and row 7000 is the long line;
        // both are read twice with other blocks in between.
        const ChatLog line = lines.at(row);
        EXPECT_TRUE(line.log == expectedLog(row)) << row;
        EXPECT_EQ(text(line.level), text(expectedLevel(row))) << row;
        EXPECT_EQ(text(line.timestamp), text(expectedStamp(row))) << row;
        EXPECT_EQ(line.id, ids[row]) << row;
    }

    lines.dropFront(25'000);
    lines.insert(u"after the drop", u"info", u"2026-12-16T10:00:00Z");
    ASSERT_EQ(lines.size(), count - 25'000 + 1);
    // After the drop, row r is the former row r + 25,000, for text and id alike. Steps of 997
    // sample the rest without reading every line.
    for (qsizetype row = 0; row < count - 25'000; row += 997) {
        EXPECT_TRUE(lines.log(row) == expectedLog(int(row) + 25'000)) << row;
        EXPECT_EQ(lines.id(row), ids[row + 25'000]) << row;
    }
    // Its time is an hour after the others, so it has to come last.
    EXPECT_EQ(text(lines.back().log), "after the drop");
}

} // namespace
} // namespace quorvel::test
