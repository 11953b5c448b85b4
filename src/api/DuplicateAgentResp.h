#pragma once
// The data of an agent duplication: the new agent and, when the backend made one, its package URL.

#include "model/Agent.h"
#include "model/JsonCoding.h"

#include <optional>

namespace quorvel {

struct DuplicateAgentResp {
    AgentPtr agent;
    std::optional<QString> packageUrl;

    static DuplicateAgentResp fromJson(const JsonReader& reader)
    {
        DuplicateAgentResp resp;
        resp.agent = reader.required<AgentPtr>(u"agent");
        resp.packageUrl = reader.optionalValue<QString>(u"packageUrl");
        return resp;
    }
};

} // namespace quorvel
