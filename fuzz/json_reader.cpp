// The JSON reader against an independent one (nlohmann's): both take the same text or both refuse
// it, and what they read is the same document. The text written back from the document is read
// by the other reader as the same document again.
//
// Where the readers differ on purpose, the input is left out: nesting deeper than the reader
// allows, and a NUL byte, which ends the text for the reader here (the text is cut at it first).

#include "FuzzSupport.h"

#include "model/JsonValue.h"

#include <nlohmann/json.hpp>

#include <cstring>

using namespace quorvel;

namespace {

std::string utf8Of(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

bool same(const JsonValue& ours, const nlohmann::json& theirs)
{
    switch (ours.type()) {
    case JsonValue::Type::Null: return theirs.is_null();
    case JsonValue::Type::Bool: return theirs.is_boolean() && theirs.get<bool>() == ours.toBool();
    case JsonValue::Type::String: return theirs.is_string() && theirs.get<std::string>() == utf8Of(ours.toString());
    case JsonValue::Type::Number:
        if (theirs.is_number_unsigned())
            return ours.toUInt64() == theirs.get<std::uint64_t>();
        if (theirs.is_number_integer())
            return ours.toInt64() == theirs.get<std::int64_t>();
        return theirs.is_number_float() && ours.toDouble() == theirs.get<double>();
    case JsonValue::Type::Array: {
        if (!theirs.is_array() || theirs.size() != ours.array().size())
            return false;
        for (std::size_t i = 0; i < theirs.size(); ++i) {
            if (!same(ours.array()[i], theirs[i]))
                return false;
        }
        return true;
    }
    case JsonValue::Type::Object: {
        // A repeated name keeps its last value in both.
        if (!theirs.is_object() || theirs.size() != std::size_t(ours.object().size()))
            return false;
        for (const auto& [name, value] : ours.object()) {
            const auto found = theirs.find(utf8Of(name));
            if (found == theirs.end() || !same(value, *found))
                return false;
        }
        return true;
    }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text = fuzz::asText(data, size);
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        text = text.substr(0, nul);

    JsonValue ours;
    bool oursRead = true;
    try {
        ours = JsonValue::parse(QByteArrayView(text.data(), qsizetype(text.size())));
    } catch (const JsonParseError& error) {
        if (std::strstr(error.what(), "nesting too deep"))
            return 0;
        oursRead = false;
    }
    const nlohmann::json theirs = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    FUZZ_CHECK(oursRead == !theirs.is_discarded(), "the readers disagree on whether the text is JSON");
    if (!oursRead)
        return 0;
    FUZZ_CHECK(same(ours, theirs), "the readers read different documents");

    const QByteArray written = ours.toJson();
    const nlohmann::json reread = nlohmann::json::parse(written.begin(), written.end(), nullptr, false);
    FUZZ_CHECK(!reread.is_discarded() && same(ours, reread), "the written text reads as another document");
    return 0;
}
