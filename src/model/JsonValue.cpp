#include "model/JsonValue.h"

#include "model/Decimal.h"

#include <nlohmann/json.hpp>

#include <QHash>

#include <unordered_map>

#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>

namespace quorvel {

namespace {

bool isJsonNumberText(std::string_view s)
{
    std::size_t i = 0;
    auto digits = [&] {
        std::size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        return i - start;
    };
    if (i < s.size() && s[i] == '-')
        ++i;
    if (i < s.size() && s[i] == '0') {
        ++i;
    } else if (digits() == 0) {
        return false;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (digits() == 0)
            return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == s.size();
}

template <typename T>
std::string integerText(T value)
{
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    return std::string(buf, end);
}

// Builds a JsonValue tree from the parser's events, keeping every number's text.
//
// Members and elements are gathered in scratch buffers that are reused from one container to the
// next at the same depth, so each finished object or small array is allocated once at its exact
// size; a long array takes its buffer over rather than holding a second copy while it is made.
// Member names repeat across the objects of a reply; they are shared rather than converted anew.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    JsonValue root;
    std::string error;

    bool null() override { return put(JsonValue()); }
    bool boolean(bool v) override { return put(JsonValue(v)); }
    bool number_integer(number_integer_t v) override { return put(JsonValue::number(integerText(v))); }
    bool number_unsigned(number_unsigned_t v) override { return put(JsonValue::number(integerText(v))); }
    bool number_float(number_float_t, const string_t& text) override { return put(JsonValue::number(text)); }
    bool string(string_t& v) override { return put(JsonValue::fromUtf8(v)); }
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override { return open(true); }
    bool key(string_t& k) override
    {
        top().pendingKey = memberName(k);
        return true;
    }
    bool end_object() override
    {
        Frame& frame = top();
        JsonObject object;
        object.reserve(frame.members.size());
        for (auto& member : frame.members)
            object.appendUnchecked(std::move(member.first), std::move(member.second));
        close();
        return put(JsonValue(std::move(object)));
    }
    bool start_array(std::size_t) override { return open(false); }
    bool end_array() override
    {
        Frame& frame = top();
        JsonArray array;
        if (frame.elements.size() >= handedOverElements) {
            // A long array keeps the buffer it was gathered in: copying it to an exact size would
            // hold both at once.
            array = std::move(frame.elements);
            frame.elements = JsonArray();
        } else {
            array.assign(std::make_move_iterator(frame.elements.begin()), std::make_move_iterator(frame.elements.end()));
        }
        close();
        return put(JsonValue(std::move(array)));
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override
    {
        error = "invalid JSON at byte " + std::to_string(position) + ": " + ex.what();
        return false;
    }

private:
    struct Frame {
        bool isObject = false;
        std::vector<JsonObject::Member> members;
        // Positions of the members by name, kept once an object has grown past indexedMembers.
        QHash<QString, std::size_t> index;
        JsonArray elements;
        QString pendingKey;
    };
    std::vector<Frame> m_frames; // m_frames[0 .. m_depth) are open; the rest keep their buffers
    std::size_t m_depth = 0;
    std::unordered_map<std::string, QString> m_names;

    // At most this many distinct member names are shared; further ones are converted each time.
    static constexpr std::size_t maxSharedNames = 4096;
    // Objects up to this size look for a repeated name by a plain walk; larger ones use the index,
    // so an object with very many members is still read in linear time.
    static constexpr std::size_t indexedMembers = 32;
    // Arrays of at least this many elements take over the scratch buffer instead of a copy of it.
    static constexpr std::size_t handedOverElements = 4096;

    Frame& top() { return m_frames[m_depth - 1]; }

    bool open(bool isObject)
    {
        if (m_depth >= std::size_t(JsonValue::maxDepth)) {
            error = "JSON nesting deeper than " + std::to_string(JsonValue::maxDepth);
            return false;
        }
        if (m_depth == m_frames.size())
            m_frames.emplace_back();
        Frame& frame = m_frames[m_depth++];
        frame.isObject = isObject;
        frame.members.clear();
        frame.index.clear();
        frame.elements.clear();
        return true;
    }
    void close()
    {
        Frame& frame = top();
        frame.members.clear();
        frame.index.clear();
        frame.elements.clear();
        --m_depth;
    }
    QString memberName(const std::string& utf8)
    {
        if (auto it = m_names.find(utf8); it != m_names.end())
            return it->second;
        QString name = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        if (m_names.size() < maxSharedNames)
            m_names.emplace(utf8, name);
        return name;
    }
    bool put(JsonValue v)
    {
        if (m_depth == 0) {
            root = std::move(v);
            return true;
        }
        Frame& frame = top();
        if (!frame.isObject) {
            frame.elements.push_back(std::move(v));
            return true;
        }
        // Later duplicates replace earlier ones, as most JSON readers do.
        if (frame.members.size() < indexedMembers) {
            for (auto& member : frame.members) {
                if (member.first == frame.pendingKey) {
                    member.second = std::move(v);
                    frame.pendingKey.clear();
                    return true;
                }
            }
        } else {
            if (frame.index.isEmpty()) {
                frame.index.reserve(qsizetype(frame.members.size() * 2));
                for (std::size_t i = 0; i < frame.members.size(); ++i)
                    frame.index.insert(frame.members[i].first, i);
            }
            const auto existing = frame.index.constFind(frame.pendingKey);
            if (existing != frame.index.constEnd()) {
                frame.members[*existing].second = std::move(v);
                frame.pendingKey.clear();
                return true;
            }
            frame.index.insert(frame.pendingKey, frame.members.size());
        }
        frame.members.emplace_back(std::move(frame.pendingKey), std::move(v));
        frame.pendingKey = QString();
        return true;
    }
};

const JsonValue& nullValue()
{
    static const JsonValue value;
    return value;
}

} // namespace

JsonObject::JsonObject(std::initializer_list<Member> members)
{
    m_members.reserve(members.size());
    for (const Member& m : members)
        insert(m.first, m.second);
}

const JsonValue* JsonObject::find(QStringView key) const
{
    for (const Member& m : m_members) {
        if (m.first == key)
            return &m.second;
    }
    return nullptr;
}

JsonValue* JsonObject::find(QStringView key)
{
    for (Member& m : m_members) {
        if (m.first == key)
            return &m.second;
    }
    return nullptr;
}

void JsonObject::insert(const QString& key, JsonValue value)
{
    if (JsonValue* existing = find(key))
        *existing = std::move(value);
    else
        m_members.emplace_back(key, std::move(value));
}

void JsonObject::appendUnchecked(QString key, JsonValue value)
{
    m_members.emplace_back(std::move(key), std::move(value));
}

bool JsonObject::remove(QStringView key)
{
    for (auto it = m_members.begin(); it != m_members.end(); ++it) {
        if (it->first == key) {
            m_members.erase(it);
            return true;
        }
    }
    return false;
}

bool JsonObject::operator==(const JsonObject& other) const
{
    if (m_members.size() != other.m_members.size())
        return false;
    for (const Member& m : m_members) {
        const JsonValue* theirs = other.find(m.first);
        if (!theirs || !(m.second == *theirs))
            return false;
    }
    return true;
}

void JsonValue::clearRaw() noexcept
{
    std::memset(m_raw, 0, sizeof m_raw);
    setKind(Kind::Null);
}

void* JsonValue::pointer() const noexcept
{
    void* p = nullptr;
    std::memcpy(&p, m_raw, sizeof p);
    return p;
}

void JsonValue::setPointer(Kind kind, void* p) noexcept
{
    std::memcpy(m_raw, &p, sizeof p);
    setKind(kind);
}

std::string_view JsonValue::inlineText() const noexcept
{
    return std::string_view(reinterpret_cast<const char*>(m_raw), m_raw[14]);
}

void JsonValue::setInline(Kind kind, std::string_view text) noexcept
{
    std::memcpy(m_raw, text.data(), text.size());
    m_raw[14] = static_cast<unsigned char>(text.size());
    setKind(kind);
}

void JsonValue::setNumberText(std::string_view text)
{
    if (text.size() <= inlineCapacity)
        setInline(Kind::InlineNumber, text);
    else
        setPointer(Kind::HeapNumber, new std::string(text));
}

void JsonValue::release() noexcept
{
    switch (kind()) {
    case Kind::HeapNumber: delete static_cast<std::string*>(pointer()); break;
    case Kind::HeapString: delete static_cast<QString*>(pointer()); break;
    case Kind::Array: delete static_cast<JsonArray*>(pointer()); break;
    case Kind::Object: delete static_cast<JsonObject*>(pointer()); break;
    default: break;
    }
    clearRaw();
}

void JsonValue::copyFrom(const JsonValue& other)
{
    switch (other.kind()) {
    case Kind::HeapNumber: setPointer(Kind::HeapNumber, new std::string(*static_cast<const std::string*>(other.pointer()))); break;
    case Kind::HeapString: setPointer(Kind::HeapString, new QString(*static_cast<const QString*>(other.pointer()))); break;
    case Kind::Array: setPointer(Kind::Array, new JsonArray(*static_cast<const JsonArray*>(other.pointer()))); break;
    case Kind::Object: setPointer(Kind::Object, new JsonObject(*static_cast<const JsonObject*>(other.pointer()))); break;
    default: std::memcpy(m_raw, other.m_raw, sizeof m_raw); break;
    }
}

JsonValue::JsonValue(const JsonValue& other)
{
    clearRaw();
    copyFrom(other);
}

JsonValue::JsonValue(JsonValue&& other) noexcept
{
    std::memcpy(m_raw, other.m_raw, sizeof m_raw);
    other.clearRaw();
}

JsonValue& JsonValue::operator=(const JsonValue& other)
{
    if (this != &other) {
        JsonValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept
{
    if (this != &other) {
        // The other value may live inside this one (a member or an element): take it first.
        unsigned char taken[sizeof m_raw];
        std::memcpy(taken, other.m_raw, sizeof taken);
        other.clearRaw();
        release();
        std::memcpy(m_raw, taken, sizeof m_raw);
    }
    return *this;
}

JsonValue::~JsonValue()
{
    release();
}

JsonValue::JsonValue(bool value) noexcept
{
    clearRaw();
    setKind(value ? Kind::True : Kind::False);
}

JsonValue::JsonValue(int value) { clearRaw(); setNumberText(integerText(value)); }
JsonValue::JsonValue(long value) { clearRaw(); setNumberText(integerText(value)); }
JsonValue::JsonValue(long long value) { clearRaw(); setNumberText(integerText(value)); }
JsonValue::JsonValue(unsigned value) { clearRaw(); setNumberText(integerText(value)); }
JsonValue::JsonValue(unsigned long value) { clearRaw(); setNumberText(integerText(value)); }
JsonValue::JsonValue(unsigned long long value) { clearRaw(); setNumberText(integerText(value)); }

JsonValue::JsonValue(double value)
{
    clearRaw();
    if (!std::isfinite(value)) {
        // JSON has no text for these; they are written as null.
        return;
    }
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    // to_chars may write "1e+20"; JSON accepts that form as is.
    setNumberText(std::string_view(buf, std::size_t(end - buf)));
}

JsonValue::JsonValue(const Decimal& value)
{
    clearRaw();
    setNumberText(value.toString());
}

namespace {

bool isShortAscii(QStringView text)
{
    if (text.size() > 14)
        return false;
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

} // namespace

JsonValue::JsonValue(const QString& value)
{
    clearRaw();
    if (isShortAscii(value)) {
        char buf[inlineCapacity];
        for (qsizetype i = 0; i < value.size(); ++i)
            buf[i] = char(value[i].unicode());
        setInline(Kind::InlineAscii, std::string_view(buf, std::size_t(value.size())));
    } else {
        setPointer(Kind::HeapString, new QString(value));
    }
}

JsonValue::JsonValue(QString&& value)
{
    clearRaw();
    if (isShortAscii(value)) {
        char buf[inlineCapacity];
        for (qsizetype i = 0; i < value.size(); ++i)
            buf[i] = char(value[i].unicode());
        setInline(Kind::InlineAscii, std::string_view(buf, std::size_t(value.size())));
    } else {
        setPointer(Kind::HeapString, new QString(std::move(value)));
    }
}

JsonValue::JsonValue(const char* utf8) : JsonValue(fromUtf8(utf8 ? std::string_view(utf8) : std::string_view())) {}

JsonValue::JsonValue(JsonArray value)
{
    clearRaw();
    setPointer(Kind::Array, new JsonArray(std::move(value)));
}

JsonValue::JsonValue(JsonObject value)
{
    clearRaw();
    setPointer(Kind::Object, new JsonObject(std::move(value)));
}

JsonValue JsonValue::fromUtf8(std::string_view utf8)
{
    JsonValue out;
    bool ascii = utf8.size() <= inlineCapacity;
    for (std::size_t i = 0; ascii && i < utf8.size(); ++i)
        ascii = static_cast<unsigned char>(utf8[i]) < 0x80;
    if (ascii)
        out.setInline(Kind::InlineAscii, utf8);
    else
        out.setPointer(Kind::HeapString, new QString(QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))));
    return out;
}

JsonValue::Type JsonValue::type() const noexcept
{
    switch (kind()) {
    case Kind::Null: return Type::Null;
    case Kind::False:
    case Kind::True: return Type::Bool;
    case Kind::InlineNumber:
    case Kind::HeapNumber: return Type::Number;
    case Kind::InlineAscii:
    case Kind::HeapString: return Type::String;
    case Kind::Array: return Type::Array;
    case Kind::Object: return Type::Object;
    }
    return Type::Null;
}

std::string_view JsonValue::numberView() const noexcept
{
    if (kind() == Kind::InlineNumber)
        return inlineText();
    if (kind() == Kind::HeapNumber)
        return *static_cast<const std::string*>(pointer());
    return {};
}

JsonValue JsonValue::number(std::string text)
{
    if (!isJsonNumberText(text))
        throw JsonParseError("not a JSON number: " + text);
    JsonValue out;
    out.setNumberText(text);
    return out;
}

JsonValue JsonValue::parse(QByteArrayView utf8)
{
    TreeBuilder builder;
    const char* begin = utf8.data();
    const char* end = begin + utf8.size();
    bool ok = nlohmann::json::sax_parse(begin, end, &builder, nlohmann::json::input_format_t::json, true);
    if (!ok) {
        throw JsonParseError(builder.error.empty() ? std::string("invalid JSON") : builder.error);
    }
    return std::move(builder.root);
}

bool JsonValue::toBool() const
{
    return kind() == Kind::True;
}

QString JsonValue::toString() const
{
    if (kind() == Kind::InlineAscii) {
        const std::string_view text = inlineText();
        return QString::fromLatin1(text.data(), qsizetype(text.size()));
    }
    if (kind() == Kind::HeapString)
        return *static_cast<const QString*>(pointer());
    return QString();
}

std::string JsonValue::numberText() const
{
    return std::string(numberView());
}

std::optional<std::int64_t> JsonValue::toInt64() const
{
    if (!isNumber())
        return std::nullopt;
    const std::string_view text = numberView();
    std::int64_t out = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec == std::errc() && ptr == text.data() + text.size())
        return out;
    auto d = Decimal::parse(std::string(text));
    return d ? d->toInt64() : std::nullopt;
}

std::optional<std::uint64_t> JsonValue::toUInt64() const
{
    if (!isNumber())
        return std::nullopt;
    const std::string_view text = numberView();
    std::uint64_t out = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec == std::errc() && ptr == text.data() + text.size())
        return out;
    auto d = Decimal::parse(std::string(text));
    return d ? d->toUInt64() : std::nullopt;
}

double JsonValue::toDouble() const
{
    if (!isNumber())
        return 0.0;
    const std::string_view text = numberView();
    double out = 0.0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: saturate the way a C reader would.
        const bool negative = !text.empty() && text[0] == '-';
        auto d = Decimal::parse(std::string(text));
        const bool huge = d && d->abs() > Decimal(1);
        if (huge)
            return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return negative ? -0.0 : 0.0;
    }
    return out;
}

