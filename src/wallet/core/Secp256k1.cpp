/*
 * Wraps libsecp256k1 for key checks, public key derivation, key tweaking, and recoverable signing
 * and recovery. All calls share one lazily created context. Public keys pass through the library's
 * opaque key type and are then serialized to the fixed size of the caller's span. Operations that
 * write output clear it on any failure, so a caller that ignores the result finds zeros rather
 * than partial data.
 */
#include "wallet/core/Secp256k1.h"

#include "wallet/core/Hashes.h"
#include "wallet/core/SecureBytes.h"

#include <secp256k1.h>
#include <secp256k1_recovery.h>

#include <algorithm>
#include <array>

namespace quorvel::crypto {

namespace {

// One context for the process, randomized once against side channels. libsecp256k1 allows
// concurrent use of a context by const operations, which is all we do after creation.
const secp256k1_context* context()
{
    // Initialization of a local static runs once even when several threads arrive together, so the
    // context is fully randomized before any caller sees it.
    static const secp256k1_context* ctx = [] {
        secp256k1_context* c = secp256k1_context_create(SECP256K1_CONTEXT_NONE);
        std::array<std::uint8_t, 32> seed{};
        // Randomization only hardens against side channels; a context without it is still correct.
        if (randomBytes(seed) && secp256k1_context_randomize(c, seed.data()) != 1) {}
        secureWipe(seed.data(), seed.size());
        return c;
    }();
    return ctx;
}

template <std::size_t N>
void zero(std::span<std::uint8_t, N> out) noexcept
{
    secureWipe(out.data(), out.size());
}

bool serialize(std::span<std::uint8_t> out, const secp256k1_pubkey& key, unsigned flags) noexcept
{
    std::size_t size = out.size();
    // The library takes the buffer capacity in size and puts the written length back, so the
    // equality confirms that the flags match the span: 65 bytes uncompressed, 33 compressed.
    return secp256k1_ec_pubkey_serialize(context(), out.data(), &size, &key, flags) == 1 && size == out.size();
}

} // namespace

bool secp256k1SecretKeyIsValid(std::span<const std::uint8_t, 32> seckey32) noexcept
{
    return secp256k1_ec_seckey_verify(context(), seckey32.data()) == 1;
}

bool secp256k1PublicKey(std::span<std::uint8_t, 65> pubkey65, std::span<const std::uint8_t, 32> seckey32) noexcept
{
    secp256k1_pubkey key;
    // Key creation itself fails for zero or a value not below the group order, so no separate
    // validity check is needed first.
    if (secp256k1_ec_pubkey_create(context(), &key, seckey32.data()) != 1
        || !serialize(pubkey65, key, SECP256K1_EC_UNCOMPRESSED)) {
        zero(pubkey65);
        return false;
    }
    return true;
}

bool secp256k1PublicKeyCompressed(std::span<std::uint8_t, 33> pubkey33, std::span<const std::uint8_t, 32> seckey32) noexcept
{
    secp256k1_pubkey key;
    if (secp256k1_ec_pubkey_create(context(), &key, seckey32.data()) != 1 || !serialize(pubkey33, key, SECP256K1_EC_COMPRESSED)) {
        zero(pubkey33);
        return false;
    }
    return true;
}

bool secp256k1CompressPublicKey(std::span<std::uint8_t, 33> pubkey33, std::span<const std::uint8_t> pubkey) noexcept
{
    secp256k1_pubkey key;
    // Parsing also rejects points that are not on the curve, so this validates as well as
    // converts.
    if (pubkey.empty() || secp256k1_ec_pubkey_parse(context(), &key, pubkey.data(), pubkey.size()) != 1
        || !serialize(pubkey33, key, SECP256K1_EC_COMPRESSED)) {
        zero(pubkey33);
        return false;
    }
    return true;
}

bool secp256k1SecretKeyTweakAdd(std::span<std::uint8_t, 32> seckey32, std::span<const std::uint8_t, 32> tweak32) noexcept
{
    // The sum replaces the key in place; a caller that still needs the parent key must copy it
    // beforehand.
    if (secp256k1_ec_seckey_tweak_add(context(), seckey32.data(), tweak32.data()) != 1) {
        zero(seckey32);
        return false;
    }
    return true;
}

bool secp256k1SignRecoverable(std::span<std::uint8_t, 64> signature64, int& recid, std::span<const std::uint8_t, 32> msghash32,
                              std::span<const std::uint8_t, 32> seckey32) noexcept
{
    secp256k1_ecdsa_recoverable_signature sig;
    // Set before signing so that a failure cannot leave an earlier recovery id in the caller's
    // variable.
    recid = -1;
    // No nonce function given: the library's default, the deterministic one of RFC 6979.
    if (secp256k1_ecdsa_sign_recoverable(context(), &sig, msghash32.data(), seckey32.data(), nullptr, nullptr) != 1
        || secp256k1_ecdsa_recoverable_signature_serialize_compact(context(), signature64.data(), &recid, &sig) != 1) {
        zero(signature64);
        recid = -1;
        return false;
    }
    return true;
}

bool secp256k1Recover(std::span<std::uint8_t, 65> pubkey65, std::span<const std::uint8_t, 64> signature64, int recid,
                      std::span<const std::uint8_t, 32> msghash32) noexcept
{
    secp256k1_ecdsa_recoverable_signature sig;
    secp256k1_pubkey key;
    // The range test must come first: the library treats an id outside 0..3 as a caller error and
    // by default aborts the process. Short-circuiting then ensures that recovery sees only a
    // parsed signature and serialization only a recovered key.
    if (recid < 0 || recid > 3
        || secp256k1_ecdsa_recoverable_signature_parse_compact(context(), &sig, signature64.data(), recid) != 1
        || secp256k1_ecdsa_recover(context(), &key, &sig, msghash32.data()) != 1
        || !serialize(pubkey65, key, SECP256K1_EC_UNCOMPRESSED)) {
        zero(pubkey65);
        return false;
    }
    return true;
}

} // namespace quorvel::crypto
