// Command-line face of the wallet core for the cross-check against reference libraries: reads a
// JSON array of requests on standard input and writes a JSON array of answers, one per request.
#include "wallet/core/Accounts.h"
#include "wallet/core/Bip39.h"
#include "wallet/core/Eip712.h"
#include "wallet/core/Hex.h"
#include "wallet/core/Keystore.h"
#include "wallet/core/MessageSigning.h"

#include <nlohmann/json.hpp>

#include <iostream>
#include <iterator>

using namespace quorvel;
using namespace quorvel::crypto;
using Json = nlohmann::json;

namespace {

// Reads one hex member of a request. A missing member, a value that is not a string and bad hex
// all leave by exception, and main turns the exception into an error answer for that request, so
// callers need no check of their own.
std::vector<std::uint8_t> hexArg(const Json& request, const char* name)
{
    std::vector<std::uint8_t> out;
    if (!fromHex(out, request.at(name).get<std::string>()))
        throw std::runtime_error(std::string("bad hex in ") + name);
    return out;
}

// Goes from entropy to mnemonic to seed and then to one account on each chain at the same index.
// The paths are returned with the keys so that a difference can be traced to the path or to the
// derivation.
Json accounts(const Json& request)
{
    const auto entropy = hexArg(request, "entropy");
    const std::int64_t index = request.at("index").get<std::int64_t>();
    SecureString mnemonic;
    SecureArray<64> seed;
    EvmAccount evm;
    SolanaAccount sol;
    // The order matters: each call fills the argument that the next one reads, and || stops at the
    // first failure, so no step runs on an output that was not produced.
    if (!bip39MnemonicFromEntropy(mnemonic, entropy) || !bip39Seed(seed, mnemonic, "") || !deriveEvmAccount(evm, seed, index)
        || !deriveSolanaAccount(sol, seed, index))
        return {{"error", "derivation failed"}};
    return {{"mnemonic", std::string(mnemonic.begin(), mnemonic.end())},
            {"evmAddress", evm.checksumAddress},
            {"evmKey", toHex(evm.privateKey)},
            {"solAddress", sol.address},
            {"solSecret", toHex(sol.secretKey)},
            {"evmPath", evmDerivationPath(index)},
            {"solPath", solanaDerivationPath(index)}};
}

// The decoded bytes are returned next to the hash and the signature. If the other side disagrees,
// the first differing member shows whether reading the parameter, hashing or signing is the cause.
Json personal(const Json& request)
{
    const std::string parameter = request.at("message").get<std::string>();
    const auto key = hexArg(request, "key");
    const auto bytes = messageBytesFromParameter(parameter);
    const auto hash = personalMessageHash(bytes);
    std::array<std::uint8_t, 65> sig{};
    if (!evmSignHash(sig, hash, key))
        return {{"error", "signing failed"}};
    return {{"bytes", toHex(bytes)}, {"hash", toHex(hash)}, {"signature", toHex(sig)}};
}

// Hashes first and signs second, so a document that cannot be hashed is answered with the hasher's
// own error text. Bad hex in the key is reported earlier still, because the key is read before the
// hash is tried.
Json typed(const Json& request)
{
    const auto key = hexArg(request, "key");
    std::array<std::uint8_t, 32> hash{};
    std::string error;
    // The typed data travels as a string holding JSON text, not as a nested object; a nested
    // object would make get throw.
    if (!eip712HashText(hash, request.at("typedData").get<std::string>(), &error))
        return {{"error", error}};
    std::array<std::uint8_t, 65> sig{};
    if (!evmSignHash(sig, hash, key))
        return {{"error", "signing failed"}};
    return {{"hash", toHex(hash)}, {"signature", toHex(sig)}};
}

// The secret is the 64-byte form, seed followed by public key, and the message is handed over as
// raw bytes without hashing it here.
Json solanaSign(const Json& request)
{
    const auto secret = hexArg(request, "secret");
    const auto message = hexArg(request, "message");
    std::array<std::uint8_t, 64> sig{};
    if (!solanaSignMessage(sig, message, secret))
        return {{"error", "signing failed"}};
    return {{"signature", toHex(sig)}};
}

// Builds a whole keystore document from the request. The id, salt and IV are new on each run, so
// two answers to the same request differ as text and have to be compared by decrypting them.
Json keystoreWrite(const Json& request)
{
    const auto entropy = hexArg(request, "entropy");
    const std::string password = request.at("password").get<std::string>();
    const auto id = Uuid::random();
    Keystore keystore = Keystore::create(id, request.at("timestamp").get<std::int64_t>(), password, entropy);
    std::vector<SecureBytes> keys;
    // Keys are matched to addresses by position, so the order of the request is kept. An empty
    // list is allowed and stores the addresses without ciphertexts.
    for (const auto& k : request.at("keys")) {
        std::vector<std::uint8_t> raw;
        if (!fromHex(raw, k.get<std::string>()))
            throw std::runtime_error("bad key hex");
        keys.emplace_back(raw.begin(), raw.end());
    }
    keystore.setDerivation(request.at("index").get<std::int64_t>(), request.at("addresses").get<std::vector<std::string>>(),
                           keys);
    return {{"json", keystore.jsonData()}};
}

// Reading and decrypting share one try block, so an unreadable document and a wrong password are
// both answered with the number of the error kind. A member missing from the request itself is not
// a KeystoreError; it reaches main and is answered as text.
Json keystoreRead(const Json& request)
{
    try {
        const Keystore keystore = Keystore::fromJSON(request.at("json").get<std::string>());
        const auto entropy = keystore.decryptEntropy(request.at("password").get<std::string>());
        return {{"entropy", toHex(entropy)}};
    } catch (const KeystoreError& e) {
        return {{"error", static_cast<int>(e.kind())}};
    }
}

} // namespace

int main()
{
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function named input.
    const std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    // With exceptions switched off, text that does not parse gives a discarded value, which the
    // next check handles together with valid JSON that is not an array.
    const Json requests = Json::parse(input, nullptr, false);
    if (requests.is_discarded() || !requests.is_array()) {
        std::cerr << "expected a JSON array of requests\n";
        return 2;
    }
    // Created as an array explicitly, so that an empty list of requests prints [] and not null.
    Json answers = Json::array();
    for (const auto& request : requests) {
        // The try block sits inside the loop so that one failing request costs only its own
        // answer. A handler's result is appended after it returns, which keeps answer i lined up
        // with request i.
        try {
            const std::string kind = request.at("kind").get<std::string>();
            if (kind == "accounts")
                answers.push_back(accounts(request));
            else if (kind == "personal")
                answers.push_back(personal(request));
            else if (kind == "typed")
                answers.push_back(typed(request));
            else if (kind == "solanaSign")
                answers.push_back(solanaSign(request));
            else if (kind == "keystoreWrite")
                answers.push_back(keystoreWrite(request));
            else if (kind == "keystoreRead")
                answers.push_back(keystoreRead(request));
            else
                answers.push_back({{"error", "unknown request " + kind}});
        } catch (const std::exception& e) {
            answers.push_back({{"error", e.what()}});
        }
    }
    std::cout << answers.dump() << "\n";
    // Failed requests still end in exit code 0; the caller must look for "error" in each answer.
    // Code 2 means that the input as a whole was unusable.
    return 0;
}
