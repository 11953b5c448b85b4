/*
 * Covers the JSON layer from raw bytes to typed records. JsonValue::parse turns text into a tree
 * of values and toJson writes it back, keeping number texts and member order; malformed text
 * throws JsonParseError. On top of that, decodeJson gives a record's fromJson a JsonReader, which
 * looks up keys in the chosen KeyStyle and throws a DecodingError carrying the path of the failing
 * value. The tests also fix how values copy, move and assign, including assignment from a part of
 * the value being replaced.
 */
#include "model/JsonCoding.h"
#include "model/JsonValue.h"

#include <gtest/gtest.h>

using namespace quorvel;

namespace {

// The bytes are taken up to the first NUL, so this helper suits only texts without one.
QByteArray roundTrip(const char* text)
{
    return JsonValue::parse(QByteArray(text)).toJson();
}

} // namespace

TEST(JsonValue, NumbersKeepTheirExactText)
{
    // Several of these have more digits than a double can hold, and 2.50 and 1e-7 would be
    // rewritten if the number were formatted anew. Only keeping the source text passes them all.
    const char* cases[] = {
        "12.5",
        "0.1",
        "123456789012345678",
        "-9223372036854775808",
        "18446744073709551615",
        "1.000000000000000001",
        "123456789.123456789012345678",
        "100000000000000000000000000000000000001",
        "1e-7",
        "2.50",
    };
    for (const char* number : cases) {
        SCOPED_TRACE(number);
        EXPECT_EQ(roundTrip(number), QByteArray(number));
        // Inside an array the number ends at a bracket instead of at the end of the text, which is
        // a separate way for reading it to stop.
        const QByteArray inArray = QByteArray("[") + number + "]";
        EXPECT_EQ(JsonValue::parse(inArray).toJson(), inArray);
    }
}

TEST(JsonValue, DocumentRoundTripKeepsMemberOrderAndText)
{
    // Characters outside ASCII are written as they are, while the control character goes out as an
    // escape again.
    const QByteArray doc = R"({"z":1,"a":{"amount":12.5,"list":[true,false,null,"x\"y\\\n\u0001"]},"m":"é✓"})";
    const JsonValue value = JsonValue::parse(doc);
    EXPECT_EQ(value.toJson(), doc);
    EXPECT_EQ(value["a"]["amount"].numberText(), "12.5");
    EXPECT_EQ(value["m"].toString(), QStringLiteral("é✓"));
    // Looking up an absent member gives null and does not throw.
    EXPECT_TRUE(value["missing"].isNull());
}

TEST(JsonValue, NumericEqualityAndWholeNumbers)
{
    EXPECT_EQ(JsonValue::parse("1.0"), JsonValue::parse("1.00"));
    EXPECT_EQ(JsonValue::parse("1e2"), JsonValue(100));
    // Both texts round to the same double, so equality has to compare the decimal values.
    EXPECT_FALSE(JsonValue::parse("0.1") == JsonValue::parse("0.10000000000000001"));
    EXPECT_EQ(JsonValue::parse("12.0").toInt64(), 12);
    EXPECT_FALSE(JsonValue::parse("12.5").toInt64().has_value());
    // This is one more than the largest 64-bit signed integer; it gives no value instead of
    // wrapping around.
    EXPECT_FALSE(JsonValue::parse("9223372036854775808").toInt64().has_value());
    // Member order is kept for writing but plays no part in equality.
    EXPECT_EQ(JsonValue::parse(R"({"a":1,"b":2})"), JsonValue::parse(R"({"b":2,"a":1})"));
}

TEST(JsonValue, MalformedInputIsRefusedNotCrashed)
{
    // Each entry is a separate way to be invalid: text cut short, trailing commas, leading zeros,
    // content after the value, bad UTF-8, unpaired surrogates, or a number too large for a double.
    // The run of 100000 brackets must end in an exception and not exhaust the stack.
    const QByteArray cases[] = {
        "",
        "{",
        R"({"a":)",
        R"({"a":1,})",
        "[1,2",
        "nul",
        "\"\xff\xfe\"",
        "01",
        "1 2",
        QByteArray(100000, '['),
        "\xEF\xBB[1]", // half a byte order mark
        R"(["\ud800"])", // a high surrogate escape alone
        R"(["\ud800\u0041"])", // ... followed by no low surrogate
        R"(["\udc00"])", // a low surrogate escape alone
        "[\"\xED\xA0\x80\"]", // a surrogate written as UTF-8
        "[\"\xC0\x80\"]", // an overlong form
        "[\"\xF4\x90\x80\x80\"]", // beyond U+10FFFF
        "[\"abcdefgh\x01\"]", // a control character after a run of plain text
        R"(["\x"])",
        R"(["\u12G4"])",
        "[1e400]", // beyond a double's range
        "[-1.5e309]",
        "[1,]",
        "[-]",
        "[.5]",
    };
    for (const QByteArray& text : cases) {
        // Only the start of the text goes into the trace, since one of the cases is 100000 bytes
        // long.
        SCOPED_TRACE(text.left(20).toStdString());
        EXPECT_THROW(JsonValue::parse(text), JsonParseError);
    }
    // Nesting up to the limit is fine.
    const QByteArray deep = QByteArray(JsonValue::maxDepth, '[') + QByteArray(JsonValue::maxDepth, ']');
    EXPECT_NO_THROW(JsonValue::parse(deep));
}

