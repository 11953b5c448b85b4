/*
 * Holds JSON as a tree of small values, reads it from text and writes it back. JsonValue::parse
 * lends a JsonTextReader the thread's scratch buffers; the reader recurses through value(),
 * gathers the children of each open container in the frame of its depth, and moves them into a
 * finished JsonObject or JsonArray. A value keeps short numbers and short ASCII strings in its own
 * bytes and owns a heap payload otherwise, with its kind telling which, so the setters must not be
 * run over a payload still owned. Numbers stay text until a caller asks for a numeric type.
 * Objects keep insertion order and are searched linearly.
 */
#include "model/JsonValue.h"

#include "model/Decimal.h"

#include <QHash>
#include <QScopeGuard>

#include <unordered_map>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>
#include <memory>

namespace quorvel {

namespace {

// Walks the JSON number grammar once and accepts only if that used up the whole text. "012" fails
// because a leading zero ends the integer part, leaving "12" over; "1." and "1e" fail for want of
// digits.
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
    // A 64-bit integer needs at most 20 characters, sign included, so the conversion can't run out
    // of room and its error code is ignored.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    return std::string(buf, end);
}

// Plain comparison of UTF-16 texts, the length first.
inline bool sameText(QStringView a, QStringView b) noexcept
{
    // The size is compared first, so memcmp reads the same number of bytes from both; the empty
    // case returns before it, since an empty view may hold a null pointer.
    return a.size() == b.size()
        && (a.isEmpty() || std::memcmp(a.utf16(), b.utf16(), std::size_t(b.size()) * sizeof(char16_t)) == 0);
}

// Whether a byte-long stretch of text equals another, compared eight bytes at a time.
inline bool sameBytes(const char* a, const char* b, std::size_t n) noexcept
{
    std::size_t i = 0;
    // memcpy loads the words because neither pointer need be aligned. Twenty bytes take two words
    // here and four single steps below.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y)
            return false;
    }
    for (; i < n; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// One shared null for lookups that find nothing, so they can return a reference that stays valid
// until the program ends.
const JsonValue& nullValue()
{
    static const JsonValue value;
    return value;
}

// Member names repeat across the objects of a document and across the frames of a connection
// (every log line carries the same dozen names). A small table per thread keeps the converted text
// of recently seen ones, so a repeated one costs a hash and a reference count instead of an
// allocation. Long names are converted each time.
class NameTable {
public:
    // Also the size of a slot's byte buffer, and it has to fit the slot's 8-bit length.
    static constexpr std::size_t maxLength = 24;

    // Returns the text for a name, from its slot if the bytes are the same. Names that share a
    // slot push each other out, which costs a new conversion but never gives a wrong name, because
    // the full bytes are compared. ascii needs no place in the comparison: equal bytes have equal
    // flags.
    QString name(std::string_view utf8, bool ascii)
    {
        if (utf8.size() > maxLength)
            return convert(utf8, ascii);
        // A cheap hash of the length and three of the bytes: the comparison below decides.
        std::uint32_t hash = std::uint32_t(utf8.size());
        if (!utf8.empty()) {
            // For "level" these are 'l', 'v' and 'l', above the length 5 in the lowest byte.
            hash |= std::uint32_t(static_cast<unsigned char>(utf8.front())) << 8
                | std::uint32_t(static_cast<unsigned char>(utf8[utf8.size() / 2])) << 16
                | std::uint32_t(static_cast<unsigned char>(utf8.back())) << 24;
        }
        hash = (hash * 2654435761u) >> 16;
        // The mask picks one of the slots from the low 9 bits, which works only while slotCount is
        // a power of two.
        Slot& slot = m_slots[hash & (slotCount - 1)];
        if (slot.filled && slot.hash == hash && slot.length == utf8.size() && sameBytes(slot.bytes, utf8.data(), utf8.size()))
            return slot.name;
        // The conversion comes first: if it throws, the slot still holds its old name together
        // with the matching old bytes.
        slot.name = convert(utf8, ascii);
        slot.hash = hash;
        slot.length = std::uint8_t(utf8.size());
        std::memcpy(slot.bytes, utf8.data(), utf8.size());
        slot.filled = true;
        return slot.name;
    }

private:
    static constexpr std::size_t slotCount = 512;
    struct Slot {
        std::uint32_t hash = 0;
        std::uint8_t length = 0;
        bool filled = false;
        // Not initialized; read only once filled is set.
        char bytes[maxLength];
        QString name;
    };

    static QString convert(std::string_view utf8, bool ascii)
    {
        return ascii ? QString::fromLatin1(utf8.data(), qsizetype(utf8.size()))
                     : QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    }

    Slot m_slots[slotCount];
};

// The buffers an open container gathers its members or elements in, one set per depth, kept per
// thread so that reading a frame allocates only what the finished document holds.
struct ReaderScratch {
    struct Frame {
        std::vector<JsonObject::Member> members;
        // Positions of the members by name, kept once an object has grown past indexedMembers.
        QHash<QString, std::size_t> index;
        JsonArray elements;
    };
    // Indexed by nesting depth. Growing this vector moves the frames, so a reference to one must
    // not be held while a nested value is read.
    std::vector<Frame> frames;
    std::string text; // a string literal with escapes, decoded
    // Set for the length of a parse, so that a second one on the same thread doesn't clear buffers
    // the first is still filling.
    bool inUse = false;
};

NameTable& memberNames()
{
    thread_local NameTable table;
    return table;
}

// Whether a JSON number's value is beyond the range of a double (its magnitude, not its
// precision: tiny values read as zero and are fine).
bool overflowsDouble(std::string_view text)
{
    // The value itself is not used. from_chars reports the same error for too large and too small,
    // and the rest of the function tells the two apart by the power of ten of the first nonzero
    // digit. "1e400" has place 0 and exponent 400, sum 400, so it overflows; "12e-400" has 1 - 400
    // = -399 and does not.
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    if (ec != std::errc::result_out_of_range)
        return false;
    // Out of range one way or the other: too large when the leading digit stands above the units.
    std::size_t i = text[0] == '-' ? 1 : 0;
    long long place = 0;
    if (text[i] != '0') {
        const std::size_t first = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        // The place of the leading digit: 0 for "7", 2 for "123".
        place = (long long)(i - first) - 1;
    } else {
        ++i;
        if (i < text.size() && text[i] == '.') {
            ++i;
            long long zeros = 0;
            while (i < text.size() && text[i] == '0') {
                ++zeros;
                ++i;
            }
            if (i == text.size() || text[i] < '1' || text[i] > '9')
                return false; // zero
            // "0.001" has two zeros after the point, so its first nonzero digit is at place -3.
            place = -(zeros + 1);
        } else {
            return false; // zero
        }
    }
    const std::size_t e = text.find_first_of("eE");
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::size_t k = e + 1;
        const bool negative = k < text.size() && text[k] == '-';
        if (k < text.size() && (text[k] == '-' || text[k] == '+'))
            ++k;
        // The cap keeps an exponent of any length from overflowing the sum while leaving its sign
        // decisive.
        for (; k < text.size(); ++k)
            exponent = std::min<long long>(exponent * 10 + (text[k] - '0'), 1'000'000'000);
        if (negative)
            exponent = -exponent;
    }
    return place + exponent > 0;
}

} // namespace

// Reads JSON text (RFC 8259) straight into a JsonValue tree, keeping every number's text.
//
// Strict: UTF-8 only (a leading byte order mark is skipped), strings with well-formed UTF-8 and
// escapes (a \u escape of half a surrogate pair needs its other half), no control characters in
// strings, no comments or trailing commas, and nothing but white space after the value. Numbers
// keep the text they were written with; "-0" reads as 0.
//
// Each finished object or small array is allocated once at its exact size from the scratch
// buffers of its depth; a long array takes its buffer over rather than holding a second copy
// while it is made. Later duplicates of a member name replace the earlier value in its place.
class JsonTextReader {
public:
    // Copies neither the text nor the buffers: both have to outlive the reader, and so do the
    // bytes behind any view that string() returns.
    JsonTextReader(QByteArrayView utf8, ReaderScratch& scratch)
        : m_begin(reinterpret_cast<const unsigned char*>(utf8.data())), m_p(m_begin), m_end(m_begin + utf8.size()),
          m_scratch(scratch)
    {
    }

