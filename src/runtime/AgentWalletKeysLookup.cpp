/*
 * Finds the derivation that belongs to an agent by comparing indexes, then takes from it one key
 * per address prefix and encodes each as text.
 */
#include "runtime/AgentWalletKeysLookup.h"

#include "wallet/core/Base58.h"
#include "wallet/core/Hex.h"
#include "wallet/core/Keystore.h"

#include <string_view>

namespace quorvel {

namespace {

// The stored key of the first address with this prefix, or nothing.
std::optional<crypto::SecureBytes> keyOfFirst(const Keystore& keystore, const KeystoreDerivation& derivation,
                                              std::string_view prefix)
{
    for (const std::string& address : derivation.addresses) {
        if (address.starts_with(prefix)) {
            try {
                return keystore.derivationPrivateKey(derivation.index, address);
            } catch (const std::exception&) {
                // The first address with the prefix decides: when its key cannot be read, later
                // ones are not tried.
                return std::nullopt;
            }
        }
    }
    return std::nullopt;
}

} // namespace

AgentWalletKeys agentWalletKeys(const Keystore* keystore, qint64 agentId)
{
    AgentWalletKeys keys;
    // A keystore whose derivations() gives nothing ends here too, before the loop dereferences it.
    if (!keystore || !keystore->derivations())
        return keys;
    for (const KeystoreDerivation& derivation : *keystore->derivations()) {
        if (derivation.index != agentId)
            continue;
        if (const auto evm = keyOfFirst(*keystore, derivation, "eip155:"))
            keys.evmPrivateKey = QString::fromStdString(crypto::toHex(*evm));
        if (const auto solana = keyOfFirst(*keystore, derivation, "solana:"))
            keys.solanaPrivateKey = QString::fromStdString(crypto::base58Encode(*solana));
        break;
    }
    return keys;
}

} // namespace quorvel
