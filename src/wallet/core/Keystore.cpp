/*
 * Keeps a wallet's entropy encrypted under a password, together with per-account addresses and
 * keys, and converts the whole to and from JSON. A password goes through scrypt; the first 16
 * bytes of the derived key run AES-128-CTR and the last 16 enter a Keccak-256 MAC over the
 * ciphertext. Decryption repeats the derivation with the stored parameters and checks the MAC
 * before it decrypts. Loading a document checks only its shape and needs no password, so bad
 * scrypt parameters come to light at decryption. Failures inside the JSON readers travel as
 * ShapeError and leave fromJSON as invalidJSON.
 */
#include "wallet/core/Keystore.h"

#include "wallet/core/Aes.h"
#include "wallet/core/Hashes.h"
#include "wallet/core/Hex.h"
#include "wallet/core/Keccak.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <limits>
#include <stdexcept>

namespace quorvel {

using crypto::SecureArray;
using crypto::SecureBytes;

namespace {

using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

std::span<const std::uint8_t> bytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Raised inside the reader for any shape error; turned into invalidJSON at the boundary.
struct ShapeError {};

// A member that is present but null is returned like any other; the reader applied to it then
// rejects the type. Use optionalMember where null may stand for absence.
const Json& member(const Json& object, const char* name)
{
    if (!object.is_object())
        throw ShapeError{};
    const auto it = object.find(name);
    if (it == object.end())
        throw ShapeError{};
    return *it;
}

// Gives a null pointer both for a missing member and for a JSON null. Both callers have already
// checked that the value is an object.
const Json* optionalMember(const Json& object, const char* name)
{
    const auto it = object.find(name);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

std::string readString(const Json& value)
{
    if (!value.is_string())
        throw ShapeError{};
    return value.get<std::string>();
}

// The JSON parser stores non-negative integers as unsigned and negative ones as signed, so both
// kinds must be accepted: 2048 takes the second branch, -1 the first. Fractions and numbers
// written like 2048.0 are floating point and are refused, as is anything above 2^63 - 1, which the
// cast could not represent.
std::int64_t readInt64(const Json& value)
{
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw ShapeError{};
        return static_cast<std::int64_t>(u);
    }
    throw ShapeError{};
}

// Raises ShapeError only when the value is not a string. Text with a bad digit comes back from
// readHex as an empty vector.
std::vector<std::uint8_t> readHexMember(const Json& value)
{
    return Keystore::readHex(readString(value));
}

// Checks presence and type, not ranges: a document with n = 0 still loads, and scryptKey refuses
// it when the entropy is decrypted.
KeystoreCrypto readCrypto(const Json& object)
{
    if (!object.is_object())
        throw ShapeError{};
    KeystoreCrypto c;
    c.ciphertext = readHexMember(member(object, "ciphertext"));
    const Json& params = member(object, "cipherparams");
    c.cipherparams.iv = readHexMember(member(params, "iv"));
    c.kdf = readString(member(object, "kdf"));
    const Json& kdf = member(object, "kdfparams");
    c.kdfparams.salt = readHexMember(member(kdf, "salt"));
    c.kdfparams.dklen = readInt64(member(kdf, "dklen"));
    c.kdfparams.n = readInt64(member(kdf, "n"));
    c.kdfparams.p = readInt64(member(kdf, "p"));
    c.kdfparams.r = readInt64(member(kdf, "r"));
    c.mac = readHexMember(member(object, "mac"));
    c.cipher = readString(member(object, "cipher"));
    return c;
}

KeystoreDerivation readDerivation(const Json& object)
{
    if (!object.is_object())
        throw ShapeError{};
    KeystoreDerivation d;
    d.index = readInt64(member(object, "index"));
    const Json& addresses = member(object, "addresses");
    if (!addresses.is_array())
        throw ShapeError{};
    for (const auto& a : addresses)
        d.addresses.push_back(readString(a));
    // Absent ciphertexts stay nullopt, which differs from an empty list: writeDocument leaves out
    // the first and writes the second as []. The count is not compared with the addresses here;
    // derivationPrivateKey does that before it pairs them.
    if (const Json* ciphertexts = optionalMember(object, "ciphertexts")) {
        if (!ciphertexts->is_array())
            throw ShapeError{};
        std::vector<std::vector<std::uint8_t>> list;
        for (const auto& c : *ciphertexts)
            list.push_back(readHexMember(c));
        d.ciphertexts = std::move(list);
    }
    return d;
}

// The ordered JSON type keeps insertion order, so the order of these assignments is the order of
// the members in the written text. Moving a line changes the output, though not what fromJSON
// reads.
OrderedJson writeDocument(const Keystore& keystore)
{
    OrderedJson doc = OrderedJson::object();
    doc["id"] = keystore.id().toString();
    doc["timestamp"] = keystore.timestamp();
    // Missing derivations are left out altogether, while an empty list is written as [], so a
    // round trip keeps the two apart.
    if (keystore.derivations()) {
        OrderedJson list = OrderedJson::array();
        for (const auto& d : *keystore.derivations()) {
            OrderedJson entry = OrderedJson::object();
            entry["index"] = d.index;
            entry["addresses"] = d.addresses;
            if (d.ciphertexts) {
                OrderedJson texts = OrderedJson::array();
                for (const auto& c : *d.ciphertexts)
                    texts.push_back(crypto::toHex(c));
                entry["ciphertexts"] = std::move(texts);
            }
            list.push_back(std::move(entry));
        }
        doc["derivations"] = std::move(list);
    }
    const KeystoreCrypto& c = keystore.crypto();
    OrderedJson cryptoObject = OrderedJson::object();
    cryptoObject["ciphertext"] = crypto::toHex(c.ciphertext);
    cryptoObject["cipherparams"] = OrderedJson::object({{"iv", crypto::toHex(c.cipherparams.iv)}});
    cryptoObject["kdf"] = c.kdf;
    OrderedJson kdf = OrderedJson::object();
    kdf["salt"] = crypto::toHex(c.kdfparams.salt);
    kdf["dklen"] = c.kdfparams.dklen;
    kdf["n"] = c.kdfparams.n;
    kdf["p"] = c.kdfparams.p;
    kdf["r"] = c.kdfparams.r;
    cryptoObject["kdfparams"] = std::move(kdf);
    cryptoObject["mac"] = crypto::toHex(c.mac);
    cryptoObject["cipher"] = c.cipher;
    doc["crypto"] = std::move(cryptoObject);
    return doc;
}

// AES-128-CTR with the first 16 bytes of `key` and the 16-byte `iv`; false when the IV is not 16
// bytes or the cipher fails.
bool ctr(SecureBytes& out, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
         std::span<const std::uint8_t> input)
{
    // These checks must precede the fixed-size spans below, whose constructors require exactly 16
    // bytes and do not report a wrong length.
    if (key.size() < 16 || iv.size() != 16)
        return false;
    // CTR adds no padding, so the output is as long as the input. The same call encrypts and
    // decrypts, because both combine the input with the same key stream.
    out.assign(input.size(), 0);
    return crypto::aes128Ctr(out, std::span<const std::uint8_t, 16>(key.data(), 16),
                             std::span<const std::uint8_t, 16>(iv.data(), 16), input);
}

// The caller must pass at least 16 bytes of derived key, or last(16) is out of range; encrypt and
// decryptEntropy both test this first. With a 32-byte key, bytes 0 to 15 are the AES key and bytes
// 16 to 31 go in here, followed by the ciphertext.
crypto::Hash256 macOf(std::span<const std::uint8_t> derivedKey, std::span<const std::uint8_t> ciphertext)
{
    crypto::Keccak256Hasher hasher;
    hasher.update(derivedKey.last(16));
    hasher.update(ciphertext);
    return hasher.finish();
}

} // namespace

// The texts are string literals, so the returned pointer outlives the exception. A new kind needs
// its own case here, or it falls through to the message without a number.
const char* KeystoreError::what() const noexcept
{
    switch (m_kind) {
    case Kind::noEntropy: return "The operation couldn’t be completed. (Keystore.Error error 0.)";
    case Kind::keyDerivation: return "The operation couldn’t be completed. (Keystore.Error error 1.)";
    case Kind::aes: return "The operation couldn’t be completed. (Keystore.Error error 2.)";
    case Kind::alreadyExists: return "The operation couldn’t be completed. (Keystore.Error error 3.)";
    case Kind::invalidPrivateKey: return "The operation couldn’t be completed. (Keystore.Error error 4.)";
    case Kind::invalidMnemonics: return "The operation couldn’t be completed. (Keystore.Error error 5.)";
    case Kind::invalidPassword: return "The operation couldn’t be completed. (Keystore.Error error 6.)";
    case Kind::invalidJSON: return "The operation couldn’t be completed. (Keystore.Error error 7.)";
    }
    return "The operation couldn’t be completed.";
}

Keystore::Keystore(Uuid id, std::int64_t timestamp, KeystoreCrypto crypto,
                   std::optional<std::vector<KeystoreDerivation>> derivations)
    : m_id(id), m_timestamp(timestamp), m_derivations(std::move(derivations)), m_crypto(std::move(crypto))
{
}

// More lenient than crypto::fromHex: an odd last digit becomes a byte of its own, so "0xabc" gives
// AB 0C. A character that is not a digit makes the whole result empty, which a caller cannot tell
// from empty text.
std::vector<std::uint8_t> Keystore::readHex(std::string_view text)
{
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    std::vector<std::uint8_t> bytes;
    bytes.reserve((text.size() + 1) / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = crypto::hexDigitValue(text[i]);
        if (hi < 0)
            return {};
        // Must come before the second digit is read, since text[i + 1] would lie past the end
        // here.
        if (i + 1 == text.size()) {
            bytes.push_back(static_cast<std::uint8_t>(hi));
            break;
        }
        const int lo = crypto::hexDigitValue(text[i + 1]);
        if (lo < 0)
            return {};
        bytes.push_back(static_cast<std::uint8_t>((hi << 4) | lo));
    }
    return bytes;
}

// Derives dklen bytes from the password, or returns nullopt for refused parameters and for a
// scrypt failure alike. Callers choose the error: encrypt reports keyDerivation and decryptEntropy
// invalidPassword.
std::optional<SecureBytes> Keystore::scryptKey(std::string_view password, const KeystoreCryptoKDFParams& kdfparams)
{
    const auto& k = kdfparams;
    // Signed values from a document are tested before the casts below, which would turn -1 into a
    // huge unsigned number. dklen is bounded here as well because it sets the size of the
    // allocation.
    if (k.dklen <= 0 || k.dklen > kMaxDklen || k.n <= 0 || k.r <= 0 || k.p <= 0)
        return std::nullopt;
    const auto n = static_cast<std::uint64_t>(k.n);
    const auto r = static_cast<std::uint64_t>(k.r);
    const auto p = static_cast<std::uint64_t>(k.p);
    // Bound the work before any allocation: n·r·p (each factor already positive).
    if (n > kMaxScryptWork || r > kMaxScryptWork || p > kMaxScryptWork || n * r > kMaxScryptWork || n * r * p > kMaxScryptWork)
        return std::nullopt;
    SecureBytes key(static_cast<std::size_t>(k.dklen));
    if (!crypto::scrypt(key, bytesOf(password), k.salt, n, r, p, kMaxScryptMemory))
        return std::nullopt;
    return key;
}

Keystore Keystore::encrypt(std::string_view password, const Uuid& id, std::int64_t timestamp,
                           std::span<const std::uint8_t> entropy, const KeystoreCryptoKDFParams& kdfparams)
{
    const auto dk = scryptKey(password, kdfparams);
    // A dklen from 1 to 15 passes scryptKey but is too short for the AES key and for macOf.
    if (!dk || dk->size() < 16)
        throw Error(Error::Kind::keyDerivation);
    // The salt comes from the caller, so the same password and salt can yield the same key again.
    // A fresh IV per call keeps CTR from repeating its key stream in that case.
    std::vector<std::uint8_t> iv(16);
    if (!crypto::randomBytes(iv))
        throw Error(Error::Kind::noEntropy);
    SecureBytes ciphertext;
    if (!ctr(ciphertext, *dk, iv, entropy))
        throw Error(Error::Kind::aes);
    // Taken over the ciphertext, not the entropy, so decryptEntropy can check it before decrypting
    // anything.
    const auto mac = macOf(*dk, ciphertext);
    KeystoreCrypto c;
    c.ciphertext.assign(ciphertext.begin(), ciphertext.end());
    c.cipherparams.iv = std::move(iv);
    c.kdf = "scrypt";
    c.kdfparams = kdfparams;
    c.mac.assign(mac.begin(), mac.end());
    c.cipher = "aes-128-ctr";
    // The list is present but empty, so a new keystore is written with "derivations": [] rather
    // than without the member.
    return Keystore(id, timestamp, std::move(c), std::vector<KeystoreDerivation>{});
}

Keystore Keystore::create(const Uuid& id, std::int64_t creationTime, std::string_view password,
                          std::span<const std::uint8_t> entropy)
{
    KeystoreCryptoKDFParams params;
    params.salt.resize(32);
    // A failure to get a random salt is reported as keyDerivation, whereas a failure to get the IV
    // in encrypt is noEntropy.
    if (!crypto::randomBytes(params.salt))
        throw Error(Error::Kind::keyDerivation);
    // 32 bytes give the AES key and the MAC separate halves of 16.
    params.dklen = 32;
    // With r = 6 and p = 1 below, the work n·r·p is 2048 · 6 · 1 = 12288. n has to stay a power of
    // two, or scrypt refuses it.
    params.n = 2048;
    params.p = 1;
    params.r = 6;
    return encrypt(password, id, creationTime, entropy, params);
}

// Every failure after the derivation starts is reported as invalidPassword, so a damaged
// ciphertext or an IV of the wrong length looks to the caller like a wrong password.
SecureBytes Keystore::decryptEntropy(std::string_view password) const
{
    const auto dk = scryptKey(password, m_crypto.kdfparams);
    if (!dk || dk->size() < 16)
        throw Error(Error::Kind::invalidPassword);
    const auto mac = macOf(*dk, m_crypto.ciphertext);
    // CTR yields output for any key, so only this comparison reveals a wrong password. It must
    // stay ahead of the decryption, or wrong bytes would be returned as entropy.
    if (!crypto::constantTimeEqual(mac, m_crypto.mac))
        throw Error(Error::Kind::invalidPassword);
    SecureBytes entropy;
    if (!ctr(entropy, *dk, m_crypto.cipherparams.iv, m_crypto.ciphertext))
        throw Error(Error::Kind::invalidPassword);
    return entropy;
}

SecureArray<32> Keystore::derivationKey(const Uuid& id, std::int64_t index)
{
    const std::string text = id.toString() + "-" + std::to_string(index);
    const auto hash = crypto::keccak256(text);
    SecureArray<32> material;
    std::memcpy(material.data(), hash.data(), 32);
    return material;
}

// Adds the entry for index or replaces it. All checks and encryption are done before m_derivations
// is touched, so an error thrown by them leaves the keystore as it was.
void Keystore::setDerivation(std::int64_t index, const std::vector<std::string>& addresses,
                             const std::optional<std::vector<SecureBytes>>& privateKeys)
{
    // Indexes are hardened child numbers, so only 0 ... 2^31-1 name an account.
    if (index < 0 || index >= (std::int64_t(1) << 31))
        throw Error(Error::Kind::keyDerivation);
    // Stays nullopt when privateKeys is absent or empty. Replacing an entry that way also drops
    // the ciphertexts it held.
    std::optional<std::vector<std::vector<std::uint8_t>>> ciphertexts;
    if (privateKeys && !privateKeys->empty()) {
        // Keys and addresses are matched by position, so the counts must agree: the key at
        // position i belongs to the address at position i.
        if (privateKeys->size() != addresses.size())
            throw Error(Error::Kind::keyDerivation);
        const auto material = derivationKey(m_id, index);
        const std::span<const std::uint8_t> all(material.data(), 32);
        std::vector<std::vector<std::uint8_t>> list;
        for (const auto& key : *privateKeys) {
            SecureBytes encrypted;
            if (!ctr(encrypted, all.first(16), all.last(16), key))
                throw Error(Error::Kind::aes);
            list.emplace_back(encrypted.begin(), encrypted.end());
        }
        ciphertexts = std::move(list);
    }
    // A keystore read from a document without derivations has no list yet.
    if (!m_derivations)
        m_derivations.emplace();
    // Replacing in place keeps the entry's position and avoids a second entry with the same index,
    // which derivationPrivateKey would not reach because it stops at the first.
    for (auto& d : *m_derivations) {
        if (d.index == index) {
            d.addresses = addresses;
            d.ciphertexts = std::move(ciphertexts);
            return;
        }
    }
    m_derivations->push_back(KeystoreDerivation{index, addresses, std::move(ciphertexts)});
}

// Finds the first entry with this index, then the first address in it equal to the given one, and
// decrypts the ciphertext at that position. Each way of not finding a key gives the same
// keyDerivation error.
SecureBytes Keystore::derivationPrivateKey(std::int64_t index, std::string_view address) const
{
    if (!m_derivations)
        throw Error(Error::Kind::keyDerivation);
    const KeystoreDerivation* found = nullptr;
    for (const auto& d : *m_derivations) {
        if (d.index == index) {
            found = &d;
            break;
        }
    }
    // The equal sizes let the loop use one position for both lists. This matters for entries from
    // documents, whose counts are not compared on loading.
    if (!found || !found->ciphertexts || found->ciphertexts->size() != found->addresses.size())
        throw Error(Error::Kind::keyDerivation);
    for (std::size_t i = 0; i < found->addresses.size(); ++i) {
        // An exact text comparison: the same address in other letter case does not match, so pass
        // it as it was given to setDerivation.
        if (found->addresses[i] != address)
            continue;
        const auto material = derivationKey(m_id, index);
        const std::span<const std::uint8_t> all(material.data(), 32);
        SecureBytes key;
        if (!ctr(key, all.first(16), all.last(16), (*found->ciphertexts)[i]))
            throw Error(Error::Kind::keyDerivation);
        return key;
    }
    throw Error(Error::Kind::keyDerivation);
}

Keystore Keystore::fromJSON(std::string_view json)
{
    // The last argument turns parser exceptions off, so malformed text gives a discarded value,
    // which the next line tests.
    const Json doc = Json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        throw Error(Error::Kind::invalidJSON);
    try {
        const auto id = Uuid::fromString(readString(member(doc, "id")));
        if (!id)
            throw ShapeError{};
        const std::int64_t timestamp = readInt64(member(doc, "timestamp"));
        std::optional<std::vector<KeystoreDerivation>> derivations;
        // A null or missing member leaves derivations as nullopt; only a list, even an empty one,
        // sets it.
        if (const Json* list = optionalMember(doc, "derivations")) {
            if (!list->is_array())
                throw ShapeError{};
            std::vector<KeystoreDerivation> entries;
            for (const auto& entry : *list)
                entries.push_back(readDerivation(entry));
            derivations = std::move(entries);
        }
        KeystoreCrypto c = readCrypto(member(doc, "crypto"));
        return Keystore(*id, timestamp, std::move(c), std::move(derivations));
    } catch (const ShapeError&) {
        throw Error(Error::Kind::invalidJSON);
    } catch (const nlohmann::json::exception&) {
        throw Error(Error::Kind::invalidJSON);
    }
}

// dump throws when a string is not valid UTF-8, which an address passed to setDerivation could be.
// The library's exception is turned into std::runtime_error so that callers need not know the JSON
// library.
std::string Keystore::jsonData() const
{
    try {
        return writeDocument(*this).dump();
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("The keystore could not be encoded: ") + e.what());
    }
}

// For callers that cannot handle an exception: a failed encoding gives an empty string, where
// jsonData throws. The text is otherwise the full JSON document, ciphertexts included.
std::string Keystore::description() const
{
    try {
        return jsonData();
    } catch (...) {
        return {};
    }
}

} // namespace quorvel
