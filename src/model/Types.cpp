/*
 * Converts small enumerations to and from their stored or wire values and checks wallet passwords.
 * The FromRawValue functions give nothing for unknown input, while agentStatusReading and
 * agentSortFromStoredValue fall back to a default. Languages share one table; password rules and
 * themes are looked up by comparing rawValue over their full list, so a case left out of that list
 * cannot be read back.
 */
#include "model/Types.h"

#include <QTextBoundaryFinder>

namespace quorvel {

std::optional<AgentStatus> agentStatusFromRawValue(std::int64_t raw)
{
    // The check has to precede the cast, which would turn 7 into a status that is no case. The
    // upper bound must grow with the enumeration.
    if (raw < 0 || raw > 6)
        return std::nullopt;
    return AgentStatus(raw);
}

AgentStatus agentStatusReading(std::int64_t raw)
{
    return agentStatusFromRawValue(raw).value_or(AgentStatus::Idle);
}

std::int64_t rawValue(AgentStatus status)
{
    return std::int64_t(status);
}

bool isBusy(AgentStatus status)
{
    return status == AgentStatus::Working || status == AgentStatus::InputRequired;
}

QString caseName(AgentStatus status)
{
    switch (status) {
    case AgentStatus::Idle: return QStringLiteral("idle");
    case AgentStatus::Submitted: return QStringLiteral("submitted");
    case AgentStatus::Working: return QStringLiteral("working");
    case AgentStatus::InputRequired: return QStringLiteral("inputRequired");
    case AgentStatus::Completed: return QStringLiteral("completed");
    case AgentStatus::Cancelled: return QStringLiteral("cancelled");
    case AgentStatus::Failed: return QStringLiteral("failed");
    }
    // Reached only by a value that is no case. The switch has no default, which lets a compiler
    // warn when a new case is left out.
    return QString();
}

std::optional<AgentHostType> agentHostTypeFromRawValue(std::int64_t raw)
{
    if (raw == 1)
        return AgentHostType::Cloud;
    if (raw == 2)
        return AgentHostType::Desktop;
    return std::nullopt;
}

std::int64_t rawValue(AgentHostType hostType)
{
    return std::int64_t(hostType);
}

QString caseName(AgentHostType hostType)
{
    return hostType == AgentHostType::Cloud ? QStringLiteral("cloud") : QStringLiteral("desktop");
}

QList<AgentSort> allAgentSorts()
{
    return {AgentSort::Created, AgentSort::RecentChats};
}

std::optional<AgentSort> agentSortFromRawValue(std::int64_t raw)
{
    if (raw == 0)
        return AgentSort::Created;
    if (raw == 1)
        return AgentSort::RecentChats;
    return std::nullopt;
}

AgentSort agentSortFromStoredValue(std::int64_t raw)
{
    // A stored 2 gives Created here, where agentSortFromRawValue gives nothing.
    return raw == 1 ? AgentSort::RecentChats : AgentSort::Created;
}

std::int64_t rawValue(AgentSort sort)
{
    return std::int64_t(sort);
}

namespace {

// One language's row. The texts are zero-terminated literals, which fromUtf16 and fromLatin1 rely
// on as they get no length; locale must stay plain Latin-1.
struct LanguageInfo {
    Language language;
    const char16_t* raw;
    const char* locale;
    const char16_t* nativeName;
};

// The own names as their readers write them, spelled out as code points so no editor or font can
// quietly swap one for a look-alike (U+65E5 is not the Kangxi radical U+2F47; Hindi's vowel sign
// U+093F follows its consonant in memory, though it is drawn before it).
const LanguageInfo languageTable[] = {
    {Language::English, u"English", "en", u"English"},
    {Language::Chinese, u"Chinese", "zh-Hans", u"\u4E2D\u6587"},
    {Language::German, u"German", "de", u"Deutsch"},
    {Language::Hindi, u"Hindi", "hi", u"\u0939\u093F\u0928\u094D\u0926\u0940"},
    {Language::Indonesian, u"Indonesian", "id", u"Indonesia"},
    {Language::Japanese, u"Japanese", "ja", u"\u65E5\u672C\u8A9E"},
    {Language::Korean, u"Korean", "ko", u"\uD55C\uAD6D\uC5B4"},
    {Language::Russian, u"Russian", "ru", u"\u0440\u0443\u0441\u0441\u043A\u0438\u0439"},
    {Language::Spanish, u"Spanish", "es", u"Espa\u00F1ol"},
    {Language::Vietnamese, u"Vietnamese", "vi", u"Ti\u1EBFng Vi\u1EC7t"},
};

const LanguageInfo& info(Language language)
{
    // Indexes by the enumeration's number without a bounds check, so the table's rows must follow
    // the order of the Language cases: Chinese is 1 and picks the second row. A new language goes
    // to the same position in both.
    return languageTable[int(language)];
}

} // namespace

QList<Language> allLanguages()
{
    QList<Language> out;
    for (const auto& entry : languageTable)
        out.append(entry.language);
    return out;
}

QString rawValue(Language language)
{
    return QString::fromUtf16(info(language).raw);
}

std::optional<Language> languageFromRawValue(QStringView raw)
{
    for (const auto& entry : languageTable) {
        if (raw == QStringView(entry.raw))
            return entry.language;
    }
    return std::nullopt;
}

QString localeIdentifier(Language language)
{
    return QString::fromLatin1(info(language).locale);
}

QLocale locale(Language language)
{
    // Built from the identifier, so Chinese asks QLocale for the simplified script through
    // "zh-Hans".
    return QLocale(localeIdentifier(language));
}

QString nativeName(Language language)
{
    return QString::fromUtf16(info(language).nativeName);
}

QList<PasswordRule> allPasswordRules()
{
    return {PasswordRule::Length, PasswordRule::Lowercase, PasswordRule::Uppercase, PasswordRule::Numerical};
}

QString rawValue(PasswordRule rule)
{
    switch (rule) {
    case PasswordRule::Length: return QStringLiteral("Length");
    case PasswordRule::Lowercase: return QStringLiteral("Lowercase");
    case PasswordRule::Uppercase: return QStringLiteral("Uppercase");
    case PasswordRule::Numerical: return QStringLiteral("Numerical");
    }
    return QString();
}

std::optional<PasswordRule> passwordRuleFromRawValue(QStringView raw)
{
    for (PasswordRule rule : allPasswordRules()) {
        if (raw == rawValue(rule))
            return rule;
    }
    return std::nullopt;
}

QString textKey(PasswordRule rule)
{
    // Changing a raw value also changes this key, so the string catalog has to follow.
    return QStringLiteral("Password.Rule.") + rawValue(rule);
}

namespace {

// Counts by stepping from one grapheme boundary to the next until the finder gives -1. The letter
// e followed by the combining accent U+0301 counts as one, although the string holds two code
// units. Empty text gives 0.
qsizetype userPerceivedLength(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

// The characters that end a line for an ICU pattern: "." never matches them, so a "whole input"
// match of ".*" fails on any of them.
bool isLineTerminator(char16_t c)
{
    return (c >= 0x000A && c <= 0x000D) || c == 0x0085 || c == 0x2028 || c == 0x2029;
}

// Whether "(?=.*[lo-hi]).*$" matches the whole password under ICU rules.
bool singleLineContains(const QString& password, char16_t lo, char16_t hi)
{
    bool found = false;
    // The scan goes on after a hit, because a later line terminator still fails the password: "a"
    // followed by U+000A gives false. Looking at single UTF-16 units is enough, since surrogates
    // lie outside the ASCII ranges asked for. An empty password gives false.
    for (QChar ch : password) {
        const char16_t c = ch.unicode();
        if (isLineTerminator(c))
            return false;
        if (c >= lo && c <= hi)
            found = true;
    }
    return found;
}

} // namespace

// Judges one rule by itself, so a caller who needs them all has to go through allPasswordRules.
// "Passw0rd" has 8 characters and meets all four; "passw0r" has 7 and fails Length, since 7 is not
// more than 7, and fails Uppercase as well.
bool isSatisfied(PasswordRule rule, const QString& password)
{
    switch (rule) {
    case PasswordRule::Length: return userPerceivedLength(password) > 7;
    case PasswordRule::Lowercase: return singleLineContains(password, u'a', u'z');
    case PasswordRule::Uppercase: return singleLineContains(password, u'A', u'Z');
    case PasswordRule::Numerical: return singleLineContains(password, u'0', u'9');
    }
    return false;
}

QList<Theme> allThemes()
{
    // This order differs from that of no other list here by accident of lookup: themeFromRawValue
    // compares texts, so reordering affects only callers that show the list.
    return {Theme::System, Theme::Dark, Theme::Light};
}

QString rawValue(Theme theme)
{
    switch (theme) {
    case Theme::System: return QStringLiteral("System");
    case Theme::Dark: return QStringLiteral("Dark");
    case Theme::Light: return QStringLiteral("Light");
    }
    return QString();
}

std::optional<Theme> themeFromRawValue(QStringView raw)
{
    for (Theme theme : allThemes()) {
        if (raw == rawValue(theme))
            return theme;
    }
    return std::nullopt;
}

} // namespace quorvel