TEST(JsonValue, ReadsEscapesUtf8AndTheEdgesOfTheText)
{
    struct Case {
        QByteArray text;
        QByteArray written; // the value's own text
    };
    // Numbers inside the array keep their spelling, even 1e-400, which is too small for a double,
    // whereas 1e400 is refused elsewhere. A bare -0 is written as 0. Escapes that are not needed,
    // such as the one for a slash, come back as plain characters.
    const Case cases[] = {
        {"\xEF\xBB\xBF [1]", "[1]"}, // a byte order mark before the value
        {QByteArrayLiteral("[1]\0trailing"), "[1]"}, // a NUL byte ends the text
        {" \t\r\n{} ", "{}"},
        {"-0", "0"},
        {"[-0.0,1e-400,1E+2]", "[-0.0,1e-400,1E+2]"},
        {R"(["\ud83d\ude00\u00e9\/"])", "[\"\xF0\x9F\x98\x80\xC3\xA9/\"]"},
        {R"({"a\u0000b":"\"\\\b\f\n\r\t"})", R"({"a\u0000b":"\"\\\b\f\n\r\t"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(JsonValue::parse(c.text).toJson(), c.written);
    }

    // Texts are read several bytes at a time: an escape, a multi-byte character or the closing
    // quote at every place of a long run of plain text reads the same.
    struct Special {
        QByteArray raw;
        QString read;
    };
    const Special specials[] = {
        {R"(\")", QStringLiteral("\"")},
        {R"(\n)", QStringLiteral("\n")},
        {"\xC3\xA9", QStringLiteral("\u00e9")},
    };
    // The plain text always adds up to 20 characters and only the special one moves. At place 7
    // there are seven a's, the special character and thirteen b's, so over the loop it falls on
    // every position of a block read at once.
    for (int place = 0; place <= 20; ++place) {
        const QString plain(place, u'a');
        const QString tail(20 - place, u'b');
        for (const Special& special : specials) {
            const QByteArray text = "[\"" + plain.toUtf8() + special.raw + tail.toUtf8() + "\"]";
            SCOPED_TRACE(text.toStdString());
            EXPECT_EQ(JsonValue::parse(text).array().at(0).toString(), plain + special.read + tail);
        }
        const QByteArray ended = "\"" + QByteArray(place, 'c') + "\"";
        EXPECT_EQ(JsonValue::parse(ended).toString(), QString(place, u'c'));
        // Without its closing quote, a text of any of these lengths must be refused instead of
        // being read past its end.
        EXPECT_THROW(JsonValue::parse(ended.chopped(1)), JsonParseError);
    }
}

TEST(JsonValue, RepeatedMemberNamesKeepTheFirstPlaceAndTheLastValue)
{
    EXPECT_EQ(roundTrip(R"({"a":1,"b":2,"a":3})"), QByteArray(R"({"a":3,"b":2})"));

    // An object with very many members (a hostile frame or reply) is read in linear time; looking
    // for a repeated name member by member would keep the reader busy for hours here.
    constexpr int count = 500000;
    // Names k0 to k499999 are all different, and the two members added at the end repeat k0 and
    // k40. The size therefore stays at count, k0 is still first but holds the later value, and
    // k499999 is still last.
    QByteArray doc = "{";
    for (int i = 0; i < count; ++i)
        doc += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i) + ',';
    doc += R"("k0":"again","k40":true})";
    const JsonValue value = JsonValue::parse(doc);
    ASSERT_EQ(value.object().size(), count);
    EXPECT_EQ(value.object().begin()->first, "k0");
    EXPECT_EQ(value.object().begin()->second.toString(), "again");
    EXPECT_TRUE(value["k40"].toBool());
    EXPECT_EQ(value["k41"].toInt64(), 41);
    EXPECT_EQ((value.object().end() - 1)->first, "k499999");
}

