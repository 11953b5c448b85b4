// The module catalogue: categories, modules, configurations and fields in their backend and
// drag-and-drop forms, status colours, visible modules and field attributes.

#include "model/AgentModuleCategory.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace quorvel;

namespace {

// A module in the backend's snake_case form without icon, summary, hidden, description and
// guide_url, so decoding it shows their defaults. Tests that need a broken module parse it afresh
// and damage their own copy.
const char* const backendModule = R"({"id":4,"name":"Price feed","status":1,"config":{"setting_fields":[],"form_fields":[]},
                                      "created_at":"2024-01-01T00:00:00Z","updated_at":"2024-01-02T00:00:00Z"})";

// Decodes one form field as the backend sends it; a DecodingError passes through to the caller,
// which the tests for bad input rely on.
AgentModuleConfig::FormField field(const char* json)
{
    return decodeJson<AgentModuleConfig::FormField>(JsonValue::parse(QByteArray(json)), KeyStyle::SnakeCase);
}

} // namespace

TEST(AgentModuleConfig, FieldTypes)
{
    // The last three rows are not known type names as written and must come out as Text instead of
    // failing, so a type added by the backend does not make the field undecodable.
    const struct {
        const char* type;
        AgentModuleConfig::FieldType expected;
    } cases[] = {
        {"hidden", AgentModuleConfig::FieldType::Hidden},
        {"text", AgentModuleConfig::FieldType::Text},
        {"textarea", AgentModuleConfig::FieldType::Textarea},
        {"select", AgentModuleConfig::FieldType::Select},
        {"multi_select", AgentModuleConfig::FieldType::MultiSelect},
        {"checkbox", AgentModuleConfig::FieldType::Text},
        {"Text", AgentModuleConfig::FieldType::Text},
        {"", AgentModuleConfig::FieldType::Text},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // The raw string stops inside the open type value; the case's text and the closing quote
        // and brace complete the JSON. The temporary byte array lives until the whole expression
        // ends, so its constData() stays valid during the call.
        EXPECT_EQ(field((QByteArray(R"({"id":"f","type":")") + c.type + "\"}").constData()).type, c.expected);
    }
    // The fallback to Text covers unknown strings only: a missing type or a number is an error.
    EXPECT_THROW(field(R"({"id":"f"})"), DecodingError);
    EXPECT_THROW(field(R"({"id":"f","type":1})"), DecodingError);
}

TEST(AgentModuleConfig, FieldDefaultsAndEncoding)
{
    const auto bare = field(R"({"id":"f","type":"select"})");
    EXPECT_EQ(bare.name, "");
    EXPECT_FALSE(bare.attributes);
    // An absent name is written as an empty string, while absent attributes are left out
    // altogether. Comparing bytes also fixes the order of the keys.
    EXPECT_EQ(bare.toJson().toJson(), QByteArray(R"({"id":"f","name":"","type":"select"})"));

    // Attributes are free-form data, so max_len inside them must keep its spelling when the field
    // is encoded.
    const auto withAttributes = field(R"({"id":"f","name":"N","type":"multi_select","attributes":{"value":"a,b","max_len":3}})");
    EXPECT_EQ(withAttributes.toJson().toJson(),
              QByteArray(R"({"id":"f","name":"N","type":"multi_select","attributes":{"value":"a,b","max_len":3}})"));
}

