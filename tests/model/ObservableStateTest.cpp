// List equality of observable state and the Tab equality, through observable properties.

#include "ObservableStateSample.h"

#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace quorvel;
using quorvel::test::ObservableStateSample;

namespace {

// Builds an agent by decoding a backend reply, the same path real records take. Only the id and
// name vary, so two calls with one id give separate objects that stand for the same agent.
AgentPtr agent(qint64 id, const char* name = "a")
{
    // The keys are in snake case to match the KeyStyle::SnakeCase passed to the decoder below.
    JsonObject json{{"id", id},
                    {"name", name},
                    {"introduction", ""},
                    {"status", 0},
                    {"host_type", 1},
                    {"host_id", ""},
                    {"chatbot_session_id", ""},
                    {"domain_id", 1},
                    {"model", ""},
                    {"think_deep_level", 0},
                    {"mcp_status", 0},
                    {"created_at", "2024-01-01T00:00:00Z"},
                    {"updated_at", "2024-01-01T00:00:00Z"}};
    return decodeJson<AgentPtr>(JsonValue(json), KeyStyle::SnakeCase);
}

// Sets only the id and name; the optional addresses stay unset unless a test fills them.
Blockchain chain(const char* id, const char* name)
{
    Blockchain out;
    out.chainId = id;
    out.name = name;
    return out;
}

Domain domain(qint64 id, const char* name)
{
    Domain out;
    out.id = id;
    out.name = name;
    return out;
}

} // namespace

// Agent lists are the same when they have equal length and the same ids position by position.
// Names and object addresses do not count.
TEST(ListEquality, AgentsByIdInOrder)
{
    ObservableStateSample state;
    state.setAgents({agent(1), agent(2), agent(3)});
    // The spy is created after the first write, so that write is not in the counts below.
    QSignalSpy spy(&state, &ObservableStateSample::agentsChanged);

    const AgentList others{agent(1, "x"), agent(2, "y"), agent(3, "z")};
    state.setAgents(others);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(state.agents()[0].get(), others[0].get()); // stored although silent

    // The same three objects in the order 3, 2, 1 differ from 1, 2, 3 at the first position, so
    // this write notifies.
    state.setAgents({others[2], others[1], others[0]});
    EXPECT_EQ(spy.count(), 1);
    // Both remaining agents match by position, so the shorter length alone causes the second
    // signal.
    state.setAgents({others[2], others[1]});
    EXPECT_EQ(spy.count(), 2);
}

// Replacing empty with empty is silent, and so is writing a list back to the property it was read
// from.
TEST(ListEquality, EmptyAndSharedLists)
{
    ObservableStateSample state;
    QSignalSpy spy(&state, &ObservableStateSample::agentsChanged);
    state.setAgents({});
    EXPECT_EQ(spy.count(), 0);
    const AgentList list{agent(1)};
    state.setAgents(list);
    EXPECT_EQ(spy.count(), 1);
    state.setAgents(state.agents());
    EXPECT_EQ(spy.count(), 1);
}

// Chains compare by chainId and domains by id, in list order. The other fields may change without
// a signal.
TEST(ListEquality, ChainsAndDomainsByTheirIds)
{
    ObservableStateSample state;
    state.setBlockchains({chain("eip155:1", "Ethereum"), chain("solana:x", "Solana")});
    state.setDomains({domain(1, "A"), domain(2, "B")});
    QSignalSpy chains(&state, &ObservableStateSample::blockchainsChanged);
    QSignalSpy domains(&state, &ObservableStateSample::domainsChanged);

    auto renamed = chain("eip155:1", "Renamed");
    // An address is set as well as the name, to show that neither takes part in the comparison.
    renamed.primaryRpcUrl = "http://127.0.0.1";
    state.setBlockchains({renamed, chain("solana:x", "S")});
    state.setDomains({domain(1, "C"), domain(2, "D")});
    EXPECT_EQ(chains.count(), 0);
    EXPECT_EQ(domains.count(), 0);
    // The silent write still replaced the stored list, so a reader gets the new name although
    // nothing was announced.
    EXPECT_EQ(state.blockchains()[0].name, "Renamed");

    // One changed chain id is enough for a signal, while the domains keep their ids and only swap
    // places.
    state.setBlockchains({chain("eip155:56", "BSC"), chain("solana:x", "S")});
    state.setDomains({domain(2, "D"), domain(1, "C")});
    EXPECT_EQ(chains.count(), 1);
    EXPECT_EQ(domains.count(), 1);
}

