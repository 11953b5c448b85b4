// EIP-191 and EIP-712 hashing, the message byte rule and the two signature forms.
#include "TestHex.h"

#include "wallet/core/Ed25519.h"
#include "wallet/core/Eip712.h"
#include "wallet/core/EvmAddress.h"
#include "wallet/core/Keccak.h"
#include "wallet/core/MessageSigning.h"
#include "wallet/core/Secp256k1.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace quorvel::crypto;
using quorvel::test::bytes;
using quorvel::test::hex;
using quorvel::test::text;

namespace {

// The example document of the EIP-712 standard, whose hashes are published. The misuse cases below
// start from it as well, so a change here affects both tests.
const char* kEtherMail = R"({
  "types": {
    "EIP712Domain": [
      {"name": "name", "type": "string"}, {"name": "version", "type": "string"},
      {"name": "chainId", "type": "uint256"}, {"name": "verifyingContract", "type": "address"}],
    "Person": [{"name": "name", "type": "string"}, {"name": "wallet", "type": "address"}],
    "Mail": [{"name": "from", "type": "Person"}, {"name": "to", "type": "Person"}, {"name": "contents", "type": "string"}]
  },
  "primaryType": "Mail",
  "domain": {"name": "Ether Mail", "version": "1", "chainId": 1,
             "verifyingContract": "0xCcCCccccCCCCcCCCCCCcCcCccCcCCCcCcccccccC"},
  "message": {
    "from": {"name": "Cow", "wallet": "0xCD2a3d9F938E13CD947Ec05AbC7FE734Df8DD826"},
    "to": {"name": "Bob", "wallet": "0xbBbBBBBbbBBBbbbBbbBbbbbBBbBbbbbBbBbbBBbB"},
    "contents": "Hello, Bob!"
  }
})";

// Puts result and failure into one string. "fail" is not hex, so it can never equal a real hash,
// and tests can compare documents with a single check.
std::string hash712(const std::string& json, std::string* error = nullptr)
{
    std::array<std::uint8_t, 32> hash{};
    if (!eip712HashText(hash, json, error))
        return "fail";
    return hex(hash);
}

} // namespace

// Checks each stage separately, type text, domain hash, message hash, full hash and signature, so
// that the first failing line points to the stage at fault.
TEST(Eip712, EtherMailExample)
{
    const auto doc = nlohmann::json::parse(kEtherMail);
    // The primary type comes first and the structs it uses follow. Person appears once, although
    // two fields refer to it.
    EXPECT_EQ(eip712EncodeType(doc["types"], "Mail"),
              "Mail(Person from,Person to,string contents)Person(string name,address wallet)");
    std::array<std::uint8_t, 32> domain{}, message{};
    ASSERT_TRUE(eip712HashStruct(domain, doc["types"], "EIP712Domain", doc["domain"]));
    EXPECT_EQ(hex(domain), "f2cee375fa42b42143804025fc449deafd50cc031ca257e0b194a650a912090f");
    ASSERT_TRUE(eip712HashStruct(message, doc["types"], "Mail", doc["message"]));
    EXPECT_EQ(hex(message), "c52c0ee5d84264471806290a3f2c4cecfc5490626bf912d01f240d7a274b371e");
    EXPECT_EQ(hash712(kEtherMail), "be609aee343fb3c4b28e1df9e632fca64fcfaede20f02e86244efddf30957bd2");

    // The standard's example signs with the Keccak-256 hash of "cow" as the private key.
    const auto key = keccak256("cow");
    std::array<std::uint8_t, 65> sig{};
    ASSERT_TRUE(evmSignHash(sig, bytes(hash712(kEtherMail)), key));
    // The layout is 32 bytes of r, 32 bytes of s and a final recovery byte, here 1c, which is 28.
    EXPECT_EQ(hex(sig),
              "4355c47d63924e8a72e509b65029052eb6c299d53a04e167c5775fd466751c9d"
              "07299936d304c153f6443dfa05f40ff007d72911b6f72307f996231605b91562"
              "1c");
}

