// The agent record: its backend form with defaults and failures, the nested readers, the
// notification rules, the merge of a fresh copy and the debug text.

#include "model/Agent.h"
#include "model/Helpers.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace quorvel;

namespace {

// The common starting point of these tests, which change single members of it through agentJson.
// DecodesEveryKey compares these values literally, so an edit here has to be repeated there. The
// registry's owner is present on purpose, to show that the reader ignores it.
const char* const baseAgent = R"({
    "id": 5, "name": "Scout", "introduction": "Finds things", "status": 2, "host_type": 2,
    "host_id": "host-a", "chatbot_session_id": "s-1", "chatbot_session_updated_at": "2024-05-01T12:00:00Z",
    "domain_id": 3, "model": "m-1", "think_deep_level": 1, "memory_summary": true,
    "mcp_status": 1, "mcp_token": "mcp-secret", "mcp_url": "https://mcp/5",
    "skills": [{"id": 11, "name": "Report", "description": "d", "workflow": {"modules": []}}],
    "evm_wallet_address": "0xabc", "solana_wallet_address": "So1",
    "listing": {"listing_at": "2024-01-01", "listing_price": 12.5, "listing_bought": 3},
    "sharing": {"sharing_at": "t", "sharing_code": "c"},
    "a2a": {"a2a_id": "x", "a2a_status": 1, "a2a_price": 0.25, "a2a_price_token_id": 9, "a2a_card_url": "card"},
    "registry": {"registry_status": 2, "registry_chain_id": "eip155:1", "registry_register_contract_address": "0xr",
                 "predict_deterministic_address": "0xp", "registry_erc8004_agent_registry": "0xreg",
                 "registry_erc8004_agent_id": "17", "owner": "0xshould-not-be-read"},
    "created_at": "2024-01-02T03:04:05Z", "updated_at": "2024-01-03T03:04:05.250Z"
})";

// The base agent with members replaced (a null JsonValue in `remove` mode deletes the member).
JsonValue agentJson(std::initializer_list<std::pair<const char*, JsonValue>> replace = {},
                    std::initializer_list<const char*> remove = {})
{
    // Parsed anew on each call, so the changes one test makes cannot reach another.
    JsonValue json = JsonValue::parse(QByteArray(baseAgent));
    // Inserting overwrites the member of that name. A default JsonValue stores a JSON null, which
    // is not the same as leaving the key out; the tests need both cases.
    for (const auto& [key, value] : replace)
        json.object().insert(QString::fromUtf8(key), value);
    // Runs after the replacements, so a key named in both lists ends up absent.
    for (const char* key : remove)
        json.object().remove(QString::fromUtf8(key));
    return json;
}

// The JSON keys are in snake case and the decoder converts them, which is why the error paths in
// these tests read hostType and not host_type.
AgentPtr decodeAgent(const JsonValue& json)
{
    return decodeJson<AgentPtr>(json, KeyStyle::SnakeCase);
}

QString failurePath(const JsonValue& json)
{
    try {
        decodeAgent(json);
    } catch (const DecodingError& e) {
        return e.path();
    }
    // A text that is no real path, so an agent that decodes against expectation shows up as a
    // clear mismatch in the comparison.
    return QStringLiteral("<decoded>");
}

bool nearNow(const QDateTime& date)
{
    // Defaulted dates are taken from the clock during decoding and cannot be compared exactly, so
    // a gap of less than five whole seconds in either direction is accepted.
    return qAbs(date.secsTo(QDateTime::currentDateTimeUtc())) < 5;
}

} // namespace