    // Reads one value and what surrounds it. The byte order mark is recognized only at the very
    // start, before any white space.
    JsonValue read()
    {
        if (m_p != m_end && *m_p == 0xEF) {
            if (m_end - m_p < 3 || m_p[1] != 0xBB || m_p[2] != 0xBF)
                fail("invalid byte order mark");
            m_p += 3;
        }
        JsonValue root = value(0);
        skipSpace();
        // A NUL byte ends the text, as it does for C-string senders that count it in.
        if (m_p != m_end && *m_p != '\0')
            fail("unexpected text after the value");
        return root;
    }

private:
    using Frame = ReaderScratch::Frame;

    // Objects up to this size look for a repeated name by a plain walk; larger ones use the index,
    // so an object with very many members is still read in linear time.
    static constexpr std::size_t indexedMembers = 32;
    // Arrays of at least this many elements take over the scratch buffer instead of a copy of it.
    static constexpr std::size_t handedOverElements = 4096;

    const unsigned char* const m_begin;
    // Next byte to read, between m_begin and m_end. Each reading method leaves it just behind what
    // it consumed, and fail() reports its offset.
    const unsigned char* m_p;
    const unsigned char* const m_end;
    ReaderScratch& m_scratch;
    // The table of the thread that creates the reader, so the reader has to be used on that same
    // thread.
    NameTable& m_names = memberNames();

    [[noreturn]] void fail(const char* what) const
    {
        throw JsonParseError("invalid JSON at byte " + std::to_string(m_p - m_begin) + ": " + what);
    }

