/*
 * Reads an agent's registry record from a reply and prints it, with the locally set owner, for
 * debugging.
 */
#include "model/AgentRegistry.h"

namespace quorvel {

AgentRegistry AgentRegistry::fromJson(const JsonReader& r)
{
    // owner is not filled here, so replacing a record with a freshly read one drops an owner set
    // earlier unless the caller carries it over.
    AgentRegistry out;
    out.status = r.optional<std::int64_t>(u"registryStatus");
    out.chainId = r.optional<QString>(u"registryChainId");
    out.registerContractAddress = r.optional<QString>(u"registryRegisterContractAddress");
    // The one key of the six without the registry prefix.
    out.predictDeterministicAddress = r.optional<QString>(u"predictDeterministicAddress");
    out.erc8004AgentRegistry = r.optional<QString>(u"registryErc8004AgentRegistry");
    out.erc8004AgentId = r.optional<QString>(u"registryErc8004AgentId");
    return out;
}

QString AgentRegistry::debugText() const
{
    // Argument order must follow the place numbers, with owner last as the seventh.
    return QStringLiteral(
               "Registry(status: %1, chainId: \"%2\", registerContractAddress: \"%3\", "
               "predictDeterministicAddress: \"%4\", erc8004AgentRegistry: \"%5\", erc8004AgentId: \"%6\", owner: \"%7\")")
        .arg(QString::number(status), chainId, registerContractAddress, predictDeterministicAddress, erc8004AgentRegistry,
             erc8004AgentId, owner);
}

} // namespace quorvel
