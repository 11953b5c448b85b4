// The application's enumerations, the password rules and runtime status lines.

#include "model/RuntimeMessage.h"
#include "model/Types.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using namespace quorvel;

// Checks how the enumerations convert to and from raw numbers and texts, which passwords meet
// which rule, how status lines compare and print, and how integers are parsed. The tests share no
// state and can run in any order. The strict conversions give an empty optional for an unknown
// value, while the lenient ones for read or stored numbers fall back to a fixed case. The password
// test walks a table and names the row in any failure.
TEST(AgentStatus, RawValuesAndBusy)
{
    for (int raw = 0; raw <= 6; ++raw)
        EXPECT_EQ(rawValue(*agentStatusFromRawValue(raw)), raw);
    // The numbers just outside 0 to 6 give no status at all, so a caller of the strict conversion
    // has to handle the empty optional.
    EXPECT_FALSE(agentStatusFromRawValue(7));
    EXPECT_FALSE(agentStatusFromRawValue(-1));
    // The lenient conversion turns an unknown number such as 255 into Idle but still keeps a known
    // one such as 3.
    EXPECT_EQ(agentStatusReading(255), AgentStatus::Idle);
    EXPECT_EQ(agentStatusReading(3), AgentStatus::InputRequired);
    EXPECT_EQ(caseName(AgentStatus::InputRequired), "inputRequired");
    for (int raw = 0; raw <= 6; ++raw) {
        const auto status = AgentStatus(raw);
        // Every status is tried, so one that starts or stops counting as busy shows up here.
        // Waiting for input counts as busy, not just working.
        EXPECT_EQ(isBusy(status), status == AgentStatus::Working || status == AgentStatus::InputRequired);
    }
    EXPECT_EQ(agentHostTypeFromRawValue(1), AgentHostType::Cloud);
    EXPECT_EQ(agentHostTypeFromRawValue(2), AgentHostType::Desktop);
    EXPECT_FALSE(agentHostTypeFromRawValue(3));
    EXPECT_EQ(caseName(AgentHostType::Desktop), "desktop");
}

TEST(AgentSort, RawValues)
{
    EXPECT_EQ(allAgentSorts(), (QList<AgentSort>{AgentSort::Created, AgentSort::RecentChats}));
    EXPECT_EQ(agentSortFromRawValue(1), AgentSort::RecentChats);
    EXPECT_FALSE(agentSortFromRawValue(2));
    EXPECT_FALSE(agentSortFromRawValue(-1));
    EXPECT_EQ(agentSortFromStoredValue(1), AgentSort::RecentChats);
    // A stored number that no longer fits, such as 7, falls back to Created, where the strict
    // conversion above gives nothing for 2.
    EXPECT_EQ(agentSortFromStoredValue(7), AgentSort::Created);
}

TEST(Language, RawValuesLocalesAndOwnNames)
{
    QStringList order;
    for (Language language : allLanguages())
        order << rawValue(language);
    // Joining pins the order as well as the content: English comes first and the others follow
    // alphabetically.
    EXPECT_EQ(order.join(u','), "English,Chinese,German,Hindi,Indonesian,Japanese,Korean,Russian,Spanish,Vietnamese");
    EXPECT_EQ(languageFromRawValue(u"English"), Language::English);
    // Raw texts match by exact case, so a lower-case spelling is an unknown language.
    EXPECT_FALSE(languageFromRawValue(u"english"));
    EXPECT_EQ(localeIdentifier(Language::Chinese), "zh-Hans");
    // The script has to survive the step from identifier to locale, because the language alone
    // does not tell simplified from traditional Chinese.
    EXPECT_EQ(locale(Language::Chinese).script(), QLocale::SimplifiedHanScript);
    EXPECT_EQ(locale(Language::German).language(), QLocale::German);

    // Code points, not look-alikes: ha, vowel sign i, na, virama, da, vowel sign ii; the sun
    // ideograph U+65E5, not the Kangxi radical U+2F47.
    EXPECT_EQ(nativeName(Language::Hindi), QString::fromUtf16(u"\u0939\u093F\u0928\u094D\u0926\u0940"));
    EXPECT_EQ(nativeName(Language::Japanese), QString::fromUtf16(u"\u65E5\u672C\u8A9E"));
    EXPECT_EQ(nativeName(Language::Russian), QString::fromUtf8("русский"));
    EXPECT_EQ(nativeName(Language::Vietnamese), QString::fromUtf8("Tiếng Việt"));
    EXPECT_EQ(nativeName(Language::Chinese), QString::fromUtf8("中文"));
    EXPECT_EQ(nativeName(Language::Korean), QString::fromUtf8("한국어"));
    EXPECT_EQ(nativeName(Language::Spanish), QString::fromUtf8("Español"));
}

TEST(Theme, RawValues)
{
    EXPECT_EQ(themeFromRawValue(u"Dark"), Theme::Dark);
    EXPECT_FALSE(themeFromRawValue(u"dark"));
    EXPECT_EQ(rawValue(Theme::System), "System");
}