TEST(Agent, DecodesEveryKey)
{
    const auto agent = decodeAgent(agentJson());
    EXPECT_EQ(agent->id(), 5);
    EXPECT_EQ(agent->name(), "Scout");
    EXPECT_EQ(agent->status(), AgentStatus::Working);
    EXPECT_EQ(agent->hostType(), AgentHostType::Desktop);
    EXPECT_EQ(agent->hostId(), "host-a");
    EXPECT_EQ(agent->chatbotSessionUpdatedAt(), *parseISO8601(u"2024-05-01T12:00:00Z"));
    EXPECT_EQ(agent->domainId(), 3);
    EXPECT_EQ(agent->thinkDeepLevel(), 1);
    EXPECT_TRUE(agent->memorySummary());
    EXPECT_EQ(agent->mcp().mcpStatus, 1);
    EXPECT_EQ(agent->mcp().mcpToken, "mcp-secret");
    EXPECT_EQ(agent->mcp().mcpUrl, "https://mcp/5");
    ASSERT_EQ(agent->skills().size(), 1);
    EXPECT_EQ(agent->skills()[0]->id(), 11);
    // The extra parentheses keep the comma inside the braces from being read as a separator of
    // macro arguments.
    EXPECT_EQ(agent->address(), (AgentAddress{"0xabc", "So1"}));
    EXPECT_EQ(agent->listing().listingAt, "2024-01-01");
    // Comparing the text shows that the price stays exactly 12.5 as a decimal, with no rounding
    // digits.
    EXPECT_EQ(agent->listing().listingPrice.toString(), "12.5");
    EXPECT_EQ(agent->listing().listingBought, Decimal(3));
    EXPECT_EQ(agent->sharing().sharingCode, "c");
    EXPECT_EQ(agent->a2a().a2aPrice.toString(), "0.25");
    EXPECT_EQ(agent->a2a().a2aPriceTokenId, 9);
    EXPECT_FALSE(agent->a2a().a2aReceiveAddress);
    EXPECT_EQ(agent->a2a().a2aCardUrl, "card");
    EXPECT_EQ(agent->registry().status, 2);
    EXPECT_EQ(agent->registry().chainId, "eip155:1");
    EXPECT_EQ(agent->registry().registerContractAddress, "0xr");
    EXPECT_EQ(agent->registry().predictDeterministicAddress, "0xp");
    EXPECT_EQ(agent->registry().erc8004AgentRegistry, "0xreg");
    EXPECT_EQ(agent->registry().erc8004AgentId, "17");
    // The JSON does hold an owner, yet the field stays empty: it is not filled from the backend
    // form and has to be set in code, as the merge test does.
    EXPECT_EQ(agent->registry().owner, "");
    EXPECT_EQ(agent->createdAt(), *parseISO8601(u"2024-01-02T03:04:05Z"));
    // The fraction .250 of the timestamp has to survive as 250 milliseconds and not be cut to
    // whole seconds.
    EXPECT_EQ(agent->updatedAt().time().msec(), 250);
    // Decoding alone does not mark an agent as detailed; updateDetail does that.
    EXPECT_FALSE(agent->isDetail());
}

TEST(Agent, StatusReading)
{
    // Whole numbers outside the known statuses fall back to Idle, so a status added by the backend
    // does not make the agent unreadable. That holds for negative numbers and even for 1e30, which
    // fits no 64-bit integer.
    const struct {
        JsonValue status;
        AgentStatus expected;
    } cases[] = {
        {0, AgentStatus::Idle},   {1, AgentStatus::Submitted}, {3, AgentStatus::InputRequired},
        {6, AgentStatus::Failed}, {7, AgentStatus::Idle},      {99, AgentStatus::Idle},
        {255, AgentStatus::Idle}, {-1, AgentStatus::Idle},     {JsonValue::number("1e30"), AgentStatus::Idle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status.debugText().toStdString());
        EXPECT_EQ(decodeAgent(agentJson({{"status", c.status}}))->status(), c.expected);
    }
    // The fallback covers only whole numbers: the text "3" and the fraction 2.5 are errors,
    // reported at the status key.
    EXPECT_EQ(failurePath(agentJson({{"status", "3"}})), "status");
    EXPECT_EQ(failurePath(agentJson({{"status", JsonValue::number("2.5")}})), "status");
}