    void skipSpace()
    {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    bool at(unsigned char c) const { return m_p != m_end && *m_p == c; }
    static bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

    // Chooses by the first character and recurses for containers; depth is the number of
    // containers already open around this value. Anything that starts no other kind of value goes
    // to number(), which rejects it as an unexpected character.
    JsonValue value(std::size_t depth)
    {
        skipSpace();
        if (m_p == m_end)
            fail("unexpected end of text");
        switch (*m_p) {
        case '{': return object(depth);
        case '[': return array(depth);
        case '"': {
            bool ascii = true;
            // The view may point into the scratch text, so it is turned into a value before
            // another string is read.
            const std::string_view text = string(ascii);
            return textValue(text, ascii);
        }
        case 't': literal("true"); return JsonValue(true);
        case 'f': literal("false"); return JsonValue(false);
        case 'n': literal("null"); return JsonValue();
        default: return number();
        }
    }

    // Checks the word alone. In "truex" it consumes "true" and leaves the "x" to the caller, which
    // finds neither a separator nor an end there.
    void literal(std::string_view word)
    {
        if (std::size_t(m_end - m_p) < word.size() || std::memcmp(m_p, word.data(), word.size()) != 0)
            fail("invalid literal");
        m_p += word.size();
    }

    // Picks the cheapest form: ASCII text that fits goes into the value's own bytes, other text
    // becomes a QString. Latin-1 conversion gives the right result for ASCII and needs no
    // decoding.
    static JsonValue textValue(std::string_view utf8, bool ascii)
    {
        JsonValue out;
        if (ascii && utf8.size() <= JsonValue::inlineCapacity)
            out.setInline(JsonValue::Kind::InlineAscii, utf8);
        else if (ascii)
            out.setString(QString::fromLatin1(utf8.data(), qsizetype(utf8.size())));
        else
            out.setString(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
        return out;
    }

    // Checks the grammar while stepping over it and keeps the text unconverted, so "1.50" is
    // stored as "1.50" and no precision is lost.
    JsonValue number()
    {
        const unsigned char* start = m_p;
        bool integer = true;
        if (*m_p == '-')
            ++m_p;
        if (m_p == m_end || !isDigit(*m_p))
            fail(m_p == start ? "unexpected character" : "invalid number");
        // A leading zero ends the integer part. Of "01" just the "0" is read, and the caller then
        // fails on the "1".
        if (*m_p == '0') {
            ++m_p;
        } else {
            while (m_p != m_end && isDigit(*m_p))
                ++m_p;
        }
        if (at('.')) {
            integer = false;
            ++m_p;
            if (m_p == m_end || !isDigit(*m_p))
                fail("invalid number");
            while (m_p != m_end && isDigit(*m_p))
                ++m_p;
        }
        if (at('e') || at('E')) {
            integer = false;
            ++m_p;
            if (at('+') || at('-'))
                ++m_p;
            if (m_p == m_end || !isDigit(*m_p))
                fail("invalid number");
            while (m_p != m_end && isDigit(*m_p))
                ++m_p;
        }
        std::string_view text(reinterpret_cast<const char*>(start), std::size_t(m_p - start));
        // Applies to the integer form alone; "-0.0" keeps its text.
        if (integer && text == "-0")
            text = "0";
        // Whole numbers of up to 300 digits fit a double's range; anything else is checked.
        if ((!integer || text.size() > 300) && overflowsDouble(text))
            fail("number too large");
        JsonValue out;
        out.setNumberText(text);
        return out;
    }

    // Reads a string literal (m_p at its opening quote) and returns its UTF-8 text: a view of the
    // input when it has no escapes, of the scratch text otherwise. ascii tells whether every byte
    // is below 0x80.
    std::string_view string(bool& ascii)
    {
        // Runs in two stages. The first only moves m_p and returns a view of the input, so a
        // string without escapes is not copied here. At the first backslash the second stage
        // copies what was passed over and goes on building the decoded text. ascii is only ever
        // cleared, so callers set it to true beforehand.
        ++m_p;
        const unsigned char* start = m_p;
        for (;;) {
            skipPlainText();
            if (m_p == m_end)
                fail("unterminated string");
            const unsigned char c = *m_p;
            if (c == '"') {
                const std::string_view text(reinterpret_cast<const char*>(start), std::size_t(m_p - start));
                ++m_p;
                return text;
            }
            if (c == '\\')
                break;
            if (c < 0x20)
                fail("control character in string");
            if (c >= 0x80) {
                ascii = false;
                utf8Sequence();
            } else {
                // Reached where skipPlainText stops short of a special byte: with fewer than eight
                // bytes left, or on a machine that is not little-endian.
                ++m_p;
            }
        }
        // Shared by all strings of the parse: the view returned from this stage holds only until
        // the next string with an escape is read.
        std::string& out = m_scratch.text;
        out.assign(reinterpret_cast<const char*>(start), std::size_t(m_p - start));
        for (;;) {
            const unsigned char* plain = m_p;
            skipPlainText();
            out.append(reinterpret_cast<const char*>(plain), std::size_t(m_p - plain));
            if (m_p == m_end)
                fail("unterminated string");
            const unsigned char c = *m_p;
            if (c == '"') {
                ++m_p;
                return out;
            }
            if (c == '\\') {
                escape(out, ascii);
            } else if (c < 0x20) {
                fail("control character in string");
            } else if (c >= 0x80) {
                ascii = false;
                const unsigned char* sequence = m_p;
                utf8Sequence();
                out.append(reinterpret_cast<const char*>(sequence), std::size_t(m_p - sequence));
            } else {
                out.push_back(char(c));
                ++m_p;
            }
        }
    }

    // Steps over plain ASCII in a string literal (no quote, backslash, control character or byte
    // of a multi-byte sequence), eight bytes at a time, up to the first byte that is not.
    void skipPlainText()
    {
        constexpr std::uint64_t ones = 0x0101010101010101ull;
        constexpr std::uint64_t highs = 0x8080808080808080ull;
        // Whole words only, so a load never passes m_end; the callers take the last few bytes one
        // at a time.
        while (m_end - m_p >= 8) {
            std::uint64_t bytes = 0;
            std::memcpy(&bytes, m_p, sizeof bytes);
            const std::uint64_t quote = bytes ^ (ones * '"');
            const std::uint64_t backslash = bytes ^ (ones * '\\');
            // A byte's high bit ends up set where it is zero after the XOR (a quote or a
            // backslash), below 0x20, or 0x80 and above.
            // Borrows only run upwards, so the lowest byte marked is the first one that is not plain.
            const std::uint64_t special
                = (((quote - ones) & ~quote) | ((backslash - ones) & ~backslash) | ((bytes - ones * 0x20) & ~bytes) | bytes)
                & highs;
            if (special) {
                // On a little-endian machine the lowest marked byte comes first in the text. In
                // abc"defg the quote sets bit 31, and 31 / 8 = 3 steps over "abc". Elsewhere m_p
                // stays put and the caller tests that byte itself.
                if constexpr (std::endian::native == std::endian::little)
                    m_p += std::countr_zero(special) / 8;
                return;
            }
            m_p += 8;
        }
    }

    // Checks one multi-byte UTF-8 sequence (m_p at its first byte) and steps over it: no overlong
    // forms, no encoded surrogates, nothing above U+10FFFF.
    void utf8Sequence()
    {
        // The first byte gives the number of bytes to follow and the bounds for the second one,
        // which is where the bad ranges show. After E0 it starts at A0, or the character would fit
        // two bytes; after ED it ends at 9F, just below U+D800; after F4 it ends at 8F, at
        // U+10FFFF. C0, C1, F5 and above, and a stray continuation byte fail at once.
        const unsigned char c = *m_p;
        int extra = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c == 0xE0) {
            extra = 2;
            low = 0xA0;
        } else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
            extra = 2;
        } else if (c == 0xED) {
            extra = 2;
            high = 0x9F;
        } else if (c == 0xF0) {
            extra = 3;
            low = 0x90;
        } else if (c >= 0xF1 && c <= 0xF3) {
            extra = 3;
        } else if (c == 0xF4) {
            extra = 3;
            high = 0x8F;
        } else {
            fail("invalid UTF-8 in string");
        }
        ++m_p;
        for (int i = 0; i < extra; ++i) {
            if (m_p == m_end || *m_p < low || *m_p > high)
                fail("invalid UTF-8 in string");
            ++m_p;
            // The narrowed bounds hold for the second byte alone; later ones may be anything from
            // 80 to BF.
            low = 0x80;
            high = 0xBF;
        }
    }