// Each case damages one aspect of the valid example and must give three things: a false result, a
// zeroed hash and an error text.
TEST(Eip712, Misuse)
{
    const auto base = nlohmann::json::parse(kEtherMail);
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> change;
    };
    // Some values sit just past a limit: "0x1" with 64 zeros is 2^256, one more than a uint256 can
    // hold, bytes33 is one byte over the longest fixed size, and uint7 is not a multiple of 8
    // bits.
    const std::vector<Case> cases = {
        {"no types", [](auto& d) { d.erase("types"); }},
        {"no primary type", [](auto& d) { d.erase("primaryType"); }},
        {"unknown primary type", [](auto& d) { d["primaryType"] = "Letter"; }},
        {"no domain", [](auto& d) { d.erase("domain"); }},
        {"no message", [](auto& d) { d.erase("message"); }},
        {"message not an object", [](auto& d) { d["message"] = "hi"; }},
        {"missing string", [](auto& d) { d["message"].erase("contents"); }},
        {"string is a number", [](auto& d) { d["message"]["contents"] = 5; }},
        {"bad address", [](auto& d) { d["message"]["to"]["wallet"] = "0x1234"; }},
        {"chain id negative", [](auto& d) { d["domain"]["chainId"] = -1; }},
        {"chain id fraction", [](auto& d) { d["domain"]["chainId"] = 1.5; }},
        {"chain id text", [](auto& d) { d["domain"]["chainId"] = "one"; }},
        {"chain id too big", [](auto& d) { d["domain"]["chainId"] = "0x1" + std::string(64, '0'); }},
        {"unknown field type", [](auto& d) { d["types"]["Person"][0]["type"] = "text"; }},
        {"uint7", [](auto& d) { d["types"]["Person"][0]["type"] = "uint7"; }},
        {"bytes33", [](auto& d) { d["types"]["Person"][0]["type"] = "bytes33"; }},
        {"field list malformed",
         [](auto& d) {
             // Builds a list with one field that has a name but no type.
             d["types"]["Person"] = {{{"name", "x"}}};
         }},
        // Struct names that read as array types: refused, never looped on.
        {"struct named [",
         [](auto& d) { d = nlohmann::json::parse(R"({"types":{"[":[]},"primaryType":"[","domain":{},"message":{}})"); }},
        {"primary struct named Mail[",
         [](auto& d) {
             // The fields are copied from the valid struct, so the bracket in the name is the only
             // thing that can cause the refusal.
             d["types"]["Mail["] = d["types"]["Mail"];
             d["primaryType"] = "Mail[";
         }},
        {"dependency named Person]",
         [](auto& d) {
             d["types"]["Person]"] = d["types"]["Person"];
             // Points the first field of Mail at the new name; otherwise the odd struct would be
             // defined but never reached as a dependency.
             d["types"]["Mail"][0]["type"] = "Person]";
         }},
    };
    for (const auto& c : cases) {
        // A new copy for each case, so that one change does not carry over into the next.
        auto doc = base;
        c.change(doc);
        std::array<std::uint8_t, 32> hash{};
        // Filled with ones first, so the zeros expected below prove that the call cleared the
        // output and did not merely leave it alone.
        hash.fill(1);
        std::string error;
        EXPECT_FALSE(eip712Hash(hash, doc, &error)) << c.name;
        EXPECT_EQ(hash, (std::array<std::uint8_t, 32>{})) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    // Goes through the text entry point: the first input does not parse, and the second parses but
    // is not an object.
    EXPECT_EQ(hash712("{not json"), "fail");
    EXPECT_EQ(hash712("[]"), "fail");
}

TEST(Eip712, ValueRangesAndNesting)
{
    // The values sit on the edges of their types: 255 for uint8 and -128 for int8. The list mixes
    // a number with a hex string, since both are accepted for integers. T refers to itself through
    // child, which can end only because a struct value may be missing.
    auto doc = nlohmann::json::parse(R"({
      "types": {"EIP712Domain": [], "T": [
        {"name": "u8", "type": "uint8"}, {"name": "i8", "type": "int8"}, {"name": "b2", "type": "bytes2"},
        {"name": "list", "type": "uint256[2]"}, {"name": "flag", "type": "bool"}, {"name": "data", "type": "bytes"},
        {"name": "child", "type": "T"}]},
      "primaryType": "T", "domain": {},
      "message": {"u8": 255, "i8": -128, "b2": "0xabcd", "list": [1, "0x2"], "flag": true, "data": "0x00ff"}
    })");
    std::string error;
    EXPECT_NE(hash712(doc.dump(), &error), "fail") << error;
    // A missing or null struct value is 32 zero bytes: both give the same hash.
    auto withNull = doc;
    withNull["message"]["child"] = nullptr;
    EXPECT_EQ(hash712(withNull.dump()), hash712(doc.dump()));

    // Each value misses its type narrowly: one step past either end of uint8 and int8, three bytes
    // for bytes2, hex without 0x, or something other than exactly two entries for uint256[2].
    const std::pair<const char*, nlohmann::json> outOfRange[] = {
        {"u8", 256},    {"u8", -1},    {"i8", 128},         {"i8", -129},     {"b2", "0xabcdef"},
        {"b2", "abcd"}, {"list", {1}}, {"list", {1, 2, 3}}, {"list", "0x01"}, {"data", 7},
    };
    for (const auto& [field, value] : outOfRange) {
        auto bad = doc;
        bad["message"][field] = value;
        EXPECT_EQ(hash712(bad.dump()), "fail") << field << " " << value.dump();
    }

    // Self-referencing types with deeply nested data stop at the nesting limit, without crashing.
    nlohmann::json deep = doc;
    // Walks down as the document grows. The message in doc has no child of its own, so each round
    // adds exactly one level, 200 in all.
    nlohmann::json* at = &deep["message"];
    for (int i = 0; i < 200; ++i) {
        (*at)["child"] = doc["message"];
        at = &(*at)["child"];
    }
    EXPECT_EQ(hash712(deep.dump(), &error), "fail");
    // Checking the wording makes sure that the nesting limit was the reason and not some other
    // refusal.
    EXPECT_NE(error.find("deep"), std::string::npos);

    // A long chain of type definitions (T0 uses T1, T1 uses T2, ...) in an agent's request is
    // answered without exhausting the stack while the type's dependencies are collected.
    nlohmann::json chain = {{"types", {{"EIP712Domain", nlohmann::json::array()}}},
                            {"primaryType", "T0"},
                            {"domain", nlohmann::json::object()},
                            {"message", nlohmann::json::object()}};
    // Collecting dependencies with one nested call per type would need 100000 stack frames here.
    // The message is empty, so the data is not nested and the limit tested above plays no part;
    // the request has to succeed.
    constexpr int kChain = 100000;
    for (int i = 0; i < kChain; ++i)
        chain["types"]["T" + std::to_string(i)] = {{{"name", "next"}, {"type", "T" + std::to_string(i + 1)}}};
    // The last type refers to no further struct. Without it, the final reference would name an
    // undefined type and the hash would fail for that reason.
    chain["types"]["T" + std::to_string(kChain)] = {{{"name", "end"}, {"type", "string"}}};
    EXPECT_NE(hash712(chain.dump(), &error), "fail") << error;
}

// The count in the prefix is the length of the message in bytes, written in decimal.
TEST(PersonalMessage, HashAndPrefixRule)
{
    EXPECT_EQ(hex(personalMessageHash(text("Hello World"))), "a1de988600a42c4b4ab089b619297c17d53cffae5d5120d82d8a92d0bb3b78f2");
    const std::string message = "hello";
    // "\x19" is a string of its own because a hex escape takes in as many digits as follow: joined
    // to "Ethereum", it would swallow the E.
    const std::string prefixed = std::string("\x19") + "Ethereum Signed Message:\n5" + message;
    EXPECT_EQ(hex(personalMessageHash(text(message))), hex(keccak256(prefixed)));
    // Already carrying the prefix with its own length: hashed as is.
    const std::string selfPrefixed = std::string("\x19") + "Ethereum Signed Message:\n31abc";
    ASSERT_EQ(selfPrefixed.size(), 31u);
    EXPECT_EQ(hex(personalMessageHash(text(selfPrefixed))), hex(keccak256(selfPrefixed)));
    // A prefix with another count is prefixed again.
    EXPECT_NE(hex(personalMessageHash(text(prefixed))), hex(keccak256(prefixed)));
}

TEST(PersonalMessage, ParameterBytesAndDisplayText)
{
    struct Case {
        const char* parameter;
        const char* bytesHex;
    };
    // Text that is entirely hex digits is read as hex, with or without 0x, so "1234" is two bytes
    // and not four characters. Surrounding white space is dropped only for that test: " hi " keeps
    // its spaces. An upper-case 0X or a space inside makes the parameter plain text, and "abc"
    // ends in a lone digit that becomes 0c.
    const Case cases[] = {
        {"hello", "68656c6c6f"},
        {"0x68656c6c6f", "68656c6c6f"},
        {" 0x68656c6c6f\n", "68656c6c6f"},
        {"1234", "1234"},
        {"cafe", "cafe"},
        {"abc", "ab0c"},
        {"0x", ""},
        {"", ""},
        {"0X12", "30583132"},
        {"0x12 34", "30783132203334"},
        {" hi ", "20686920"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hex(messageBytesFromParameter(c.parameter)), c.bytesHex) << c.parameter;
    // Whether the parameter was read as hex: the sheet then shows the bytes as hex.
    for (const char* parameter : {"1234", " cafe\n", "0x", "abc"})
        EXPECT_TRUE(isHexMessageParameter(parameter)) << parameter;
    for (const char* parameter : {"", "  ", "hello", "0X12", "0x12 34"})
        EXPECT_FALSE(isHexMessageParameter(parameter)) << parameter;
    // These two bytes would decode to 0x2f, which fits in one byte; UTF-8 allows only the shortest
    // form. The next sequence would decode to U+D800, and the third is the euro sign without its
    // last byte.
    EXPECT_FALSE(isValidUtf8(bytes("c0af"))); // overlong
    EXPECT_FALSE(isValidUtf8(bytes("eda080"))); // surrogate
    EXPECT_FALSE(isValidUtf8(bytes("e282"))); // truncated
    EXPECT_TRUE(isValidUtf8(bytes("e282ac"))); // euro sign
    EXPECT_TRUE(isValidUtf8(bytes("f09f9880"))); // emoji
}

// Covers both signers: a valid signature is checked through independent functions, and each kind
// of bad input must return false and clear the output.
TEST(Signatures, EvmAndSolanaFormsAndMisuse)
{
    const auto key = bytes("4646464646464646464646464646464646464646464646464646464646464646");
    const auto hash = personalMessageHash(text("hello"));
    std::array<std::uint8_t, 65> sig{}, again{};
    ASSERT_TRUE(evmSignHash(sig, hash, key));
    ASSERT_TRUE(evmSignHash(again, hash, key));
    // Two runs give the same signature, so the nonce must not come from a random source.
    EXPECT_EQ(sig, again);
    EXPECT_TRUE(sig[64] == 27 || sig[64] == 28);
    std::array<std::uint8_t, 65> pub{};
    // Recovery takes 0 or 1, hence the subtraction of 27 from the last byte. A wrong recovery byte
    // would give another public key and so another address below.
    ASSERT_TRUE(secp256k1Recover(pub, std::span<const std::uint8_t, 64>(sig.data(), 64), sig[64] - 27, hash));
    std::array<std::uint8_t, 20> fromSig{}, fromKey{};
    ASSERT_TRUE(evmAddressFromPublicKey(fromSig, pub));
    ASSERT_TRUE(evmAddressFromSecretKey(fromKey, std::span<const std::uint8_t, 32>(key.data(), 32)));
    EXPECT_EQ(fromSig, fromKey);

    // The lengths are one byte off the required 32. The zero key has the right length but is not a
    // valid secp256k1 secret, which must be at least 1.
    const std::vector<std::uint8_t> shortHash(31, 1), longHash(33, 1), zeroKey(32, 0), shortKey(31, 1);
    // Each pair combines one bad argument with one good one, so a refusal can be put down to that
    // argument.
    for (const auto& [h, k] : {std::pair{shortHash, key}, std::pair{longHash, key},
                               std::pair{std::vector<std::uint8_t>(hash.begin(), hash.end()), zeroKey},
                               std::pair{std::vector<std::uint8_t>(hash.begin(), hash.end()), shortKey}}) {
        // Filled with a pattern so that the zeros afterwards show that the failing call wrote
        // them.
        sig.fill(0xaa);
        EXPECT_FALSE(evmSignHash(sig, h, k));
        EXPECT_EQ(sig, (std::array<std::uint8_t, 65>{}));
    }

    // Solana: 64-byte secret key = seed || public key; the raw message is signed.
    const auto seed = bytes("9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60");
    std::array<std::uint8_t, 32> pubkey{};
    ASSERT_TRUE(ed25519PublicKey(pubkey, std::span<const std::uint8_t, 32>(seed.data(), 32)));
    std::vector<std::uint8_t> secret = seed;
    secret.insert(secret.end(), pubkey.begin(), pubkey.end());
    std::array<std::uint8_t, 64> solSig{};
    ASSERT_TRUE(solanaSignMessage(solSig, text("hello"), secret));
    EXPECT_TRUE(ed25519Verify(solSig, pubkey, text("hello")));
    // Byte 40 lies in the second half, which holds the public key. The length and the seed stay
    // valid; only the match between the halves is broken, and the signer has to notice it.
    auto mismatched = secret;
    mismatched[40] ^= 1;
    // The three bad secrets are one byte too short, the 32-byte seed alone, and the mismatched
    // halves. A bare seed is refused and not completed with its public key.
    for (const auto& k : {std::vector<std::uint8_t>(secret.begin(), secret.begin() + 63), seed, mismatched}) {
        solSig.fill(0xaa);
        EXPECT_FALSE(solanaSignMessage(solSig, text("hello"), k));
        EXPECT_EQ(solSig, (std::array<std::uint8_t, 64>{}));
    }
}
