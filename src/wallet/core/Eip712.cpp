/*
 * Turns EIP-712 typed data held as JSON into the 32-byte hash that gets signed. The type
 * definitions are first copied into a table; an encoder then walks the data along that table and
 * produces one 32-byte word per field. Small values stand in their word directly, while strings,
 * byte strings, arrays and nested structs are replaced by their Keccak-256. Helpers report bad
 * input by throwing Failure, which the public functions catch and turn into their failure result.
 * The table has to be complete before encoding starts, because the encoder only refers to it.
 */
#include "wallet/core/Eip712.h"

#include "wallet/core/EvmAddress.h"
#include "wallet/core/Hex.h"
#include "wallet/core/Keccak.h"
#include "wallet/core/SecureBytes.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace quorvel::crypto {

namespace {

using Json = nlohmann::json;
using BigInt = boost::multiprecision::cpp_int;
using Word = std::array<std::uint8_t, 32>;

// Deepest level still encoded: the outermost struct is level 0, and an array or nested struct adds
// one. It bounds the recursion, whose depth the data decides when a struct type contains itself.
constexpr int kMaxDepth = 32;

// Does not derive from std::exception, so a caller needs a catch clause for it beside the one for
// library exceptions.
struct Failure {
    std::string reason;
};

[[noreturn]] void fail(std::string reason)
{
    throw Failure{std::move(reason)};
}

struct Field {
    std::string name;
    std::string type;
};

using TypeTable = std::map<std::string, std::vector<Field>, std::less<>>;

// Keeps the fields in their listed order, since that order becomes part of the type's hash.
TypeTable readTypes(const Json& types)
{
    if (!types.is_object())
        fail("\"types\" is not an object");
    TypeTable table;
    for (const auto& [name, fields] : types.items()) {
        // A bracket would make the struct's own name read as an array of something else.
        if (name.find_first_of("[]") != std::string::npos)
            fail("type name " + name + " contains a bracket");
        if (!fields.is_array())
            fail("type " + name + " is not a list of fields");
        std::vector<Field> list;
        for (const auto& f : fields) {
            // contains() has to come before f["..."]: on a const object, operator[] requires the
            // key to exist.
            if (!f.is_object() || !f.contains("name") || !f.contains("type") || !f["name"].is_string() || !f["type"].is_string())
                fail("type " + name + " has a malformed field");
            list.push_back({f["name"].get<std::string>(), f["type"].get<std::string>()});
        }
        table.emplace(name, std::move(list));
    }
    return table;
}

// "T[2][]" -> "T"
std::string_view baseType(std::string_view type)
{
    const auto bracket = type.find('[');
    return bracket == std::string_view::npos ? type : type.substr(0, bracket);
}

// Adds to `found` the struct types reachable from `type`, itself included. Names absent from the
// table, such as uint256, are skipped. The pending views point into `type` and the table's
// strings, so both must stay unchanged meanwhile.
void collectDependencies(const TypeTable& types, std::string_view type, std::set<std::string, std::less<>>& found)
{
    // A work list rather than recursion: the type table comes from the requester, and a long
    // chain of definitions must not run the stack dry.
    std::vector<std::string_view> pending{baseType(type)};
    while (!pending.empty()) {
        const std::string_view base = pending.back();
        pending.pop_back();
        const auto it = types.find(base);
        if (it == types.end() || found.count(base) != 0)
            continue;
        // Recorded before its fields are queued, so types that refer to themselves or to each
        // other are expanded once and the loop ends.
        found.emplace(base);
        for (const auto& field : it->second)
            pending.push_back(baseType(field.type));
    }
}

std::string formatType(const std::string& name, const std::vector<Field>& fields)
{
    std::string text = name + "(";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            text += ",";
        text += fields[i].type + " " + fields[i].name;
    }
    return text + ")";
}

std::string encodeType(const TypeTable& types, std::string_view primary)
{
    // Looks up the exact name, so an array such as "T[]" is unknown here even when T is defined.
    const auto it = types.find(primary);
    if (it == types.end())
        fail("unknown type " + std::string(primary));
    std::set<std::string, std::less<>> deps;
    collectDependencies(types, primary, deps);
    // The primary type leads whatever its name, so it leaves the sorted set or it would appear
    // twice. Order with fields of types Item and Asset gives Order(...)Asset(...)Item(...).
    deps.erase(std::string(primary));
    std::string text = formatType(it->first, it->second);
    for (const auto& dep : deps)
        text += formatType(dep, types.find(dep)->second);
    return text;
}

Word wordOf(const Hash256& hash)
{
    return hash;
}

