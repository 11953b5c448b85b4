#include "model/JsonValue.h"

#include "model/Decimal.h"

#include <nlohmann/json.hpp>

#include <QHash>

#include <unordered_map>

#include <charconv>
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
// next at the same depth, so each finished object or array is allocated once at its exact size.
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
    bool string(string_t& v) override { return put(JsonValue(QString::fromUtf8(v.data(), qsizetype(v.size())))); }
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
        JsonArray array(std::make_move_iterator(frame.elements.begin()), std::make_move_iterator(frame.elements.end()));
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

JsonValue::JsonValue(int value) : m_value(Number{integerText(value)}) {}
JsonValue::JsonValue(long value) : m_value(Number{integerText(value)}) {}
JsonValue::JsonValue(long long value) : m_value(Number{integerText(value)}) {}
JsonValue::JsonValue(unsigned value) : m_value(Number{integerText(value)}) {}
JsonValue::JsonValue(unsigned long value) : m_value(Number{integerText(value)}) {}
JsonValue::JsonValue(unsigned long long value) : m_value(Number{integerText(value)}) {}

JsonValue::JsonValue(double value)
{
    if (!std::isfinite(value)) {
        // JSON has no text for these; they are written as null.
        return;
    }
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    std::string text(buf, end);
    // to_chars may write "1e+20"; JSON accepts that form as is.
    m_value = Number{std::move(text)};
}

JsonValue::JsonValue(const Decimal& value) : m_value(Number{value.toString()}) {}

JsonValue JsonValue::number(std::string text)
{
    if (!isJsonNumberText(text))
        throw JsonParseError("not a JSON number: " + text);
    return JsonValue(Number{std::move(text)});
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
    const bool* b = std::get_if<bool>(&m_value);
    return b && *b;
}

QString JsonValue::toString() const
{
    const QString* s = std::get_if<QString>(&m_value);
    return s ? *s : QString();
}

const std::string& JsonValue::numberText() const
{
    static const std::string empty;
    const Number* n = std::get_if<Number>(&m_value);
    return n ? n->text : empty;
}

std::optional<std::int64_t> JsonValue::toInt64() const
{
    const Number* n = std::get_if<Number>(&m_value);
    if (!n)
        return std::nullopt;
    std::int64_t out = 0;
    auto [ptr, ec] = std::from_chars(n->text.data(), n->text.data() + n->text.size(), out);
    if (ec == std::errc() && ptr == n->text.data() + n->text.size())
        return out;
    auto d = Decimal::parse(n->text);
    return d ? d->toInt64() : std::nullopt;
}

std::optional<std::uint64_t> JsonValue::toUInt64() const
{
    const Number* n = std::get_if<Number>(&m_value);
    if (!n)
        return std::nullopt;
    std::uint64_t out = 0;
    auto [ptr, ec] = std::from_chars(n->text.data(), n->text.data() + n->text.size(), out);
    if (ec == std::errc() && ptr == n->text.data() + n->text.size())
        return out;
    auto d = Decimal::parse(n->text);
    return d ? d->toUInt64() : std::nullopt;
}

double JsonValue::toDouble() const
{
    const Number* n = std::get_if<Number>(&m_value);
    if (!n)
        return 0.0;
    double out = 0.0;
    auto [ptr, ec] = std::from_chars(n->text.data(), n->text.data() + n->text.size(), out);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: saturate the way a C reader would.
        const bool negative = !n->text.empty() && n->text[0] == '-';
        auto d = Decimal::parse(n->text);
        const bool huge = d && d->abs() > Decimal(1);
        if (huge)
            return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return negative ? -0.0 : 0.0;
    }
    return out;
}

std::optional<Decimal> JsonValue::toDecimal() const
{
    const Number* n = std::get_if<Number>(&m_value);
    if (!n)
        return std::nullopt;
    return Decimal::parse(n->text);
}

const JsonArray& JsonValue::array() const
{
    static const JsonArray empty;
    const JsonArray* a = std::get_if<JsonArray>(&m_value);
    return a ? *a : empty;
}

JsonArray& JsonValue::array()
{
    if (!std::holds_alternative<JsonArray>(m_value))
        m_value = JsonArray();
    return std::get<JsonArray>(m_value);
}

const JsonObject& JsonValue::object() const
{
    static const JsonObject empty;
    const JsonObject* o = std::get_if<JsonObject>(&m_value);
    return o ? *o : empty;
}

JsonObject& JsonValue::object()
{
    if (!std::holds_alternative<JsonObject>(m_value))
        m_value = JsonObject();
    return std::get<JsonObject>(m_value);
}

const JsonValue& JsonValue::operator[](QStringView key) const
{
    const JsonObject* o = std::get_if<JsonObject>(&m_value);
    if (!o)
        return nullValue();
    const JsonValue* v = o->find(key);
    return v ? *v : nullValue();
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
    switch (type()) {
    case Type::Null: out.append("null"); break;
    case Type::Bool: out.append(std::get<bool>(m_value) ? "true" : "false"); break;
    case Type::Number: {
        const std::string& t = std::get<Number>(m_value).text;
        out.append(t.data(), qsizetype(t.size()));
        break;
    }
    case Type::String: appendJsonString(out, std::get<QString>(m_value)); break;
    case Type::Array: {
        out.append('[');
        bool first = true;
        for (const JsonValue& v : std::get<JsonArray>(m_value)) {
            if (!first)
                out.append(',');
            first = false;
            v.appendJson(out);
        }
        out.append(']');
        break;
    }
    case Type::Object: {
        out.append('{');
        bool first = true;
        for (const auto& [key, v] : std::get<JsonObject>(m_value)) {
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
    case Type::Bool: return std::get<bool>(m_value) == std::get<bool>(other.m_value);
    case Type::Number: {
        const std::string& a = std::get<Number>(m_value).text;
        const std::string& b = std::get<Number>(other.m_value).text;
        if (a == b)
            return true;
        auto da = Decimal::parse(a);
        auto db = Decimal::parse(b);
        return da && db && *da == *db;
    }
    case Type::String: return std::get<QString>(m_value) == std::get<QString>(other.m_value);
    case Type::Array: return std::get<JsonArray>(m_value) == std::get<JsonArray>(other.m_value);
    case Type::Object: return std::get<JsonObject>(m_value) == std::get<JsonObject>(other.m_value);
    }
    return false;
}

} // namespace quorvel
