#pragma once
// The data of the single-agent calls (fetch, settings, wallet addresses): one agent.

#include "model/Agent.h"
#include "model/JsonCoding.h"

namespace quorvel {

struct AgentResp {
    AgentPtr agent;

    static AgentResp fromJson(const JsonReader& reader) { return AgentResp{reader.required<AgentPtr>(u"agent")}; }
};

} // namespace quorvel
