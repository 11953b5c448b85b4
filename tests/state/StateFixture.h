/*
 * Gives each test an AppState whose servers, storage and side effects are under the test's
 * control. The members come up in declaration order, with the server started before the API
 * clients ask for its address, and build() then gathers them into AppServices and creates the
 * state. Calling build() again replaces only the state, so settings, secrets and the object store
 * carry over as they would across an application restart. Tests script server answers with reply,
 * refuse and scriptSession, then read the recorded URLs, launches, chat frames and debug lines.
 */
#pragma once
// An AppState over real parts for the state tests: the stand-in backend on 127.0.0.1 (REST and
// chat), a fresh SQLite object store, a settings file and a data directory in a temporary folder,
// the private Secret Service of the test run, and a URL opener and process launcher that record
// what the state asked for.

#include "api/APIManager.h"
#include "model/Agent.h"
#include "model/Constants.h"
#include "model/JsonCoding.h"
#include "model/ModelContainer.h"
#include "model/User.h"
#include "model/UserDefaults.h"
#include "platform/SecretStore.h"
#include "runtime/AgentsManager.h"
#include "state/AppState.h"
#include "state/ProcessLauncher.h"
#include "state/UrlOpener.h"
#include "support/RunTask.h"
#include "wallet/VantuAPIManager.h"
#include "wallet/WalletManager.h"

#include "standin/StandinChat.h"
#include "standin/StandinServer.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>
#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so it must sit in the namespace of
// QString. These macros open that namespace when Qt was built inside one and expand to nothing
// otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace quorvel::test {

// Opens nothing: it keeps the URLs in call order and reports success each time, so the state
// carries on as if a browser had started.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};

// Starts no process. A call is recorded before the failure check, so a launch that throws still
// appears in the lists, and entry i of programs belongs to entry i of argumentLists.
class RecordingProcessLauncher final : public ProcessLauncher {
public:
    void startDetached(const QString& program, const QStringList& arguments) override
    {
        programs.append(program);
        argumentLists.append(arguments);
        if (!failure.isEmpty())
            throw ProcessLaunchError(failure);
    }
    QStringList programs;
    QList<QStringList> argumentLists;
    // While this is not empty, each launch throws ProcessLaunchError with this text. It stays in
    // force until a test clears it.
    QString failure;
};

// The JSON of one agent as the backend sends it.
inline QJsonObject agentJson(qint64 id, const QString& created = QStringLiteral("2026-11-01T10:00:00Z"),
                             const QString& chatted = QStringLiteral("2026-12-01T10:00:00Z"))
{
    // The id also shapes the name and the chat session: id 1 gives "Agent 1" and "session-1".
    // Messages meant for an agent must use that session id.
    return QJsonObject{{"id", id},
                       {"name", QStringLiteral("Agent %1").arg(id)},
                       {"introduction", "An agent."},
                       {"status", 0},
                       {"host_type", 1},
                       {"host_id", ""},
                       {"chatbot_session_id", QStringLiteral("session-%1").arg(id)},
                       {"chatbot_session_updated_at", chatted},
                       {"domain_id", 1},
                       {"model", "gpt-4o"},
                       {"think_deep_level", 1},
                       {"memory_summary", false},
                       {"mcp_status", 0},
                       {"created_at", created},
                       {"updated_at", "2026-11-02T10:00:00Z"}};
}

// Goes through serialized JSON and the snake_case decoder, so field names such as host_type are
// mapped by the decoder instead of being set by hand.
inline AgentPtr decodeAgent(const QJsonObject& json)
{
    return decodeJson<AgentPtr>(QJsonDocument(json).toJson(QJsonDocument::Compact), KeyStyle::SnakeCase);
}

// Holds no access token, so makeUser adds one after decoding. The currency, EUR, differs from the
// signed-out default of USD, which lets a test see the change.
inline QJsonObject userJson(qint64 id)
{
    return QJsonObject{{"id", id},          {"email", "ada@example.com"},
                       {"phone", ""},       {"wechat_nickname", ""},
                       {"language", "en"},  {"balance", 12.5},
                       {"level", 2},        {"points", 340},
                       {"currency", "EUR"}, {"currency_symbol", "€"},
                       {"exchange_rate", 1}};
}

// The text repeats the id, and the sender is agent "1" whatever the session, so tests tell
// messages apart by id, session and date.
inline ChatMessagePointer message(const QString& id, const QString& session, const QDateTime& date,
                                  std::optional<QString> replyTo = std::nullopt)
{
    ChatMessageContent content;
    content.text = id;
    return std::make_shared<ChatMessage>(id, session, content, ChatMessageSender::agent(QStringLiteral("1")), date, replyTo);
}

class StateFixture : public ::testing::Test {
protected:
    // production selects the environment the state is built for.
    void SetUp() override { build(false); }

    // Replaces the state with a new one for the chosen environment, over the same settings,
    // secrets and store. Values that tests want read at construction, such as a stored theme or
    // m_reconnectDelay, must be set before the call. Pointers and signal spies on the previous
    // state do not follow to the new one.
    void build(bool production)
    {
        ASSERT_TRUE(m_temp.isValid());
        ASSERT_TRUE(m_serving);
        m_api.setLogSink([](const QByteArray&) {});
        // Destroys the old state before the new one is made. Without this, the assignment at the
        // end would build the second state while the first was still alive on the same store.
        m_state.reset();
        Constants::Deployment deployment = Constants::deploymentFor(production, m_temp.path() + "/home");
        // The addresses from deploymentFor are replaced by those of the local server, so both
        // environments talk to it.
        deployment.apiBaseURL = m_server.baseUrl();
        deployment.ssoBaseURL = m_server.baseUrl();
        deployment.chatSocketURL = m_server.chatUrl();
        // Both environments share this directory. What tells them apart in the tests is the prefix
        // of the settings keys.
        deployment.dataDirectory = dataDirectory();
        deployment.walletKeychainKey = m_walletItem;
        AppServices services{deployment, m_defaults, m_secrets, m_api, m_agents, m_walletManager, m_store, m_opener, m_launcher};
        // Lines accumulate over repeated builds, so m_debug can still hold output from an earlier
        // state.
        services.debugOutput = [this](const QString& line) { m_debug.append(line); };
        // Returns the key instead of a translation: a key "hello" gives "text:hello", so tests can
        // check which text was asked for without depending on wording.
        services.text = [](const char* key) { return QStringLiteral("text:") + QString::fromLatin1(key); };
        services.reconnectDelay = m_reconnectDelay;
        m_state = std::make_unique<AppState>(std::move(services));
    }

