#pragma once
// An AppState over real parts for the agent operation tests: the stand-in backend on 127.0.0.1
// (REST and chat), a fresh SQLite object store, a settings file and a data directory in a
// temporary folder, the private Secret Service of the test run, and the real runtime host.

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
#include "support/NoDesktop.h"
#include "support/RunTask.h"
#include "wallet/VantuAPIManager.h"
#include "wallet/WalletManager.h"

#include "standin/StandinChat.h"
#include "standin/StandinServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace quorvel::test {

// The JSON of one agent as the backend sends it.
inline QJsonObject agentJson(qint64 id, AgentHostType host, const QString& hostId = QString())
{
    return QJsonObject{{"id", id},
                       {"name", QStringLiteral("Agent %1").arg(id)},
                       {"introduction", "An agent."},
                       {"status", 0},
                       {"host_type", host == AgentHostType::Desktop ? 2 : 1},
                       {"host_id", hostId},
                       {"chatbot_session_id", QStringLiteral("session-%1").arg(id)},
                       {"chatbot_session_updated_at", "2026-12-01T10:00:00Z"},
                       {"domain_id", 1},
                       {"model", "gpt-4o"},
                       {"think_deep_level", 1},
                       {"memory_summary", false},
                       {"mcp_status", 0},
                       {"created_at", "2026-11-01T10:00:00Z"},
                       {"updated_at", "2026-11-02T10:00:00Z"}};
}

inline AgentPtr decodeAgent(const QJsonObject& json)
{
    return decodeJson<AgentPtr>(QJsonDocument(json).toJson(QJsonDocument::Compact), KeyStyle::SnakeCase);
}

inline QJsonObject bodyOf(const standin::RecordedRequest& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

inline bool pathExists(const QString& path)
{
    return QFileInfo::exists(path);
}

inline void writeTextFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    file.write(content);
}

class AgentOpsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        ASSERT_TRUE(m_serving);
        m_api.setLogSink([this](const QByteArray& write) { m_apiLog += QString::fromUtf8(write); });

        Constants::Deployment deployment = Constants::deploymentFor(false, m_temp.path() + "/home");
        deployment.apiBaseURL = m_server.baseUrl();
        deployment.ssoBaseURL = m_server.baseUrl();
        deployment.chatSocketURL = m_server.chatUrl();
        deployment.dataDirectory = dataDirectory();
        // One item per test: the private Secret Service lasts for the whole test program.
        deployment.walletKeychainKey = QStringLiteral("QVL State Test Wallet ")
            + QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        AppServices services{deployment, m_defaults, m_secrets, m_api, m_agents, m_walletManager, m_store, m_opener, m_launcher};
        services.debugOutput = [this](const QString& line) { m_debug.append(line); };
        services.now = [] { return QDateTime(QDate(2026, 12, 16), QTime(8, 5, 9, 750), Qt::UTC); };
        // The key itself, or the installed catalog's text for tests that ask for it.
        services.text = [this](const char* key) { return m_catalogTexts ? qtTrId(key) : QString::fromLatin1(key); };
        m_state = std::make_unique<AppState>(std::move(services));
    }

    void TearDown() override { m_state.reset(); }

    QString dataDirectory() const { return m_temp.path() + QStringLiteral("/home/.quorvel-dev"); }
    QString agentFolder(qint64 id) const { return dataDirectory() + QStringLiteral("/Agent_%1").arg(id); }

    UserPtr signIn(qint64 id = 42)
    {
        auto user = decodeJson<UserPtr>(
            QByteArray(R"({"id":)") + QByteArray::number(id)
                + R"(,"email":"a@example.com","phone":"","wechat_nickname":"","language":"en","balance":0,"level":1,"points":0,"currency":"EUR","currency_symbol":"€","exchange_rate":1})",
            KeyStyle::SnakeCase);
        user->setAccessToken(QStringLiteral("user-token-%1").arg(id));
        m_state->setUser(user);
        return user;
    }

    // Lists agents (in this order) as a session load would.
    AgentList listAgents(const QList<QJsonObject>& agents)
    {
        AgentList list;
        for (const QJsonObject& json : agents)
            list.append(decodeAgent(json));
        m_state->setAgents(list);
        return list;
    }

    void reply(const QByteArray& method, const QString& path, const QJsonValue& data)
    {
        m_server.setReply(method, path, standin::StandinReply::envelope(data));
    }
    void refuse(const QByteArray& method, const QString& path, qint64 code, const QString& message)
    {
        m_server.setReply(method, path, standin::StandinReply::envelope(QJsonValue::Undefined, code, message));
    }

    // The text of the failure a task ends with ("" when it succeeds).
    template <typename T>
    QString failureOf(QCoro::Task<T> task)
    {
        try {
            runTask(std::move(task));
        } catch (const std::exception& error) {
            return AppState::errorText(std::current_exception());
        }
        return QString();
    }

    // Connects the state's chat to the stand-in, as a session does.
    void connectChat()
    {
        m_state->chatbot().connect(QStringLiteral("user-token-42"), [](const ChatSubscribe&) {});
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_state->chatbot().status() == Chat::Status::connected; }, 10000));
    }

    // The content and reply-to of every message the chat sent to the stand-in, in order.
    QList<QJsonObject> sentMessages()
    {
        QList<QJsonObject> messages;
        for (const auto& frame : m_server.chat().frames())
            if (frame.json()["method"] == "chatbot_send_message")
                messages.append(frame.json()["params"].toObject()["message"].toObject());
        return messages;
    }
    // Whether the chat sent `count` messages within a minute.
    bool waitForReplies(qsizetype count)
    {
        return QTest::qWaitFor([&] { return sentMessages().size() >= count; }, 60000);
    }
    // The text of the toast shown now ("" for none).
    QString toastText() const { return m_state->toastMessage() ? m_state->toastMessage()->text : QString(); }

    // Whether the state looks its texts up in the installed catalog (else it uses the keys).
    bool m_catalogTexts = false;
    QTemporaryDir m_temp;
    standin::StandinServer m_server;
    const bool m_serving = m_server.start();
    APIManager m_api{m_server.baseUrl(), m_server.baseUrl(), QStringLiteral("Quorvel/1.0 (Test)")};
    // Asset prices come from the stand-in, never from outside.
    VantuAPIManager m_prices{m_server.url(QStringLiteral("/api")), QStringLiteral("Quorvel/1.0 (Test)")};
    UserDefaults m_defaults{m_temp.path() + QStringLiteral("/quorvel.conf")};
    SecretStore m_secrets{QStringLiteral("quorvel-agent-ops-test")};
    AgentsManager m_agents{dataDirectory(), m_api};
    WalletManager m_walletManager{m_prices};
    ModelContainer m_store{dataDirectory() + QStringLiteral("/Agent.store")};
    NoUrlOpener m_opener;
    NoProcessLauncher m_launcher;
    std::unique_ptr<AppState> m_state;
    QStringList m_debug;
    QString m_apiLog;
};

} // namespace quorvel::test
