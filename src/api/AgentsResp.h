#pragma once
// The data of "v1/agents": the user's agents in the backend's order.

#include "model/Agent.h"
#include "model/JsonCoding.h"

#include <QList>

namespace quorvel {

struct AgentsResp {
    QList<AgentPtr> agents;

    static AgentsResp fromJson(const JsonReader& reader) { return AgentsResp{reader.required<QList<AgentPtr>>(u"agents")}; }
};

} // namespace quorvel