    void TearDown() override
    {
        // The state goes first, while everything it works with still exists. Its debug callback
        // appends to m_debug, which is declared after m_state and would otherwise be destroyed
        // before it.
        m_state.reset();
        // Leave the private keyring as the next test expects it.
        try {
            // Secrets live outside the temporary folder, so they would outlast the test unless
            // removed here. An exception is swallowed so that cleanup alone does not fail a test.
            runTask(m_secrets.remove(UserStoreTokenItem()));
            runTask(m_secrets.remove(QStringLiteral("QVL Test Access Token")));
            runTask(m_secrets.remove(QStringLiteral("QVL Access Token")));
            runTask(m_secrets.remove(m_walletItem));
        } catch (...) {
        }
    }

    static QString UserStoreTokenItem() { return QStringLiteral("QVL Test Access Token"); }

    QString dataDirectory() const { return m_temp.path() + QStringLiteral("/home/.quorvel-dev"); }

    // The default token is the one the sign-in tests expect from the server. The user is only
    // built here; saveUser is what makes it the signed-in one.
    UserPtr makeUser(qint64 id = 7, const QString& token = QStringLiteral("standin-access-token"))
    {
        auto user = decodeJson<UserPtr>(QJsonDocument(userJson(id)).toJson(), KeyStyle::SnakeCase);
        user->setAccessToken(token);
        return user;
    }

    void reply(const QByteArray& method, const QString& path, const QJsonValue& data)
    {
        m_server.setReply(method, path, standin::StandinReply::envelope(data));
    }
    void refuse(const QByteArray& method, const QString& path, qint64 code, const QString& message)
    {
        // An undefined value leaves the envelope without data, and the code and message describe
        // the error.
        m_server.setReply(method, path, standin::StandinReply::envelope(QJsonValue::Undefined, code, message));
    }

    // The three session loads answered with these agents.
    void scriptSession(const QJsonArray& agents)
    {
        // The agents' domain_id of 1 refers to this domain, so the two ids must stay equal.
        const QJsonObject general{{"id", 1},
                                  {"name", "General"},
                                  {"level", 1},
                                  {"default_model", "gpt-4o"},
                                  {"default_think_deep_level", 1}};
        reply("GET", "/v1/agent_domains", QJsonObject{{"domains", QJsonArray{general}}});
        reply("GET", "/v1/blockchains", QJsonObject{{"blockchains", QJsonArray{}}});
        reply("GET", "/v1/blockchain_tokens", QJsonObject{{"tokens", QJsonArray{}}});
        reply("GET", "/v1/agent_models", QJsonObject{{"models", QJsonArray{"gpt-4o", "o3"}}});
        reply("GET", "/v1/agents", QJsonObject{{"agents", agents}});
        // Each agent can also be fetched alone: one with id 3 is answered at /v1/agent/3. An empty
        // array adds no such replies.
        for (const QJsonValue& agent : agents)
            reply("GET", QStringLiteral("/v1/agent/%1").arg(agent["id"].toInteger()), QJsonObject{{"agent", agent}});
    }

    // The methods of the chat frames the clients sent, in order.
    QStringList sentMethods()
    {
        QStringList methods;
        // A frame without a method adds an empty string, so positions in the result still match
        // the frames.
        for (const auto& frame : m_server.chat().frames())
            methods.append(frame.json().value("method").toString());
        return methods;
    }

    QTemporaryDir m_temp;
    standin::StandinServer m_server;
    // A member so that the server starts during construction, before m_api below asks for its
    // address. Moving it after m_api would break that order. build() checks the result.
    const bool m_serving = m_server.start();
    APIManager m_api{m_server.baseUrl(), m_server.baseUrl(), QStringLiteral("Quorvel/1.0 (Test)")};
    // Asset prices come from the stand-in, never from outside.
    VantuAPIManager m_prices{m_server.url(QStringLiteral("/api")), QStringLiteral("Quorvel/1.0 (Test)")};
    UserDefaults m_defaults{m_temp.path() + QStringLiteral("/quorvel.conf")};
    SecretStore m_secrets{QStringLiteral("quorvel-state-test")};
    // dataDirectory() reads m_temp, which therefore has to be declared earlier than this member
    // and the store.
    AgentsManager m_agents{dataDirectory(), m_api};
    WalletManager m_walletManager{m_prices};
    ModelContainer m_store{dataDirectory() + QStringLiteral("/Agent.store")};
    RecordingUrlOpener m_opener;
    RecordingProcessLauncher m_launcher;
    QString m_walletItem = QStringLiteral("QVL State Test Wallet");
    // Read by build(), so a test that wants a shorter delay changes it and builds again.
    std::chrono::milliseconds m_reconnectDelay{5000};
    std::unique_ptr<AppState> m_state;
    QStringList m_debug;
};

} // namespace quorvel::test