TEST(JsonValue, BuiltValuesEncode)
{
    // A Decimal has already dropped its trailing zero, so 12.50 is written as 12.5, while a number
    // parsed from JSON text keeps its own spelling.
    JsonObject object{{"id", 7}, {"name", "agent"}, {"price", JsonValue(Decimal::parse("12.50").value())}};
    object.insert("id", 8); // replaces in place
    object.insert("tags", JsonArray{"a", "b"});
    EXPECT_EQ(JsonValue(object).toJson(), QByteArray(R"({"id":8,"name":"agent","price":12.5,"tags":["a","b"]})"));
    EXPECT_EQ(JsonValue(0.1).toJson(), "0.1");
    // JSON needs a digit after the point, so this is refused although Decimal::parse accepts the
    // like of "5.".
    EXPECT_THROW(JsonValue::number("1."), JsonParseError);
}

// Short numbers and texts are kept inside the value, longer ones outside it: both sides of the
// boundary read, copy, move and compare alike.
TEST(JsonValue, ShortAndLongValuesBehaveAlike)
{
    const QString texts[] = {
        QString(),
        QStringLiteral("abcdefghijklmn"), // the longest kept inside
        QStringLiteral("abcdefghijklmno"), // one more
        QStringLiteral("ü"),
        QStringLiteral("a\u00e9\U0001F600"),
        QString(QChar(0xD800)), // a lone surrogate survives as it is
        QString(40, u'x'),
        QString::fromUtf8("\xC3\xA9 built at run time, outside the inline room"),
        [] {
            // a text whose front was cut off
            QString text = QString::fromLatin1("0123456789 a text whose front was cut off");
            // The 11 characters removed are the ten digits and the space after them.
            text.remove(0, 11);
            return text;
        }(),
    };
    for (const QString& text : texts) {
        const JsonValue value(text);
        JsonValue copy = value;
        JsonValue moved = std::move(copy);
        EXPECT_TRUE(moved.isString());
        EXPECT_EQ(moved.toString(), text);
        EXPECT_EQ(moved, value);
        // Being moved from leaves a JsonValue null, which is a promise of this type and not of C++
        // moves in general.
        EXPECT_TRUE(copy.isNull());
        // A lone surrogate can be held in memory but has no valid UTF-8 form, and parse refuses
        // it, so reading back is tried only for valid text.
        if (text.isValidUtf16()) {
            EXPECT_EQ(JsonValue::parse(value.toJson()).toString(), text);
        }
    }
    // The first two have 14 and 15 characters, one on each side of the inline limit that the texts
    // above also straddle.
    for (const char* number : {"12345678901234", "123456789012345", "-1.5e-300"}) {
        const JsonValue value = JsonValue::parse(QByteArray(number));
        const JsonValue copy = value;
        EXPECT_EQ(copy.numberText(), number);
        EXPECT_EQ(copy.toJson(), number);
    }
    // A new field, or a longer inline room, that makes the value larger fails here; arrays and
    // objects hold many of these.
    EXPECT_EQ(sizeof(JsonValue), 16u);

    // A value assigned from inside itself (a member or an element) is taken before it is released.
    JsonValue nested = JsonValue::parse(R"({"a":{"b":[1,"long text beyond the inline room"]}})");
    nested = JsonValue(nested["a"]);
    EXPECT_EQ(nested.toJson(), R"({"b":[1,"long text beyond the inline room"]})");
    JsonValue inner = JsonValue::parse(R"([[["deep text, long enough to live outside"]]])");
    // The source lives in storage that the target owns. Releasing the old array before taking the
    // element would destroy the element first. One level of nesting disappears, from three
    // brackets to two.
    inner = std::move(inner.array()[0]);
    EXPECT_EQ(inner.toJson(), R"([["deep text, long enough to live outside"]])");
}