Word wordOfInteger(const BigInt& value)
{
    // Two's complement modulo 2^256.
    static const BigInt modulus = BigInt(1) << 256;
    // The remainder keeps the sign of the dividend: -1 stays -1 here, and adding the modulus makes
    // it 2^256 - 1, a word of 0xff bytes.
    BigInt v = value % modulus;
    if (v < 0)
        v += modulus;
    Word word{};
    // Fills from the end for big-endian order: 258 puts 2 in byte 31 and 1 in byte 30, and the
    // bytes not reached stay zero.
    for (int i = 31; i >= 0 && v != 0; --i) {
        word[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<unsigned>(v & 0xff));
        v >>= 8;
    }
    return word;
}

std::vector<std::uint8_t> hexBytes(std::string_view text, const std::string& what)
{
    if (text.size() < 2 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        fail(what + " is not 0x-prefixed hex");
    std::string digits(text.substr(2));
    // An odd count gets a leading zero digit: 0xabc is read as the two bytes 0a bc.
    if (digits.size() % 2 != 0)
        digits.insert(digits.begin(), '0');
    std::vector<std::uint8_t> out;
    if (!fromHex(out, digits))
        fail(what + " is not hex");
    return out;
}

// Decides whether the text of a "bytes" value is decoded or taken literally. "0x" alone counts as
// hex, as it has no digit to refuse.
bool isHexText(std::string_view text)
{
    if (text.size() < 2 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return false;
    return std::all_of(text.begin() + 2, text.end(), [](char c) { return hexDigitValue(c) >= 0; });
}

BigInt integerOf(const Json& value, const std::string& what)
{
    // Asked first because is_number_integer() also holds for unsigned numbers, and 2^63 or more
    // would not fit the int64_t read below.
    if (value.is_number_unsigned())
        return BigInt(value.get<std::uint64_t>());
    if (value.is_number_integer())
        return BigInt(value.get<std::int64_t>());
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // Numbers written like 1e18 or too large for 64 bits arrive as doubles. The limit lies
        // above 2^256 (about 1.2e77), so it refuses no value a field could hold; the field's own
        // range is checked by encodeField.
        if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > 1e80)
            fail(what + " is not an integer");
        return BigInt(d);
    }
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        bool negative = false;
        std::string_view digits = text;
        if (!digits.empty() && digits[0] == '-') {
            negative = true;
            digits.remove_prefix(1);
        }
        // Bounds the work on long text. 2^256 has 78 decimal digits, so every value in range fits
        // when written without padding.
        if (digits.empty() || digits.size() > 100)
            fail(what + " is not an integer");
        BigInt result = 0;
        // "-0x10" gives -16, as the sign is already removed. "0x" alone is too short for this
        // branch and fails in the decimal one at the x.
        if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
            for (char c : digits.substr(2)) {
                const int d = hexDigitValue(c);
                if (d < 0)
                    fail(what + " is not an integer");
                result = result * 16 + d;
            }
        } else {
            for (char c : digits) {
                if (c < '0' || c > '9')
                    fail(what + " is not an integer");
                result = result * 10 + (c - '0');
            }
        }
        return negative ? BigInt(-result) : result;
    }
    fail(what + " is not an integer");
}

// JavaScript truthiness, which is how wallets commonly read a bool value.
bool truthy(const Json& value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_null())
        return false;
    if (value.is_number())
        return value.get<double>() != 0.0;
    // Only empty text is false; "false" and "0" both count as true.
    if (value.is_string())
        return !value.get<std::string>().empty();
    return true;
}

