// The whole application end to end: the real quorvel executable on the offscreen platform, in a
// scratch home with the run's private Secret Service, against the stand-in backend with its
// default script (served from this process: the default backend keeps the agents, answers in the
// chat, serves the runtime and offers the demo agent's wallet buttons; the tour adds a real local
// EVM chain and plays the backend's part only for a transaction on it). Each step drives the window by object name as a
// user would; the first wrong step stops the tour with a screenshot. Every step also leaves a
// screenshot (QUORVEL_TOUR_SHOTS names the folder) and has its visible controls checked for an
// object name and an accessible name.
#include "tour/AppDriver.h"
#include "tour/StandinBrowser.h"

#include "wallet/evm/EvmTestNode.h"

#include "standin/StandinBackend.h"
#include "standin/StandinChat.h"
#include "standin/StandinReply.h"
#include "standin/StandinScript.h"
#include "standin/StandinServer.h"
#include "standin/StandinSignIn.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <iostream>
#include <map>

using namespace quorvel;
using namespace quorvel::test;
using standin::StandinReply;

namespace {

// A step the screens of this build do not offer yet.
struct Skipped {
    QString reason;
};

class Tour : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        m_shots = qEnvironmentVariable("QUORVEL_TOUR_SHOTS");
        if (m_shots.isEmpty())
            m_shots = qEnvironmentVariable("QUORVEL_BUILD_DIR") + QStringLiteral("/tour");
        QDir(m_shots).removeRecursively();
        QDir().mkpath(m_shots);

