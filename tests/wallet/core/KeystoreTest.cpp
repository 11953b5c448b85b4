// The keystore document, its password encryption and the per-index key storage.
#include "TestHex.h"

#include "wallet/core/Keccak.h"
#include "wallet/core/Keystore.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace quorvel;
using quorvel::crypto::SecureBytes;
using quorvel::test::bytes;
using quorvel::test::hex;
using Kind = KeystoreError::Kind;

namespace {

// Fixed, so that the expected document and the text hashed for the derivation key can be written
// out literally in the tests.
const Uuid kId = *Uuid::fromString("6F1C2B1E-3D4A-4B5C-8D6E-7F8091A2B3C4");

SecureBytes secure(std::string_view hexText)
{
    const auto v = bytes(hexText);
    return SecureBytes(v.begin(), v.end());
}

// Runs f and returns the kind of the KeystoreError it throws. Any other exception passes through
// and fails the test. If nothing is thrown, the failure is recorded and alreadyExists is returned,
// a kind that no test here expects, so the caller's comparison fails as well.
template <typename F>
Kind kindOf(F&& f)
{
    try {
        f();
    } catch (const KeystoreError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no keystore error";
    return Kind::alreadyExists;
}

// Id, time, password and entropy are the same on each call. What differs between two results is
// the random salt and IV and what is computed from them.
Keystore created()
{
    return Keystore::create(kId, 1700000000, "correct horse", bytes("000102030405060708090a0b0c0d0e0f"));
}

// Replaces the first occurrence only. If the pattern is absent, the expectation reports it and the
// text comes back unchanged; without that report, a changed document layout would quietly turn a
// case about a damaged document into one about a good document.
std::string replaceOnce(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

// Pins the exact text of the document, including the order of its members, and then checks that
// the text survives a round trip.
TEST(Keystore, CreateWritesTheFixedDocumentAndDecrypts)
{
    const Keystore ks = created();
    const std::string json = ks.jsonData();
    const auto& c = ks.crypto();
    // Compared as text because parsing would lose the member order. The random parts are taken
    // from the keystore itself; the rest, down to kdf standing before cipher and dklen, n, p, r in
    // that order, is literal.
    const std::string expected = std::string(R"({"id":"6F1C2B1E-3D4A-4B5C-8D6E-7F8091A2B3C4","timestamp":1700000000,)")
        + R"("derivations":[],"crypto":{"ciphertext":")" + hex(c.ciphertext) + R"(","cipherparams":{"iv":")"
        + hex(c.cipherparams.iv) + R"("},"kdf":"scrypt","kdfparams":{"salt":")" + hex(c.kdfparams.salt)
        + R"(","dklen":32,"n":2048,"p":1,"r":6},"mac":")" + hex(c.mac) + R"(","cipher":"aes-128-ctr"}})";
    EXPECT_EQ(json, expected);
    // Counter mode adds no padding, so 16 bytes of entropy give 16 bytes of ciphertext.
    EXPECT_EQ(c.ciphertext.size(), 16u);
    EXPECT_EQ(c.cipherparams.iv.size(), 16u);
    EXPECT_EQ(c.kdfparams.salt.size(), 32u);
    EXPECT_EQ(c.mac.size(), 32u);
    EXPECT_EQ(ks.description(), json);

    EXPECT_EQ(hex(ks.decryptEntropy("correct horse")), "000102030405060708090a0b0c0d0e0f");
    const Keystore back = Keystore::fromJSON(json);
    EXPECT_EQ(back.jsonData(), json);
    EXPECT_EQ(hex(back.decryptEntropy("correct horse")), "000102030405060708090a0b0c0d0e0f");

    // Fresh salt and IV every time.
    const Keystore other = created();
    EXPECT_NE(other.crypto().kdfparams.salt, c.kdfparams.salt);
    // A repeated IV under the same key would repeat the key stream in counter mode, and the XOR of
    // two ciphertexts would then equal the XOR of their plaintexts.
    EXPECT_NE(other.crypto().cipherparams.iv, c.cipherparams.iv);
}