    // Reads exactly four hex digits in either case, with m_p behind the "u": "00e9" gives 0xE9.
    // The result is one UTF-16 unit, possibly half of a pair, which escape() sorts out.
    char32_t hexUnit()
    {
        if (m_end - m_p < 4)
            fail("invalid \\u escape");
        char32_t unit = 0;
        for (int i = 0; i < 4; ++i) {
            const unsigned char c = *m_p++;
            unit <<= 4;
            if (c >= '0' && c <= '9')
                unit |= char32_t(c - '0');
            else if (c >= 'a' && c <= 'f')
                unit |= char32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                unit |= char32_t(c - 'A' + 10);
            else
                fail("invalid \\u escape");
        }
        return unit;
    }

    // Decodes one escape (m_p at the backslash) onto out.
    void escape(std::string& out, bool& ascii)
    {
        // Writes UTF-8, so the scratch text has one encoding whether a character came as an escape
        // or as bytes.
        ++m_p;
        if (m_p == m_end)
            fail("unterminated string");
        const unsigned char c = *m_p++;
        switch (c) {
        case '"': out.push_back('"'); return;
        case '\\': out.push_back('\\'); return;
        case '/': out.push_back('/'); return;
        case 'b': out.push_back('\b'); return;
        case 'f': out.push_back('\f'); return;
        case 'n': out.push_back('\n'); return;
        case 'r': out.push_back('\r'); return;
        case 't': out.push_back('\t'); return;
        case 'u': break;
        // Steps back so that the reported offset is that of the bad character.
        default: --m_p; fail("invalid escape");
        }
        char32_t code = hexUnit();
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u')
                fail("a high surrogate escape without its low surrogate");
            m_p += 2;
            const char32_t low = hexUnit();
            if (low < 0xDC00 || low > 0xDFFF)
                fail("a high surrogate escape without its low surrogate");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            fail("a low surrogate escape without its high surrogate");
        }
        if (code < 0x80) {
            out.push_back(char(code));
            return;
        }
        ascii = false;
        // The leading byte and any middle ones are written by size, and the last six bits below
        // for all three. 0xE9 gives C3 here and then A9; 0x1F600 gives F0 9F 98 and then 80.
        if (code < 0x800) {
            out.push_back(char(0xC0 | (code >> 6)));
        } else if (code < 0x10000) {
            out.push_back(char(0xE0 | (code >> 12)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (code >> 18)));
            out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        }
        out.push_back(char(0x80 | (code & 0x3F)));
    }

    // Starts a container with m_p at its bracket and empties the frame of its depth, which may
    // still hold an earlier sibling's leftovers. Clearing keeps the vectors' capacity for reuse.
    Frame& open(std::size_t depth)
    {
        // Bounds both the recursion and the number of frames, so deeply nested input ends in an
        // error instead of exhausting the stack.
        if (depth >= std::size_t(JsonValue::maxDepth))
            fail("nesting too deep");
        ++m_p;
        if (m_scratch.frames.size() <= depth)
            m_scratch.frames.resize(depth + 1);
        Frame& frame = m_scratch.frames[depth];
        frame.members.clear();
        frame.index.clear();
        frame.elements.clear();
        return frame;
    }

    // Ends a container: ',' goes on, the closing bracket ends it; true when it ended.
    bool next(unsigned char close, const char* expected)
    {
        skipSpace();
        if (m_p == m_end)
            fail("unexpected end of text");
        // Only says that more must follow. A trailing comma fails in the caller: an object then
        // wants a quote, and an array tries to read the closing bracket as a value.
        if (*m_p == ',') {
            ++m_p;
            return false;
        }
        if (*m_p == close) {
            ++m_p;
            return true;
        }
        fail(expected);
    }