TEST(AgentModuleConfig, ConfigDefaultsAndEncoding)
{
    const auto config
        = decodeJson<AgentModuleConfig>(JsonValue::parse(R"({"setting_fields":[],"form_fields":[]})"), KeyStyle::SnakeCase);
    EXPECT_TRUE(config.env.isEmpty());
    EXPECT_FALSE(config.libName || config.moduleName || config.promptTitle);
    // Input keys are snake_case and output keys camelCase. An empty env is still written, but the
    // three unset names are not.
    EXPECT_EQ(config.toJson().toJson(), QByteArray(R"({"settingFields":[],"formFields":[],"env":{}})"));
    EXPECT_THROW(decodeJson<AgentModuleConfig>(JsonValue::parse(R"({"form_fields":[]})"), KeyStyle::SnakeCase), DecodingError);

    const auto named = decodeJson<AgentModuleConfig>(
        JsonValue::parse(R"({"setting_fields":[],"form_fields":[],"env":{"API_KEY":"x"},"module_name":"m","prompt_title":"P"})"),
        KeyStyle::SnakeCase);
    // API_KEY is a key of the user's data and not a field name, so the key conversion must leave
    // it alone in both directions.
    EXPECT_EQ(named.env.value("API_KEY"), "x");
    EXPECT_EQ(named.toJson().toJson(),
              QByteArray(R"({"settingFields":[],"formFields":[],"env":{"API_KEY":"x"},"moduleName":"m","promptTitle":"P"})"));
}

TEST(AgentModule, BackendDefaultsAndEncoding)
{
    const auto module = decodeJson<AgentModule>(JsonValue::parse(QByteArray(backendModule)), KeyStyle::SnakeCase);
    EXPECT_EQ(module.icon, "");
    EXPECT_EQ(module.summary, "");
    EXPECT_FALSE(module.hidden);
    // A missing description stays unset and is left out of the encoded form below, whereas a
    // missing guide_url becomes an empty string that is written.
    EXPECT_FALSE(module.desc);
    EXPECT_EQ(module.guideUrl, QString(""));
    EXPECT_EQ(module.createdAt, "2024-01-01T00:00:00Z");
    EXPECT_EQ(
        module.toJson().toJson(),
        QByteArray(
            R"({"id":4,"name":"Price feed","icon":"","summary":"","status":1,"hidden":false,"guideUrl":"",)"
            R"("config":{"settingFields":[],"formFields":[],"env":{}},"createdAt":"2024-01-01T00:00:00Z","updatedAt":"2024-01-02T00:00:00Z"})"));

    JsonValue noStatus = JsonValue::parse(QByteArray(backendModule));
    noStatus.object().remove(u"status");
    EXPECT_THROW(decodeJson<AgentModule>(noStatus, KeyStyle::SnakeCase), DecodingError);
    JsonValue textStatus = JsonValue::parse(QByteArray(backendModule));
    // The text "1" is not converted to the number 1; status has to arrive as a number.
    textStatus.object().insert("status", "1");
    EXPECT_THROW(decodeJson<AgentModule>(textStatus, KeyStyle::SnakeCase), DecodingError);

    // The sound module comes first so that the error path has to carry the index of the broken
    // one, 1, and not just 0.
    JsonArray modules{JsonValue::parse(QByteArray(backendModule)), textStatus};
    JsonObject category{{"id", 1}, {"name", "Data"}, {"modules", JsonValue(modules)}};
    try {
        // A try block is used instead of EXPECT_THROW because the path inside the exception is
        // what matters: list index, key and field down to the bad value.
        decodeJson<QList<AgentModuleCategory>>(JsonValue(JsonArray{JsonValue(category)}), KeyStyle::SnakeCase);
        ADD_FAILURE() << "catalogue decoded";
    } catch (const DecodingError& e) {
        EXPECT_EQ(e.path(), "[0].modules[1].status");
    }
}

