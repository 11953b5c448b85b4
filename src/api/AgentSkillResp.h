#pragma once
// The data of skill creation and update: the skill as the backend stored it.

#include "model/AgentSkill.h"
#include "model/JsonCoding.h"

namespace quorvel {

struct AgentSkillResp {
    AgentSkillPtr skill;

    static AgentSkillResp fromJson(const JsonReader& reader) { return AgentSkillResp{reader.required<AgentSkillPtr>(u"skill")}; }
};

} // namespace quorvel
