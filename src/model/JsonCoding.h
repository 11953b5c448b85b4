#pragma once
// Decoding and encoding of records from and to JsonValue.
//
// Decoding rules shared by every record:
//  - a required key that is missing, null or of another JSON type fails the whole decode with a
//    DecodingError that names the key's path ("agents[2].status");
//  - an optional key that is missing or null reads as the record's default;
//  - keys a record does not name are ignored;
//  - in KeyStyle::SnakeCase (backend replies) each member name of an object decoded as a record is
//    converted from snake_case before it is matched; member names of objects decoded as maps
//    (form data, environment values, ...) are data and are never converted.
//
// A record type R takes part by providing `static R fromJson(const JsonReader&)` and, when it is
// also written, `JsonValue toJson() const` (plain camelCase keys).

#include "model/BigUInt.h"
#include "model/Decimal.h"
#include "model/Errors.h"
#include "model/JsonValue.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <type_traits>
#include <vector>

namespace quorvel {

enum class KeyStyle {
    Plain, // keys are the records' own camelCase names (local forms)
    SnakeCase, // keys arrive in snake_case and are converted before matching (backend replies)
};

// The backend's snake_case to camelCase rule: "invite_codes" -> "inviteCodes",
// "_private_key_" -> "_privateKey_", "plain" and "___" unchanged.
QString convertFromSnakeCase(const QString& key);
// Whether convertFromSnakeCase(wireKey) equals memberKey, without building the converted text.
bool snakeCaseKeyMatches(QStringView wireKey, QStringView memberKey);

class DecodingError : public Error {
public:
    enum class Kind { KeyNotFound, ValueNotFound, TypeMismatch, DataCorrupted };

    DecodingError(Kind kind, QString path, QString detail);

    Kind kind() const { return m_kind; }
    // Where in the document the failure is ("" for the root).
    const QString& path() const { return m_path; }
    QString description() const override;

private:
    Kind m_kind;
    QString m_path;
    QString m_detail;
};

class JsonReader;

template <typename T>
concept JsonDecodableRecord = requires(const JsonReader& reader)
{
    {
        T::fromJson(reader)
        } -> std::convertible_to<T>;
};

template <typename T>
concept JsonEncodableRecord = requires(const T& value)
{
    {
        value.toJson()
        } -> std::convertible_to<JsonValue>;
};

template <typename T, typename Enable = void>
struct JsonCodec;

QString jsonTypeName(const JsonValue& value);
[[noreturn]] void throwTypeMismatch(const QString& path, const char* expected, const JsonValue& found);
QString jsonChildPath(const QString& path, QStringView key);
QString jsonIndexPath(const QString& path, std::size_t index);

// Reads the members of one JSON object under a key style.
class JsonReader {
public:
    // Throws DecodingError (type mismatch) when value is not an object.
    JsonReader(const JsonValue& value, KeyStyle style, QString path = QString());

    KeyStyle style() const { return m_style; }
    const QString& path() const { return m_path; }
    const JsonValue& value() const { return *m_value; }

    // The member matching the record key, or nullptr when absent. A null member is returned as is.
    const JsonValue* find(QStringView key) const;
    // Present and not null.
    bool has(QStringView key) const
    {
        const JsonValue* v = find(key);
        return v && !v->isNull();
    }

    template <typename T>
    T required(QStringView key) const
    {
        const JsonValue* v = find(key);
        if (!v)
            throw DecodingError(DecodingError::Kind::KeyNotFound, jsonChildPath(m_path, key), QStringLiteral("key not found"));
        if (v->isNull())
            throw DecodingError(DecodingError::Kind::ValueNotFound, jsonChildPath(m_path, key), QStringLiteral("value is null"));
        return decodeMember<T>(*v, key);
    }

    // Missing or null: fallback. Present with the wrong type: DecodingError.
    template <typename T>
    T optional(QStringView key, T fallback = T{}) const
    {
        const JsonValue* v = find(key);
        if (!v || v->isNull())
            return fallback;
        return decodeMember<T>(*v, key);
    }

    // Missing or null: no value. Present with the wrong type: DecodingError.
    template <typename T>
    std::optional<T> optionalValue(QStringView key) const
    {
        const JsonValue* v = find(key);
        if (!v || v->isNull())
            return std::nullopt;
        return decodeMember<T>(*v, key);
    }