TEST(AgentModule, DragPayloadRoundTrip)
{
    // Every optional part is filled in, so that the trip from backend form to drag payload and
    // back has something to lose in each place.
    const auto module
        = decodeJson<AgentModule>(JsonValue::parse(R"({"id":4,"name":"Feed","icon":"https://i","summary":"s","status":2,
        "hidden":true,"description":"**md**","guide_url":"https://g","config":{"setting_fields":[{"id":"rows","type":"text",
        "attributes":{"placeholder":"10"}}],"form_fields":[{"id":"sym","name":"Symbol","type":"select","attributes":{"value":"ETH, BTC"}}],
        "env":{"snake_key":"v"},"lib_name":"l","module_name":"m","prompt_title":"p"},"created_at":"c","updated_at":"u"})"),
                                  KeyStyle::SnakeCase);
    const QByteArray payload = module.toJson().toJson();
    // The payload already has camelCase keys, so it is read with KeyStyle::Plain, unlike the
    // backend's JSON.
    const auto dropped = decodeJson<AgentModule>(payload, KeyStyle::Plain);
    EXPECT_EQ(dropped.toJson().toJson(), payload);
    // Equal payloads alone would not reveal a value that the encoder leaves out both times, so
    // single values are checked as well.
    EXPECT_EQ(dropped.desc, "**md**");
    EXPECT_EQ(dropped.config.env.value("snake_key"), "v");
    EXPECT_EQ(dropped.config.formFields[0].attributes->find(u"value")->toString(), "ETH, BTC");
    EXPECT_EQ(dropped.config.settingFields[0].id, "rows");
    EXPECT_EQ(dropped.config.promptTitle, "p");
}

TEST(AgentModule, IdentityColoursAndVisibility)
{
    AgentModule a;
    a.id = 1;
    a.name = "A";
    AgentModule b = a;
    // Name and configuration now differ while the id is still 1: equality must look past them, and
    // the hash must agree with equality or the set would hold both.
    b.name = "B";
    b.config.libName = "x";
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(QSet<AgentModule>({a, b}).size(), 1);

    // Statuses 1 and 2 have colours of their own; a value on either side of them, 0 or 3, gets the
    // accent colour.
    const struct {
        int status;
        const ColorResource* colour;
    } colours[] = {{1, &ColorResource::aGreen},
                   {2, &ColorResource::aOrange},
                   {0, &ColorResource::AccentColor},
                   {3, &ColorResource::AccentColor}};
    for (const auto& c : colours) {
        a.status = c.status;
        // statusColor() returns a reference, so the addresses are compared to show that it is the
        // shared colour object itself.
        EXPECT_EQ(&a.statusColor(), c.colour) << c.status;
    }

    AgentModuleCategory category;
    a.hidden = true;
    // The second module was copied before the first was hidden, so it needs its own flag.
    b.hidden = true;
    category.modules = {a, b};
    EXPECT_TRUE(category.visibleModules().isEmpty());
    AgentModule c;
    c.id = 3;
    // The visible module goes between the two hidden ones, so taking just the first or the last
    // entry would not pass.
    category.modules.insert(1, c);
    EXPECT_EQ(category.visibleModules().size(), 1);
    EXPECT_EQ(category.visibleModules()[0].id, 3);
}

TEST(AgentModuleConfig, PlaceholderAndSelectedValues)
{
    const auto attrs = [](const char* json) { return std::optional<JsonObject>(JsonValue::parse(QByteArray(json)).object()); };
    EXPECT_EQ(moduleFieldPlaceholder(attrs(R"({"placeholder":"Type"})"), "Name"), "Type");
    // A placeholder that is not a string counts as missing, and the field's name is shown in its
    // place.
    EXPECT_EQ(moduleFieldPlaceholder(attrs(R"({"placeholder":5})"), "Name"), "Name");
    EXPECT_EQ(moduleFieldPlaceholder(std::nullopt, "Name"), "Name");

    // Values are split at commas and trimmed, line breaks included, and empty pieces keep their
    // place. The result is never an empty list here: absent, non-text and empty values all give
    // one empty string.
    const struct {
        std::optional<JsonObject> attributes;
        QStringList expected;
    } cases[] = {
        {attrs(R"({"value":" one , two,three\n "})"), {"one", "two", "three"}},
        {attrs(R"({"value":"a,,b"})"), {"a", "", "b"}},
        {attrs(R"({"value":""})"), {""}},
        {attrs(R"({"value":12})"), {""}},
        {attrs(R"({})"), {""}},
        {std::nullopt, {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(moduleFieldSelectedValues(c.attributes), c.expected);
}
