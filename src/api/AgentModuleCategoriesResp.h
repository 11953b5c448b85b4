#pragma once
// The data of "v1/agent_modules": the module catalogue of one domain.

#include "model/AgentModuleCategory.h"
#include "model/JsonCoding.h"

#include <QList>

namespace quorvel {

struct AgentModuleCategoriesResp {
    QList<AgentModuleCategory> categories;

    static AgentModuleCategoriesResp fromJson(const JsonReader& reader)
    {
        return AgentModuleCategoriesResp{reader.required<QList<AgentModuleCategory>>(u"categories")};
    }
};

} // namespace quorvel
