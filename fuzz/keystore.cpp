// The wallet keystore document: reading, writing back, decrypting with a fixed password and
// reading the stored private keys of its derivations.
//
// Properties: a document that reads is written compactly in a form that reads back as the same
// keystore and is written again byte for byte; every failure is a KeystoreError; a derivation is
// recorded only for an account index in range. Decryption runs
// only for small scrypt numbers so that the fuzzer keeps its pace (the reader's own limits on large
// numbers are checked without running scrypt).

#include "FuzzSupport.h"

#include "wallet/core/Keystore.h"

#include <optional>
#include <string>

using namespace quorvel;

namespace {

// The password of the seed documents.
constexpr std::string_view kPassword = "fuzz-password";

bool cheapToDerive(const KeystoreCryptoKDFParams& params)
{
    return params.n > 0 && params.n <= 1024 && params.r > 0 && params.r <= 8 && params.p > 0 && params.p <= 2 && params.dklen > 0
        && params.dklen <= 64;
}

bool refusedQuickly(const KeystoreCryptoKDFParams& params)
{
    // What the reader must refuse on its own, before any work: memory or work beyond its limits.
    if (params.n <= 0 || params.r <= 0 || params.p <= 0)
        return false;
    const unsigned __int128 memory = (unsigned __int128)128 * std::uint64_t(params.n) * std::uint64_t(params.r);
    const unsigned __int128 work = (unsigned __int128)std::uint64_t(params.n) * std::uint64_t(params.r) * std::uint64_t(params.p);
    return memory > Keystore::kMaxScryptMemory || work > Keystore::kMaxScryptWork || params.dklen > Keystore::kMaxDklen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::optional<Keystore> keystore;
    try {
        keystore.emplace(Keystore::fromJSON(fuzz::asText(data, size)));
    } catch (const KeystoreError&) {
        return 0;
    }

    const std::string written = keystore->jsonData();
    std::optional<Keystore> again;
    try {
        again.emplace(Keystore::fromJSON(written));
    } catch (const KeystoreError&) {
        FUZZ_CHECK(false, "a keystore's own document does not read back");
    }
    FUZZ_CHECK(again->id() == keystore->id() && again->timestamp() == keystore->timestamp()
                   && again->crypto() == keystore->crypto() && again->derivations() == keystore->derivations(),
               "a keystore's own document reads back as another keystore");
    FUZZ_CHECK(again->jsonData() == written, "a keystore's document is not written back byte for byte");
    (void)keystore->description();

    const KeystoreCryptoKDFParams& params = keystore->crypto().kdfparams;
    if (refusedQuickly(params)) {
        FUZZ_CHECK(!Keystore::scryptKey(kPassword, params).has_value(), "scrypt numbers beyond the limits were used");
    } else if (cheapToDerive(params)) {
        try {
            const crypto::SecureBytes entropy = keystore->decryptEntropy(kPassword);
            (void)entropy;
        } catch (const KeystoreError&) {
        }
    }

    if (const auto& derivations = keystore->derivations()) {
        Keystore changed = *keystore;
        for (const KeystoreDerivation& derivation : *derivations) {
            for (const std::string& address : derivation.addresses) {
                try {
                    (void)keystore->derivationPrivateKey(derivation.index, address);
                } catch (const KeystoreError&) {
                }
            }
            // Recording a derivation again checks its index itself: account indexes are 0 ... 2^31 - 1.
            const bool inRange = derivation.index >= 0 && derivation.index < (std::int64_t(1) << 31);
            try {
                changed.setDerivation(derivation.index, derivation.addresses, std::nullopt);
                FUZZ_CHECK(inRange, "a derivation outside the account index range was recorded");
            } catch (const KeystoreError&) {
                FUZZ_CHECK(!inRange, "a derivation within the account index range was refused");
            }
        }
        FUZZ_CHECK(Keystore::fromJSON(changed.jsonData()).jsonData() == changed.jsonData(),
                   "a keystore with recorded derivations is not written back byte for byte");
    }
    return 0;
}