        ASSERT_TRUE(m_server.start());
        const QString problem = standin::StandinScript::applyFile(
            m_server, qEnvironmentVariable("QUORVEL_SOURCE_DIR") + QStringLiteral("/tools/standin/default-script.json"));
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        m_signIn = &m_server.enableSignIn();
        m_backend = m_server.backend();
        ASSERT_TRUE(m_backend);
        startChain();
        m_driver = std::make_unique<AppDriver>(m_temp.path(), m_server.baseUrl(), m_server.chatUrl());
        AppDriver::forgetSecrets();
    }

    void TearDown() override
    {
        if (m_driver)
            m_driver->stop();
        // What the application wrote, beside the screenshots.
        if (m_driver) {
            QFile log(m_shots + QStringLiteral("/quorvel.log"));
            if (log.open(QIODevice::WriteOnly))
                log.write(m_driver->log().toUtf8());
        }
        AppDriver::forgetSecrets();
    }

    // The local EVM chain with a six-decimal token, listed by the backend as the one chain.
    void startChain()
    {
        try {
            m_chain = EvmTestNode::start();
            m_token = m_chain->deployToken(6, QStringLiteral("1000000000000"));
        } catch (const EvmTestNode::Error& error) {
            FAIL() << error.what();
        }
        const QJsonObject chain{{"chain_id", m_chain->chainId()},
                                {"name", "Local EVM"},
                                {"icon", ""},
                                {"primary_rpc_url", m_chain->rpcUrl()},
                                {"secondary_rpc_url", QJsonValue::Null},
                                {"explorer_account_url", QJsonValue::Null},
                                {"explorer_transaction_url", QJsonValue::Null}};
        m_server.setReply("GET", QStringLiteral("/v1/blockchains"),
                          StandinReply::envelope(QJsonObject{{"blockchains", QJsonArray{chain}}}));
        const QJsonArray tokens{QJsonObject{{"id", 1},
                                            {"name", "Ether"},
                                            {"symbol", "ETH"},
                                            {"icon", ""},
                                            {"chain_id", m_chain->chainId()},
                                            {"contract_address", ""},
                                            {"decimal", 18},
                                            {"tags", QJsonArray{"native"}}},
                                QJsonObject{{"id", 2},
                                            {"name", "Tour Dollar"},
                                            {"symbol", "TUSD"},
                                            {"icon", ""},
                                            {"chain_id", m_chain->chainId()},
                                            {"contract_address", m_token},
                                            {"decimal", 6},
                                            {"tags", QJsonArray{"stable"}}}};
        m_server.setReply("GET", QStringLiteral("/v1/blockchain_tokens"),
                          StandinReply::envelope(QJsonObject{{"tokens", tokens}}));
    }

    // The messages the application sent over the chat, oldest first.
    QList<QJsonObject> sentMessages()
    {
        QList<QJsonObject> messages;
        for (const auto& frame : m_server.chat().frames()) {
            if (frame.json().value("method").toString() == QLatin1String("chatbot_send_message"))
                messages.append(frame.json().value("params").toObject().value("message").toObject());
        }
        return messages;
    }

    // An agent card with one wallet request button, pushed as the backend does.
    void pushRequest(const QString& id, const QString& title, const QJsonObject& payload)
    {
        const QJsonObject button{{"id", id + "-go"}, {"text", title}, {"action", "ethereum"}, {"payload", payload}};
        const QJsonObject message{
            {"message_id", id},
            {"session_id", "session-1003"},
            {"sender", "agent:1003"},
            {"content", QJsonObject{{"interactive", QJsonObject{{"title", title}, {"buttons", QJsonArray{button}}}}}},
            {"timestamp", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}};
        m_server.chat().pushJson(event(QStringLiteral("chatbot_message"), QJsonObject{{"message", message}}));
    }

    // Waits until the chat has sent count messages; returns the last.
    QJsonObject waitForSent(int count)
    {
        if (!QTest::qWaitFor([&] { return sentMessages().size() >= count; }, 60000))
            throw DriveError("the application did not answer the agent");
        return sentMessages().at(count - 1);
    }

    // Confirms the open wallet sheet with the password.
    void confirmSheet()
    {
        m_driver->waitFor(QStringLiteral("chatWalletSheet.password"), {{"visible", true}});
        m_driver->type(QStringLiteral("chatWalletSheet.password"), m_password);
        m_driver->waitFor(QStringLiteral("chatWalletSheet.confirm"), {{"enabled", true}});
        shot(QStringLiteral("sheet"));
        m_driver->click(QStringLiteral("chatWalletSheet.confirm"));
    }

    // A screenshot and the name audit in the middle of a step (a sheet that closes before its end).
    void shot(const QString& what)
    {
        const QString label = QStringLiteral("%1-%2").arg(m_stepNumber, 2, 10, QLatin1Char('0')).arg(what);
        m_driver->screenshot(m_shots + QLatin1Char('/') + label + QStringLiteral(".png"));
        audit(label);
    }

    // Runs one step of the tour: a screenshot after it, the name audit of what it shows, and on
    // the first failure a screenshot and the end of the tour.
    void step(const QString& name, const std::function<void()>& body)
    {
        if (m_stopped)
            return;
        ++m_stepNumber;
        const QString label = QStringLiteral("%1-%2").arg(m_stepNumber, 2, 10, QLatin1Char('0')).arg(name);
        std::cout << "[ TOUR     ] " << label.toStdString() << std::endl;
        try {
            body();
        } catch (const Skipped& skipped) {
            std::cout << "[ SKIPPED  ] " << label.toStdString() << ": " << skipped.reason.toStdString() << std::endl;
            return;
        } catch (const std::exception& error) {
            fail(label, QString::fromStdString(error.what()));
            return;
        }
        if (::testing::Test::HasFailure()) {
            fail(label, QStringLiteral("a check of the step failed"));
            return;
        }
        try {
            m_driver->screenshot(m_shots + QLatin1Char('/') + label + QStringLiteral(".png"));
            audit(label);
        } catch (const std::exception& error) {
            fail(label, QString::fromStdString(error.what()));
        }
    }

    void fail(const QString& label, const QString& why)
    {
        m_stopped = true;
        const QString shot = m_shots + QLatin1Char('/') + label + QStringLiteral("-FAILED.png");
        QString widgets;
        try {
            m_driver->screenshot(shot);
            widgets = m_driver->tree().join(QLatin1Char('\n'));
        } catch (const std::exception&) {
        }
        QString frames;
        const auto& sent = m_server.chat().frames();
        for (qsizetype i = std::max<qsizetype>(0, sent.size() - 8); i < sent.size(); ++i)
            frames += sent.at(i).text().left(400) + QLatin1Char('\n');
        ADD_FAILURE() << "tour step " << label.toStdString() << " failed: " << why.toStdString()
                      << "\nscreenshot: " << shot.toStdString() << "\nnamed widgets on show:\n"
                      << widgets.toStdString() << "\nlast chat frames from the application:\n"
                      << frames.toStdString() << "application output (end):\n"
                      << m_driver->log().right(30000).toStdString();
    }

    void audit(const QString& label)
    {
        for (const QJsonValue& offender : m_driver->auditNames()) {
            const QJsonObject o = offender.toObject();
            const QString key = o.value("path").toString();
            if (!m_offenders.count(key))
                m_offenders[key] = QStringLiteral("%1 (%2, \"%3\") lacks %4, first seen at %5")
                                       .arg(key, o.value("class").toString(), o.value("text").toString(),
                                            o.value("missing").toString(), label);
        }
    }

    static void skip(const QString& reason) { throw Skipped{reason}; }

    // A notification of the user's subscription, as the backend pushes it.
    static QJsonObject event(const QString& type, const QJsonObject& payload)
    {
        return QJsonObject{{"jsonrpc", "2.0"},
                           {"method", "subscribe_user"},
                           {"params",
                            QJsonObject{{"type", type},
                                        {"payload", payload},
                                        {"timestamp", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}}}};
    }

    // The newest message of a chat session that the agent wrote, as the backend holds it.
    QJsonObject lastAnswer(const QString& session) const
    {
        const QList<QJsonObject> messages = m_backend->messages(session);
        for (auto it = messages.crbegin(); it != messages.crend(); ++it) {
            if (it->value("sender").toString().startsWith(QLatin1String("agent:")))
                return *it;
        }
        return {};
    }

    // The user's answer to a message, once the backend has it.
    QJsonObject waitForAnswerTo(const QString& session, const QString& messageId)
    {
        QJsonObject found;
        const bool arrived = QTest::qWaitFor(
            [&] {
                for (const QJsonObject& message : m_backend->messages(session)) {
                    if (message.value("reply_to").toString() == messageId)
                        found = message;
                }
                return !found.isEmpty();
            },
            30000);
        if (!arrived)
            throw DriveError("the backend got no answer to " + messageId.toStdString());
        return found;
    }

    // Sends a message to the selected agent and waits for its answer, in the backend and on screen
    // (where it must show within a few seconds); returns the answer.
    QJsonObject chatWith(const QString& session, const QString& words, const QString& shown)
    {
        const QString before = lastAnswer(session).value("message_id").toString();
        m_driver->type(QStringLiteral("chatPane.field"), words);
        m_driver->click(QStringLiteral("chatPane.sendButton"));
        m_driver->waitFor(QStringLiteral("chatPane.list"), {{"allTextContains", words}}, 30000);
        if (!QTest::qWaitFor([&] { return lastAnswer(session).value("message_id").toString() != before; }, 10000))
            throw DriveError("the agent of " + session.toStdString() + " did not answer within 10 s");
        m_driver->waitFor(QStringLiteral("chatPane.list"), {{"allTextContains", shown}}, 10000);
        return lastAnswer(session);
    }

    // Selects a listed agent and waits for its details, on their basics tab.
    void select(qint64 id)
    {
        const QString name = m_backend->agent(id).value("name").toString();
        m_driver->waitFor(QStringLiteral("agents.row.%1").arg(id), {{"visible", true}}, 30000);
        m_driver->click(QStringLiteral("agents.row.%1").arg(id));
        m_driver->click(QStringLiteral("detail.tab.basics"));
        m_driver->waitFor(QStringLiteral("detailBasic.name"), {{"text", name}}, 30000);
    }

    // The host id the application made for this installation (desktop agents of this host run
    // here).
    QString hostId() const
    {
        QSettings conf(m_driver->home() + QStringLiteral("/.config/quorvel/quorvel.conf"), QSettings::IniFormat);
        return conf.value(QStringLiteral("host_id")).toString();
    }

    QTemporaryDir m_temp;
    QString m_shots;
    standin::StandinServer m_server;
    standin::StandinSignIn* m_signIn = nullptr;
    standin::StandinBackend* m_backend = nullptr;
    std::unique_ptr<AppDriver> m_driver;
    std::unique_ptr<EvmTestNode> m_chain;
    QString m_token;
    QString m_agentAddress;
    const QString m_password = QStringLiteral("Tour-Passw0rd!");
    // A funded account of the local chain that receives the tour's transfers.
    const QString m_receiver = QStringLiteral("0x22d491Bde2303f2f43325b2108D26f1eAbA1e32b");
    int m_stepNumber = 0;
    bool m_stopped = false;
    std::map<QString, QString> m_offenders;
};

} // namespace