    JsonValue object(std::size_t depth)
    {
        // The returned reference is not kept: a nested value may enlarge the frames vector and
        // move every frame. The frame is looked up again by depth after each member.
        open(depth);
        skipSpace();
        if (at('}')) {
            ++m_p;
            return JsonValue(JsonObject());
        }
        do {
            skipSpace();
            if (!at('"'))
                fail("expected a member name");
            bool ascii = true;
            const std::string_view utf8 = string(ascii);
            // Has to come before the member's value is read, because utf8 may view the scratch
            // text that a string in the value overwrites.
            QString name = m_names.name(utf8, ascii);
            skipSpace();
            if (!at(':'))
                fail("expected ':'");
            ++m_p;
            JsonValue member = value(depth + 1);
            put(m_scratch.frames[depth], std::move(name), std::move(member));
        } while (!next('}', "expected ',' or '}'"));

        Frame& frame = m_scratch.frames[depth];
        // Moves the members into a block of exact size; the clear() below then destroys only the
        // emptied shells.
        JsonObject object = JsonObject::takeMembers(frame.members.data(), frame.members.size());
        frame.members.clear();
        frame.index.clear();
        return JsonValue(std::move(object));
    }

    static void put(Frame& frame, QString name, JsonValue member)
    {
        // Later duplicates replace earlier ones, as most JSON readers do.
        if (frame.members.size() < indexedMembers) {
            // A repeated name keeps its first position and takes the later value:
            // {"a":1,"b":2,"a":3} becomes a = 3, b = 2.
            for (auto& existing : frame.members) {
                if (sameText(existing.first, name)) {
                    existing.second = std::move(member);
                    return;
                }
            }
        } else {
            // True once per object, when the 33rd member arrives: the 32 gathered so far are
            // entered, and from then on each new name is added as well.
            if (frame.index.isEmpty()) {
                frame.index.reserve(qsizetype(frame.members.size() * 2));
                for (std::size_t i = 0; i < frame.members.size(); ++i)
                    frame.index.insert(frame.members[i].first, i);
            }
            const auto existing = frame.index.constFind(name);
            if (existing != frame.index.constEnd()) {
                frame.members[*existing].second = std::move(member);
                return;
            }
            // The size before the append is the position the new member is about to get, so this
            // has to stay ahead of emplace_back.
            frame.index.insert(name, frame.members.size());
        }
        frame.members.emplace_back(std::move(name), std::move(member));
    }

    JsonValue array(std::size_t depth)
    {
        open(depth);
        skipSpace();
        if (at(']')) {
            ++m_p;
            return JsonValue(JsonArray());
        }
        do {
            // Read into a local first, since reading it may move the frames; the frame is looked
            // up only afterwards.
            JsonValue element = value(depth + 1);
            m_scratch.frames[depth].elements.push_back(std::move(element));
        } while (!next(']', "expected ',' or ']'"));

        Frame& frame = m_scratch.frames[depth];
        JsonArray array;
        if (frame.elements.size() >= handedOverElements) {
            // A long array keeps the buffer it was gathered in: copying it to an exact size would
            // hold both at once.
            array = std::move(frame.elements);
            frame.elements = JsonArray();
        } else {
            // Moves the elements into a vector of their own and leaves the larger buffer in the
            // frame for the next array at this depth.
            array.assign(std::make_move_iterator(frame.elements.begin()), std::make_move_iterator(frame.elements.end()));
            frame.elements.clear();
        }
        return JsonValue(std::move(array));
    }
};

// Header of an object's single allocation. size counts the members that are constructed, capacity
// those there is room for; an object without a block is empty.
struct JsonObject::Block {
    std::size_t size;
    std::size_t capacity;
    // The members follow, aligned as a member needs.
};

namespace {

// The size of the two counters rounded up to a member's alignment. With 8-byte counters and an
// alignment of 8 that is (16 + 7) / 8 * 8 = 16.
constexpr std::size_t blockHeader
    = (sizeof(std::size_t) * 2 + alignof(JsonObject::Member) - 1) / alignof(JsonObject::Member) * alignof(JsonObject::Member);

} // namespace

// Gives raw room for the members with size 0; the caller constructs them and then raises size to
// match.
JsonObject::Block* JsonObject::allocate(std::size_t capacity)
{
    void* memory = ::operator new(blockHeader + capacity * sizeof(Member));
    return new (memory) Block{0, capacity};
}

// Destroys as many members as size says and frees the block, so size must never count a member
// that isn't constructed. Null is accepted.
void JsonObject::destroy(Block* block) noexcept
{
    if (!block)
        return;
    Member* first = reinterpret_cast<Member*>(reinterpret_cast<unsigned char*>(block) + blockHeader);
    std::destroy_n(first, block->size);
    ::operator delete(block);
}

JsonObject::Member* JsonObject::members() const noexcept
{
    return m_block ? std::launder(reinterpret_cast<Member*>(reinterpret_cast<unsigned char*>(m_block) + blockHeader)) : nullptr;
}

qsizetype JsonObject::size() const noexcept
{
    return m_block ? qsizetype(m_block->size) : 0;
}

JsonObject::const_iterator JsonObject::begin() const noexcept
{
    return members();
}

// Moves everything into a new block; capacity must be at least the current size. All pointers and
// references to members become invalid. The allocation comes first, so the object is unchanged if
// that throws.
void JsonObject::grow(std::size_t capacity)
{
    Block* block = allocate(capacity);
    Member* to = reinterpret_cast<Member*>(reinterpret_cast<unsigned char*>(block) + blockHeader);
    if (m_block) {
        // Members move without throwing: QString and JsonValue both move by taking pointers.
        Member* from = members();
        for (std::size_t i = 0; i < m_block->size; ++i)
            new (to + i) Member(std::move(from[i]));
        // The moved-from members still exist, which is why the old block keeps its size and
        // destroy() runs over all of them.
        block->size = m_block->size;
        destroy(m_block);
    }
    m_block = block;
}