// The width of "uint<N>"/"int<N>"/"bytes<N>" suffixes; 0 when not a valid number.
int suffixNumber(std::string_view text)
{
    // Three digits at most keep n small, and refusing a leading zero leaves one spelling per
    // width: "bytes04" is not bytes4.
    if (text.empty() || text.size() > 3 || text[0] == '0')
        return 0;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Recursive encoder: hashStruct hashes what encodeData lays out, encodeData asks encodeField for
// each word, and encodeField calls back into hashStruct for nested structs and into itself for
// array elements.
class Encoder {
public:
    explicit Encoder(const TypeTable& types) : m_types(types) {}

    Hash256 hashStruct(std::string_view type, const Json& data, int depth)
    {
        const auto encoded = encodeData(type, data, depth);
        return keccak256(encoded);
    }

private:
    std::vector<std::uint8_t> encodeData(std::string_view type, const Json& data, int depth)
    {
        if (depth > kMaxDepth)
            fail("typed data is nested too deeply");
        const auto it = m_types.find(type);
        if (it == m_types.end())
            fail("unknown type " + std::string(type));
        if (!data.is_object())
            fail("value of type " + std::string(type) + " is not an object");
        std::vector<std::uint8_t> out;
        // The hash of the type text comes first, so equal values under different definitions give
        // different hashes.
        const Hash256 typeHash = keccak256(encodeType(m_types, type));
        out.insert(out.end(), typeHash.begin(), typeHash.end());
        // The definition decides which members are read and in what order. Extra members of `data`
        // are ignored; a missing one goes on as a null pointer, which encodeField accepts only for
        // a struct type.
        for (const auto& field : it->second) {
            const auto value = data.find(field.name);
            const Word word = encodeField(field.name, field.type, value == data.end() ? nullptr : &*value, depth);
            out.insert(out.end(), word.begin(), word.end());
        }
        return out;
    }

    // The order of the tests matters: arrays first, then structs from the table, then built-in
    // names. A struct called "intent" or "bytesInfo" must be found before the prefix tests for int
    // and bytes see it.
    Word encodeField(const std::string& name, std::string_view type, const Json* value, int depth)
    {
        const std::string what = "field " + name;
        if (!type.empty() && type.back() == ']') {
            // The last bracket pair is the outermost array: "T[2][]" is a list of any length whose
            // elements are "T[2]".
            const auto open = type.rfind('[');
            if (open == std::string_view::npos)
                fail(what + " has a malformed array type");
            const std::string_view inner = type.substr(0, open);
            const std::string_view length = type.substr(open + 1, type.size() - open - 2);
            if (!value || !value->is_array())
                fail(what + " is not an array");
            if (!length.empty()) {
                // suffixNumber returns 0 for bad text, so a real "0" is told apart here: T[0]
                // takes just an empty array, while T[x] fails.
                const int n = length == "0" ? 0 : suffixNumber(length);
                if ((n == 0 && length != "0") || static_cast<std::size_t>(n) != value->size())
                    fail(what + " does not have the array's fixed length");
            }
            if (depth + 1 > kMaxDepth)
                fail("typed data is nested too deeply");
            // Elements are joined as full 32-byte words, even for uint8, and hashed without a
            // length or type prefix. An empty array gives the hash of no bytes.
            std::vector<std::uint8_t> words;
            for (const auto& item : *value) {
                const Word w = encodeField(name, inner, &item, depth + 1);
                words.insert(words.end(), w.begin(), w.end());
            }
            return wordOf(keccak256(words));
        }
        if (m_types.find(type) != m_types.end()) {
            if (!value || value->is_null())
                return Word{};
            return wordOf(hashStruct(type, *value, depth + 1));
        }
        if (!value)
            fail("missing value for " + what);
        if (type == "string") {
            if (!value->is_string())
                fail(what + " is not a string");
            return wordOf(keccak256(value->get_ref<const std::string&>()));
        }
        if (type == "bytes") {
            std::vector<std::uint8_t> bytes;
            if (value->is_string()) {
                const std::string& text = value->get_ref<const std::string&>();
                // "0x1234" gives two bytes, while "hello" gives its five characters.
                if (isHexText(text))
                    bytes = hexBytes(text, what);
                else
                    bytes.assign(text.begin(), text.end());
            } else if (value->is_array()) {
                for (const auto& b : *value) {
                    if (!b.is_number_integer() || b.get<std::int64_t>() < 0 || b.get<std::int64_t>() > 255)
                        fail(what + " is not a byte list");
                    bytes.push_back(static_cast<std::uint8_t>(b.get<std::int64_t>()));
                }
            } else {
                fail(what + " is not bytes");
            }
            return wordOf(keccak256(bytes));
        }
        if (type == "bool")
            return wordOfInteger(truthy(*value) ? 1 : 0);
        if (type == "address") {
            if (!value->is_string())
                fail(what + " is not an address");
            std::array<std::uint8_t, 20> address{};
            std::string text = value->get<std::string>();
            // parseEvmAddress accepts just a lower-case x, so "0X" is rewritten first. The length
            // test also keeps text[1] within bounds.
            if (text.size() == 42 && text[1] == 'X')
                text[1] = 'x';
            if (!parseEvmAddress(address, text))
                fail(what + " is not an address");
            Word word{};
            // An address is right-aligned like an integer: 12 zero bytes, then its 20 bytes.
            std::memcpy(word.data() + 12, address.data(), 20);
            return word;
        }
        if (type.rfind("bytes", 0) == 0) {
            const int n = suffixNumber(type.substr(5));
            if (n < 1 || n > 32)
                fail(what + " has unknown type " + std::string(type));
            if (!value->is_string())
                fail(what + " is not hex");
            const auto bytes = hexBytes(value->get_ref<const std::string&>(), what);
            if (bytes.size() > static_cast<std::size_t>(n))
                fail(what + " is longer than " + std::string(type));
            Word word{};
            // bytesN is left-aligned, unlike integers: 0xabcd as bytes4 gives ab cd followed by 30
            // zero bytes. Shorter values pass, longer ones were refused above.
            std::memcpy(word.data(), bytes.data(), bytes.size());
            return word;
        }
        const bool isUint = type.rfind("uint", 0) == 0;
        const bool isInt = !isUint && type.rfind("int", 0) == 0;
        if (isUint || isInt) {
            const std::string_view suffix = type.substr(isUint ? 4 : 3);
            const int bits = suffix.empty() ? 256 : suffixNumber(suffix);
            if (bits < 8 || bits > 256 || bits % 8 != 0)
                fail(what + " has unknown type " + std::string(type));
            const BigInt v = integerOf(*value, what);
            // Checked before wordOfInteger, whose modulo would turn 2^256 into 0. uint8 takes 0 to
            // 255, int8 takes -128 to 127.
            if (isUint && (v < 0 || v >= (BigInt(1) << bits)))
                fail(what + " is out of range for " + std::string(type));
            if (isInt && (v < -(BigInt(1) << (bits - 1)) || v >= (BigInt(1) << (bits - 1))))
                fail(what + " is out of range for " + std::string(type));
            return wordOfInteger(v);
        }
        fail(what + " has unknown type " + std::string(type));
    }

    // Held by reference, so the table must outlive the encoder.
    const TypeTable& m_types;
};

void assign(std::span<std::uint8_t, 32> out, const Hash256& hash)
{
    std::memcpy(out.data(), hash.data(), 32);
}

} // namespace