    // Missing, null or of any unreadable form: fallback. For fields that tolerate malformed values.
    template <typename T>
    T lenient(QStringView key, T fallback = T{}) const
    {
        const JsonValue* v = find(key);
        if (!v || v->isNull())
            return fallback;
        try {
            return decodeMember<T>(*v, key);
        } catch (const DecodingError&) {
            return fallback;
        }
    }

    // A required date: missing or null fails; a text that is not an ISO 8601 date reads as now.
    QDateTime requiredDate(QStringView key) const;
    // An optional date: missing, null or unreadable reads as now.
    QDateTime dateOrNow(QStringView key) const;
    // An optional date that stays absent when missing or null (unreadable text reads as now).
    std::optional<QDateTime> optionalDate(QStringView key) const;

private:
    // Decodes a member's value; the member's path is built only when the codec needs it (nested
    // records and lists, and failures).
    template <typename T>
    T decodeMember(const JsonValue& v, QStringView key) const
    {
        if constexpr (requires { JsonCodec<T>::tryDecode(v); }) {
            if (auto value = JsonCodec<T>::tryDecode(v))
                return std::move(*value);
        }
        return JsonCodec<T>::decode(v, m_style, jsonChildPath(m_path, key));
    }

    const JsonValue* m_value;
    KeyStyle m_style;
    QString m_path;
};

// Decodes a whole value as T.
template <typename T>
T decodeJson(const JsonValue& value, KeyStyle style, const QString& path = QString())
{
    return JsonCodec<T>::decode(value, style, path);
}

// Parses and decodes; text that is not JSON fails with DecodingError (data corrupted).
JsonValue parseJsonForDecoding(QByteArrayView bytes);
template <typename T>
T decodeJson(QByteArrayView bytes, KeyStyle style)
{
    return JsonCodec<T>::decode(parseJsonForDecoding(bytes), style, QString());
}

template <typename T>
JsonValue encodeJson(const T& value)
{
    return JsonCodec<T>::encode(value);
}

// ---- codecs of the basic types ----

template <>
struct JsonCodec<JsonValue> {
    static JsonValue decode(const JsonValue& v, KeyStyle, const QString&) { return v; }
    static JsonValue encode(const JsonValue& v) { return v; }
};

template <>
struct JsonCodec<JsonObject> {
    static JsonObject decode(const JsonValue& v, KeyStyle, const QString& path)
    {
        if (!v.isObject())
            throwTypeMismatch(path, "object", v);
        return v.object();
    }
    static JsonValue encode(const JsonObject& v) { return JsonValue(v); }
};

template <>
struct JsonCodec<bool> {
    static std::optional<bool> tryDecode(const JsonValue& v)
    {
        return v.isBool() ? std::optional<bool>(v.toBool()) : std::nullopt;
    }
    static bool decode(const JsonValue& v, KeyStyle, const QString& path)
    {
        if (!v.isBool())
            throwTypeMismatch(path, "boolean", v);
        return v.toBool();
    }
    static JsonValue encode(bool v) { return JsonValue(v); }
};

template <typename T>
struct JsonCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    // The value when it is a whole number in range; nothing otherwise (decode() then says why).
    static std::optional<T> tryDecode(const JsonValue& v)
    {
        if (!v.isNumber())
            return std::nullopt;
        if constexpr (std::is_signed_v<T>) {
            auto n = v.toInt64();
            if (!n || *n < std::numeric_limits<T>::min() || *n > std::numeric_limits<T>::max())
                return std::nullopt;
            return T(*n);
        } else {
            auto n = v.toUInt64();
            if (!n || *n > std::numeric_limits<T>::max())
                return std::nullopt;
            return T(*n);
        }
    }
    static T decode(const JsonValue& v, KeyStyle, const QString& path)
    {
        if (!v.isNumber())
            throwTypeMismatch(path, "integer", v);
        if constexpr (std::is_signed_v<T>) {
            auto n = v.toInt64();
            if (!n || *n < std::numeric_limits<T>::min() || *n > std::numeric_limits<T>::max())
                throwTypeMismatch(path, "integer in range", v);
            return T(*n);
        } else {
            auto n = v.toUInt64();
            if (!n || *n > std::numeric_limits<T>::max())
                throwTypeMismatch(path, "unsigned integer in range", v);
            return T(*n);
        }
    }
    static JsonValue encode(T v) { return JsonValue(v); }
};

