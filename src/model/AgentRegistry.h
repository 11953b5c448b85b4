#pragma once
// An agent's registration in an ERC-8004 agent registry. No equality: writing it always notifies.

#include "model/JsonCoding.h"

#include <QString>

#include <cstdint>

namespace quorvel {

struct AgentRegistry {
    std::int64_t status = 0; // 2: registered; the application reads owner and token on chain
    QString chainId;
    QString registerContractAddress;
    QString predictDeterministicAddress; // the agent's token-bound account
    QString erc8004AgentRegistry;
    QString erc8004AgentId;
    QString owner; // never read from JSON; set locally

    // Keys "registry_status", "registry_chain_id", "registry_register_contract_address",
    // "predict_deterministic_address", "registry_erc8004_agent_registry",
    // "registry_erc8004_agent_id"; all optional (0 and empty texts). owner stays empty.
    static AgentRegistry fromJson(const JsonReader& r);
    QString debugText() const;
};

} // namespace quorvel