TEST(Agent, HostTypeReading)
{
    EXPECT_EQ(decodeAgent(agentJson({{"host_type", 1}}))->hostType(), AgentHostType::Cloud);
    EXPECT_EQ(decodeAgent(agentJson({{"host_type", 2}}))->hostType(), AgentHostType::Desktop);
    // The values on either side of the valid 1 and 2. Unlike the status, the host type has no
    // fallback, so an unknown one fails the agent.
    for (int bad : {0, 3}) {
        try {
            decodeAgent(agentJson({{"host_type", bad}}));
            // Reached only when nothing was thrown; without it a value that wrongly decodes would
            // pass unnoticed.
            ADD_FAILURE() << "host type " << bad << " decoded";
        } catch (const DecodingError& e) {
            EXPECT_EQ(e.kind(), DecodingError::Kind::DataCorrupted);
            EXPECT_EQ(e.path(), "hostType");
        }
    }
    // A bad agent fails the whole list.
    JsonArray list{agentJson(), agentJson({{"host_type", 3}})};
    try {
        decodeJson<AgentList>(JsonValue(list), KeyStyle::SnakeCase);
        ADD_FAILURE() << "list decoded";
    } catch (const DecodingError& e) {
        // The first agent of the list is good, so the path has to name index 1, followed by the
        // failing key inside that element.
        EXPECT_EQ(e.path(), "[1].hostType");
    }
}

TEST(Agent, RequiredKeysFail)
{
    // Each of these keys is tried twice, once left out and once null, and both must fail at the
    // same path. The key chatbot_session_updated_at is not listed because it has a default.
    for (const char* key : {"id", "name", "introduction", "status", "host_type", "host_id", "chatbot_session_id", "domain_id",
                            "model", "think_deep_level", "mcp_status", "created_at", "updated_at"}) {
        SCOPED_TRACE(key);
        // Error paths carry the converted name, so "host_type" in the JSON is expected as
        // "hostType".
        const QString member = convertFromSnakeCase(QString::fromUtf8(key));
        EXPECT_EQ(failurePath(agentJson({}, {key})), member);
        EXPECT_EQ(failurePath(agentJson({{key, JsonValue()}})), member);
    }
    // Values of the wrong type are not converted: the text "5" is no id and the number 5 is no
    // model name.
    EXPECT_EQ(failurePath(agentJson({{"id", "5"}})), "id");
    EXPECT_EQ(failurePath(agentJson({{"model", 5}})), "model");
    // Being optional excuses a missing or null value only; a present value of the wrong type still
    // fails.
    EXPECT_EQ(failurePath(agentJson({{"memory_summary", 1}})), "memorySummary");
    // Failures inside a nested record carry the outer key as well, joined by a dot. The price has
    // to be a JSON number; the same digits as text are refused.
    EXPECT_EQ(failurePath(agentJson({{"listing", JsonValue::parse(R"({"listing_price":"12.5"})")}})), "listing.listingPrice");
    EXPECT_EQ(failurePath(agentJson({{"skills", JsonValue::parse(R"([{"id":1,"name":"n","workflow":{"modules":[]}}])")}})),
              "skills[0].description");
}