TEST_F(Tour, WholeApplication)
{
    step("start", [&] {
        m_driver->start();
        m_driver->waitForPage(QStringLiteral("login"), 60000);
    });

    step("sign-in", [&] {
        m_driver->click(QStringLiteral("loginView.signIn"));
        const QStringList opened = m_driver->openedUrls();
        if (opened.size() != 1 || !opened.first().contains(QLatin1String("/#/authorize?")))
            throw DriveError("the authorize page was not opened: " + opened.join(' ').toStdString());
        // The browser: the stand-in's page issues a code and sends the browser to the callback,
        // which the system hands to a second start of the application.
        const QString callback = callbackFor(opened.first(), *m_signIn);
        if (callback.isEmpty())
            throw DriveError("the sign-in page refused the request");
        if (m_driver->runSecond({callback}) != 0)
            throw DriveError("the second start did not hand the callback over");
        m_driver->waitForPage(QStringLiteral("content"), 60000);
        EXPECT_EQ(m_signIn->exchanges(), 1);
    });

    step("runtime-installed", [&] {
        // The first activation installed what desktop agents need from the stand-in's archives.
        const QString data = m_driver->home() + QStringLiteral("/.quorvel-dev/");
        for (const char* installed :
             {"python/bin/python", "dependencies/agent.py", "dependencies/web_search.py", "chromium/chrome-linux/chrome"}) {
            if (!QTest::qWaitFor([&] { return QFileInfo::exists(data + QLatin1String(installed)); }, 60000))
                throw DriveError(std::string("the runtime lacks ") + installed);
        }
        m_driver->waitFor(QStringLiteral("topBar.runtime"), {{"visible", false}}, 30000);
    });

    step("agent-list", [&] {
        m_driver->waitFor(QStringLiteral("agents.list"), {{"visible", true}, {"allTextContains", "Desktop Trader"}}, 30000);
        m_driver->waitFor(QStringLiteral("agents.row.1001"), {{"visible", true}});
    });

    step("create-desktop-agent", [&] {
        m_driver->click(QStringLiteral("agents.createButton"));
        m_driver->waitFor(QStringLiteral("createAgent"), {{"visible", true}});
        m_driver->click(QStringLiteral("createAgent.domain.1"));
        // Typed as a person would: a line break and text beyond ASCII (a pair of surrogates too).
        const QString introduction = QStringLiteral("Watches prices on the local chain.\nPreise – 価格 ✓ 🙂");
        m_driver->type(QStringLiteral("createAgent.introductionEditor"), introduction);
        if (m_driver->read(QStringLiteral("createAgent.introductionEditor")).value("text").toString() != introduction)
            throw DriveError("the introduction was not typed as given");
        m_driver->waitFor(QStringLiteral("createAgent.createButton"), {{"enabled", true}});
        m_driver->click(QStringLiteral("createAgent.createButton"));
        m_driver->waitFor(QStringLiteral("createAgent"), {{"exists", false}});
        // The backend made the agent under a new id, a desktop agent of this installation.
        const QJsonObject created = m_backend->agent(1003);
        if (created.value("host_id").toString() != hostId() || created.value("introduction").toString() != introduction)
            throw DriveError("the backend holds no desktop agent of this installation: "
                             + QJsonDocument(created).toJson().toStdString());
        m_driver->waitFor(QStringLiteral("agents.row.1003"), {{"visible", true}, {"allTextContains", "General Agent 1003"}});
        m_driver->waitFor(QStringLiteral("detailBasic.name"), {{"text", "General Agent 1003"}});
    });

    step("skill-editor", [&] {
        // A new skill for the desktop agent, built in the editor: modules dragged from the palette
        // onto the workflow, a field filled in, then kept on this computer.
        m_driver->click(QStringLiteral("detail.tab.skills"));
        m_driver->waitFor(QStringLiteral("detailSkills.createButton"), {{"visible", true}});
        m_driver->click(QStringLiteral("detailSkills.createButton"));
        m_driver->waitFor(QStringLiteral("skillEditor"), {{"visible", true}});
        m_driver->waitFor(QStringLiteral("moduleCard.11"), {{"visible", true}}, 30000);
        m_driver->waitFor(QStringLiteral("workflowList.emptyTip"), {{"visible", true}});
        m_driver->drag(QStringLiteral("moduleCard.11"), QStringLiteral("workflowList.emptyTip"));
        const QJsonObject inList{{"in", "workflowList"}};
        m_driver->waitFor(QStringLiteral("formField.query"), {{"visible", true}}, 10000, inList);
        m_driver->type(QStringLiteral("formField.query"), QStringLiteral("BTC ETH SOL price today"), inList);
        // The second module goes below the first.
        m_driver->drag(QStringLiteral("moduleCard.12"), QStringLiteral("workflowList"), {{"at", QJsonArray{0.5, 0.9}}});
        m_driver->waitFor(QStringLiteral("workflowStep"), {{"visible", true}}, 10000, {{"index", 1}});
        m_driver->type(QStringLiteral("skillDetail.name"), QStringLiteral("Morning brief"));
        m_driver->type(QStringLiteral("skillDetail.description"),
                       QStringLiteral("Prices and headlines before the market opens."));
        shot(QStringLiteral("skill-editor-filled"));
        m_driver->click(QStringLiteral("skillDetail.save"));
        m_driver->waitFor(QStringLiteral("skillEditor"), {{"exists", false}}, 30000);
        // A desktop agent's skills stay on this computer; the list shows the new one.
        m_driver->waitFor(QStringLiteral("detailSkills"), {{"visible", true}, {"allTextContains", "Morning brief"}});
        if (!m_server.requestsTo(QStringLiteral("/v1/agent/1003/skill")).isEmpty())
            throw DriveError("a desktop agent's skill went to the backend");
        m_driver->click(QStringLiteral("detail.tab.basics"));
    });

    step("chat-desktop-agent", [&] {
        // The message invokes the desktop agent: it runs under the sandbox, reads its skill and
        // writes its lines into its log; the answer shows in the chat meanwhile.
        m_driver->click(QStringLiteral("detailBasic.bottomPanelButton"));
        chatWith(QStringLiteral("session-1003"), QStringLiteral("Start the morning brief"),
                 QStringLiteral("runs on this computer"));
        m_driver->waitFor(QStringLiteral("agentLog.list"),
                          {{"visible", true}, {"allTextContains", "news_digest: news_digest would run here"}}, 60000);
        const QString log = m_driver->read(QStringLiteral("agentLog.list")).value("allText").toString();
        for (const char* line :
             {"General Agent 1003 started", "1 skill(s) found", "skill Morning brief", "web_search: web_search would run here"}) {
            if (!log.contains(QLatin1String(line)))
                throw DriveError(std::string("the log lacks \"") + line + "\": " + log.toStdString());
        }
    });

    step("duplicate-to-cloud", [&] {
        // The copy in the cloud gets the workspace (written by the run) as a package in the
        // backend's storage, and the skill with the request.
        m_driver->waitFor(QStringLiteral("detailBasic.moreButton"), {{"enabled", true}}, 30000);
        m_driver->trigger(QStringLiteral("detailBasic.duplicateCloud"));
        m_driver->waitFor(QStringLiteral("agents.row.1004"), {{"visible", true}}, 60000);
        m_driver->waitFor(QStringLiteral("detailBasic.name"), {{"text", "General Agent 1003 (copy)"}}, 30000);
        const QJsonObject copy = m_backend->agent(1004);
        if (copy.value("host_type").toInt() != 1 || copy.value("skills").toArray().size() != 1)
            throw DriveError("the cloud copy is not as it should be: " + QJsonDocument(copy).toJson().toStdString());
        if (m_server.requestsTo(QStringLiteral("/v1/user/upload")).size() != 1)
            throw DriveError("the workspace was not uploaded");
    });

    step("chat-cloud-agent",
         [&] { chatWith(QStringLiteral("session-1004"), QStringLiteral("Hello from the tour"), QStringLiteral("You wrote:")); });

    step("restart", [&] {
        // The agents made in this session are listed again after a restart against the same backend.
        EXPECT_EQ(m_driver->quit(), 0);
        m_driver->start();
        m_driver->waitForPage(QStringLiteral("content"), 60000);
        m_driver->waitFor(QStringLiteral("agents.list"), {{"visible", true}, {"allTextContains", "General Agent 1003 (copy)"}},
                          30000);
        m_driver->waitFor(QStringLiteral("agents.row.1003"), {{"visible", true}});
        m_driver->waitFor(QStringLiteral("agents.row.1004"), {{"visible", true}});
        select(1003);
    });

    step("create-wallet", [&] {
        m_driver->click(QStringLiteral("detail.tab.wallet"));
        m_driver->waitFor(QStringLiteral("walletView.createButton"), {{"visible", true}});
        m_driver->click(QStringLiteral("walletView.createButton"));
        m_driver->waitFor(QStringLiteral("walletCreate.passwordField"), {{"visible", true}});
        m_driver->type(QStringLiteral("walletCreate.passwordField"), m_password);
        m_driver->type(QStringLiteral("walletCreate.repeatField"), m_password);
        m_driver->click(QStringLiteral("walletCreate.confirmButton"));
        m_driver->waitFor(QStringLiteral("walletCreate"), {{"exists", false}}, 60000);
        // Creating the wallet from the agent's tab gives the agent its accounts.
        m_driver->waitFor(QStringLiteral("walletView.assets"), {{"visible", true}}, 30000);
        m_driver->waitFor(QStringLiteral("walletAssets.row.2"), {{"visible", true}}, 30000);
    });

    step("back-up-wallet", [&] {
        m_driver->click(QStringLiteral("topBar.avatar"));
        m_driver->waitFor(QStringLiteral("userMenu.wallet"), {{"visible", true}});
        m_driver->click(QStringLiteral("userMenu.wallet"));
        m_driver->waitFor(QStringLiteral("walletSettings"), {{"visible", true}});
        m_driver->click(QStringLiteral("walletSettings.backupRow"));
        m_driver->waitFor(QStringLiteral("walletBackup.passwordField"), {{"visible", true}});
        m_driver->type(QStringLiteral("walletBackup.passwordField"), m_password);
        m_driver->click(QStringLiteral("walletBackup.confirmButton"));
        m_driver->waitFor(QStringLiteral("walletBackup.word.12"), {{"visible", true}}, 60000);
        // The words are painted cells, one per word of the mnemonic.
        m_driver->waitFor(QStringLiteral("walletBackup.word.1"), {{"visible", true}});
        shot(QStringLiteral("back-up-wallet-words"));
        m_driver->click(QStringLiteral("walletBackup.closeButton"));
        m_driver->waitFor(QStringLiteral("walletBackup"), {{"exists", false}});
    });

    step("derive-accounts", [&] {
        m_driver->click(QStringLiteral("topBar.console"));
        m_driver->waitFor(QStringLiteral("agents.row.1002"), {{"visible", true}});
        m_driver->click(QStringLiteral("agents.row.1002"));
        m_driver->waitFor(QStringLiteral("detailBasic.name"), {{"text", "Desktop Trader"}});
        m_driver->click(QStringLiteral("detail.tab.wallet"));
        m_driver->waitFor(QStringLiteral("walletView.createButton"), {{"visible", true}});
        m_driver->click(QStringLiteral("walletView.createButton"));
        m_driver->waitFor(QStringLiteral("walletDerive.passwordField"), {{"visible", true}});
        m_driver->type(QStringLiteral("walletDerive.passwordField"), m_password);
        m_driver->click(QStringLiteral("walletDerive.confirmButton"));
        m_driver->waitFor(QStringLiteral("walletDerive"), {{"exists", false}}, 60000);
        m_driver->waitFor(QStringLiteral("walletView.assets"), {{"visible", true}}, 30000);
    });

    step("receive-address", [&] {
        // The detail pane stays on the wallet tab for the next agent.
        m_driver->click(QStringLiteral("agents.row.1003"));
        m_driver->click(QStringLiteral("detail.tab.wallet"));
        m_driver->waitFor(QStringLiteral("walletAssets.row.1"), {{"visible", true}}, 30000);
        m_driver->click(QStringLiteral("walletAssets.row.1"));
        m_driver->waitFor(QStringLiteral("walletAsset.receiveButton"), {{"visible", true}});
        m_driver->click(QStringLiteral("walletAsset.receiveButton"));
        m_driver->waitFor(QStringLiteral("walletReceive.address"), {{"visible", true}});
        shot(QStringLiteral("receive-sheet"));
        m_agentAddress = m_driver->read(QStringLiteral("walletReceive.address")).value("text").toString().trimmed();
        if (!m_agentAddress.startsWith(QLatin1String("0x")) || m_agentAddress.size() != 42)
            throw DriveError("no EVM address shown: " + m_agentAddress.toStdString());
        // The chain funds the agent: coins for fees and tokens to send.
        m_chain->fund(m_agentAddress, QStringLiteral("5000000000000000000"));
        m_chain->tokenTransfer(m_token, m_agentAddress, QStringLiteral("100000000"));
        m_driver->key(QStringLiteral("walletReceive.address"), QStringLiteral("Escape"));
        m_driver->waitFor(QStringLiteral("walletAsset"), {{"exists", false}});
    });

    step("agent-sends-transaction", [&] {
        const int before = int(sentMessages().size());
        const QJsonObject transaction{{"from", m_agentAddress}, {"to", m_receiver}, {"value", "0x2386f26fc10000"}};
        pushRequest(QStringLiteral("pay-1"), QStringLiteral("Pay the research fee"),
                    QJsonObject{{"method", "eth_sendTransaction"}, {"params", QJsonArray{transaction}}});
        m_driver->waitFor(QStringLiteral("chatMessage.button.pay-1-go"), {{"visible", true}}, 30000);
        m_driver->click(QStringLiteral("chatMessage.button.pay-1-go"));
        confirmSheet();
        const QJsonObject reply = waitForSent(before + 1);
        const QString hash = reply.value("content").toObject().value("data").toString();
        const JsonValue receipt = m_chain->receipt(hash);
        if (!receipt[u"found"].toBool() || receipt[u"status"].toString() != QLatin1String("0x1"))
            throw DriveError("the chain has not mined " + hash.toStdString());
        EXPECT_EQ(receipt[u"value"].toString(), QStringLiteral("10000000000000000"));
    });

    step("send-token", [&] {
        // The agent's balances are shown once a refresh reads both the chain and the prices; a
        // price service that does not answer keeps every figure unknown ("~"), so it answers here.
        const QJsonObject prices{{"chain", QJsonObject{{"chain_type", "EVM"}, {"chain_id", m_chain->chainId().section(':', 1)}}},
                                 {"tokens",
                                  QJsonArray{QJsonObject{{"address", ""}, {"last_price", "2000"}},
                                             QJsonObject{{"address", m_token}, {"last_price", "1"}}}}};
        const QJsonObject priceReply{{"code", 0}, {"message", "ok"}, {"data", QJsonObject{{"prices", QJsonArray{prices}}}}};
        m_server.setReply("POST", QStringLiteral("/v1/tokens/prices/conditions"),
                          StandinReply::json(QJsonDocument(priceReply).toJson(QJsonDocument::Compact)));
        // The funded amount arrives with the next refresh (at most 10 s on the open tab).
        m_driver->waitFor(QStringLiteral("walletAssets.row.2"), {{"visible", true}, {"allTextContains", "100"}}, 60000);
        m_driver->click(QStringLiteral("walletAssets.row.2"));
        m_driver->waitFor(QStringLiteral("walletAsset.sendButton"), {{"visible", true}});
        m_driver->click(QStringLiteral("walletAsset.sendButton"));
        m_driver->waitFor(QStringLiteral("walletSend.addressField"), {{"visible", true}});
        m_driver->type(QStringLiteral("walletSend.addressField"), m_receiver);
        m_driver->type(QStringLiteral("walletSend.amountField"), QStringLiteral("12.5"));
        // The fee levels come in list order: slow, standard, fast.
        m_driver->waitFor(QStringLiteral("walletSend.feeSelector"), {{"visible", true}, {"allTextContains", ""}}, 30000);
        m_driver->click(QStringLiteral("walletSend.feeSelector"), {{"at", QJsonArray{5.0 / 6.0, 0.5}}});
        m_driver->waitFor(QStringLiteral("walletSend.previewButton"), {{"enabled", true}}, 30000);
        m_driver->click(QStringLiteral("walletSend.previewButton"));
        m_driver->waitFor(QStringLiteral("walletReview.passwordField"), {{"visible", true}});
        m_driver->type(QStringLiteral("walletReview.passwordField"), m_password);
        m_driver->click(QStringLiteral("walletReview.confirmButton"));
        m_driver->waitFor(QStringLiteral("walletFinish.hash"), {{"visible", true}}, 60000);
        const QString hash = m_driver->read(QStringLiteral("walletFinish.hash")).value("text").toString().trimmed();
        const JsonValue receipt = m_chain->receipt(hash);
        if (!receipt[u"found"].toBool() || receipt[u"status"].toString() != QLatin1String("0x1"))
            throw DriveError("the chain has not mined " + hash.toStdString());
        EXPECT_EQ(m_chain->tokenBalance(m_token, m_receiver), QStringLiteral("12500000"));
        m_driver->click(QStringLiteral("walletFinish.closeButton"));
    });

    step("demo-buttons", [&] {
        // The demo trader's card: a web page, a plain answer, and the wallet's connect and sign
        // sheets, with no chain involved. Every answer reaches the backend as a message.
        const QString session = QStringLiteral("session-1002");
        select(1002);
        const QString card = chatWith(session, QStringLiteral("How is the market?"), QStringLiteral("Market check"))
                                 .value("message_id")
                                 .toString();
        const QString button = QStringLiteral("chatMessage.button.") + card;
        m_driver->waitFor(button + QStringLiteral(":market"), {{"visible", true}}, 30000);
        m_driver->click(button + QStringLiteral(":market"));
        if (!QTest::qWaitFor([&] { return m_driver->openedUrls().join(' ').contains(QLatin1String("/pages/market")); }, 10000))
            throw DriveError("the market page was not opened: " + m_driver->openedUrls().join(' ').toStdString());

        m_driver->click(button + QStringLiteral(":paper-trade"));
        const QJsonObject traded = waitForAnswerTo(session, card);
        EXPECT_EQ(traded.value("content").toObject().value("data").toObject().value("id").toString(), card + ":paper-trade");
        m_driver->waitFor(QStringLiteral("chatPane.list"), {{"allTextContains", "Paper trade noted"}}, 10000);

        m_driver->click(button + QStringLiteral(":connect"));
        m_driver->waitFor(QStringLiteral("chatWalletSheet.connect"), {{"visible", true}}, 30000);
        shot(QStringLiteral("connect-sheet"));
        m_driver->click(QStringLiteral("chatWalletSheet.confirm"));
        if (!QTest::qWaitFor(
                [&] {
                    return lastAnswer(session).value("content").toObject().contains("interactive")
                        && lastAnswer(session).value("message_id").toString() != card;
                },
                10000))
            throw DriveError("the trader did not answer the connection");
        const QString account = m_backend->agent(1002).value("evm_wallet_address").toString();
        if (account.size() != 42)
            throw DriveError("the backend did not learn the agent's account");
        const QString signIn = lastAnswer(session).value("message_id").toString();
        m_driver->waitFor(QStringLiteral("chatMessage.button.%1:sign-in").arg(signIn), {{"visible", true}}, 30000);
        m_driver->click(QStringLiteral("chatMessage.button.%1:sign-in").arg(signIn));
        confirmSheet();
        const QString signature = waitForAnswerTo(session, signIn).value("content").toObject().value("data").toString();
        if (signature.size() != 132 || !signature.startsWith(QLatin1String("0x")))
            throw DriveError("the backend got no signature: " + signature.toStdString());
        m_driver->waitFor(QStringLiteral("chatPane.list"), {{"allTextContains", "Signature received"}}, 10000);
    });

    step("duplicate-and-delete", [&] {
        // The cloud copy comes back to this computer with its workspace, and goes again.
        select(1004);
        m_driver->waitFor(QStringLiteral("detailBasic.moreButton"), {{"enabled", true}}, 30000);
        m_driver->trigger(QStringLiteral("detailBasic.duplicateDesktop"));
        m_driver->waitFor(QStringLiteral("agents.row.1005"), {{"visible", true}}, 60000);
        m_driver->waitFor(QStringLiteral("detailBasic.name"), {{"text", "General Agent 1003 (copy) (copy)"}}, 30000);
        const QString folder = m_driver->home() + QStringLiteral("/.quorvel-dev/Agent_1005/");
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(folder + QStringLiteral("IDENTITY.md")); }, 30000))
            throw DriveError("the workspace of the copy was not unpacked into " + folder.toStdString());
        m_driver->waitFor(QStringLiteral("detailBasic.moreButton"), {{"enabled", true}}, 30000);
        m_driver->trigger(QStringLiteral("detailBasic.destroy"));
        m_driver->waitFor(QStringLiteral("detailBasic.destroyConfirm"), {{"visible", true}});
        shot(QStringLiteral("destroy-alert"));
        m_driver->click(QStringLiteral("detailBasic.destroyConfirm"));
        m_driver->waitFor(QStringLiteral("agents.row.1005"), {{"exists", false}}, 30000);
        if (!m_backend->agent(1005).isEmpty())
            throw DriveError("the backend still holds the deleted agent");
    });

    step("language-and-theme", [&] {
        m_driver->click(QStringLiteral("topBar.avatar"));
        m_driver->waitFor(QStringLiteral("userMenu.settings"), {{"visible", true}});
        m_driver->click(QStringLiteral("userMenu.settings"));
        m_driver->waitFor(QStringLiteral("settingsView"), {{"visible", true}});
        m_driver->trigger(QStringLiteral("settingsView.language.German"));
        m_driver->waitFor(QStringLiteral("topBar.console"), {{"text", "Konsole"}});
        m_driver->trigger(QStringLiteral("settingsView.theme.Dark"));
        m_driver->waitFor(QStringLiteral("settingsView.theme"), {{"textContains", "Dunkel"}});
    });

    step("sign-out", [&] {
        m_driver->click(QStringLiteral("topBar.avatar"));
        m_driver->waitFor(QStringLiteral("userMenu.signOut"), {{"visible", true}});
        m_driver->click(QStringLiteral("userMenu.signOut"));
        m_driver->waitFor(QStringLiteral("topBar.signOutConfirmation.ok"), {{"visible", true}});
        m_driver->click(QStringLiteral("topBar.signOutConfirmation.ok"));
        m_driver->waitForPage(QStringLiteral("login"), 30000);
        // The sign-in screen keeps the chosen language.
        m_driver->waitFor(QStringLiteral("loginView.signIn"), {{"text", "Anmelden"}});
    });

    // Every control a user reaches must be findable by name and readable by assistive tools.
    if (!m_offenders.empty()) {
        std::string list;
        for (const auto& [path, text] : m_offenders)
            list += "    " + text.toStdString() + "\n";
        ADD_FAILURE() << "interactive widgets without an object name or accessible name:\n" << list;
    }
    std::cout << "[ TOUR     ] screenshots in " << m_shots.toStdString() << std::endl;
    if (m_driver->isRunning()) {
        EXPECT_EQ(m_driver->quit(), 0) << m_driver->log().right(30000).toStdString();
    }
}
