#pragma once
// The application's small enumerations: agent status and host type, the agent list order, the
// interface languages, the wallet password rules and the window theme.

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace quorvel {

// State of an agent's current task; numbers 0 to 6 on the wire.
enum class AgentStatus { Idle = 0, Submitted, Working, InputRequired, Completed, Cancelled, Failed };

// The status of a raw number: the case for 0 to 6, nothing for any other number.
std::optional<AgentStatus> agentStatusFromRawValue(std::int64_t raw);
// The status of a number as replies carry it: anything outside 0 to 6 reads as idle.
AgentStatus agentStatusReading(std::int64_t raw);
std::int64_t rawValue(AgentStatus status);
// True for working and inputRequired.
bool isBusy(AgentStatus status);
// The case name ("idle", "inputRequired", ...).
QString caseName(AgentStatus status);

// Where an agent runs; 1 and 2 on the wire.
enum class AgentHostType { Cloud = 1, Desktop = 2 };

std::optional<AgentHostType> agentHostTypeFromRawValue(std::int64_t raw);
std::int64_t rawValue(AgentHostType hostType);
QString caseName(AgentHostType hostType); // "cloud", "desktop"

// Order of the agent list; stored as an integer.
enum class AgentSort { Created = 0, RecentChats = 1 };

QList<AgentSort> allAgentSorts();
std::optional<AgentSort> agentSortFromRawValue(std::int64_t raw);
// The stored setting: 1 is recentChats, anything else created.
AgentSort agentSortFromStoredValue(std::int64_t raw);
std::int64_t rawValue(AgentSort sort);

// The interface languages, in picker order.
enum class Language { English, Chinese, German, Hindi, Indonesian, Japanese, Korean, Russian, Spanish, Vietnamese };

QList<Language> allLanguages();
// The English name ("English", ...): the stored value and the language's identity.
QString rawValue(Language language);
// Exact, case-sensitive raw value; nothing for any other text.
std::optional<Language> languageFromRawValue(QStringView raw);
// "en", "zh-Hans", "de", "hi", "id", "ja", "ko", "ru", "es", "vi".
QString localeIdentifier(Language language);
QLocale locale(Language language);
// The language's own name, as the settings screen lists it.
QString nativeName(Language language);

// The rules a new wallet password must meet, in display order.
enum class PasswordRule { Length, Lowercase, Uppercase, Numerical };

QList<PasswordRule> allPasswordRules();
QString rawValue(PasswordRule rule); // "Length", "Lowercase", "Uppercase", "Numerical"
std::optional<PasswordRule> passwordRuleFromRawValue(QStringView raw);
// The string-catalog key of the rule's text ("Password.Rule.Length", ...).
QString textKey(PasswordRule rule);
// Length: more than 7 user-perceived characters. The others: the password is a single line (no
// line terminator anywhere) holding at least one ASCII character of the rule's range.
bool isSatisfied(PasswordRule rule, const QString& password);

// The window's colour scheme.
enum class Theme { System, Dark, Light };

QList<Theme> allThemes();
QString rawValue(Theme theme); // "System", "Dark", "Light"
std::optional<Theme> themeFromRawValue(QStringView raw);

} // namespace quorvel