std::optional<Decimal> JsonValue::toDecimal() const
{
    if (!isNumber())
        return std::nullopt;
    return Decimal::parse(std::string(numberView()));
}

const JsonArray& JsonValue::array() const
{
    static const JsonArray empty;
    return kind() == Kind::Array ? *static_cast<const JsonArray*>(pointer()) : empty;
}

JsonArray& JsonValue::array()
{
    if (kind() != Kind::Array)
        *this = JsonValue(JsonArray());
    return *static_cast<JsonArray*>(pointer());
}

const JsonObject& JsonValue::object() const
{
    static const JsonObject empty;
    return kind() == Kind::Object ? *static_cast<const JsonObject*>(pointer()) : empty;
}

JsonObject& JsonValue::object()
{
    if (kind() != Kind::Object)
        *this = JsonValue(JsonObject());
    return *static_cast<JsonObject*>(pointer());
}

const JsonValue& JsonValue::operator[](QStringView key) const
{
    if (kind() != Kind::Object)
        return nullValue();
    const JsonValue* v = static_cast<const JsonObject*>(pointer())->find(key);
    return v ? *v : nullValue();
}

const JsonValue& JsonValue::operator[](const char* key) const
{
    return (*this)[QString::fromUtf8(key)];
}

QString JsonValue::debugText() const
{
    return QString::fromUtf8(toJson());
}

