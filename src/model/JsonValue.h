#pragma once
// A JSON value of any kind that decodes and encodes as itself.
//
// Numbers keep the exact text they were read with (or were built from), so an amount such as 12.5,
// an 18-decimal token amount or a 19-digit integer never passes through a double. Objects keep the
// order in which their members were read or inserted; that order is the order they are written in.
//
// The form is chosen for the chat channel's throughput and the memory of what it keeps: a value
// is sixteen bytes, an object one allocation of its exact size, and the reader keeps its member
// names and scratch buffers per thread. chat_frames_bench (notifications decoded per second,
// beside QJsonDocument), chat_large_frame_bench (a 16 MB frame's time and, with --peak, its memory
// against its size) and startup_memory_bench (the window loaded with 10,000 messages and 100,000
// log lines as frames: at most 45 MiB over an empty window) measure it.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <cstring>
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

// An object whose members keep their order. Lookups are linear: objects on the wire are small.
//
// The members live in one allocation sized to fit them (none at all for an empty object), so the
// object itself is a single pointer that a JsonValue keeps inside its own sixteen bytes.
class JsonObject {
public:
    using Member = std::pair<QString, JsonValue>;
    using const_iterator = const Member*;

    JsonObject() noexcept = default;
    JsonObject(std::initializer_list<Member> members);
    JsonObject(const JsonObject& other);
    JsonObject(JsonObject&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    JsonObject& operator=(const JsonObject& other);
    JsonObject& operator=(JsonObject&& other) noexcept;
    ~JsonObject();

    // The member's value, or nullptr when there is no member of that name.
    const JsonValue* find(QStringView key) const;
    JsonValue* find(QStringView key);
    bool contains(QStringView key) const { return find(key) != nullptr; }

    // Sets a member: replaces the value in place when the key exists, appends it otherwise.
    void insert(const QString& key, JsonValue value);
    // Removes the member; returns whether it existed.
    bool remove(QStringView key);

    qsizetype size() const noexcept;
    bool isEmpty() const noexcept { return size() == 0; }
    const_iterator begin() const noexcept;
    const_iterator end() const noexcept;
    // Makes room for n members in all, so that appending up to n allocates nothing more.
    void reserve(std::size_t n);
    // Appends without looking for an existing member (for decoders that already know the key is new).
    void appendUnchecked(QString key, JsonValue value);

    // Objects are equal when they have the same member names with equal values, in any order.
    bool operator==(const JsonObject& other) const;

private:
    // The text reader hands over the members it gathered.
    friend class JsonTextReader;

    // A count, a capacity, then the members.
    struct Block;

    // An object of exactly these members, moved out of their place.
    static JsonObject takeMembers(Member* first, std::size_t count);

    Member* members() const noexcept;
    void grow(std::size_t capacity);
    static Block* allocate(std::size_t capacity);
    static void destroy(Block* block) noexcept;

    Block* m_block = nullptr;
};

// Sixteen bytes per value: short numbers and short ASCII texts are kept inside the value itself,
// objects and other texts as a pointer to one allocation of their own, so a large document costs
// a small multiple of its text.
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
    JsonValue(JsonObject value) noexcept;

    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept
    {
        std::memcpy(m_raw, other.m_raw, sizeof m_raw);
        other.clearRaw();
    }
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue()
    {
        if (kind() >= Kind::HeapNumber)
            destroy();
    }

    // A number from its JSON text; throws JsonParseError when the text is not a JSON number.
    static JsonValue number(std::string text);
    // A text given as UTF-8 (what the reader produces).
    static JsonValue fromUtf8(std::string_view utf8);

    // Parses one JSON document (surrounding white space allowed). Throws JsonParseError.
    static JsonValue parse(QByteArrayView utf8);

    Type type() const noexcept;
    bool isNull() const noexcept { return kind() == Kind::Null; }
    bool isBool() const noexcept { return kind() == Kind::False || kind() == Kind::True; }
    bool isNumber() const noexcept { return kind() == Kind::InlineNumber || kind() == Kind::HeapNumber; }
    bool isString() const noexcept { return kind() == Kind::InlineAscii || kind() == Kind::HeapString; }
    bool isArray() const noexcept { return kind() == Kind::Array; }
    bool isObject() const noexcept { return kind() == Kind::Object; }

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
    // and their length in the byte before the kind. An object keeps the JsonObject itself; the
    // other kinds keep a pointer at the start. Every kind from HeapNumber on owns something.
    enum class Kind : std::uint8_t { Null, False, True, InlineNumber, InlineAscii, HeapNumber, HeapString, Array, Object };
    static constexpr std::size_t inlineCapacity = 14;

    Kind kind() const noexcept { return Kind(m_raw[15]); }
    void setKind(Kind kind) noexcept { m_raw[15] = static_cast<unsigned char>(kind); }
    void clearRaw() noexcept
    {
        std::memset(m_raw, 0, sizeof m_raw);
        setKind(Kind::Null);
    }
    void* pointer() const noexcept;
    void setPointer(Kind kind, void* pointer) noexcept;
    std::string_view inlineText() const noexcept;
    void setInline(Kind kind, std::string_view text) noexcept;
    void setNumberText(std::string_view text);
    // Takes a text over.
    void setString(QString&& text);
    void setObject(JsonObject&& object) noexcept;
    // Frees what the value owns (kinds from HeapNumber on) and leaves its bytes as they are.
    void destroy() noexcept;
    void release() noexcept
    {
        if (kind() >= Kind::HeapNumber)
            destroy();
        clearRaw();
    }
    void copyFrom(const JsonValue& other);
    // The number's text without copying it.
    std::string_view numberView() const noexcept;

    alignas(8) unsigned char m_raw[16];
};

inline JsonObject::const_iterator JsonObject::end() const noexcept
{
    return begin() + size();
}

// Writes a text as a JSON string literal (with quotes) to out.
void appendJsonString(QByteArray& out, QStringView text);

} // namespace quorvel