// Objects grow, shrink and copy as plain lists of members; a text read from a document outlives it.
TEST(JsonValue, ObjectsEditAndCopyIndependently)
{
    JsonObject object;
    for (int i = 0; i < 10; ++i)
        object.insert(QStringLiteral("k%1").arg(i), QStringLiteral("value number %1, long enough to be shared").arg(i));
    // Removing the first, a middle and the last member must keep the order of the rest. Ten
    // members less three leaves seven, and setting k3 again replaces a value without adding a
    // member.
    EXPECT_TRUE(object.remove(u"k0"));
    EXPECT_TRUE(object.remove(u"k5"));
    EXPECT_TRUE(object.remove(u"k9"));
    EXPECT_FALSE(object.remove(u"k9"));
    object.insert(QStringLiteral("k3"), 3);
    // The copy is made before k1 changes and k10 arrives, so it must still show the old k1 and
    // seven members.
    const JsonObject copy = object;
    object.insert(QStringLiteral("k1"), false);
    // k10 is not in the object yet, so appending it does not create a second member of that name.
    // The default value is written as null.
    object.appendUnchecked(QStringLiteral("k10"), JsonValue());
    EXPECT_EQ(copy.size(), 7);
    EXPECT_EQ(JsonValue(copy)["k1"].toString(), "value number 1, long enough to be shared");
    EXPECT_EQ(JsonValue(object).toJson(),
              R"({"k1":false,"k2":"value number 2, long enough to be shared","k3":3,)"
              R"("k4":"value number 4, long enough to be shared","k6":"value number 6, long enough to be shared",)"
              R"("k7":"value number 7, long enough to be shared","k8":"value number 8, long enough to be shared","k10":null})");
    EXPECT_TRUE(JsonObject().isEmpty());
    EXPECT_EQ(JsonObject().begin(), JsonObject().end());

    // An object assigned from one of its own members.
    JsonValue parent = JsonValue::parse(R"({"a":{"b":{"c":"a text beyond the inline room"}},"d":1})");
    // The right side is part of the object being overwritten, so its members must be held before
    // the old ones are let go. The next assignment does the same with a move.
    parent.object() = parent["a"].object();
    EXPECT_EQ(parent.toJson(), R"({"b":{"c":"a text beyond the inline room"}})");
    parent.object() = std::move(parent.object().find(u"b")->object());
    EXPECT_EQ(parent.toJson(), R"({"c":"a text beyond the inline room"})");

    // Both are declared outside the block so that they outlive the document, which is destroyed at
    // its end. What was read must keep its own hold on the characters, for a long text as well as
    // a short one.
    QString text;
    JsonValue member;
    {
        const JsonValue document
            = JsonValue::parse(R"({"log":"[info] fetched 12 rows from the market feed","m":"subscribe_executor"})");
        text = document["log"].toString();
        member = document["m"];
    }
    EXPECT_EQ(text, "[info] fetched 12 rows from the market feed");
    EXPECT_EQ(member.toString(), "subscribe_executor");
}

TEST(JsonCoding, SnakeCaseConversion)
{
    // Underscores at the ends stay, and those between words go, even when doubled. The first word
    // becomes lower case and later ones get a capital: URL_PATH gives urlPath. A key without inner
    // underscores is left alone, so inviteCodes keeps its capital.
    const std::pair<const char*, const char*> cases[] = {
        {"invite_codes", "inviteCodes"},
        {"risk_management", "riskManagement"},
        {"max_size", "maxSize"},
        {"inviteCodes", "inviteCodes"},
        {"plain", "plain"},
        {"_leading", "_leading"},
        {"trailing_", "trailing_"},
        {"___", "___"},
        {"", ""},
        {"_mcp__token_", "_mcpToken_"},
        {"URL_PATH", "urlPath"},
        {"a_b_c", "aBC"},
        {"session_ids", "sessionIds"},
    };
    for (const auto& [wire, expected] : cases)
        EXPECT_EQ(convertFromSnakeCase(QString::fromLatin1(wire)), QString::fromLatin1(expected)) << wire;
}

namespace {

// A small record with one field for each kind of reading: required, optional with a default, list,
// map, and a value that may be absent.
struct Sample {
    qint64 id = 0;
    QString displayName;
    bool enabled = false;
    Decimal price;
    QList<QString> tags;
    QMap<QString, QString> env;
    std::optional<QString> note;

    // Keys are asked for in their converted form, so the same code reads both key styles. A
    // missing required key throws, while a missing optional one leaves the given default or an
    // empty value.
    static Sample fromJson(const JsonReader& r)
    {
        Sample s;
        s.id = r.required<qint64>(u"id");
        s.displayName = r.required<QString>(u"displayName");
        s.enabled = r.optional<bool>(u"enabled", false);
        // The key differs from the field name; toJson must write the same key for the price to be
        // read back.
        s.price = r.optional<Decimal>(u"listingPrice");
        s.tags = r.optional<QList<QString>>(u"tags");
        s.env = r.optional<QMap<QString, QString>>(u"env");
        s.note = r.optionalValue<QString>(u"note");
        return s;
    }
    // Only four of the fields are written: tags, env and note do not survive a round trip.
    JsonValue toJson() const
    {
        return JsonObject{{"id", id}, {"displayName", displayName}, {"enabled", enabled}, {"listingPrice", price}};
    }
};

} // namespace

