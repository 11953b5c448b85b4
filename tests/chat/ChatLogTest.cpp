// Agent log lines: reading their time, and identity by id alone.
#include "chat/ChatLog.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace quorvel;

TEST(ChatLog, ReadsTheTimestampInBothFormsAndNothingElse)
{
    struct Case {
        const char* timestamp;
        bool readable;
        double seconds;
    };
    const Case cases[] = {
        {"2025-03-01T08:05:09Z", true, 1740816309.0},
        {"2025-03-01T08:05:09.250Z", true, 1740816309.25},
        {"2025-03-01T16:05:09+08:00", true, 1740816309.0},
        {"2025-03-01T16:05:09.5+08:00", true, 1740816309.5},
        {"", false, 0.0},
        {"2025-03-01", false, 0.0},
        {"2025-03-01 08:05:09", false, 0.0},
        {"2025-03-01T08:05Z", false, 0.0},
        {"2025-03-01T08:05:09", false, 0.0},
        {"soon", false, 0.0},
    };
    for (const Case& c : cases) {
        const ChatLog line(QStringLiteral("agent-7"), QStringLiteral("x"), QStringLiteral("info"),
                           QString::fromUtf8(c.timestamp));
        EXPECT_EQ(line.date().has_value(), c.readable) << c.timestamp;
        EXPECT_DOUBLE_EQ(line.timeInterval(), c.seconds) << c.timestamp;
    }
}

// The time is read without building a date: it must agree with the date read from the same text
// to the millisecond, at the edges of the calendar and of the offsets too.
TEST(ChatLog, TheTimeAgreesWithTheDate)
{
    const char* timestamps[] = {
        "2024-02-29T23:59:59.999+23:59",
        "2023-02-29T00:00:00Z", // no such day
        "2000-02-29T12:00:00-14:30",
        "1900-02-29T00:00:00Z", // no leap day in 1900
        "1969-12-31T23:59:59.5Z",        "1600-03-01T00:00:00+01:00", "0001-01-01T00:00:00+14:01",
        "0000-06-01T00:00:00Z", // no year 0
        "9999-12-31T23:59:59-23:59",
        "2025-03-01T08:05:09.123456Z", // digits past the milliseconds count for nothing
        "2025-04-31T00:00:00Z",          "2025-03-01T24:00:00Z",      "2025-03-01T08:05:60Z",      "2025-03-01T08:05:09+24:00",
        "2025-03-01T08:05:09+05:60",     "2025-03-01T08:05:09.Z",     "2025-03-01T08:05:09Zz",
    };
    for (const char* timestamp : timestamps) {
        const ChatLog line(QStringLiteral("agent-7"), QStringLiteral("x"), QStringLiteral("info"),
                           QString::fromLatin1(timestamp));
        const auto date = line.date();
        EXPECT_EQ(line.timeInterval(), date ? double(date->toMSecsSinceEpoch()) / 1000.0 : 0.0) << timestamp;
    }
}

TEST(ChatLog, IdentityIsTheIdAlone)
{
    const ChatLog a(QStringLiteral("agent-7"), QStringLiteral("same text"), QStringLiteral("info"), {});
    const ChatLog b(QStringLiteral("agent-7"), QStringLiteral("same text"), QStringLiteral("info"), {});
    EXPECT_FALSE(a == b); // two lines of the same output get different ids
    EXPECT_FALSE(a.id.isNull());
    EXPECT_EQ(a.id.version(), QUuid::Random);
    EXPECT_EQ(a.id.variant(), QUuid::DCE);
    EXPECT_EQ(QSet<ChatLog>({a, b}).size(), 2);

    ChatLog copy = a;
    copy.log = QStringLiteral("changed");
    copy.level = QStringLiteral("error");
    EXPECT_TRUE(copy == a);
    EXPECT_EQ(qHash(copy), qHash(a));
}
