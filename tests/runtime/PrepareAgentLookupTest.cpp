// The agent-level preparation against the stand-in backend: the runtime lookup decides the files
// and environment; its failure writes nothing.
#include "model/Agent.h"
#include "model/AgentSkill.h"
#include "model/Errors.h"
#include "model/User.h"
#include "runtime/AgentFolderFixture.h"
#include "runtime/RuntimeTestSupport.h"
#include "support/RunTask.h"
#include "wallet/Wallet.h"
#include "wallet/core/Keystore.h"

#include <QJsonObject>

using namespace quorvel;
using namespace quorvel::test;
using quorvel::standin::StandinReply;

namespace {

class PrepareAgentLookupTest : public AgentFolderFixture {
protected:
    PrepareAgentLookupTest() : AgentFolderFixture(QStringLiteral("data")) {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AgentFolderFixture::SetUp());
        m_user = std::make_shared<User>();
        m_user->setId(1);
        m_user->setAccessToken("secret-token");
        m_agent = test::makeAgent(7);
        m_agent->setSkills({AgentSkill::create(70, "Skill", "A skill")});
    }

    UserPtr m_user;
    AgentPtr m_agent;
};

} // namespace

TEST_F(PrepareAgentLookupTest, RuntimeLookupGivesFilesAndEnvironment)
{
    m_server.setReply("GET", "/v1/agent/7/runtime",
                      StandinReply::envelope(QJsonObject{
                          {"runtime", "python3.11"},
                          {"env", QJsonObject{{"MODEL_KEY", "m-1"}, {"CHROMIUM_DATA_PATH", "/not/this"}}},
                          {"files", QJsonObject{{"config/app.json", QString::fromLatin1(QByteArray("{}").toBase64())}}}}));

    Keystore keystore = Keystore::create(Uuid::random(), 1700000000, "pw", std::vector<std::uint8_t>(16, 1));
    keystore.setDerivation(7, {"eip155:0x1111111111111111111111111111111111111111"},
                           std::vector<crypto::SecureBytes>{crypto::SecureBytes(32, 0x0f)});

    const PreparedAgent prepared = runTask(m_manager.prepareAgent(
        m_agent,
        std::make_shared<Wallet>(keystore,
                                 WalletSecretItem{SecretStore(QStringLiteral("quorvel.test.prepare")), QStringLiteral("Unused")}),
        m_user));
    EXPECT_EQ(prepared.folder, path("Agent_7"));
    EXPECT_EQ(readFile(path("Agent_7/config/app.json")), "{}");
    EXPECT_EQ(readFile(path("Agent_7/skills/skill70/SKILL.md")), m_agent->skills()[0]->skillMarkdown().toUtf8());
    EXPECT_EQ(prepared.environment.value("MODEL_KEY"), "m-1");
    EXPECT_EQ(prepared.environment.value("CHROMIUM_DATA_PATH"), path("chromium/user-data"));
    EXPECT_EQ(prepared.environment.value("CRYPTOWALLET_PRIVATE_KEY"), QString("0f").repeated(32));
    EXPECT_EQ(prepared.environment.value("HOME"), qEnvironmentVariable("HOME"));

    const auto lookups = m_server.requestsTo("/v1/agent/7/runtime");
    ASSERT_EQ(lookups.size(), 1);
    EXPECT_EQ(lookups[0].header("Authorization"), "Bearer secret-token");
}

TEST_F(PrepareAgentLookupTest, FailedLookupWritesNothing)
{
    m_server.setReply("GET", "/v1/agent/7/runtime", StandinReply::envelope(QJsonValue(), 401, "expired"));
    try {
        runTask(m_manager.prepareAgent(m_agent, std::nullopt, m_user));
        FAIL() << "expected the lookup to fail";
    } catch (const APIError& error) {
        EXPECT_EQ(error, APIError::unauthorized());
    }
    EXPECT_FALSE(exists(path("Agent_7")));
}
