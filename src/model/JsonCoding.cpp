/*
 * Matches the member names of JSON objects to record keys and turns failures into a DecodingError
 * that says where in the document they arose. A JsonReader wraps one object; its required and
 * optional reads go through find(), which compares names either exactly or by the snake_case rule,
 * and the codecs extend the path with jsonChildPath and jsonIndexPath as they go down. The
 * snake_case rule exists twice, as a conversion and as a comparison without allocation, and the
 * two have to agree. The date readers build on the string reads and put the current UTC time in
 * place of text they can't parse.
 */
#include "model/JsonCoding.h"

#include "model/Helpers.h"

#include <algorithm>

namespace quorvel {

// Lowercases the first part, capitalizes the later ones and keeps outer underscores: "URL_path"
// gives "urlPath" and "a__b" gives "aB", since a run of underscores counts as one break. "URL"
// alone stays as it is, because without an inner underscore nothing is lowercased.
QString convertFromSnakeCase(const QString& key)
{
    const qsizetype first = [&] {
        for (qsizetype i = 0; i < key.size(); ++i) {
            if (key[i] != u'_')
                return i;
        }
        return qsizetype(-1);
    }();
    if (first < 0)
        return key; // only underscores (or empty)
    qsizetype last = key.size() - 1;
    // Ends at first at the latest, because a character other than "_" is known to exist by now.
    while (key[last] == u'_')
        --last;
    // No "_" between the first and last non-"_" characters: unchanged.
    if (key.indexOf(u'_', first) == -1 || key.indexOf(u'_', first) > last)
        return key;

    QString out;
    out.reserve(key.size());
    out.append(QStringView(key).left(first));
    bool firstPart = true;
    qsizetype i = first;
    while (i <= last) {
        while (i <= last && key[i] == u'_')
            ++i;
        const qsizetype start = i;
        while (i <= last && key[i] != u'_')
            ++i;
        const QStringView part = QStringView(key).mid(start, i - start);
        if (part.isEmpty())
            continue;
        if (firstPart) {
            out.append(part.toString().toLower());
            firstPart = false;
        } else {
            out.append(part.left(1).toString().toUpper());
            out.append(part.mid(1).toString().toLower());
        }
    }
    out.append(QStringView(key).mid(last + 1));
    return out;
}

// Has to give the same answer as convertFromSnakeCase for every key, so a change to the rule
// belongs in both. For "invite_user_id" the walk expects "invite", then "User", then "Id", and
// stops at the first difference.
bool snakeCaseKeyMatches(QStringView wireKey, QStringView memberKey)
{
    // An ASCII first character reads as itself or, when the first part is lowercased, as its
    // lower case: anything else is no match.
    if (!wireKey.isEmpty() && !memberKey.isEmpty()) {
        const char16_t w = wireKey.front().unicode();
        const char16_t m = memberKey.front().unicode();
        if (w < 0x80 && m != w && m != (w >= u'A' && w <= u'Z' ? char16_t(w + 32) : w))
            return false;
    }
    // Most names have no "_" at all and stand as they are.
    const char16_t* const wire = wireKey.utf16();
    if (std::find(wire, wire + wireKey.size(), u'_') == wire + wireKey.size())
        return wireKey == memberKey;
    qsizetype first = 0;
    while (first < wireKey.size() && wireKey[first] == u'_')
        ++first;
    if (first == wireKey.size())
        return wireKey == memberKey; // only underscores (or empty): unchanged
    qsizetype last = wireKey.size() - 1;
    while (wireKey[last] == u'_')
        --last;
    const qsizetype inner = wireKey.indexOf(u'_', first);
    if (inner == -1 || inner > last)
        return wireKey == memberKey; // nothing to convert

    // Keys outside ASCII take the general path (full Unicode case mapping).
    for (QChar c : wireKey) {
        if (c.unicode() >= 0x80)
            return convertFromSnakeCase(wireKey.toString()) == memberKey;
    }

    // Walks the converted key character by character against memberKey.
    qsizetype m = 0;
    // Consumes one character of memberKey if it is the expected one; m is the length of the prefix
    // matched so far.
    const auto next = [&](char16_t c) {
        if (m >= memberKey.size() || memberKey[m].unicode() != c)
            return false;
        ++m;
        return true;
    };
    const auto lower = [](char16_t c) { return char16_t(c >= u'A' && c <= u'Z' ? c + 32 : c); };
    const auto upper = [](char16_t c) { return char16_t(c >= u'a' && c <= u'z' ? c - 32 : c); };

    for (qsizetype i = 0; i < first; ++i) {
        if (!next(wireKey[i].unicode()))
            return false;
    }
    bool firstPart = true;
    qsizetype i = first;
    while (i <= last) {
        while (i <= last && wireKey[i] == u'_')
            ++i;
        const qsizetype start = i;
        while (i <= last && wireKey[i] != u'_')
            ++i;
        if (start == i)
            continue;
        for (qsizetype k = start; k < i; ++k) {
            const char16_t c = wireKey[k].unicode();
            if (!next(!firstPart && k == start ? upper(c) : lower(c)))
                return false;
        }
        firstPart = false;
    }
    for (qsizetype k = last + 1; k < wireKey.size(); ++k) {
        if (!next(wireKey[k].unicode()))
            return false;
    }
    // A longer memberKey is no match: "user_i" yields "userI", which uses up just five of the six
    // characters of "userId".
    return m == memberKey.size();
}

DecodingError::DecodingError(Kind kind, QString path, QString detail)
    : m_kind(kind), m_path(std::move(path)), m_detail(std::move(detail))
{
}

// A missing key reads: The data couldn't be read: "agents[2].status" is missing (key not found).
QString DecodingError::description() const
{
    QString what;
    switch (m_kind) {
    case Kind::KeyNotFound: what = QStringLiteral("missing"); break;
    case Kind::ValueNotFound: what = QStringLiteral("null"); break;
    case Kind::TypeMismatch: what = QStringLiteral("of the wrong type"); break;
    case Kind::DataCorrupted: what = QStringLiteral("not valid"); break;
    }
    const QString where = m_path.isEmpty() ? QStringLiteral("The data") : QStringLiteral("\"%1\"").arg(m_path);
    // The three texts go into one arg() call, which replaces the markers in a single pass; chained
    // calls would also replace a "%1" that came in with a path or detail.
    return QStringLiteral("The data couldn't be read: %1 is %2 (%3).").arg(where, what, m_detail);
}

QString jsonTypeName(const JsonValue& value)
{
    switch (value.type()) {
    case JsonValue::Type::Null: return QStringLiteral("null");
    case JsonValue::Type::Bool: return QStringLiteral("boolean");
    case JsonValue::Type::Number: return QStringLiteral("number");
    case JsonValue::Type::String: return QStringLiteral("string");
    case JsonValue::Type::Array: return QStringLiteral("array");
    case JsonValue::Type::Object: return QStringLiteral("object");
    }
    return QString();
}

void throwTypeMismatch(const QString& path, const char* expected, const JsonValue& found)
{
    throw DecodingError(DecodingError::Kind::TypeMismatch, path,
                        QStringLiteral("expected %1, found %2").arg(QLatin1String(expected), jsonTypeName(found)));
}

// At the root the path is empty and the key stands alone, so paths start with "agents", not
// ".agents".
QString jsonChildPath(const QString& path, QStringView key)
{
    if (path.isEmpty())
        return key.toString();
    QString out;
    out.reserve(path.size() + key.size() + 1);
    out.append(path).append(u'.').append(key);
    return out;
}

QString jsonIndexPath(const QString& path, std::size_t index)
{
    return path + u'[' + QString::number(index) + u']';
}

// Keeps a pointer to value, not a copy, so the value has to outlive the reader.
JsonReader::JsonReader(const JsonValue& value, KeyStyle style, QString path)
    : m_value(&value), m_style(style), m_path(std::move(path))
{
    // Uses m_path, since the path parameter has been moved from by now.
    if (!value.isObject())
        throwTypeMismatch(m_path, "object", value);
}

// Under SnakeCase the first match in member order wins: with both "user_id" and "userId" present,
// either can answer for "userId", and the earlier one does.
const JsonValue* JsonReader::find(QStringView key) const
{
    const JsonObject& object = m_value->object();
    if (m_style == KeyStyle::Plain)
        return object.find(key);
    // The first character rules most members out before the full rule is applied: an ASCII one
    // reads as itself or as its lower case (see snakeCaseKeyMatches).
    const char16_t first = key.isEmpty() ? 0 : key.front().unicode();
    for (const auto& member : object) {
        const QString& name = member.first;
        if (!name.isEmpty() && !key.isEmpty()) {
            const char16_t w = name.front().unicode();
            if (w < 0x80 && w != first && first != (w >= u'A' && w <= u'Z' ? char16_t(w + 32) : w))
                continue;
        }
        if (snakeCaseKeyMatches(name, key))
            return &member.second;
    }
    return nullptr;
}

// Only text that fails to parse is replaced by the current time; a missing, null or non-string
// member throws from required().
QDateTime JsonReader::requiredDate(QStringView key) const
{
    const QString text = required<QString>(key);
    auto date = parseISO8601(text);
    return date ? *date : QDateTime::currentDateTimeUtc();
}

// The fallback here covers missing and null alone, as optionalDate has already replaced unreadable
// text. A member that is not a string still throws.
QDateTime JsonReader::dateOrNow(QStringView key) const
{
    auto date = optionalDate(key);
    return date ? *date : QDateTime::currentDateTimeUtc();
}

std::optional<QDateTime> JsonReader::optionalDate(QStringView key) const
{
    auto text = optionalValue<QString>(key);
    if (!text)
        return std::nullopt;
    auto date = parseISO8601(*text);
    return date ? *date : QDateTime::currentDateTimeUtc();
}

// Turns the parser's own exception into a DecodingError with an empty path, meaning the root, so
// callers of decodeJson meet one error type for bad text and bad content alike.
JsonValue parseJsonForDecoding(QByteArrayView bytes)
{
    try {
        return JsonValue::parse(bytes);
    } catch (const JsonParseError& e) {
        throw DecodingError(DecodingError::Kind::DataCorrupted, QString(),
                            QStringLiteral("The given data was not valid JSON: %1").arg(QString::fromUtf8(e.what())));
    }
}

} // namespace quorvel
