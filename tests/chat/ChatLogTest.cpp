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
        const ChatLog line(QStringLiteral("agent-7"), QStringLiteral("x"), QStringLiteral("info"), QString::fromUtf8(c.timestamp));
        EXPECT_EQ(line.date().has_value(), c.readable) << c.timestamp;
        EXPECT_DOUBLE_EQ(line.timeInterval(), c.seconds) << c.timestamp;
    }
}

TEST(ChatLog, IdentityIsTheIdAlone)
{
    const ChatLog a(QStringLiteral("agent-7"), QStringLiteral("same text"), QStringLiteral("info"), {});
    const ChatLog b(QStringLiteral("agent-7"), QStringLiteral("same text"), QStringLiteral("info"), {});
    EXPECT_FALSE(a == b); // two lines of the same output get different ids
    EXPECT_FALSE(a.id.isNull());
    EXPECT_EQ(QSet<ChatLog>({a, b}).size(), 2);

    ChatLog copy = a;
    copy.log = QStringLiteral("changed");
    copy.level = QStringLiteral("error");
    EXPECT_TRUE(copy == a);
    EXPECT_EQ(qHash(copy), qHash(a));
}
