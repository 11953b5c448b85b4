// The whole application end to end: the real quorvel executable on the offscreen platform, in a
// scratch home with the run's private Secret Service, against the stand-in backend (served from
// this process, so the tour can play the backend's part: invoke an agent, answer in the chat,
// ask for signatures) and a real local EVM chain. Each step drives the window by object name as a
// user would; the first wrong step stops the tour with a screenshot. Every step also leaves a
// screenshot (QUORVEL_TOUR_SHOTS names the folder) and has its visible controls checked for an
// object name and an accessible name.
#include "tour/AppDriver.h"
#include "tour/StandinBrowser.h"

#include "runtime/ArchiveBuilder.h"
#include "wallet/evm/EvmTestNode.h"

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

// The desktop agent program the stand-in serves: a few log lines, on both streams.
const char* const kAgentProgram = R"PY(
import os, sys
print("tour agent started in " + os.environ.get("AGENT_MODE", "?") + " mode", flush=True)
sys.stderr.write("tour agent checks its wallet\n")
sys.stderr.flush()
print("tour agent finished", flush=True)
)PY";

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
        serveRuntime();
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

    // The runtime components the application installs on its first activation: a Python that
    // is the system's, the agent program as the dependencies, and an empty browser folder.
    void serveRuntime()
    {
        const QString served = m_temp.path() + QStringLiteral("/served");
        QDir().mkpath(served);
        ArchiveBuilder(served + "/python-env.zip")
            .file("python/bin/python", "#!/bin/sh\nexec /usr/bin/python3 \"$@\"\n", 0755)
            .close();
        ArchiveBuilder(served + "/python-modules.zip").file("modules/README", "none\n").close();
        ArchiveBuilder(served + "/dependencies.zip").file("agent.py", kAgentProgram).close();
        ArchiveBuilder(served + "/chromium.zip").file("chromium/README", "none\n").close();
        for (const char* name : {"python-env.zip", "python-modules.zip", "dependencies.zip", "chromium.zip"})
            m_server.setReply("GET", QStringLiteral("/files/") + QLatin1String(name),
                              StandinReply::file(served + QLatin1Char('/') + QLatin1String(name)));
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

    // The default script's reply data of a route.
    QJsonObject scripted(const QString& method, const QString& path) const
    {
        QFile file(qEnvironmentVariable("QUORVEL_SOURCE_DIR") + QStringLiteral("/tools/standin/default-script.json"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        for (const QJsonValue& route : QJsonDocument::fromJson(file.readAll()).object().value("routes").toArray()) {
            const QJsonObject r = route.toObject();
            if (r.value("method").toString() == method && r.value("path").toString() == path)
                return r.value("envelope").toObject();
        }
        return {};
    }

    // The backend's side of the agent the tour creates: a desktop agent of this installation.
    void scriptNewAgent()
    {
        QJsonObject agent = scripted(QStringLiteral("GET"), QStringLiteral("/v1/agent/1002")).value("agent").toObject();
        agent.insert("id", 1003);
        agent.insert("name", "Tour Agent");
        agent.insert("introduction", "Watches prices on the local chain.");
        agent.insert("host_type", 2);
        agent.insert("host_id", hostId());
        agent.insert("chatbot_session_id", "session-1003");
        const QJsonObject data{{"agent", agent}};
        m_server.setReply("POST", QStringLiteral("/v1/agent"), StandinReply::envelope(data));
        m_server.setReply("GET", QStringLiteral("/v1/agent/1003"), StandinReply::envelope(data));
        m_server.setReply("POST", QStringLiteral("/v1/agent/1003"), StandinReply::envelope(data));
        QJsonObject runtime = scripted(QStringLiteral("GET"), QStringLiteral("/v1/agent/1002/runtime"));
        runtime.insert("env", QJsonObject{{"AGENT_MODE", "tour"}});
        runtime.insert("files", QJsonObject{});
        m_server.setReply("GET", QStringLiteral("/v1/agent/1003/runtime"), StandinReply::envelope(runtime));
        m_server.setReply("POST", QStringLiteral("/v1/agent/1003/skill"),
                          StandinReply::envelope(scripted(QStringLiteral("POST"), QStringLiteral("/v1/agent/1002/skill"))));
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

    step("agent-list", [&] {
        m_driver->waitFor(QStringLiteral("agents.list"), {{"visible", true}, {"allTextContains", "Desktop Trader"}}, 30000);
        m_driver->waitFor(QStringLiteral("agents.row.1001"), {{"visible", true}});
    });

    step("create-desktop-agent", [&] {
        scriptNewAgent();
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
        m_driver->waitFor(QStringLiteral("agents.row.1003"), {{"visible", true}, {"allTextContains", "Tour Agent"}});
        m_driver->waitFor(QStringLiteral("detailBasic.name"), {{"text", "Tour Agent"}});
        const auto created = m_server.requestsTo(QStringLiteral("/v1/agent"));
        if (created.isEmpty() || !created.last().body.contains(hostId().toUtf8()))
            throw DriveError("the new agent was not created as a desktop agent of this installation");
    });

    step("skill-editor", [&] {
        // A new skill for the cloud agent, built in the editor: modules dragged from the palette
        // onto the workflow, a field filled in, then stored by the backend.
        m_driver->click(QStringLiteral("agents.row.1001"));
        m_driver->waitFor(QStringLiteral("detailBasic.name"), {{"text", "Research Assistant"}});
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
        // The backend answers with the stored skill under its new id.
        const QJsonObject stored{{"id", 777},
                                 {"name", "Morning brief"},
                                 {"description", "Prices and headlines before the market opens."},
                                 {"workflow", QJsonObject{{"modules", QJsonArray{}}}}};
        m_server.setReply("POST", QStringLiteral("/v1/agent/1001/skill"), StandinReply::envelope(QJsonObject{{"skill", stored}}));
        m_driver->click(QStringLiteral("skillDetail.save"));
        m_driver->waitFor(QStringLiteral("skillEditor"), {{"exists", false}}, 30000);
        const auto posts = m_server.requestsTo(QStringLiteral("/v1/agent/1001/skill"));
        if (posts.size() != 1)
            throw DriveError("the backend got " + std::to_string(posts.size()) + " skill saves instead of one");
        const QJsonObject sent = QJsonDocument::fromJson(posts.first().body).object();
        QList<int> modules;
        for (const QJsonValue& module : sent.value("workflow").toObject().value("modules").toArray())
            modules.append(module.toObject().value("module_id").toInt());
        EXPECT_EQ(sent.value("name").toString(), QStringLiteral("Morning brief"));
        EXPECT_EQ(modules, (QList<int>{11, 12}));
        EXPECT_TRUE(posts.first().body.contains("BTC ETH SOL price today")) << posts.first().body.constData();
        // The agent's skill list shows it; then back to the tour's own agent, on its basics.
        m_driver->waitFor(QStringLiteral("detailSkills.row.777"), {{"visible", true}, {"allTextContains", "Morning brief"}});
        m_driver->click(QStringLiteral("agents.row.1003"));
        m_driver->click(QStringLiteral("detail.tab.basics"));
        m_driver->waitFor(QStringLiteral("detailBasic.name"), {{"text", "Tour Agent"}});
    });

    step("agent-run", [&] {
        // The backend invokes the desktop agent; it runs under the sandbox and its output shows
        // in the agent's log.
        m_server.chat().pushJson(event(QStringLiteral("agent_invoke"), QJsonObject{{"agent_id", 1003}}));
        m_driver->click(QStringLiteral("detailBasic.bottomPanelButton"));
        m_driver->waitFor(QStringLiteral("agentLog.list"), {{"visible", true}, {"allTextContains", "tour agent finished"}},
                          60000);
        const QString log = m_driver->read(QStringLiteral("agentLog.list")).value("allText").toString();
        if (!log.contains(QLatin1String("tour agent started in tour mode"))
            || !log.contains(QLatin1String("tour agent checks its wallet")))
            throw DriveError("the log lacks the agent's lines: " + log.toStdString());
    });

    step("chat", [&] {
        m_driver->type(QStringLiteral("chatPane.field"), QStringLiteral("Hello from the tour"));
        m_driver->click(QStringLiteral("chatPane.sendButton"));
        // The backend lists the user's message back, then the agent answers (replies to a
        // message, such as answers to buttons, are not listed in the chat).
        waitForSent(1);
        m_driver->waitFor(QStringLiteral("chatPane.list"), {{"allTextContains", "Hello from the tour"}}, 30000);
        const QJsonObject answer{{"message_id", "tour-answer-1"},
                                 {"session_id", "session-1003"},
                                 {"sender", "agent:1003"},
                                 {"content", QJsonObject{{"text", "Prices are **steady** today."}}},
                                 {"timestamp", QDateTime::currentDateTimeUtc().addSecs(1).toString(Qt::ISODate)}};
        m_server.chat().pushJson(event(QStringLiteral("chatbot_message"), QJsonObject{{"message", answer}}));
        m_driver->waitFor(QStringLiteral("chatPane.list"), {{"allTextContains", "steady"}}, 30000);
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

    step("agent-signs-message", [&] {
        const int before = int(sentMessages().size());
        pushRequest(QStringLiteral("sign-1"), QStringLiteral("Sign in to the exchange"),
                    QJsonObject{{"method", "personal_sign"}, {"params", QJsonArray{"0x68656c6c6f", m_agentAddress}}});
        m_driver->waitFor(QStringLiteral("chatMessage.button.sign-1-go"), {{"visible", true}}, 30000);
        m_driver->click(QStringLiteral("chatMessage.button.sign-1-go"));
        confirmSheet();
        const QJsonObject reply = waitForSent(before + 1);
        const QString signature = reply.value("content").toObject().value("data").toString();
        if (reply.value("reply_to").toString() != QLatin1String("sign-1") || signature.size() != 132
            || !signature.startsWith(QLatin1String("0x")))
            throw DriveError("the stand-in got no signature: " + QJsonDocument(reply).toJson().toStdString());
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