template <>
struct JsonCodec<double> {
    static double decode(const JsonValue& v, KeyStyle, const QString& path)
    {
        if (!v.isNumber())
            throwTypeMismatch(path, "number", v);
        return v.toDouble();
    }
    static JsonValue encode(double v) { return JsonValue(v); }
};

template <>
struct JsonCodec<QString> {
    static std::optional<QString> tryDecode(const JsonValue& v)
    {
        return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
    }
    static QString decode(const JsonValue& v, KeyStyle, const QString& path)
    {
        if (!v.isString())
            throwTypeMismatch(path, "string", v);
        return v.toString();
    }
    static JsonValue encode(const QString& v) { return JsonValue(v); }
};

template <>
struct JsonCodec<Decimal> {
    static Decimal decode(const JsonValue& v, KeyStyle, const QString& path)
    {
        if (!v.isNumber())
            throwTypeMismatch(path, "number", v);
        auto d = v.toDecimal();
        if (!d)
            throw DecodingError(DecodingError::Kind::DataCorrupted, path, QStringLiteral("number out of range"));
        return *d;
    }
    static JsonValue encode(const Decimal& v) { return JsonValue(v); }
};

template <typename T>
struct JsonCodec<std::optional<T>> {
    static std::optional<T> decode(const JsonValue& v, KeyStyle style, const QString& path)
    {
        if (v.isNull())
            return std::nullopt;
        return JsonCodec<T>::decode(v, style, path);
    }
    static JsonValue encode(const std::optional<T>& v) { return v ? JsonCodec<T>::encode(*v) : JsonValue(); }
};

template <typename List>
struct JsonListCodec {
    using T = typename List::value_type;
    static List decode(const JsonValue& v, KeyStyle style, const QString& path)
    {
        if (!v.isArray())
            throwTypeMismatch(path, "array", v);
        List out;
        out.reserve(decltype(out.size())(v.array().size()));
        std::size_t i = 0;
        for (const JsonValue& element : v.array())
            out.push_back(JsonCodec<T>::decode(element, style, jsonIndexPath(path, i++)));
        return out;
    }
    static JsonValue encode(const List& list)
    {
        JsonArray out;
        out.reserve(std::size_t(list.size()));
        for (const T& element : list)
            out.push_back(JsonCodec<T>::encode(element));
        return JsonValue(std::move(out));
    }
};

template <typename T>
struct JsonCodec<std::vector<T>> : JsonListCodec<std::vector<T>> {
};
template <typename T>
struct JsonCodec<QList<T>> : JsonListCodec<QList<T>> {
};

// Maps keep their keys exactly as they stand: they are data, not record keys.
template <typename Map>
struct JsonMapCodec {
    using T = typename Map::mapped_type;
    static Map decode(const JsonValue& v, KeyStyle style, const QString& path)
    {
        if (!v.isObject())
            throwTypeMismatch(path, "object", v);
        Map out;
        for (const auto& [key, element] : v.object())
            out[key] = JsonCodec<T>::decode(element, style, jsonChildPath(path, key));
        return out;
    }
    static JsonValue encode(const Map& map)
    {
        JsonObject out;
        for (auto it = map.begin(); it != map.end(); ++it) {
            if constexpr (requires { it.key(); })
                out.appendUnchecked(it.key(), JsonCodec<T>::encode(it.value()));
            else
                out.appendUnchecked(it->first, JsonCodec<T>::encode(it->second));
        }
        return JsonValue(std::move(out));
    }
};

template <typename T>
struct JsonCodec<QMap<QString, T>> : JsonMapCodec<QMap<QString, T>> {
};
template <typename T>
struct JsonCodec<std::map<QString, T>> : JsonMapCodec<std::map<QString, T>> {
};

template <typename T>
requires JsonDecodableRecord<T> || JsonEncodableRecord<T>
struct JsonCodec<T> {
    static T decode(const JsonValue& v, KeyStyle style, const QString& path) requires JsonDecodableRecord<T>
    {
        return T::fromJson(JsonReader(v, style, path));
    }
    static JsonValue encode(const T& value) requires JsonEncodableRecord<T> { return value.toJson(); }
};

} // namespace quorvel
