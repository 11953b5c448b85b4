/*
 * Exercises the free helper functions: hashing, random data, date texts, message ids, hex and
 * version checks, and the names of asset resources. Each test stands alone and shares no state
 * with the others. Pure functions are checked against tables of inputs and results, while those
 * that depend on the clock, the local time zone or chance are checked for bounds, shape or
 * agreement with Qt. Unusable input gives an empty optional, an empty text or false, depending on
 * the helper.
 */
#include "model/AssetCatalog.h"
#include "model/Helpers.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <limits>

using namespace quorvel;

TEST(Helpers, Sha256KnownDigests)
{
    EXPECT_EQ(sha256Digest("").toHex(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Digest("abc").toHex(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Helpers, SecureRandomData)
{
    // Zero bytes is a valid request and gives empty data, unlike a negative size, which gives no
    // value at all.
    EXPECT_EQ(secureRandomData(0)->size(), 0);
    EXPECT_EQ(secureRandomData(64)->size(), 64);
    // The optionals themselves are compared, so two failed calls would be equal and fail this
    // check too.
    EXPECT_NE(secureRandomData(32), secureRandomData(32));
    EXPECT_FALSE(secureRandomData(-1).has_value());
    // More than the generator fills in one call: refused, never handed back partly unfilled.
    EXPECT_FALSE(secureRandomData(qsizetype(std::numeric_limits<int>::max()) + 1).has_value());
}

TEST(Helpers, ParseISO8601)
{
    const QDateTime base(QDate(2024, 5, 1), QTime(12, 30, 15), Qt::UTC);
    struct Case {
        const char* text;
        std::optional<QDateTime> expected;
    };
    // An offset is required and is taken into account: 20:30:15 at +08:00 is 12:30:15 UTC. Digits
    // past the milliseconds are cut off, so .123456 gives 123 ms. A missing zone, a space in place
    // of the T or an offset without its colon refuses the text.
    const Case cases[] = {
        {"2024-05-01T12:30:15Z", base},
        {"2024-05-01T20:30:15+08:00", base},
        {"2024-05-01T10:00:15-02:30", base},
        {"2024-05-01T12:30:15.250Z", base.addMSecs(250)},
        {"2024-05-01T12:30:15.5Z", base.addMSecs(500)},
        {"2024-05-01T12:30:15.123456Z", base.addMSecs(123)},
        {"", std::nullopt},
        {"2024-05-01", std::nullopt},
        {"2024-05-01T12:30:15", std::nullopt},
        {"2024-05-01 12:30:15Z", std::nullopt},
        {"2024-13-01T12:30:15Z", std::nullopt},
        {"2024-05-01T12:30:15.Z", std::nullopt},
        {"2024-05-01T12:30:15+0800", std::nullopt},
        {"2024-05-01T12:30:15Z ", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parseISO8601(QString::fromLatin1(c.text));
        // Stops at a mismatch, so that the expected value read further down is known to exist
        // whenever parsed does.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->toMSecsSinceEpoch(), c.expected->toMSecsSinceEpoch());
        }
    }
}

TEST(Helpers, DateTexts)
{
    // 20:30:15.999 at eight hours east is 12:30:15.999 UTC. Without fractions the text still says
    // second 15, so the milliseconds are dropped, not rounded.
    const QDateTime date(QDate(2024, 5, 1), QTime(20, 30, 15, 999), QTimeZone(8 * 3600));
    EXPECT_EQ(iso8601Text(date), "2024-05-01T12:30:15Z");
    EXPECT_EQ(iso8601Text(date, true), "2024-05-01T12:30:15.999Z");
    EXPECT_EQ(iso8601Text(QDateTime(QDate(5, 1, 2), QTime(3, 4, 5, 6), Qt::UTC), true), "0005-01-02T03:04:05.006Z");
    EXPECT_EQ(iso8601Text(QDateTime()), QString());
    const QDateTime farOff(QDate(12024, 5, 1), QTime(0, 0), Qt::UTC);
    // A year of more than four digits has no fixed text here; the helper only has to write what
    // Qt's own formatting writes.
    EXPECT_EQ(iso8601Text(farOff), farOff.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")));
    EXPECT_EQ(secondsSince1970(date), 1714566615);
    // -1.5 seconds gives -1: the division cuts toward zero, where rounding down would give -2.
    EXPECT_EQ(secondsSince1970(QDateTime::fromMSecsSinceEpoch(-1500, Qt::UTC)), -1);
    EXPECT_EQ(localDateTimeText(date), date.toLocalTime().toString("yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(localDateTimeText(date).size(), 19);
}

TEST(Helpers, PercentText)
{
    EXPECT_EQ(percentText(0.256), "26%");
    EXPECT_EQ(percentText(0.5), "50%");
    EXPECT_EQ(percentText(1), "100%");
    EXPECT_EQ(percentText(0), "0%");
}

TEST(Helpers, GenerateMessageIdIsSecondsTimesThousandPlusNoise)
{
    // The clock may tick during the call, so it is read on both sides. If both readings are
    // 1714566615, the id must lie from 1714566615000 up to, but not including, 1714566625000. That
    // range spans ten seconds, so a later id need not be larger.
    for (int i = 0; i < 200; ++i) {
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        const qint64 id = generateMessageId();
        const qint64 after = QDateTime::currentSecsSinceEpoch();
        EXPECT_GE(id, before * 1000);
        EXPECT_LT(id, after * 1000 + 10000);
    }
}

TEST(Helpers, IsHexString)
{
    // Surrounding white space is ignored and the 0x prefix is optional, but it must be lower case.
    // The prefix alone passes, while an empty or blank text does not.
    const std::pair<const char*, bool> cases[] = {
        {"0xab12", true}, {"  ab12 \n", true}, {"0x", true}, {"ABCDEF0123", true}, {"0Xab", false},
        {"0xg1", false},  {"   ", false},      {"", false},  {"0x 12", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(isHexString(QString::fromLatin1(text)), expected) << text;
}

TEST(Helpers, CompareVersions)
{
    struct Case {
        const char* candidate;
        const char* reference;
        bool newer;
    };
    // True means strictly newer. Parts compare as numbers, so 10 beats 9, and a missing part
    // equals 0, so 1.2 and 1.2.0 are the same version. -9223372036854775809 does not fit in 64
    // bits and counts as 0, which is why it beats -1.
    const Case cases[] = {
        {"1.10", "1.9", true},
        {"1.9", "1.10", false},
        {"1.2", "1.2.0", false},
        {"1.2.0", "1.2", false},
        {"2", "1.9.9", true},
        {"1.2-beta", "1.2", false},
        {"1.2.1", "1.2", true},
        {"1.x", "1.0", false},
        {"", "", false},
        {"1..2", "1.0.1", true},
        {"-1", "0", false},
        {"+2", "1", true},
        {"99999999999999999999", "1", false},
        // The 64-bit range ends are numbers like any other; one beyond them counts as 0.
        {"9223372036854775807", "9223372036854775806", true},
        {"-9223372036854775808", "-9223372036854775807", false},
        {"-9223372036854775807", "-9223372036854775808", true},
        {"0", "-9223372036854775808", true},
        {"-9223372036854775809", "-1", true},
        {"9223372036854775808", "1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compareVersions(QString::fromLatin1(c.candidate), QString::fromLatin1(c.reference)), c.newer)
            << c.candidate << " vs " << c.reference;
}

TEST(Helpers, RandomString)
{
    EXPECT_TRUE(randomString(0).isEmpty());
    const QString token = randomString(32);
    ASSERT_EQ(token.size(), 32);
    for (QChar c : token)
        EXPECT_TRUE((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'));
    // With 62 possible characters in each of 32 places, two equal results by chance are
    // practically impossible.
    EXPECT_NE(randomString(32), token);
}

TEST(Helpers, AssetNames)
{
    EXPECT_STREQ(ImageResource::broswer.name, "broswer");
    EXPECT_STREQ(ColorResource::AccentColor.name, "AccentColor");
}