// A wrong password and a damaged MAC look alike to the caller: both are reported as
// invalidPassword, and only when decrypting.
TEST(Keystore, WrongPasswordOrMacIsInvalidPassword)
{
    const Keystore ks = created();
    EXPECT_EQ(kindOf([&] { (void)ks.decryptEntropy("wrong"); }), Kind::invalidPassword);
    EXPECT_EQ(kindOf([&] { (void)ks.decryptEntropy(""); }), Kind::invalidPassword);
    std::string json = ks.jsonData();
    const std::string mac = hex(ks.crypto().mac);
    std::string altered = mac;
    // Swaps one digit for another that is certain to differ, so the MAC stays valid hex of the
    // same length and only its value is wrong.
    altered[10] = altered[10] == '0' ? '1' : '0';
    const Keystore tampered = Keystore::fromJSON(replaceOnce(json, mac, altered));
    EXPECT_EQ(kindOf([&] { (void)tampered.decryptEntropy("correct horse"); }), Kind::invalidPassword);
    // 62 digits are the first 31 bytes of the correct MAC. A comparison that stopped at the
    // shorter length would accept them, so the length has to count too.
    const Keystore shortMac = Keystore::fromJSON(replaceOnce(json, mac, mac.substr(0, 62)));
    EXPECT_EQ(kindOf([&] { (void)shortMac.decryptEntropy("correct horse"); }), Kind::invalidPassword);
    // The keystore itself is unchanged by the failures.
    EXPECT_EQ(ks.jsonData(), json);
}

// Follows two indexes through storing, replacing, reading back and misuse. The checks depend on
// the state left by the earlier steps, so their order matters.
TEST(Keystore, DerivationsAreStoredInPlaceAndKeysReadBack)
{
    Keystore ks = created();
    const std::vector<std::string> addresses12 = {"eip155:0xAbC0000000000000000000000000000000000001", "solana:Sol12"};
    const std::vector<std::string> addresses7 = {"eip155:0x7", "solana:Sol7"};
    // 12 is stored before 7, so the later checks on position 0 can tell insertion order from
    // numeric order.
    ks.setDerivation(12, addresses12, std::nullopt);
    // An empty list of keys means the same as no list: neither entry gets ciphertexts, and the
    // member is left out of the document.
    ks.setDerivation(7, addresses7, std::vector<SecureBytes>{});
    ASSERT_EQ(ks.derivations()->size(), 2u);
    EXPECT_FALSE((*ks.derivations())[0].ciphertexts);
    EXPECT_FALSE((*ks.derivations())[1].ciphertexts);
    EXPECT_EQ(ks.jsonData().find("ciphertexts"), std::string::npos);

    // 2 + 62 digits make a 32-byte key, and the 128 digits below make 64 bytes, the sizes of an
    // EVM private key and of a Solana secret key.
    const SecureBytes evmKey = secure("11" + std::string(62, 'a'));
    const SecureBytes solKey = secure(std::string(128, 'b'));
    // Storing an index that is already present replaces its entry. The list keeps two entries and
    // 12 stays at position 0.
    ks.setDerivation(12, addresses12, std::vector<SecureBytes>{evmKey, solKey});
    ASSERT_EQ(ks.derivations()->size(), 2u);
    // This refers to an element of the keystore's own list, so it is used only before the next
    // setDerivation call, which may replace what it refers to.
    const auto& first = (*ks.derivations())[0];
    EXPECT_EQ(first.index, 12);
    ASSERT_TRUE(first.ciphertexts);
    // The ciphertexts are as long as their keys, and they stand in the order of the addresses.
    // That order is what links an address to its key.
    EXPECT_EQ((*first.ciphertexts)[0].size(), 32u);
    EXPECT_EQ((*first.ciphertexts)[1].size(), 64u);
    EXPECT_NE(hex((*first.ciphertexts)[0]), hex(evmKey));
    EXPECT_EQ(hex(ks.derivationPrivateKey(12, addresses12[0])), hex(evmKey));
    EXPECT_EQ(hex(ks.derivationPrivateKey(12, addresses12[1])), hex(solKey));

    // Readable from the document alone, without the password.
    const Keystore reread = Keystore::fromJSON(ks.jsonData());
    EXPECT_EQ(hex(reread.derivationPrivateKey(12, addresses12[1])), hex(solKey));
    const std::string json = ks.jsonData();
    // Matching the text from the opening brace pins the member order of an entry and shows that
    // the mixed case of the address is kept.
    EXPECT_NE(
        json.find(
            R"({"index":12,"addresses":["eip155:0xAbC0000000000000000000000000000000000001","solana:Sol12"],"ciphertexts":[")"),
        std::string::npos);

    // Misuse, each leaving the keystore unchanged.
    EXPECT_EQ(kindOf([&] { ks.setDerivation(12, addresses12, std::vector<SecureBytes>{evmKey}); }), Kind::keyDerivation);
    EXPECT_EQ(ks.jsonData(), json);
    // Account indexes are hardened BIP32 child numbers: 0 ... 2^31-1, with keys or without.
    for (const std::int64_t index : {std::int64_t(-1), std::int64_t(1) << 31, INT64_MIN, INT64_MAX}) {
        EXPECT_EQ(kindOf([&] { ks.setDerivation(index, addresses12, std::nullopt); }), Kind::keyDerivation) << index;
        EXPECT_EQ(kindOf([&] {
                      ks.setDerivation(index, addresses12, std::vector<SecureBytes>{evmKey, solKey});
                  }),
                  Kind::keyDerivation)
            << index;
    }
    EXPECT_EQ(ks.jsonData(), json);
    // Differs from the stored address only in the case of AbC. Addresses are compared exactly, so
    // callers must pass the same spelling they stored.
    EXPECT_EQ(kindOf([&] { (void)ks.derivationPrivateKey(12, "eip155:0xabc0000000000000000000000000000000000001"); }),
              Kind::keyDerivation);
    EXPECT_EQ(kindOf([&] { (void)ks.derivationPrivateKey(12, "solana:Other"); }), Kind::keyDerivation);
    // Index 7 exists but was stored without keys, while 99 was never stored. Both give the same
    // kind as an unknown address.
    EXPECT_EQ(kindOf([&] { (void)ks.derivationPrivateKey(7, addresses7[0]); }), Kind::keyDerivation);
    EXPECT_EQ(kindOf([&] { (void)ks.derivationPrivateKey(99, addresses7[0]); }), Kind::keyDerivation);

    // Storing again without keys drops them but keeps the position.
    ks.setDerivation(12, addresses12, std::nullopt);
    EXPECT_EQ((*ks.derivations())[0].index, 12);
    EXPECT_FALSE((*ks.derivations())[0].ciphertexts);
    EXPECT_EQ(kindOf([&] { (void)ks.derivationPrivateKey(12, addresses12[0]); }), Kind::keyDerivation);
}