TEST(PasswordRule, Cases)
{
    struct Case {
        const char* name;
        QString password;
        bool length, lower, upper, digit;
    };
    const QString thumb = QString::fromUtf8("\U0001F44D\U0001F3FD"); // one character, four UTF-16 units
    // Three emoji held together by two zero-width joiners: one character to the reader, but
    // 2+1+2+1+2 = 8 UTF-16 units.
    const QString family = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    // Length counts characters as a reader sees them: seven thumbs are 28 units and still too
    // short. Accented letters count neither as lower nor as upper case. A line break of any kind
    // listed here fails the three content rules, even with matching characters before it, while
    // the length rule still holds; a tab does no such harm.
    const Case cases[] = {
        {"seven", "abcDE12", false, true, true, true},
        {"eight", "abcDE123", true, true, true, true},
        {"eight emoji", thumb.repeated(8), true, false, false, false},
        {"seven emoji", thumb.repeated(7), false, false, false, false},
        {"eight family emoji", family.repeated(8), true, false, false, false},
        {"accented capitals and digits", QString::fromUtf8("ÄÖÜÉ1234"), true, false, false, true},
        {"accented small letters", QString::fromUtf8("äöüéß"), false, false, false, false},
        {"trailing line feed", "abcDE123\n", true, false, false, false},
        {"inner carriage return", "abc\rDE123", true, false, false, false},
        {"line separator", QString::fromUtf16(u"abcDE123\u2028"), true, false, false, false},
        {"next line", QString::fromUtf16(u"abcDE123\u0085"), true, false, false, false},
        {"tab is fine", "abc\tDE12", true, true, true, true},
        {"empty", "", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isSatisfied(PasswordRule::Length, c.password), c.length);
        EXPECT_EQ(isSatisfied(PasswordRule::Lowercase, c.password), c.lower);
        EXPECT_EQ(isSatisfied(PasswordRule::Uppercase, c.password), c.upper);
        EXPECT_EQ(isSatisfied(PasswordRule::Numerical, c.password), c.digit);
    }
    EXPECT_EQ(textKey(PasswordRule::Numerical), "Password.Rule.Numerical");
    EXPECT_EQ(passwordRuleFromRawValue(u"Length"), PasswordRule::Length);
    EXPECT_FALSE(passwordRuleFromRawValue(u"length"));
}

TEST(RuntimeMessage, EqualityHashAndDescription)
{
    RuntimeMessage a{RuntimeMessage::Category::Chromium, 0, RuntimeMessage::State::Idle, "120", "https://c/a.zip"};
    RuntimeMessage b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.downloadUrl = "https://c/b.zip";
    EXPECT_FALSE(a == b);
    b = a;
    b.progress = 0.5;
    EXPECT_FALSE(a == b);
    // Negative zero equals zero although its bits differ, so the hash must agree too; otherwise
    // two equal messages could land in different buckets of a hash table.
    b.progress = -0.0;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // NaN is unequal even to itself, so two messages with otherwise equal fields no longer compare
    // equal.
    a.progress = b.progress = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(a == b);

    const RuntimeMessage m{RuntimeMessage::Category::Dependencies, 0, RuntimeMessage::State::Downloading, "4", "u"};
    // The whole text is pinned, including the leading line of blanks and the decimal that a
    // progress of zero keeps: 0.0, not 0.
    EXPECT_EQ(m.description(),
              QStringLiteral("                \n    category: dependencies\n    state: downloading\n"
                             "    progress: 0.0\n    version: 4\n    downloadUrl: u\n"));
    RuntimeMessage half = m;
    half.progress = 0.25;
    EXPECT_TRUE(half.description().contains("progress: 0.25\n"));

    EXPECT_EQ(decodeJson<RuntimeMessage::Category>(JsonValue("python"), KeyStyle::Plain), RuntimeMessage::Category::Python);
    // A text in the wrong case and a number both raise DecodingError; no default is put in their
    // place.
    EXPECT_THROW(decodeJson<RuntimeMessage::Category>(JsonValue("Python"), KeyStyle::Plain), DecodingError);
    EXPECT_THROW(decodeJson<RuntimeMessage::Category>(JsonValue(1), KeyStyle::Plain), DecodingError);
    EXPECT_EQ(encodeJson(RuntimeMessage::Category::Chromium).toJson(), "\"chromium\"");
    EXPECT_FALSE(runtimeStateFromRawValue(u"Idle"));
}

#include "model/Helpers.h"

TEST(Helpers, ParseInt)
{
    EXPECT_EQ(parseInt(u"42"), 42);
    EXPECT_EQ(parseInt(u"-42"), -42);
    EXPECT_EQ(parseInt(u"+7"), 7);
    // Digits above 9 are accepted in both letter cases, and a sign may stand before them in any of
    // the bases tried: -FF is -255.
    EXPECT_EQ(parseInt(u"ff", 16), 255);
    EXPECT_EQ(parseInt(u"-FF", 16), -255);
    EXPECT_EQ(parseInt(u"101", 2), 5);
    EXPECT_EQ(parseInt(u"9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    // The smallest value has no positive counterpart in 64 bits, so building the number first and
    // negating it afterwards would overflow here.
    EXPECT_EQ(parseInt(u"-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    // One above the largest value gives nothing instead of wrapping round to a negative number.
    EXPECT_FALSE(parseInt(u"9223372036854775808"));
    // The whole text has to be a number: a trailing letter, a digit outside the base, an empty
    // text, a lone sign or a leading blank each give nothing.
    EXPECT_FALSE(parseInt(u"12a"));
    EXPECT_FALSE(parseInt(u"2", 2));
    EXPECT_FALSE(parseInt(u""));
    EXPECT_FALSE(parseInt(u"-"));
    EXPECT_FALSE(parseInt(u" 1"));
}