bool eip712HashStruct(std::span<std::uint8_t, 32> hash32, const nlohmann::json& types, std::string_view typeName,
                      const nlohmann::json& data, std::string* error)
{
    // Zeroed before any work; the result is written in one step after the whole encoding has
    // succeeded, so no partial hash is ever visible.
    secureWipe(hash32.data(), hash32.size());
    try {
        const TypeTable table = readTypes(types);
        Encoder encoder(table);
        assign(hash32, encoder.hashStruct(typeName, data, 0));
        return true;
    } catch (const Failure& f) {
        if (error)
            *error = f.reason;
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
    }
    secureWipe(hash32.data(), hash32.size());
    return false;
}

// Catches just Failure; other exceptions, such as a failed allocation, reach the caller.
std::string eip712EncodeType(const nlohmann::json& types, std::string_view typeName)
{
    try {
        return encodeType(readTypes(types), typeName);
    } catch (const Failure&) {
        return {};
    }
}

bool eip712Hash(std::span<std::uint8_t, 32> hash32, const nlohmann::json& typedData, std::string* error)
{
    secureWipe(hash32.data(), hash32.size());
    try {
        if (!typedData.is_object())
            fail("typed data is not an object");
        const auto types = typedData.find("types");
        const auto primary = typedData.find("primaryType");
        const auto domain = typedData.find("domain");
        const auto message = typedData.find("message");
        if (types == typedData.end() || primary == typedData.end() || !primary->is_string())
            fail("typed data lacks \"types\" or \"primaryType\"");
        if (domain == typedData.end() || !domain->is_object())
            fail("typed data lacks a \"domain\" object");
        TypeTable table = readTypes(*types);
        // Leaves an existing definition alone. Otherwise the domain is hashed under the text
        // "EIP712Domain()", and members of `domain` do not enter the hash.
        table.try_emplace("EIP712Domain");
        const std::string primaryType = primary->get<std::string>();
        if (table.find(primaryType) == table.end())
            fail("primary type " + primaryType + " is not defined");
        Encoder encoder(table);
        Keccak256Hasher hasher;
        // The hash input is order-dependent: these two bytes, then the domain hash, then the
        // message hash.
        const std::uint8_t magic[2] = {0x19, 0x01};
        hasher.update(magic);
        hasher.update(encoder.hashStruct("EIP712Domain", *domain, 0));
        if (primaryType != "EIP712Domain") {
            if (message == typedData.end())
                fail("typed data lacks \"message\"");
            hasher.update(encoder.hashStruct(primaryType, *message, 0));
        }
        assign(hash32, hasher.finish());
        return true;
    } catch (const Failure& f) {
        if (error)
            *error = f.reason;
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
    }
    secureWipe(hash32.data(), hash32.size());
    return false;
}

bool eip712HashText(std::span<std::uint8_t, 32> hash32, std::string_view json, std::string* error)
{
    // The last argument turns parse exceptions off; bad text comes back as a discarded value
    // instead.
    const Json doc = Json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded()) {
        secureWipe(hash32.data(), hash32.size());
        if (error)
            *error = "typed data is not JSON";
        return false;
    }
    return eip712Hash(hash32, doc, error);
}

} // namespace quorvel::crypto