// The key that encrypts stored private keys is the Keccak-256 hash of the id text, a dash and the
// decimal index. Changing the id's letter case or the separator would make keys already stored
// unreadable.
TEST(Keystore, DerivationKeyDependsOnIdAndIndexOnly)
{
    const auto k7 = Keystore::derivationKey(kId, 7);
    const auto k70 = Keystore::derivationKey(kId, 70);
    EXPECT_NE(hex(k7), hex(k70));
    // For -7 the hashed text ends in "--7", the separator followed by the minus sign.
    // derivationKey accepts the negative index; the range rule is applied in setDerivation.
    EXPECT_EQ(hex(Keystore::derivationKey(kId, -7)), hex(crypto::keccak256(kId.toString() + "--7")));
    EXPECT_EQ(hex(k7), hex(crypto::keccak256("6F1C2B1E-3D4A-4B5C-8D6E-7F8091A2B3C4-7")));
    // Any password: keys stored under two different passwords decrypt the same way.
    Keystore a = Keystore::create(kId, 1, "one", bytes("00000000000000000000000000000000"));
    Keystore b = Keystore::create(kId, 1, "two", bytes("00000000000000000000000000000000"));
    const SecureBytes key = secure(std::string(64, 'c'));
    a.setDerivation(7, {"eip155:x"}, std::vector<SecureBytes>{key});
    b.setDerivation(7, {"eip155:x"}, std::vector<SecureBytes>{key});
    // Equal ciphertexts also show that nothing random enters this encryption: the same id, index
    // and key give the same bytes each time.
    EXPECT_EQ((*a.derivations())[0].ciphertexts, (*b.derivations())[0].ciphertexts);
}