TEST(Agent, OptionalKeysAndDefaults)
{
    // All keys that may be missing are left out at once, so the checks below see each default
    // without help from another member.
    const auto bare
        = decodeAgent(agentJson({},
                                {"chatbot_session_updated_at", "memory_summary", "mcp_token", "mcp_url", "skills",
                                 "evm_wallet_address", "solana_wallet_address", "listing", "sharing", "a2a", "registry"}));
    EXPECT_TRUE(nearNow(bare->chatbotSessionUpdatedAt()));
    EXPECT_FALSE(bare->memorySummary());
    EXPECT_FALSE(bare->mcp().mcpToken); // absent, not empty
    EXPECT_EQ(bare->mcp().mcpUrl, "");
    EXPECT_TRUE(bare->skills().isEmpty());
    EXPECT_EQ(bare->address(), AgentAddress());
    EXPECT_EQ(bare->listing().listingAt, "");
    EXPECT_EQ(bare->listing().listingPrice, Decimal(0));
    EXPECT_EQ(bare->listing().listingBought, Decimal(0));
    EXPECT_EQ(bare->sharing().sharingAt, "");
    EXPECT_EQ(bare->a2a().a2aStatus, 0);
    EXPECT_FALSE(bare->a2a().a2aReceiveAddress);
    EXPECT_EQ(bare->registry().status, 0);
    EXPECT_EQ(bare->registry().owner, "");

    // Null has to give the same defaults as a missing key.
    const auto nulls = decodeAgent(agentJson({{"memory_summary", JsonValue()},
                                              {"skills", JsonValue()},
                                              {"chatbot_session_updated_at", JsonValue()},
                                              {"listing", JsonValue()}}));
    EXPECT_FALSE(nulls->memorySummary());
    EXPECT_TRUE(nulls->skills().isEmpty());
    EXPECT_TRUE(nearNow(nulls->chatbotSessionUpdatedAt()));

    // An empty or unreadable date becomes the current time and does not fail. This holds even for
    // created_at, whose key is required: leaving it out fails, while "yesterday" decodes.
    EXPECT_TRUE(nearNow(decodeAgent(agentJson({{"chatbot_session_updated_at", ""}}))->chatbotSessionUpdatedAt()));
    EXPECT_TRUE(nearNow(decodeAgent(agentJson({{"created_at", "yesterday"}}))->createdAt()));
    // The offset is applied and the half second kept: 12:00:00.5 at +02:00 is 10:00:00.5 in UTC.
    const auto fractional = decodeAgent(agentJson({{"chatbot_session_updated_at", "2024-05-01T12:00:00.5+02:00"}}));
    EXPECT_EQ(fractional->chatbotSessionUpdatedAt(), *parseISO8601(u"2024-05-01T10:00:00.5Z"));
}

TEST(AgentSubRecords, Readers)
{
    // Read on its own, this record gives an empty token when the key is missing, while an agent
    // read without the key leaves the token unset. Code that tests whether a token is there has to
    // know which of the two readers filled it.
    const auto mcp = decodeJson<AgentMCP>(JsonValue::parse(R"({"mcp_status":0})"), KeyStyle::SnakeCase);
    EXPECT_EQ(mcp.mcpToken, QString("")); // the MCP reply gives a present, empty token
    EXPECT_EQ(decodeJson<AgentMCP>(JsonValue::parse(R"({"mcp_status":0,"mcp_token":null})"), KeyStyle::SnakeCase).mcpToken,
              QString(""));
    // The status is the required part here; a token alone does not make a record.
    EXPECT_THROW(decodeJson<AgentMCP>(JsonValue::parse(R"({"mcp_token":"t"})"), KeyStyle::SnakeCase), DecodingError);

    // An empty object is a valid listing, with an empty date and a zero price.
    const auto listing = decodeJson<AgentListing>(JsonValue::parse("{}"), KeyStyle::SnakeCase);
    EXPECT_EQ(listing.listingAt, "");
    EXPECT_TRUE(listing.listingPrice.isZero());
    const auto priced = decodeJson<AgentListing>(JsonValue::parse(R"({"listing_price":12.5})"), KeyStyle::SnakeCase);
    EXPECT_EQ(priced.listingPrice, *Decimal::parse("12.5"));
    EXPECT_EQ(priced.listingPrice.toString(), "12.5");

    const auto a2a = decodeJson<AgentA2A>(JsonValue::parse(R"({"a2a_receive_address":"0xr"})"), KeyStyle::SnakeCase);
    EXPECT_EQ(a2a.a2aReceiveAddress, "0xr");
    EXPECT_EQ(a2a.a2aCardUrl, "");

    // Neither spelling of the key reaches the field, so a backend that starts to send an owner
    // does not change the record.
    const auto registry
        = decodeJson<AgentRegistry>(JsonValue::parse(R"({"owner":"0xo","registry_owner":"0xo"})"), KeyStyle::SnakeCase);
    EXPECT_EQ(registry.owner, "");

    EXPECT_TRUE((AgentAddress{"a", "b"} == AgentAddress{"a", "b"}));
    // Only the second part differs, which shows that the comparison does not stop at the first.
    EXPECT_FALSE((AgentAddress{"a", "b"} == AgentAddress{"a", "c"}));
}

