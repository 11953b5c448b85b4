#pragma once
// Small stateless helpers shared by every subsystem: digests, secure random values, date texts,
// percent text, chat request ids, hex and version checks, random tokens, and a check of a JSON
// object's members.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace quorvel {

class JsonValue;

// The 32-byte SHA-256 digest.
QByteArray sha256Digest(QByteArrayView bytes);

// count bytes from the system's cryptographic random generator; nothing when it reports a failure.
std::optional<QByteArray> secureRandomData(qsizetype count);

// Reads an internet date-time ("2024-05-01T12:00:00Z", "…+08:00"), with or without fractional
// seconds. Nothing for any other text. The result is in UTC.
std::optional<QDateTime> parseISO8601(QStringView text);
// The milliseconds since 1970 of the text parseISO8601 reads, without building a date: for times
// read in bulk, such as every line of a busy log.
std::optional<qint64> iso8601Milliseconds(QStringView text);

// ISO 8601 text in UTC ("2024-05-01T12:00:00Z"); with fractionalSeconds, milliseconds are added.
QString iso8601Text(const QDateTime& date, bool fractionalSeconds = false);

// "yyyy-MM-dd HH:mm:ss" in the user's time zone (Gregorian calendar, Western digits).
QString localDateTimeText(const QDateTime& date);

// Whole seconds since 1970, the fraction cut off toward zero.
std::int64_t secondsSince1970(const QDateTime& date);

// The fraction as a whole percentage with "%": 0.256 -> "26%".
QString percentText(double fraction);

// A JSON-RPC request id of the chat channel: whole seconds now * 1000 + a uniform random 0..9999.
std::int64_t generateMessageId();

// True for hexadecimal digits with an optional lower-case "0x" prefix, blanks trimmed; "0x" alone
// counts, an empty or blank text does not.
bool isHexString(QStringView text);

// True when candidate is a newer dotted version than reference ("1.10" is newer than "1.9").
bool compareVersions(QStringView candidate, QStringView reference);

// A signed integer from text in the given radix (2 to 36) with an optional "+" or "-"; nothing for
// an empty text, a character that is not a digit of the radix, or a value outside 64 bits.
std::optional<std::int64_t> parseInt(QStringView text, int radix = 10);
// length characters drawn uniformly from A-Z, a-z and 0-9 with the secure generator.
QString randomString(qsizetype length);

// Whether the value is a JSON object whose every member is a text.
bool isObjectOfStrings(const JsonValue& value);

} // namespace quorvel
