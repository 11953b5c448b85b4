#pragma once
// The screen the main window shows under its top bar.

#include "model/Agent.h"
#include "model/AgentSkill.h"

#include <QString>

#include <cstdint>

namespace quorvel {

class Tab {
public:
    enum class Kind { Console, Settings, Profile, Wallet, Invite, AgentSkill };

    // The start screen: the console with tab 0.
    Tab() : Tab(Kind::Console) {}

    // The agent console with the index of the agent-detail tab to show (0 at start).
    static Tab console(std::int64_t tab = 0) { return Tab(Kind::Console, tab, nullptr, nullptr); }
    static Tab settings() { return Tab(Kind::Settings); }
    static Tab profile() { return Tab(Kind::Profile); }
    static Tab wallet() { return Tab(Kind::Wallet); }
    static Tab invite() { return Tab(Kind::Invite); }
    // The skill editor for that skill of that agent.
    static Tab agentSkill(AgentPtr agent, AgentSkillPtr skill)
    {
        return Tab(Kind::AgentSkill, 0, std::move(agent), std::move(skill));
    }

    Kind kind() const { return m_kind; }
    std::int64_t consoleTab() const { return m_tab; }
    const AgentPtr& agent() const { return m_agent; }
    const AgentSkillPtr& skill() const { return m_skill; }

    // Same case; console by tab number; agentSkill by the agent's and the skill's ids.
    bool operator==(const Tab& other) const;

    // "console(tab: 1)", "settings", "agentSkill(agent: 5, skill: 7)", ...
    QString description() const;

private:
    explicit Tab(Kind kind, std::int64_t tab = 0, AgentPtr agent = nullptr, AgentSkillPtr skill = nullptr)
        : m_kind(kind), m_tab(tab), m_agent(std::move(agent)), m_skill(std::move(skill))
    {
    }

    Kind m_kind;
    std::int64_t m_tab;
    AgentPtr m_agent;
    AgentSkillPtr m_skill;
};

// The case index, then the tab number (console) or the agent's and the skill's ids (agentSkill).
size_t qHash(const Tab& tab, size_t seed = 0);

} // namespace quorvel