void JsonObject::reserve(std::size_t n)
{
    if (n > (m_block ? m_block->capacity : 0))
        grow(n);
}

// Moves count members out of the caller's array into a block of exact size. Names are not checked
// for duplicates; the reader has settled those in put(). The caller still owns the moved-from
// members.
JsonObject JsonObject::takeMembers(Member* first, std::size_t count)
{
    JsonObject out;
    if (count == 0)
        return out;
    out.m_block = allocate(count);
    Member* to = out.members();
    for (std::size_t i = 0; i < count; ++i)
        new (to + i) Member(std::move(first[i]));
    out.m_block->size = count;
    return out;
}

// Goes through insert(), so of two equal names in the list the later value wins in the earlier
// place.
JsonObject::JsonObject(std::initializer_list<Member> members)
{
    reserve(members.size());
    for (const Member& m : members)
        insert(m.first, m.second);
}

JsonObject::JsonObject(const JsonObject& other)
{
    if (other.isEmpty())
        return;
    Block* block = allocate(std::size_t(other.size()));
    Member* to = reinterpret_cast<Member*>(reinterpret_cast<unsigned char*>(block) + blockHeader);
    const Member* from = other.members();
    try {
        // size is the loop counter, so it is right at any moment: if the copy of the third member
        // throws, it stands at 2 and destroy() undoes exactly those two.
        for (; block->size < other.m_block->size; ++block->size)
            new (to + block->size) Member(from[block->size]);
    } catch (...) {
        destroy(block);
        throw;
    }
    m_block = block;
}

// Copies first and then moves the copy in, so a failed copy leaves this object as it was, and
// other may be part of this object.
JsonObject& JsonObject::operator=(const JsonObject& other)
{
    if (this != &other) {
        JsonObject copy(other);
        *this = std::move(copy);
    }
    return *this;
}

JsonObject& JsonObject::operator=(JsonObject&& other) noexcept
{
    if (this != &other) {
        // The other object may live inside this one (as a member's value): take it first.
        Block* taken = std::exchange(other.m_block, nullptr);
        // The new block is in place before the old one is destroyed. If other sat inside the old
        // block it is destroyed with it, but it owns nothing by then.
        destroy(std::exchange(m_block, taken));
    }
    return *this;
}

JsonObject::~JsonObject()
{
    destroy(m_block);
}

// Walks the members in order and returns the first match. The pointer holds until the object
// grows, loses a member, is assigned to or is destroyed.
const JsonValue* JsonObject::find(QStringView key) const
{
    for (const Member& m : *this) {
        if (sameText(m.first, key))
            return &m.second;
    }
    return nullptr;
}

JsonValue* JsonObject::find(QStringView key)
{
    // The const_cast only takes back the const that as_const added for the call.
    return const_cast<JsonValue*>(std::as_const(*this).find(key));
}

// Replaces the value in place if the name exists, so its position stays; otherwise appends. Each
// call searches the whole object, which appendUnchecked avoids for names known to be new.
void JsonObject::insert(const QString& key, JsonValue value)
{
    if (JsonValue* existing = find(key))
        *existing = std::move(value);
    else
        appendUnchecked(key, std::move(value));
}

// The caller vouches that the name is new. Both arguments are taken by value, so they stay intact
// when grow() replaces the block they may have been copied from.
void JsonObject::appendUnchecked(QString key, JsonValue value)
{
    const std::size_t count = m_block ? m_block->size : 0;
    // Capacity goes 0, 4, 8, 16 and so on, so appending stays cheap on average.
    if (count == (m_block ? m_block->capacity : 0))
        grow(std::max<std::size_t>(4, count * 2));
    new (members() + count) Member(std::move(key), std::move(value));
    ++m_block->size;
}

bool JsonObject::remove(QStringView key)
{
    Member* first = members();
    const std::size_t count = m_block ? m_block->size : 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (sameText(first[i].first, key)) {
            // Closes the gap by moving the later members down one place, which keeps their order.
            // The last place is then a moved-from member, destroyed before size drops.
            std::move(first + i + 1, first + count, first + i);
            std::destroy_at(first + count - 1);
            --m_block->size;
            return true;
        }
    }
    return false;
}

// Order doesn't matter: equal sizes are required, and each member is looked up by name in the
// other object. The cost grows with the product of the two sizes.
bool JsonObject::operator==(const JsonObject& other) const
{
    if (size() != other.size())
        return false;
    for (const Member& m : *this) {
        const JsonValue* theirs = other.find(m.first);
        if (!theirs || !(m.second == *theirs))
            return false;
    }
    return true;
}

namespace {

// A number's text too long to keep inline: its length, then its characters, in one allocation.
struct NumberText {
    std::size_t length;

    // The characters start right behind the struct and have no terminating NUL, so length is the
    // only end mark. Released with a plain operator delete, as there is nothing to destroy.
    static NumberText* make(std::string_view text)
    {
        void* memory = ::operator new(sizeof(NumberText) + text.size());
        auto* out = new (memory) NumberText{text.size()};
        std::memcpy(out + 1, text.data(), text.size());
        return out;
    }
    std::string_view text() const noexcept { return std::string_view(reinterpret_cast<const char*>(this + 1), length); }
};

} // namespace

// Meaningful only for the heap kinds whose pointer setPointer stored. memcpy is used because m_raw
// is a plain byte array.
void* JsonValue::pointer() const noexcept
{
    void* p = nullptr;
    std::memcpy(&p, m_raw, sizeof p);
    return p;
}