TEST(JsonCoding, DecodesBackendFormWithConvertedKeysButVerbatimMapKeys)
{
    // Record keys are converted, but the keys of env are data and stay as they are: snake_key must
    // not become snakeKey. The unknown member "extra" is ignored.
    const auto s = decodeJson<Sample>(
        QByteArray(R"({"id":5,"display_name":"A","listing_price":12.5,"env":{"API_KEY":"x","snake_key":"y"},"extra":1})"),
        KeyStyle::SnakeCase);
    EXPECT_EQ(s.id, 5);
    EXPECT_EQ(s.displayName, "A");
    EXPECT_FALSE(s.enabled);
    EXPECT_EQ(s.price.toString(), "12.5");
    EXPECT_TRUE(s.tags.isEmpty());
    EXPECT_EQ(s.env.value("API_KEY"), "x");
    EXPECT_EQ(s.env.value("snake_key"), "y");
    EXPECT_FALSE(s.note.has_value());
    EXPECT_EQ(s.toJson().toJson(), QByteArray(R"({"id":5,"displayName":"A","enabled":false,"listingPrice":12.5})"));

    // The local form uses the plain names; snake_case names are not matched there.
    EXPECT_THROW(decodeJson<Sample>(QByteArray(R"({"id":5,"display_name":"A"})"), KeyStyle::Plain), DecodingError);
    EXPECT_EQ(decodeJson<Sample>(QByteArray(R"({"id":5,"displayName":"A"})"), KeyStyle::Plain).displayName, "A");
}

TEST(JsonCoding, RequiredKeyFailuresNameTheKey)
{
    struct Case {
        const char* json;
        DecodingError::Kind kind;
        const char* path;
    };
    // An absent key, a null and a value of the wrong type are three different kinds, and 5.5 is a
    // wrong type for an integer. Paths use the converted name, so display_name is reported as
    // displayName. A failure of the whole document has an empty path, and malformed JSON surfaces
    // as DataCorrupted, not as JsonParseError.
    const Case cases[] = {
        {R"({"display_name":"A"})", DecodingError::Kind::KeyNotFound, "id"},
        {R"({"id":null,"display_name":"A"})", DecodingError::Kind::ValueNotFound, "id"},
        {R"({"id":"5","display_name":"A"})", DecodingError::Kind::TypeMismatch, "id"},
        {R"({"id":5.5,"display_name":"A"})", DecodingError::Kind::TypeMismatch, "id"},
        {R"({"id":5,"display_name":7})", DecodingError::Kind::TypeMismatch, "displayName"},
        {R"({"id":5,"display_name":"A","tags":["a",1]})", DecodingError::Kind::TypeMismatch, "tags[1]"},
        {R"({"id":5,"display_name":"A","enabled":"yes"})", DecodingError::Kind::TypeMismatch, "enabled"},
        {R"([1])", DecodingError::Kind::TypeMismatch, ""},
        {R"({"id":5,)", DecodingError::Kind::DataCorrupted, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            decodeJson<Sample>(QByteArray(c.json), KeyStyle::SnakeCase);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError& e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_EQ(e.path(), QString::fromLatin1(c.path));
            // Every text contains the empty one, so the check would mean nothing for failures of
            // the whole document.
            if (*c.path) {
                EXPECT_TRUE(e.description().contains(QString::fromLatin1(c.path)));
            }
        }
    }
}

TEST(JsonCoding, NestedListsOfRecordsReportTheirPath)
{
    struct Holder {
        QList<Sample> items;
        static Holder fromJson(const JsonReader& r) { return {r.required<QList<Sample>>(u"items")}; }
    };
    try {
        // The first item is complete and the second lacks its name. List positions count from 0,
        // so the path starts with items[1], and the failing key inside the record is added after a
        // dot.
        decodeJson<Holder>(QByteArray(R"({"items":[{"id":1,"display_name":"a"},{"id":2}]})"), KeyStyle::SnakeCase);
        FAIL();
    } catch (const DecodingError& e) {
        EXPECT_EQ(e.path(), "items[1].displayName");
    }
}
