// JSON text and the records read from it: JsonValue parsing and writing, the snake_case key rule,
// and the decoding (both key styles) and re-encoding of the main records.
//
// Properties: a parsed document writes text that parses back as the same document and is written
// again byte for byte; failures are JsonParseError or DecodingError only; a record that decodes
// and has a stored form encodes to a document that decodes again and encodes the same.

#include "FuzzSupport.h"

#include "chat/ChatMessage.h"
#include "model/Agent.h"
#include "model/AgentModule.h"
#include "model/AgentSkill.h"
#include "model/AgentWorkflow.h"
#include "model/Blockchain.h"
#include "model/BlockchainToken.h"
#include "model/Bootstrap.h"
#include "model/Domain.h"
#include "model/InviteCode.h"
#include "model/JsonCoding.h"
#include "model/Runtime.h"
#include "model/User.h"
#include "model/Version.h"

#include <optional>

using namespace quorvel;

namespace {

template <typename T>
std::optional<T> tryDecode(const JsonValue& document, KeyStyle style)
{
    try {
        return decodeJson<T>(document, style);
    } catch (const DecodingError&) {
        return std::nullopt;
    }
}

// Decodes; nothing but a DecodingError may stop it.
template <typename T>
void decodes(const JsonValue& document)
{
    (void)tryDecode<T>(document, KeyStyle::Plain);
    (void)tryDecode<T>(document, KeyStyle::SnakeCase);
}

// Decodes a record with a stored form and checks that the stored form reads back.
template <typename T>
void readsBack(const JsonValue& document)
{
    (void)tryDecode<T>(document, KeyStyle::SnakeCase);
    const std::optional<T> record = tryDecode<T>(document, KeyStyle::Plain);
    if (!record)
        return;
    const QByteArray stored = encodeJson(*record).toJson();
    JsonValue storedDocument;
    try {
        storedDocument = JsonValue::parse(stored);
    } catch (const JsonParseError&) {
        FUZZ_CHECK(false, "a record's stored form is not JSON");
    }
    const std::optional<T> again = tryDecode<T>(storedDocument, KeyStyle::Plain);
    FUZZ_CHECK(again.has_value(), "a record's stored form does not decode");
    FUZZ_CHECK(encodeJson(*again).toJson() == stored, "a record's stored form changes when read and written again");
}

// The snake_case rule and its allocation-free matcher agree on every member name.
void checkKeys(const JsonValue& value, int depth = 0)
{
    if (depth > 8)
        return;
    if (value.isObject()) {
        for (const auto& [key, member] : value.object()) {
            FUZZ_CHECK(snakeCaseKeyMatches(key, convertFromSnakeCase(key)), "a key does not match its own conversion");
            checkKeys(member, depth + 1);
        }
    } else if (value.isArray()) {
        for (const JsonValue& element : value.array())
            checkKeys(element, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    JsonValue document;
    try {
        document = JsonValue::parse(QByteArrayView(data, qsizetype(size)));
    } catch (const JsonParseError&) {
        return 0;
    }

    const QByteArray text = document.toJson();
    JsonValue again;
    try {
        again = JsonValue::parse(text);
    } catch (const JsonParseError&) {
        FUZZ_CHECK(false, "a document's own text does not parse");
    }
    FUZZ_CHECK(again == document, "a document's own text parses as another document");
    FUZZ_CHECK(again.toJson() == text, "a document's text changes when read and written again");
    (void)document.debugText();
    checkKeys(document);

    decodes<AgentPtr>(document);
    decodes<Blockchain>(document);
    decodes<BlockchainToken>(document);
    decodes<Bootstrap>(document);
    decodes<Domain>(document);
    decodes<InviteCode>(document);
    decodes<Runtime>(document);
    decodes<Version>(document);
    decodes<QList<AgentPtr>>(document);

    readsBack<UserPtr>(document);
    readsBack<AgentSkillPtr>(document);
    readsBack<AgentModule>(document);
    readsBack<AgentWorkflow>(document);
    readsBack<std::shared_ptr<ChatMessage>>(document);
    return 0;
}
