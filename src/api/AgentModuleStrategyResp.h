/*
 * Reads the strategy as a required member, leaving the decoding of its contents to the JSON coding
 * of AgentModuleStrategy.
 */
#pragma once
// The data of "v1/agent_module_random_strategy".

#include "api/AgentModuleStrategy.h"

namespace quorvel {

struct AgentModuleStrategyResp {
    AgentModuleStrategy strategy;

    static AgentModuleStrategyResp fromJson(const JsonReader& reader)
    {
        return AgentModuleStrategyResp{reader.required<AgentModuleStrategy>(u"strategy")};
    }
};

} // namespace quorvel