// Takes ownership of p and overwrites the bytes without freeing what they referred to, so the
// value must own nothing at this point.
void JsonValue::setPointer(Kind kind, void* p) noexcept
{
    std::memcpy(m_raw, &p, sizeof p);
    setKind(kind);
}

// The text lies in bytes 0 to 13 and its length in byte 14. The view points into this value and
// ends with it or with its next change.
std::string_view JsonValue::inlineText() const noexcept
{
    return std::string_view(reinterpret_cast<const char*>(m_raw), m_raw[14]);
}

// The text must be at most 14 bytes, or it would run into the length. Like setPointer, it frees
// nothing.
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
        setPointer(Kind::HeapNumber, NumberText::make(text));
}

void JsonValue::setString(QString&& text)
{
    setPointer(Kind::HeapString, new QString(std::move(text)));
}

// The object is built right in the value's bytes, as it is no more than one pointer; the assertion
// guards that size.
void JsonValue::setObject(JsonObject&& object) noexcept
{
    static_assert(sizeof(JsonObject) <= 8 && alignof(JsonObject) <= 8);
    new (m_raw) JsonObject(std::move(object));
    setKind(Kind::Object);
}

// Frees what the kind owns and leaves the bytes as they are, so a caller must overwrite them or be
// done with the value. The inline kinds, the booleans and null own nothing.
void JsonValue::destroy() noexcept
{
    switch (kind()) {
    case Kind::HeapNumber: ::operator delete(pointer()); break;
    case Kind::HeapString: delete static_cast<QString*>(pointer()); break;
    case Kind::Array: delete static_cast<JsonArray*>(pointer()); break;
    case Kind::Object: std::destroy_at(std::launder(reinterpret_cast<JsonObject*>(m_raw))); break;
    default: break;
    }
}

// Arrays and objects are copied in depth, element by element, while a QString shares its text
// until one side changes. The kinds without a payload are copied as bytes. This value must own
// nothing beforehand.
void JsonValue::copyFrom(const JsonValue& other)
{
    switch (other.kind()) {
    case Kind::HeapNumber: setPointer(Kind::HeapNumber, NumberText::make(other.numberView())); break;
    case Kind::HeapString: setPointer(Kind::HeapString, new QString(*static_cast<const QString*>(other.pointer()))); break;
    case Kind::Array: setPointer(Kind::Array, new JsonArray(*static_cast<const JsonArray*>(other.pointer()))); break;
    case Kind::Object: setObject(JsonObject(other.object())); break;
    default: std::memcpy(m_raw, other.m_raw, sizeof m_raw); break;
    }
}

JsonValue::JsonValue(const JsonValue& other)
{
    clearRaw();
    copyFrom(other);
}

// The copy is complete before the old content goes, so a throwing copy changes nothing and an
// element can be assigned to the array that holds it.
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
        // Whatever the kind, the content moves as plain bytes. Clearing other then leaves a single
        // owner, and only after that is the old content released, which may destroy other itself.
        std::memcpy(taken, other.m_raw, sizeof taken);
        other.clearRaw();
        release();
        std::memcpy(m_raw, taken, sizeof m_raw);
    }
    return *this;
}

JsonValue::JsonValue(bool value) noexcept
{
    clearRaw();
    setKind(value ? Kind::True : Kind::False);
}

// The integer constructors all store decimal text, so the full range of each type is kept exactly,
// without a detour over double.
JsonValue::JsonValue(int value)
{
    clearRaw();
    setNumberText(integerText(value));
}
JsonValue::JsonValue(long value)
{
    clearRaw();
    setNumberText(integerText(value));
}
JsonValue::JsonValue(long long value)
{
    clearRaw();
    setNumberText(integerText(value));
}
JsonValue::JsonValue(unsigned value)
{
    clearRaw();
    setNumberText(integerText(value));
}
JsonValue::JsonValue(unsigned long value)
{
    clearRaw();
    setNumberText(integerText(value));
}
JsonValue::JsonValue(unsigned long long value)
{
    clearRaw();
    setNumberText(integerText(value));
}

JsonValue::JsonValue(double value)
{
    clearRaw();
    if (!std::isfinite(value)) {
        // JSON has no text for these; they are written as null.
        return;
    }
    char buf[64];
    // Writes the shortest text that reads back as the same double: 0.1 gives "0.1", and 1.0 gives
    // "1".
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

// The limit is the 14 bytes a value can hold inline; it must not exceed inlineCapacity, the size
// of the buffers the two constructors below fill.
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
        // The temporary shares the caller's text, so no characters are copied.
        setString(QString(value));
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
        setString(std::move(value));
    }
}

// A null pointer gives an empty JSON string, not a JSON null.
JsonValue::JsonValue(const char* utf8) : JsonValue(fromUtf8(utf8 ? std::string_view(utf8) : std::string_view()))
{
}

JsonValue::JsonValue(JsonArray value)
{
    clearRaw();
    setPointer(Kind::Array, new JsonArray(std::move(value)));
}

JsonValue::JsonValue(JsonObject value) noexcept
{
    clearRaw();
    setObject(std::move(value));
}

