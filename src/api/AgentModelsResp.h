#pragma once
// The data of "v1/agent_models": model names; a missing or null list reads as empty.

#include "model/JsonCoding.h"

#include <QList>
#include <QString>

namespace quorvel {

struct AgentModelsResp {
    QList<QString> models;

    static AgentModelsResp fromJson(const JsonReader& reader)
    {
        return AgentModelsResp{reader.optional<QList<QString>>(u"models")};
    }
};

} // namespace quorvel