void appendJsonString(QByteArray& out, QStringView text)
{
    static const char hex[] = "0123456789abcdef";
    const QByteArray utf8 = text.toUtf8();
    out.reserve(out.size() + utf8.size() + 2);
    out.append('"');
    for (char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        default:
            if (u < 0x20) {
                out.append("\\u00");
                out.append(hex[u >> 4]);
                out.append(hex[u & 0xf]);
            } else {
                out.append(c);
            }
        }
    }
    out.append('"');
}

void JsonValue::appendJson(QByteArray& out) const
{
    switch (kind()) {
    case Kind::Null: out.append("null"); break;
    case Kind::False: out.append("false"); break;
    case Kind::True: out.append("true"); break;
    case Kind::InlineNumber:
    case Kind::HeapNumber: {
        const std::string_view t = numberView();
        out.append(t.data(), qsizetype(t.size()));
        break;
    }
    case Kind::InlineAscii:
    case Kind::HeapString: appendJsonString(out, toString()); break;
    case Kind::Array: {
        out.append('[');
        bool first = true;
        for (const JsonValue& v : array()) {
            if (!first)
                out.append(',');
            first = false;
            v.appendJson(out);
        }
        out.append(']');
        break;
    }
    case Kind::Object: {
        out.append('{');
        bool first = true;
        for (const auto& [key, v] : object()) {
            if (!first)
                out.append(',');
            first = false;
            appendJsonString(out, key);
            out.append(':');
            v.appendJson(out);
        }
        out.append('}');
        break;
    }
    }
}

QByteArray JsonValue::toJson() const
{
    QByteArray out;
    appendJson(out);
    return out;
}

bool JsonValue::operator==(const JsonValue& other) const
{
    if (type() != other.type())
        return false;
    switch (type()) {
    case Type::Null: return true;
    case Type::Bool: return toBool() == other.toBool();
    case Type::Number: {
        const std::string_view a = numberView();
        const std::string_view b = other.numberView();
        if (a == b)
            return true;
        auto da = Decimal::parse(std::string(a));
        auto db = Decimal::parse(std::string(b));
        return da && db && *da == *db;
    }
    case Type::String:
        if (kind() == Kind::InlineAscii && other.kind() == Kind::InlineAscii)
            return inlineText() == other.inlineText();
        return toString() == other.toString();
    case Type::Array: return array() == other.array();
    case Type::Object: return object() == other.object();
    }
    return false;
}

} // namespace quorvel