// Runtime messages have no id to compare by, so a change in progress alone, from 0 to 0.4, must
// notify.
TEST(ListEquality, RuntimeMessagesByEveryField)
{
    ObservableStateSample state;
    const RuntimeMessage message{RuntimeMessage::Category::Python, 0, RuntimeMessage::State::Downloading, "3.11", "u"};
    state.setRuntimeMessages({message});
    QSignalSpy spy(&state, &ObservableStateSample::runtimeMessagesChanged);
    state.setRuntimeMessages({message});
    EXPECT_EQ(spy.count(), 0);
    auto progressed = message;
    progressed.progress = 0.4;
    state.setRuntimeMessages({progressed});
    EXPECT_EQ(spy.count(), 1);
}

// JSON numbers compare by value and strings by exact case: 1 and 1.0 are the same, "a" and "A" are
// not.
TEST(ListEquality, JsonValuesAndTags)
{
    ObservableStateSample state;
    state.setValues({JsonValue(1), JsonValue("a")});
    QSignalSpy spy(&state, &ObservableStateSample::valuesChanged);
    state.setValues({JsonValue::number("1.0"), JsonValue("a")});
    EXPECT_EQ(spy.count(), 0);
    state.setValues({JsonValue(1), JsonValue("A")});
    EXPECT_EQ(spy.count(), 1);
}

// A tab is equal to another when its kind and its arguments match, with agents and skills compared
// by id. The hash has to follow the same rule for QSet to work.
TEST(Tab, EqualityHashAndNotification)
{
    const auto agentA = agent(5);
    const auto agentB = agent(5, "other object");
    const auto skill = AgentSkill::create(7, "s");
    EXPECT_EQ(Tab::agentSkill(agentA, skill), Tab::agentSkill(agentB, skill->copy()));
    EXPECT_EQ(qHash(Tab::agentSkill(agentA, skill)), qHash(Tab::agentSkill(agentB, skill->copy())));
    // Two skills created without arguments both have id 0, so these tabs are equal although the
    // skill objects differ.
    EXPECT_EQ(Tab::agentSkill(agentA, AgentSkill::create()), Tab::agentSkill(agentA, AgentSkill::create()));
    EXPECT_FALSE(Tab::agentSkill(agentA, skill) == Tab::agentSkill(agent(6), skill));
    EXPECT_FALSE(Tab::console(0) == Tab::console(1));
    EXPECT_EQ(Tab::settings(), Tab::settings());
    EXPECT_FALSE(Tab::settings() == Tab::profile());
    // The two console(1) tabs collapse into one entry, which leaves that and the wallet tab.
    EXPECT_EQ(QSet<Tab>({Tab::console(1), Tab::console(1), Tab::wallet()}).size(), 2);
    EXPECT_EQ(Tab::agentSkill(agentA, skill).description(), "agentSkill(agent: 5, skill: 7)");

    ObservableStateSample state;
    QSignalSpy spy(&state, &ObservableStateSample::tabChanged);
    // The property already holds the console tab with number 0, so only the later move to number 1
    // is counted.
    state.setTab(Tab::console(0));
    EXPECT_EQ(spy.count(), 0);
    state.setTab(Tab::console(1));
    EXPECT_EQ(spy.count(), 1);
}
