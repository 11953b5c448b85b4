/*
 * Derives the keys and address text of an account from a seed and an index. Both chains follow the
 * same course: clear the result, check the index, walk the path to a node key, then compute the
 * public key and from it the address. The path texts are built apart from the numeric paths used
 * for derivation, so a change to one must be made in the other too.
 */
#include "wallet/core/Accounts.h"

#include "wallet/core/Ed25519.h"
#include "wallet/core/EvmAddress.h"
#include "wallet/core/HDNode.h"
#include "wallet/core/Secp256k1.h"
#include "wallet/core/SolanaAddress.h"

#include <cstring>

namespace quorvel::crypto {

namespace {

void clear(EvmAccount& account)
{
    account.privateKey.wipe();
    account.publicKey.fill(0);
    account.address.fill(0);
    account.checksumAddress.clear();
}

void clear(SolanaAccount& account)
{
    account.secretKey.wipe();
    account.publicKey.fill(0);
    account.address.clear();
}

} // namespace

std::string evmDerivationPath(std::int64_t index)
{
    return "m/44'/60'/0'/0/" + std::to_string(index);
}

std::string solanaDerivationPath(std::int64_t index)
{
    return "m/44'/501'/" + std::to_string(index) + "'/0'";
}

bool deriveEvmAccount(EvmAccount& account, std::span<const std::uint8_t, 64> seed64, std::int64_t index)
{
    // Cleared before the index check so that a refused index cannot leave the previous account's
    // keys in place.
    clear(account);
    if (!isValidAccountIndex(index))
        return false;
    const std::uint32_t path[]
        = {44 | kHardenedOffset, 60 | kHardenedOffset, 0 | kHardenedOffset, 0, static_cast<std::uint32_t>(index)};
    HDNode node;
    if (!bip32DerivePath(node, seed64, path) || !secp256k1PublicKey(account.publicKey, node.key)
        || !evmAddressFromPublicKey(account.address, account.publicKey)) {
        clear(account);
        return false;
    }
    account.privateKey = node.key;
    account.checksumAddress = evmChecksumAddress(account.address);
    return true;
}

bool solanaAccountFromSeed(SolanaAccount& account, std::span<const std::uint8_t, 32> seed32)
{
    clear(account);
    if (!ed25519PublicKey(account.publicKey, seed32)) {
        clear(account);
        return false;
    }
    std::memcpy(account.secretKey.data(), seed32.data(), 32);
    std::memcpy(account.secretKey.data() + 32, account.publicKey.data(), 32);
    account.address = solanaAddress(account.publicKey);
    return true;
}

bool deriveSolanaAccount(SolanaAccount& account, std::span<const std::uint8_t, 64> seed64, std::int64_t index)
{
    clear(account);
    if (!isValidAccountIndex(index))
        return false;
    // SLIP-10 defines only hardened children for Ed25519, so all four levels carry the offset.
    const std::uint32_t path[]
        = {44 | kHardenedOffset, 501 | kHardenedOffset, static_cast<std::uint32_t>(index) | kHardenedOffset, 0 | kHardenedOffset};
    HDNode node;
    if (!slip10Ed25519DerivePath(node, seed64, path))
        return false;
    // The node key serves as the Ed25519 seed; the call clears the account itself on failure.
    return solanaAccountFromSeed(account, node.key);
}

} // namespace quorvel::crypto
