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
#include <string_view>
#include <utility>
#include <vector>

namespace quorvel {

class JsonValue;
class JsonObject;
class Decimal;

using JsonArray = std::vector<JsonValue>;

// Raised by JsonValue::parse for text that is not JSON.
class JsonParseError : public std::runtime_error {
public:
    explicit JsonParseError(const std::string& message) : std::runtime_error(message) {}
};

// Sixteen bytes per value: short numbers and short ASCII texts are kept inside the value itself,
// everything else in one allocation of its own, so a large document costs a small multiple of
// its text.
class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    // The deepest nesting parse() accepts; deeper input is refused rather than risking the stack.
    static constexpr int maxDepth = 256;

    JsonValue() noexcept { clearRaw(); }
    JsonValue(std::nullptr_t) noexcept : JsonValue() {}
    JsonValue(bool value) noexcept;
    JsonValue(int value);
    JsonValue(long value);
    JsonValue(long long value);
    JsonValue(unsigned value);
    JsonValue(unsigned long value);
    JsonValue(unsigned long long value);
    // A double is written with the shortest text that reads back as the same double.
    JsonValue(double value);
    JsonValue(const Decimal& value);
    JsonValue(const QString& value);
    JsonValue(QString&& value);
    JsonValue(const char* utf8);
    JsonValue(JsonArray value);
    JsonValue(JsonObject value);

    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue();

    // A number from its JSON text; throws JsonParseError when the text is not a JSON number.
    static JsonValue number(std::string text);
    // A text given as UTF-8 (what the reader produces).
    static JsonValue fromUtf8(std::string_view utf8);

    // Parses one JSON document (surrounding white space allowed). Throws JsonParseError.
    static JsonValue parse(QByteArrayView utf8);

    Type type() const noexcept;
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    // Accessors of the matching type; they return a neutral value for other types.
    bool toBool() const;
    QString toString() const;
    std::string numberText() const;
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
    const JsonValue& operator[](const char* key) const;

    // Compact UTF-8 JSON text.
    QByteArray toJson() const;
    void appendJson(QByteArray& out) const;

    // Structural equality; numbers compare by numeric value (1.0 equals 1.00 and 1).
    bool operator==(const JsonValue& other) const;

    // Short debugging form for logs (compact JSON).
    QString debugText() const;

private:
    // The text reader builds values in place.
    friend class JsonTextReader;

    // How the value is kept: the last byte of m_raw. Inline kinds keep their bytes at the start
    // and their length in the byte before the kind; the others keep a pointer at the start.
    enum class Kind : std::uint8_t { Null, False, True, InlineNumber, HeapNumber, InlineAscii, HeapString, Array, Object };
    static constexpr std::size_t inlineCapacity = 14;

    Kind kind() const noexcept { return Kind(m_raw[15]); }
    void setKind(Kind kind) noexcept { m_raw[15] = static_cast<unsigned char>(kind); }
    void clearRaw() noexcept;
    void* pointer() const noexcept;
    void setPointer(Kind kind, void* pointer) noexcept;
    std::string_view inlineText() const noexcept;
    void setInline(Kind kind, std::string_view text) noexcept;
    void setNumberText(std::string_view text);
    void release() noexcept;
    void copyFrom(const JsonValue& other);
    // The number's text without copying it.
    std::string_view numberView() const noexcept;

    alignas(8) unsigned char m_raw[16];
};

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

// Writes a text as a JSON string literal (with quotes) to out.
void appendJsonString(QByteArray& out, QStringView text);

} // namespace quorvel