// Sets out what reading tolerates and what is kept when the document is written again.
TEST(Keystore, LenientReading)
{
    const Keystore ks = created();
    nlohmann::json doc = nlohmann::json::parse(ks.jsonData());
    // Members in another order, unknown members, upper-case hex with 0x, other kdf/cipher names,
    // lower-case id, no derivations.
    nlohmann::json crypto = doc["crypto"];
    // The loop below raises the digits to upper case, so the ciphertext tests the 0X prefix and
    // upper-case digits together.
    std::string upperCipher = "0X" + hex(ks.crypto().ciphertext);
    for (auto& ch : upperCipher)
        ch = static_cast<char>(std::toupper(ch));
    crypto["ciphertext"] = upperCipher;
    // The two names are kept as text but do not select an algorithm: decryption below still
    // succeeds, although the document was made with scrypt and aes-128-ctr.
    crypto["kdf"] = "pbkdf2";
    crypto["cipher"] = "aes-256-gcm";
    crypto["extra"] = {1, 2, 3};
    nlohmann::json reordered
        = {{"crypto", crypto}, {"unknown", nullptr}, {"timestamp", 5}, {"id", "6f1c2b1e-3d4a-4b5c-8d6e-7f8091a2b3c4"}};
    const Keystore read = Keystore::fromJSON(reordered.dump());
    EXPECT_FALSE(read.derivations());
    // Ids are compared by value, so the lower-case spelling equals kId.
    EXPECT_EQ(read.id(), kId);
    EXPECT_EQ(read.crypto().kdf, "pbkdf2");
    EXPECT_EQ(hex(read.decryptEntropy("correct horse")), "000102030405060708090a0b0c0d0e0f");
    // A missing list is different from an empty one: it stays missing when written, whereas a
    // created keystore writes [].
    EXPECT_EQ(read.jsonData().find("derivations"), std::string::npos);
    EXPECT_EQ(kindOf([&] { (void)read.derivationPrivateKey(1, "eip155:x"); }), Kind::keyDerivation);
    // Works on a copy, since read is const. The first setDerivation creates the list that the
    // document did not have.
    Keystore grown = read;
    grown.setDerivation(3, {"eip155:a", "solana:b"}, std::nullopt);
    ASSERT_TRUE(grown.derivations());
    EXPECT_EQ(grown.derivations()->size(), 1u);

    // The hex reader's rules.
    EXPECT_EQ(hex(Keystore::readHex("0xABcd")), "abcd");
    // Digits are taken in pairs, and a lone last digit becomes a byte of its own: "abc" gives ab
    // and then 0c.
    EXPECT_EQ(hex(Keystore::readHex("abc")), "ab0c");
    // One bad digit discards the whole result, including the valid "ab" before it. There is no
    // separate error, so callers see only an empty value.
    EXPECT_EQ(hex(Keystore::readHex("abzz")), "");
    EXPECT_EQ(hex(Keystore::readHex("")), "");
    EXPECT_EQ(hex(Keystore::readHex("0x")), "");
}

