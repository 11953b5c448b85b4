#pragma once
// A JSON value of any kind that decodes and encodes as itself.
//
// Numbers keep the exact text they were read with (or were built from), so an amount such as 12.5,
// an 18-decimal token amount or a 19-digit integer never passes through a double. Objects keep the
// order in which their members were read or inserted; that order is the order they are written in.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace quorvel {

class JsonValue;
class Decimal;

using JsonArray = std::vector<JsonValue>;

// An object whose members keep their order. Lookups are linear: objects on the wire are small.
class JsonObject {
public:
    using Member = std::pair<QString, JsonValue>;
    using const_iterator = std::vector<Member>::const_iterator;

    JsonObject() = default;
    JsonObject(std::initializer_list<Member> members);

    // The member's value, or nullptr when there is no member of that name.
    const JsonValue* find(QStringView key) const;
    JsonValue* find(QStringView key);
    bool contains(QStringView key) const { return find(key) != nullptr; }

    // Sets a member: replaces the value in place when the key exists, appends it otherwise.
    void insert(const QString& key, JsonValue value);
    // Removes the member; returns whether it existed.
    bool remove(QStringView key);

    qsizetype size() const { return qsizetype(m_members.size()); }
    bool isEmpty() const { return m_members.empty(); }
    const_iterator begin() const { return m_members.begin(); }
    const_iterator end() const { return m_members.end(); }
    void reserve(std::size_t n) { m_members.reserve(n); }
    // Appends without looking for an existing member (for decoders that already know the key is new).
    void appendUnchecked(QString key, JsonValue value);

    // Objects are equal when they have the same member names with equal values, in any order.
    bool operator==(const JsonObject& other) const;

private:
    std::vector<Member> m_members;
};

// Raised by JsonValue::parse for text that is not JSON.
class JsonParseError : public std::runtime_error {
public:
    explicit JsonParseError(const std::string& message) : std::runtime_error(message) {}
};

class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    // The deepest nesting parse() accepts; deeper input is refused rather than risking the stack.
    static constexpr int maxDepth = 256;

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : m_value(value) {}
    JsonValue(int value);
    JsonValue(long value);
    JsonValue(long long value);
    JsonValue(unsigned value);
    JsonValue(unsigned long value);
    JsonValue(unsigned long long value);
    // A double is written with the shortest text that reads back as the same double.
    JsonValue(double value);
    JsonValue(const Decimal& value);
    JsonValue(const QString& value) : m_value(value) {}
    JsonValue(QString&& value) : m_value(std::move(value)) {}
    JsonValue(const char* utf8) : m_value(QString::fromUtf8(utf8)) {}
    JsonValue(JsonArray value) : m_value(std::move(value)) {}
    JsonValue(JsonObject value) : m_value(std::move(value)) {}

    // A number from its JSON text; throws JsonParseError when the text is not a JSON number.
    static JsonValue number(std::string text);

    // Parses one JSON document (surrounding white space allowed). Throws JsonParseError.
    static JsonValue parse(QByteArrayView utf8);

    Type type() const { return Type(m_value.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    // Accessors of the matching type; they return a neutral value for other types.
    bool toBool() const;
    QString toString() const;
    const std::string& numberText() const;
    // The number as a whole value, when it is one within range (12.0 and 1e2 are whole; 12.5 is not).
    std::optional<std::int64_t> toInt64() const;
    std::optional<std::uint64_t> toUInt64() const;
    double toDouble() const;
    std::optional<Decimal> toDecimal() const;

    const JsonArray& array() const;
    JsonArray& array();
    const JsonObject& object() const;
    JsonObject& object();

    // Member lookup on an object; a null value for a missing member or a non-object.
    const JsonValue& operator[](QStringView key) const;
    const JsonValue& operator[](const char* key) const { return (*this)[QString::fromUtf8(key)]; }

    // Compact UTF-8 JSON text.
    QByteArray toJson() const;
    void appendJson(QByteArray& out) const;

    // Structural equality; numbers compare by numeric value (1.0 equals 1.00 and 1).
    bool operator==(const JsonValue& other) const;

    // Short debugging form for logs (compact JSON).
    QString debugText() const { return QString::fromUtf8(toJson()); }

private:
    struct Number {
        std::string text;
    };
    explicit JsonValue(Number number) : m_value(std::move(number)) {}

    std::variant<std::monostate, bool, Number, QString, JsonArray, JsonObject> m_value;
};

// Writes a text as a JSON string literal (with quotes) to out.
void appendJsonString(QByteArray& out, QStringView text);

} // namespace quorvel
