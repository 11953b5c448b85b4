/*
 * Turns a finished request into log text with secrets masked, along two separate paths. Parameters
 * arrive as parsed JSON: objectText, memberText and valueText call each other down the tree, and
 * memberText decides by name what to hide. A reply arrives as raw bytes, so replyText scans its
 * text instead, with stringEnd, valueEnd and skipSpace finding where each piece ends. Both paths
 * ask LogMask the same questions in the same order, so a change to the masking has to be made in
 * both. Nothing here keeps state between calls.
 */
#include "api/RequestLog.h"

#include "model/LogMask.h"

#include <QStringDecoder>
#include <QUrl>

namespace quorvel {

namespace {

// Declared ahead because valueText and objectText recurse into each other, the latter through
// memberText.
QString objectText(const JsonObject& object);

QString valueText(const JsonValue& value)
{
    switch (value.type()) {
    case JsonValue::Type::Null: return QStringLiteral("nil");
    case JsonValue::Type::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case JsonValue::Type::Number: return QString::fromStdString(value.numberText());
    case JsonValue::Type::String: return RequestLog::quoted(value.toString());
    case JsonValue::Type::Array: {
        QStringList items;
        // Items have no name of their own, so masking happens either earlier, in memberText for
        // the whole array, or deeper, in objectText for an object among them.
        for (const JsonValue& item : value.array())
            items.append(valueText(item));
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case JsonValue::Type::Object: return objectText(value.object());
    }
    return QString();
}

// A member's value as the log shows it: what LogMask leaves out is written as the mask.
QString memberText(QStringView key, const JsonValue& value)
{
    // Comes first and ignores the value's type, so a null, a number or a whole object under a
    // credential name is hidden too.
    if (LogMask::isCredentialKey(key))
        return RequestLog::mask;
    // The names inside stay readable and only their values go: {"A":"x","B":1} becomes ["A": mask,
    // "B": mask].
    if (LogMask::isSecretMapKey(key) && value.isObject()) {
        if (value.object().isEmpty())
            return QStringLiteral("[:]");
        QStringList items;
        for (const JsonObject::Member& member : value.object())
            items.append(RequestLog::quoted(member.first) + QStringLiteral(": ") + RequestLog::mask);
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    // Any other type under such a name is masked whole. Null falls through to valueText and prints
    // as nil.
    if (LogMask::isSecretMapKey(key) && !value.isNull())
        return RequestLog::mask;
    if (LogMask::isSignedURLKey(key) && value.isString())
        return RequestLog::quoted(LogMask::maskedURLText(value.toString()));
    return valueText(value);
}

QString objectText(const JsonObject& object)
{
    if (object.isEmpty())
        return QStringLiteral("[:]");
    QStringList items;
    for (const JsonObject::Member& member : object)
        items.append(RequestLog::quoted(member.first) + QStringLiteral(": ") + memberText(member.first, member.second));
    return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Index just past the JSON string literal that starts at text[start] ('"'); -1 when unterminated.
qsizetype stringEnd(const QString& text, qsizetype start)
{
    // A backslash skips the character after it, so an escaped quote does not end the literal: for
    // "a\"b" the scan passes index 3 and returns 6.
    for (qsizetype i = start + 1; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\'))
            ++i;
        else if (text[i] == QLatin1Char('"'))
            return i + 1;
    }
    return -1;
}

// Index just past the JSON value that starts at text[start]; tolerant of malformed text.
qsizetype valueEnd(const QString& text, qsizetype start)
{
    // Reached when the text ends right after a colon; the empty range keeps the callers' indexes
    // within the text.
    if (start >= text.size())
        return start;
    const QChar first = text[start];
    if (first == QLatin1Char('"')) {
        const qsizetype end = stringEnd(text, start);
        return end < 0 ? text.size() : end;
    }
    if (first == QLatin1Char('{') || first == QLatin1Char('[')) {
        // Braces and brackets share one counter. For {"a":[1]} it goes 1, 2, 1, 0 and the result
        // is 9, the length of the text.
        int depth = 0;
        for (qsizetype i = start; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == QLatin1Char('"')) {
                const qsizetype end = stringEnd(text, i);
                if (end < 0)
                    return text.size();
                // Strings are jumped over so that a brace inside one is not counted. The loop's
                // own ++i then lands exactly on end.
                i = end - 1;
            } else if (c == QLatin1Char('{') || c == QLatin1Char('[')) {
                ++depth;
            } else if (c == QLatin1Char('}') || c == QLatin1Char(']')) {
                if (--depth == 0)
                    return i + 1;
            }
        }
        // Never closed: the value takes the rest of the text, so a caller that masks it leaves no
        // tail behind.
        return text.size();
    }
    // A number, true, false or null has no closing mark and ends at the next delimiter or space.
    // The result equals start when a delimiter comes at once, as in {"a":}.
    qsizetype i = start;
    while (i < text.size() && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('}') && text[i] != QLatin1Char(']')
           && !text[i].isSpace())
        ++i;
    return i;
}

qsizetype skipSpace(const QString& text, qsizetype i)
{
    while (i < text.size() && text[i].isSpace())
        ++i;
    return i;
}

// The object literal text[start, end) with its member names kept and every value masked; the
// walk stops at the first thing that is not a member, so malformed text loses its values too.
QString maskedMembers(const QString& text, qsizetype start, qsizetype end)
{
    QString out = QStringLiteral("{");
    qsizetype i = skipSpace(text, start + 1);
    while (i < end && text[i] == QLatin1Char('"')) {
        const qsizetype nameEnd = stringEnd(text, i);
        if (nameEnd < 0 || nameEnd > end)
            break;
        const qsizetype colon = skipSpace(text, nameEnd);
        if (colon >= end || text[colon] != QLatin1Char(':'))
            break;
        // More than the opening brace means that a member was already written.
        if (out.size() > 1)
            out += QLatin1Char(',');
        out += QStringView(text).mid(i, nameEnd - i).toString() + QStringLiteral(":\"") + RequestLog::mask + QLatin1Char('"');
        // The value is only measured, never copied to the output; nested objects and arrays are
        // passed over in one step.
        i = skipSpace(text, valueEnd(text, skipSpace(text, colon + 1)));
        if (i < end && text[i] == QLatin1Char(','))
            i = skipSpace(text, i + 1);
    }
    return out + QLatin1Char('}');
}

} // namespace

QString RequestLog::quoted(QStringView text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case 0: out += QLatin1String("\\0"); break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                out += QStringLiteral("\\u{%1}").arg(c.unicode(), 0, 16);
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString RequestLog::parametersText(const std::optional<JsonObject>& parameters)
{
    return parameters ? objectText(*parameters) : QStringLiteral("[:]");
}

QString RequestLog::headersText(const QList<QPair<QByteArray, QByteArray>>& headers)
{
    QStringList lines;
    for (const auto& [name, value] : headers) {
        // Header names are case-insensitive in HTTP, so "authorization" has to match as well.
        const bool secret = QByteArrayView(name).compare("Authorization", Qt::CaseInsensitive) == 0;
        lines.append(QString::fromLatin1(name) + QStringLiteral(": ") + (secret ? QString(mask) : QString::fromLatin1(value)));
    }
    return lines.join(QLatin1Char('\n'));
}

QString RequestLog::replyText(QByteArrayView body)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // Decoding happens in this conversion to QString, so hasError() has an answer only after it.
    QString text = decoder(body);
    if (decoder.hasError())
        return QString();

    // Walk the text once; a string literal followed by ":" is a member name.
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        // Whatever lies outside string literals is copied unchanged, which keeps the reply's own
        // spacing and line breaks.
        if (text[i] != QLatin1Char('"')) {
            out += text[i++];
            continue;
        }
        const qsizetype end = stringEnd(text, i);
        if (end < 0) {
            out += QStringView(text).mid(i);
            break;
        }
        out += QStringView(text).mid(i, end - i);
        const qsizetype colon = skipSpace(text, end);
        // No colon follows, so this string is a value or an array item. It is already copied and
        // the walk goes on behind it.
        if (colon >= text.size() || text[colon] != QLatin1Char(':')) {
            i = end;
            continue;
        }
        // The name without its quotes: for "ab" at index 0, end is 4 and the slice is 2 characters
        // from index 1.
        const QStringView key = QStringView(text).mid(i + 1, end - i - 2);
        const qsizetype valueStart = skipSpace(text, colon + 1);
        out += QStringView(text).mid(end, valueStart - end);
        const QChar first = valueStart < text.size() ? text[valueStart] : QChar();
        // The mask is written as a quoted string whatever type it replaces, so the reply keeps its
        // JSON shape.
        if (LogMask::isCredentialKey(key)) {
            out += QLatin1Char('"') + mask + QLatin1Char('"');
            i = valueEnd(text, valueStart);
        } else if (LogMask::isSecretMapKey(key) && first == QLatin1Char('{')) {
            const qsizetype valueStop = valueEnd(text, valueStart);
            out += maskedMembers(text, valueStart, valueStop);
            i = valueStop;
        } else if (LogMask::isSecretMapKey(key) && first != QLatin1Char('n')) {
            out += QLatin1Char('"') + mask + QLatin1Char('"');
            i = valueEnd(text, valueStart);
        } else if (LogMask::isSignedURLKey(key) && first == QLatin1Char('"')) {
            const qsizetype valueStop = valueEnd(text, valueStart);
            const QStringView literal = QStringView(text).mid(valueStart, valueStop - valueStart);
            // The literal still has its quotes, so the part up to the question mark brings the
            // opening one and only the closing one is added: "f?s=1" becomes "f?, the mask and a
            // quote.
            const qsizetype question = literal.indexOf(QLatin1Char('?'));
            if (question >= 0)
                out += literal.left(question + 1).toString() + mask + QLatin1Char('"');
            else
                out += literal;
            i = valueStop;
        } else {
            // Only moves on to the value without copying it: the main loop reads it next and so
            // finds member names nested inside it at any depth.
            i = valueStart;
        }
    }
    return out;
}

QList<QByteArray> RequestLog::writes(const QByteArray& method, const QUrl& url, const std::optional<JsonObject>& parameters,
                                     const QList<QPair<QByteArray, QByteArray>>& headers, const std::optional<QByteArray>& body,
                                     const QString& failure)
{
    QList<QByteArray> out;
    out.append(quoted(u">>>>>>>>>>>>>>>>Request").toUtf8() + '\n');
    out.append(quoted(QString::fromLatin1(method) + QLatin1Char(' ') + url.toString(QUrl::FullyEncoded)).toUtf8() + '\n');
    // Only the label is quoted; the dictionary follows in its own notation, so no parameters gives
    // "Parameters: " [:].
    out.append((quoted(u"Parameters: ") + QLatin1Char(' ') + parametersText(parameters)).toUtf8() + '\n');
    out.append((quoted(u"Headers: ") + QLatin1Char(' ') + headersText(headers)).toUtf8() + '\n');
    out.append(quoted(u"Response->").toUtf8() + '\n');
    // A body wins over the failure text, even when it is empty. Quoting escapes its line breaks,
    // so a reply of many lines stays on one.
    if (body)
        out.append(quoted(replyText(*body)).toUtf8() + '\n');
    else
        out.append(failure.toUtf8() + '\n');
    return out;
}

} // namespace quorvel