// Text longer than inlineCapacity is not scanned at all: ascii starts out false and it goes
// straight to a QString, which takes ASCII as well.
JsonValue JsonValue::fromUtf8(std::string_view utf8)
{
    JsonValue out;
    bool ascii = utf8.size() <= inlineCapacity;
    for (std::size_t i = 0; ascii && i < utf8.size(); ++i)
        ascii = static_cast<unsigned char>(utf8[i]) < 0x80;
    if (ascii)
        out.setInline(Kind::InlineAscii, utf8);
    else
        out.setString(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
    return out;
}

// Hides the storage: an inline and a heap string are the same type to callers, and so are the two
// forms of number.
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

// Gives the number's text without a copy; the view is valid while this value lives unchanged.
// Empty for anything but a number.
std::string_view JsonValue::numberView() const noexcept
{
    if (kind() == Kind::InlineNumber)
        return inlineText();
    if (kind() == Kind::HeapNumber)
        return static_cast<const NumberText*>(pointer())->text();
    return {};
}

// For text that didn't come from the parser: checks the grammar and then keeps it exactly as
// given, so "1.50" stays "1.50".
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
    // The scratch buffers are the thread's own; a parse never starts another, but should one
    // ever do, it reads with buffers of its own.
    thread_local ReaderScratch threadScratch;
    std::unique_ptr<ReaderScratch> own;
    ReaderScratch* scratch = &threadScratch;
    if (scratch->inUse) {
        own = std::make_unique<ReaderScratch>();
        scratch = own.get();
    }
    // From here until the guard runs, the buffers belong to this parse. The guard runs on success
    // and on an exception alike, and after the result has been built.
    scratch->inUse = true;
    const auto done = qScopeGuard([scratch] {
        // What a failed read left behind goes now; buffers grown by a large document are given
        // back rather than kept for the frames that follow.
        constexpr std::size_t keptCapacity = 1024;
        for (ReaderScratch::Frame& frame : scratch->frames) {
            if (frame.members.capacity() > keptCapacity)
                std::vector<JsonObject::Member>().swap(frame.members);
            else
                frame.members.clear();
            if (frame.elements.capacity() > keptCapacity)
                JsonArray().swap(frame.elements);
            else
                frame.elements.clear();
            // Belongs with the clearing of members: positions left over from an earlier object
            // would point at the wrong ones.
            frame.index.clear();
        }
        if (scratch->text.capacity() > 64 * keptCapacity)
            std::string().swap(scratch->text);
        scratch->inUse = false;
    });
    return JsonTextReader(utf8, *scratch).read();
}

// True only for JSON true; a number or the string "true" gives false, so callers who care check
// the type first.
bool JsonValue::toBool() const
{
    return kind() == Kind::True;
}

// Builds a new QString from the inline bytes on each call and shares the stored one otherwise.
// Anything but a string gives a null QString, not its JSON text.
QString JsonValue::toString() const
{
    if (kind() == Kind::InlineAscii)
        return QString::fromLatin1(inlineText().data(), qsizetype(inlineText().size()));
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
    // Plain integers end here. The check of ptr matters: for "1e3" or "5.0" from_chars stops early
    // and reports success with 1 or 5, so such text goes on to Decimal, as do values out of range.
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
    // The unsigned form of from_chars takes no minus sign, so "-5" is left for Decimal to judge.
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

// A value of another kind reads as an empty array, so loops over it simply do nothing.
const JsonArray& JsonValue::array() const
{
    static const JsonArray empty;
    return kind() == Kind::Array ? *static_cast<const JsonArray*>(pointer()) : empty;
}

// Calling this on a value that is not an array replaces its content with an empty one; the const
// version leaves it alone.
JsonArray& JsonValue::array()
{
    if (kind() != Kind::Array)
        *this = JsonValue(JsonArray());
    return *static_cast<JsonArray*>(pointer());
}

const JsonObject& JsonValue::object() const
{
    static const JsonObject empty;
    return kind() == Kind::Object ? *std::launder(reinterpret_cast<const JsonObject*>(m_raw)) : empty;
}

// As with array(), a value of another kind is dropped and becomes an empty object, ready for
// inserts.
JsonObject& JsonValue::object()
{
    if (kind() != Kind::Object)
        *this = JsonValue(JsonObject());
    return *std::launder(reinterpret_cast<JsonObject*>(m_raw));
}

// A missing member and a value that is not an object both give the shared null, so lookups can be
// chained: value["a"]["b"] is null if "a" is absent.
const JsonValue& JsonValue::operator[](QStringView key) const
{
    if (kind() != Kind::Object)
        return nullValue();
    const JsonValue* v = object().find(key);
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

// Appends the text with its quotes. Only the quote, the backslash and control characters are
// escaped; other characters go out as UTF-8 and a slash stays as it is.
void appendJsonString(QByteArray& out, QStringView text)
{
    static const char hex[] = "0123456789abcdef";
    const QByteArray utf8 = text.toUtf8();
    out.reserve(out.size() + utf8.size() + 2);
    out.append('"');
    for (char c : utf8) {
        // Tested as unsigned, because where char is signed the bytes of a multi-byte character are
        // negative and would pass as control characters.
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

// Recurses through the tree and appends to one buffer, without white space, members in their
// stored order. Numbers go out with the text they hold, so a parsed "1.50" is written as "1.50"
// again.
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

// Compares content, not storage. Arrays have to agree element by element in order, while objects
// may list their members in any order.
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
        // Different texts can stand for one number, so Decimal decides; if either text can't be
        // parsed, the two count as unequal.
        auto da = Decimal::parse(std::string(a));
        auto db = Decimal::parse(std::string(b));
        return da && db && *da == *db;
    }
    case Type::String:
        // Two inline strings compare as bytes without building a QString; a pair with a heap
        // string takes the general way.
        if (kind() == Kind::InlineAscii && other.kind() == Kind::InlineAscii)
            return inlineText() == other.inlineText();
        return toString() == other.toString();
    case Type::Array: return array() == other.array();
    case Type::Object: return object() == other.object();
    }
    return false;
}

} // namespace quorvel
