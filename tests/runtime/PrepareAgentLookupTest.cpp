// The agent-level preparation against the stand-in backend: the runtime lookup decides the files
// and environment; its failure writes nothing.
#include "api/APIManager.h"
#include "model/Agent.h"
#include "model/AgentSkill.h"
#include "model/Errors.h"
#include "model/User.h"
#include "runtime/AgentsManager.h"
#include "runtime/RuntimeTestSupport.h"
#include "support/RunTask.h"
#include "wallet/Wallet.h"
#include "wallet/core/Keystore.h"

#include "standin/StandinServer.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QTemporaryDir>

using namespace quorvel;
using quorvel::standin::StandinReply;
using quorvel::standin::StandinServer;
using quorvel::test::exists;
using quorvel::test::readFile;
using quorvel::test::runTask;

namespace {

class PrepareAgentLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.start());
        m_api = std::make_unique<APIManager>(m_server.baseUrl(), m_server.baseUrl(), QStringLiteral("quorvel/1.0"));
        m_api->setLogSink([](const QByteArray&) {});
        m_manager.setAPIManager(m_api.get());
        m_user = std::make_shared<User>();
        m_user->setId(1);
        m_user->setAccessToken("secret-token");
        m_agent = test::makeAgent(7);
        m_agent->setSkills({AgentSkill::create(70, "Skill", "A skill")});
    }

    QString path(const QString& relative) const { return m_temp.path() + "/data/" + relative; }

    QTemporaryDir m_temp;
    StandinServer m_server;
    std::unique_ptr<APIManager> m_api;
    AgentsManager m_manager{m_temp.path() + "/data"};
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