TEST(Agent, EqualityByIdAndNotifications)
{
    // Same id, different name: observable::same looks at the identity of the record and not at its
    // content.
    const auto a = decodeAgent(agentJson());
    const auto b = decodeAgent(agentJson({{"name", "Other"}}));
    EXPECT_TRUE(observable::same(a, b));
    EXPECT_FALSE(observable::same(a, decodeAgent(agentJson({{"id", 6}}))));

    // The spies are attached after decoding, so they count only what the setters below emit.
    QSignalSpy name(a.get(), &Agent::nameChanged);
    QSignalSpy address(a.get(), &Agent::addressChanged);
    QSignalSpy listing(a.get(), &Agent::listingChanged);
    QSignalSpy mcp(a.get(), &Agent::mcpChanged);
    QSignalSpy sharing(a.get(), &Agent::sharingChanged);
    QSignalSpy a2a(a.get(), &Agent::a2aChanged);
    QSignalSpy registry(a.get(), &Agent::registryChanged);
    QSignalSpy created(a.get(), &Agent::createdAtChanged);
    // Each setter is called once with the value already held. Name, address and creation date
    // compare first and stay silent. The listing, MCP, sharing, A2A and registry setters signal
    // even though nothing changed, so their listeners must cope with repeated signals.
    a->setName(a->name());
    a->setAddress(AgentAddress{"0xabc", "So1"});
    // QDateTime compares instants, so the same moment written with a one-hour offset counts as
    // equal and raises no signal.
    a->setCreatedAt(a->createdAt().toOffsetFromUtc(3600)); // same instant
    a->setListing(a->listing());
    a->setMcp(a->mcp());
    a->setSharing(a->sharing());
    a->setA2a(a->a2a());
    a->setRegistry(a->registry());
    EXPECT_EQ(name.count(), 0);
    EXPECT_EQ(address.count(), 0);
    EXPECT_EQ(created.count(), 0);
    EXPECT_EQ(listing.count(), 1);
    EXPECT_EQ(mcp.count(), 1);
    EXPECT_EQ(sharing.count(), 1);
    EXPECT_EQ(a2a.count(), 1);
    EXPECT_EQ(registry.count(), 1);
}

TEST(Agent, SkillListNotifiesByIds)
{
    const auto agent = decodeAgent(agentJson({{"skills", JsonValue()}}));
    const auto s1 = AgentSkill::create(1, "a");
    const auto s2 = AgentSkill::create(2, "b");
    agent->setSkills({s1, s2});
    // Created after the first setSkills, so the change from the empty list to two skills is not
    // counted.
    QSignalSpy spy(agent.get(), &Agent::skillsChanged);
    // New objects with the same ids in the same order. Only the ids are compared, so a listener of
    // skillsChanged is not told that a skill was renamed.
    const AgentSkillList sameIds{AgentSkill::create(1, "renamed"), AgentSkill::create(2, "also")};
    agent->setSkills(sameIds);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(agent->skills()[0]->name(), "renamed"); // stored although silent
    // Order is part of the comparison: going from ids 1, 2 to 2, 1 signals although the set of
    // skills is the same.
    agent->setSkills({sameIds[1], sameIds[0]});
    EXPECT_EQ(spy.count(), 1);
    agent->setSkills({sameIds[1]});
    EXPECT_EQ(spy.count(), 2);
}

