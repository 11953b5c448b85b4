#pragma once
// The wallet keys that go into a desktop agent's environment: those of the keystore derivation
// whose index is the agent's id.

#include "runtime/AgentPreparation.h"

namespace quorvel {

class Keystore;

// From the first derivation whose index is `agentId`: the private key of its first "eip155:"
// address as lower-case hexadecimal, and that of its first "solana:" address in Base58. A key
// that is missing or cannot be obtained is left out, silently; the two are looked up
// independently. No keystore gives no keys.
AgentWalletKeys agentWalletKeys(const Keystore* keystore, qint64 agentId);

} // namespace quorvel