// Separates two stages. A missing member or a wrong type is refused by fromJSON as invalidJSON; a
// value of the right type that cannot be used is read without complaint and refused by
// decryptEntropy as invalidPassword.
TEST(Keystore, BadDocumentsAreKeystoreErrors)
{
    const Keystore ks = created();
    const std::string good = ks.jsonData();
    const std::string salt = hex(ks.crypto().kdfparams.salt);

    struct Case {
        const char* name;
        std::string json;
        Kind kind; // invalidJSON from fromJSON, or invalidPassword from decrypting what was read
    };
    // The numbers sit on limits. 18446744073709551615 is 2^64-1, too large for a signed 64-bit
    // timestamp. A dklen of 15 is one byte short of an AES-128 key, and 4294967296 is 2^32, which
    // narrows to 0 in 32 bits. An n of 1099511627776 is 2^40, a power of two, so only a size limit
    // can refuse it. In "work too large", n is 16384 and p is 4096; n times r times p is then
    // about 403 million, so the product has to be limited as well as the single values.
    const std::vector<Case> cases = {
        {"empty", "", Kind::invalidJSON},
        {"truncated", good.substr(0, good.size() / 2), Kind::invalidJSON},
        {"not an object", "[1,2]", Kind::invalidJSON},
        {"null", "null", Kind::invalidJSON},
        {"id missing", replaceOnce(good, R"("id":"6F1C2B1E-3D4A-4B5C-8D6E-7F8091A2B3C4",)", ""), Kind::invalidJSON},
        {"id not a uuid", replaceOnce(good, "6F1C2B1E-3D4A-4B5C-8D6E-7F8091A2B3C4", "wallet"), Kind::invalidJSON},
        {"id a number", replaceOnce(good, R"("6F1C2B1E-3D4A-4B5C-8D6E-7F8091A2B3C4")", "7"), Kind::invalidJSON},
        {"timestamp text", replaceOnce(good, "1700000000", "\"1700000000\""), Kind::invalidJSON},
        {"timestamp fraction", replaceOnce(good, "1700000000", "1.5"), Kind::invalidJSON},
        {"timestamp huge", replaceOnce(good, "1700000000", "18446744073709551615"), Kind::invalidJSON},
        {"derivations object", replaceOnce(good, R"("derivations":[])", R"("derivations":{})"), Kind::invalidJSON},
        {"derivation without index", replaceOnce(good, R"("derivations":[])", R"("derivations":[{"addresses":[]}])"),
         Kind::invalidJSON},
        {"address a number", replaceOnce(good, R"("derivations":[])", R"("derivations":[{"index":1,"addresses":[1]}])"),
         Kind::invalidJSON},
        {"ciphertexts not strings",
         replaceOnce(good, R"("derivations":[])", R"("derivations":[{"index":1,"addresses":[],"ciphertexts":[2]}])"),
         Kind::invalidJSON},
        {"crypto missing", good.substr(0, good.find(R"(,"crypto")")) + "}", Kind::invalidJSON},
        {"iv missing", replaceOnce(good, R"("cipherparams":{"iv":")", R"("cipherparams":{"x":")"), Kind::invalidJSON},
        {"n text", replaceOnce(good, R"("n":2048)", R"("n":"2048")"), Kind::invalidJSON},
        {"r missing", replaceOnce(good, R"(,"r":6)", ""), Kind::invalidJSON},
        {"mac a number", replaceOnce(good, R"("mac":")", R"("mac":1,"x":")"), Kind::invalidJSON},
        {"dklen below 16", replaceOnce(good, R"("dklen":32)", R"("dklen":15)"), Kind::invalidPassword},
        {"dklen zero", replaceOnce(good, R"("dklen":32)", R"("dklen":0)"), Kind::invalidPassword},
        {"dklen negative", replaceOnce(good, R"("dklen":32)", R"("dklen":-32)"), Kind::invalidPassword},
        {"dklen huge", replaceOnce(good, R"("dklen":32)", R"("dklen":4294967296)"), Kind::invalidPassword},
        {"n not a power of two", replaceOnce(good, R"("n":2048)", R"("n":2047)"), Kind::invalidPassword},
        {"n zero", replaceOnce(good, R"("n":2048)", R"("n":0)"), Kind::invalidPassword},
        {"n negative", replaceOnce(good, R"("n":2048)", R"("n":-2048)"), Kind::invalidPassword},
        {"n huge", replaceOnce(good, R"("n":2048)", R"("n":1099511627776)"), Kind::invalidPassword},
        {"n max", replaceOnce(good, R"("n":2048)", R"("n":9223372036854775807)"), Kind::invalidPassword},
        {"r huge", replaceOnce(good, R"("r":6)", R"("r":1073741824)"), Kind::invalidPassword},
        {"r zero", replaceOnce(good, R"("r":6)", R"("r":0)"), Kind::invalidPassword},
        {"p huge", replaceOnce(good, R"("p":1)", R"("p":4611686018427387904)"), Kind::invalidPassword},
        {"work too large", replaceOnce(replaceOnce(good, R"("n":2048)", R"("n":16384)"), R"("p":1)", R"("p":4096)"),
         Kind::invalidPassword},
        {"salt not hex", replaceOnce(good, salt, "zz" + salt.substr(2)), Kind::invalidPassword},
        {"iv not 16 bytes", replaceOnce(good, hex(ks.crypto().cipherparams.iv), "00"), Kind::invalidPassword},
    };
    for (const auto& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        // Reading and decrypting run in one call, so the expected kind alone tells which stage
        // refused the document.
        const Kind kind = kindOf([&] {
            const Keystore read = Keystore::fromJSON(c.json);
            (void)read.decryptEntropy("correct horse");
        });
        EXPECT_EQ(kind, c.kind) << c.name;
        // Refusals happen before any costly work (generous bound for sanitizer builds).
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.name;
    }
}

TEST(Keystore, ErrorsHaveTheGenericDescription)
{
    // The text is compared in full, including the curly apostrophe and the number, which is 6 for
    // invalidPassword and 0 for noEntropy.
    EXPECT_STREQ(KeystoreError(Kind::invalidPassword).what(), "The operation couldn’t be completed. (Keystore.Error error 6.)");
    EXPECT_STREQ(KeystoreError(Kind::noEntropy).what(), "The operation couldn’t be completed. (Keystore.Error error 0.)");
    EXPECT_EQ(KeystoreError(Kind::aes), KeystoreError(Kind::aes));
}

TEST(Uuid, CanonicalTextAndParsing)
{
    const Uuid random = Uuid::random();
    const std::string text = random.toString();
    EXPECT_EQ(text.size(), 36u);
    // Position 14 follows 8 digits, a dash, 4 digits and another dash. It holds the version digit,
    // which is 4 for random UUIDs.
    EXPECT_EQ(text[14], '4');
    EXPECT_EQ(Uuid::fromString(text), random);
    EXPECT_NE(Uuid::random(), random);
    // The forms with a final G and with a shifted dash still have 36 characters, so a length check
    // alone would let them through; digits and dash positions have to be checked too.
    for (const char* bad : {"", "6F1C2B1E3D4A4B5C8D6E7F8091A2B3C4", "{6F1C2B1E-3D4A-4B5C-8D6E-7F8091A2B3C4}",
                            "6F1C2B1E-3D4A-4B5C-8D6E-7F8091A2B3CG", " 6F1C2B1E-3D4A-4B5C-8D6E-7F8091A2B3C4",
                            "6F1C2B1E-3D4A-4B5C-8D6E7-F8091A2B3C4"})
        EXPECT_FALSE(Uuid::fromString(bad)) << bad;
}

// A document written by an earlier build stays readable and is written back byte for byte.
TEST(Keystore, StoredDocumentsStayReadable)
{
    // The fixture is looked up under the source directory given in the environment, or under the
    // current directory if the variable is not set.
    const char* root = std::getenv("QUORVEL_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/tests/wallet/core/fixtures/keystore-golden.json");
    ASSERT_TRUE(in.good());
    std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Line ends that an editor may have put at the end of the file are removed, because jsonData
    // writes none and the comparison below is exact.
    while (!json.empty() && (json.back() == '\n' || json.back() == '\r'))
        json.pop_back();
    const Keystore ks = Keystore::fromJSON(json);
    EXPECT_EQ(ks.jsonData(), json);
    // The password contains a non-ASCII letter, and the next check shows that replacing it with a
    // plain "a" is refused. The spelling of this literal must therefore stay as it is.
    EXPECT_EQ(hex(ks.decryptEntropy("golden pässword")), "00112233445566778899aabbccddeeff");
    EXPECT_EQ(kindOf([&] { (void)ks.decryptEntropy("golden password"); }), Kind::invalidPassword);
    std::string evmKey, solKey;
    // 32 times "a1" is a 32-byte key, and 64 times "b2" below is a 64-byte one.
    for (int i = 0; i < 32; ++i)
        evmKey += "a1";
    for (int i = 0; i < 64; ++i)
        solKey += "b2";
    EXPECT_EQ(hex(ks.derivationPrivateKey(7, "eip155:0x9858EfFD232B4033E47d90003D41EC34EcaEda94")), evmKey);
    EXPECT_EQ(hex(ks.derivationPrivateKey(7, "solana:HAgk14JpMQLgt6rVgv7cBQFJWFto5Dqxi472uT3DKpqk")), solKey);
}