TEST(Agent, UpdateDetailMergesTheNameAndDetailFields)
{
    const auto listed = decodeAgent(agentJson());
    const auto fresh = decodeAgent(agentJson({{"name", "Renamed"},
                                              {"status", 4},
                                              {"introduction", "New intro"},
                                              {"model", "m-2"},
                                              {"skills", JsonValue::parse("[]")},
                                              {"created_at", "2030-01-01T00:00:00Z"},
                                              {"updated_at", "2030-01-02T00:00:00Z"},
                                              {"evm_wallet_address", "0xnew"}}));
    // Works on a copy that has to be set back. The owner cannot come through the JSON, so it is
    // placed by hand to show that the merge carries it over.
    auto registry = fresh->registry();
    registry.owner = "0xowner";
    fresh->setRegistry(registry);
    // Remembered before the merge, because the fresh copy brings a creation date in 2030 that must
    // not be taken over.
    const QDateTime created = listed->createdAt();

    // Three kinds of field: the introduction differs and signals, the domain id is 3 on both sides
    // and stays silent, and the listing is equal but signals because its setter does not compare.
    QSignalSpy intro(listed.get(), &Agent::introductionChanged);
    QSignalSpy domain(listed.get(), &Agent::domainIdChanged);
    QSignalSpy listing(listed.get(), &Agent::listingChanged);
    listed->updateDetail(*fresh);
    EXPECT_EQ(intro.count(), 1);
    EXPECT_EQ(domain.count(), 0);
    EXPECT_EQ(listing.count(), 1);
    EXPECT_EQ(listed->introduction(), "New intro");
    EXPECT_EQ(listed->model(), "m-2");
    EXPECT_EQ(listed->address().evm, "0xnew");
    EXPECT_EQ(listed->registry().owner, "0xowner");
    EXPECT_EQ(listed->updatedAt(), *parseISO8601(u"2030-01-02T00:00:00Z"));
    EXPECT_EQ(listed->name(), "Renamed"); // the name shown everywhere is the last one fetched
    // Status, skills and creation date keep the old values although the fresh copy has status 4,
    // no skills and a later date. Anyone who needs these refreshed has to set them separately.
    EXPECT_EQ(listed->status(), AgentStatus::Working);
    EXPECT_EQ(listed->skills().size(), 1);
    EXPECT_EQ(listed->createdAt(), created);
    // The merge marks only the agent it is called on; the source is left as it was.
    EXPECT_FALSE(fresh->isDetail());
    EXPECT_TRUE(listed->isDetail());
}

TEST(Agent, DescriptionShapeAndMaskedToken)
{
    // Without skills their line is exactly "[]", and the line count below does not depend on how a
    // skill prints itself.
    const auto agent = decodeAgent(agentJson({{"skills", JsonValue()}}));
    const QString text = agent->description();
    // The base agent is printed with its skill as well, so the token must stay hidden in that form
    // too.
    EXPECT_FALSE(decodeAgent(agentJson())->description().contains("mcp-secret"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("        \nid: 5,\nname: Scout,\n")));
    EXPECT_TRUE(text.endsWith(u'\n'));
    EXPECT_FALSE(text.contains("mcp-secret"));
    const QStringList lines = text.split(u'\n');
    ASSERT_EQ(lines.size(), 23); // the blanks, 21 lines, the empty rest after the final break
    // Finds a line by its label followed by a colon and a blank, so the checks do not depend on
    // the order of the lines, and a longer label that starts the same way does not match.
    const auto lineOf = [&](const char* label) {
        for (const QString& line : lines) {
            if (line.startsWith(QLatin1String(label) + QStringLiteral(": ")))
                return line;
        }
        return QString();
    };
    EXPECT_EQ(lineOf("status"), "status: working,");
    EXPECT_EQ(lineOf("skills"), "skills: [],");
    EXPECT_EQ(lineOf("hostType"), "hostType: desktop,");
    // Dates are printed in UTC with a blank in place of the T and with a numeric offset.
    EXPECT_EQ(lineOf("chatbotSessionUpdatedAt"), "chatbotSessionUpdatedAt: 2024-05-01 12:00:00 +0000,");
    // The commas are uneven and pinned as they are: sharing, a2a, address and updatedAt end
    // without one, registry ends with one. Evening them out in the description breaks these
    // checks.
    EXPECT_FALSE(lineOf("sharing").endsWith(u','));
    EXPECT_FALSE(lineOf("a2a").endsWith(u','));
    EXPECT_FALSE(lineOf("address").endsWith(u','));
    EXPECT_TRUE(lineOf("registry").endsWith(u','));
    EXPECT_FALSE(lineOf("updatedAt").endsWith(u','));
}
