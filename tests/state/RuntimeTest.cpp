// Activation checks, runtime component installs from archives the stand-in serves, the browser
// launch and the console pages.

#include "StateFixture.h"

#include "model/StorageRuntime.h"
#include "runtime/ZipArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace quorvel::test {
namespace {

class Runtime : public StateFixture {
protected:
    // An archive whose entries are `files` (relative path to content), served at `path`.
    void serveArchive(const QString& path, const QMap<QString, QByteArray>& files)
    {
        // The path starts with a slash, so each served path gets its own folder under archives.
        const QString root = m_temp.path() + "/archives" + path;
        for (auto it = files.begin(); it != files.end(); ++it) {
            QDir().mkpath(QFileInfo(root + "/" + it.key()).path());
            QFile file(root + "/" + it.key());
            // A failed assertion in this void helper ends the helper and not the calling test,
            // which then goes on without a served archive.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The file is closed, and so flushed, when it leaves scope at the end of the
            // iteration, before the folder is packed.
            file.write(it.value());
        }
        // The archive lies beside the folder and not inside it, so it is never packed into itself.
        const QString archive = root + ".zip";
        ZipArchive::writeStored(root, archive);
        // Replaces a reply set earlier for the same path; the retry test uses this to turn a 404
        // into a working download.
        m_server.setReply("GET", path, standin::StandinReply::file(archive));
    }

    // The release the backend requires; with a piece interval its reply comes in four slow pieces.
    void scriptRelease(const QString& python, const QString& dependencies, const QString& chromium, int pieceIntervalMs = 0)
    {
        // The runtime_version given here is what the check then asks for, so "7" has to match the
        // end of the path scripted at the bottom of this method.
        reply("GET", "/v1/app/bootstrap",
              QJsonObject{{"latest_version", "0.0.1"}, {"runtime_version", "7"}, {"deprecated", false}});
        // The py_modules fields stay blank, so the release names three components: Python, the
        // dependencies and Chromium.
        standin::StandinReply runtime = standin::StandinReply::envelope(
            QJsonObject{{"runtime_version",
                         QJsonObject{{"code", "7"},
                                     {"py_env_version", python},
                                     {"py_env_url", m_server.url("/files/python").toString()},
                                     {"py_modules_version", ""},
                                     {"py_modules_url", ""},
                                     {"extra_data",
                                      QJsonObject{{"dependencies_version", dependencies},
                                                  {"dependencies_url", m_server.url("/files/dependencies").toString()},
                                                  {"chromium_version", chromium},
                                                  {"chromium_url", m_server.url("/files/chromium").toString()}}}}}});
        if (pieceIntervalMs > 0) {
            // The added one rounds the piece size up. A body of 401 bytes is sent as 101, 101, 101
            // and 98; plain division would give pieces of 100 and a fifth one.
            runtime.chunkSize = runtime.body.size() / 4 + 1;
            runtime.chunkIntervalMs = pieceIntervalMs;
        }
        m_server.setReply("GET", "/v1/app/runtime_version/5/7", runtime);
    }

    // Reads the version from the store and not from the message list. A missing row gives an empty
    // string, so tests can compare without checking for a row first.
    QString installed(RuntimeMessage::Category category)
    {
        const auto row = StorageRuntime::fetch(category, m_store);
        return row ? row->version : QString();
    }
};

TEST_F(Runtime, FreshMachineInstallsEachComponentOnceAndRecordsIt)
{
    // The Python and Chromium archives carry their own top folder, while the dependencies archive
    // does not. The paths checked further down show that the files still end up in one folder per
    // component.
    serveArchive("/files/python", {{"python/bin/python", "#!/bin/sh\n"}});
    serveArchive("/files/dependencies", {{"AGENTS.md", "agents"}});
    serveArchive("/files/chromium", {{"chromium/chrome-linux/chrome", "browser"}});
    scriptRelease("3.0.2", "1.4", "130.0");

    // Created before the first activation, so that the earliest list changes are counted too.
    QSignalSpy runtime(m_state.get(), &AppState::runtimeMessagesChanged);
    // Two activations in quick succession start one check.
    m_state->handleScenePhase(Qt::ApplicationActive);
    m_state->handleScenePhase(Qt::ApplicationActive);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The components are checked together because the test assumes no order in which they
            // finish.
            return installed(RuntimeMessage::Category::Chromium) == "130.0"
                && installed(RuntimeMessage::Category::Python) == "3.0.2"
                && installed(RuntimeMessage::Category::Dependencies) == "1.4";
        },
        20000));
    // A stored version does not yet prove that the entry has left the list, so its removal is
    // awaited separately.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->runtimeMessages().isEmpty(); }, 10000));
    EXPECT_EQ(m_server.requestsTo("/v1/app/bootstrap").size(), 1);
    for (const char* file : {"/files/python", "/files/dependencies", "/files/chromium"})
        EXPECT_EQ(m_server.requestsTo(QString::fromLatin1(file)).size(), 1) << file;
    EXPECT_TRUE(QFileInfo::exists(dataDirectory() + "/python/bin/python"));
    EXPECT_TRUE(QFileInfo::exists(dataDirectory() + "/dependencies/AGENTS.md"));
    EXPECT_TRUE(QFileInfo::exists(dataDirectory() + "/chromium/chrome-linux/chrome"));
    // Listing and removing account for two changes per component, six in all, so a higher count
    // shows that the steps in between were reported as well.
    EXPECT_GT(runtime.count(), 6); // listed, downloading, progress, removed
    // This matches a whole log entry: with no Python installed the version after the space is
    // empty.
    EXPECT_TRUE(m_debug.contains("Local Python "));

    // Everything is current now: a later activation downloads nothing.
    m_state->handleScenePhase(Qt::ApplicationInactive);
    m_state->handleScenePhase(Qt::ApplicationActive);
    // A check that finds everything current leaves no trace in the list, so the test waits for the
    // second version request and then for an agents directory that is set.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_server.requestsTo("/v1/app/runtime_version/5/7").size() == 2; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_state->services().agents.directory()->isEmpty(); }, 10000));
    EXPECT_TRUE(m_state->runtimeMessages().isEmpty());
    // The counts cover the whole test, so one request per file means that the second check
    // downloaded nothing.
    for (const char* file : {"/files/python", "/files/dependencies", "/files/chromium"})
        EXPECT_EQ(m_server.requestsTo(QString::fromLatin1(file)).size(), 1) << file;
}

TEST_F(Runtime, AnActivationWhileTheRequiredVersionsAreOnTheirWayStartsNoSecondCheck)
{
    serveArchive("/files/python", {{"python/bin/python", "#!/bin/sh\n"}});
    serveArchive("/files/dependencies", {{"AGENTS.md", "agents"}});
    serveArchive("/files/chromium", {{"chromium/chrome-linux/chrome", "browser"}});
    // With 300 ms between pieces, the three gaps hold the reply back for about 900 ms, which is
    // the window for the second activation.
    scriptRelease("3.0.2", "1.4", "130.0", 300);

    m_state->handleScenePhase(Qt::ApplicationActive);
    // The server counts a request when it arrives, so at this point its reply is still being sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_server.requestsTo("/v1/app/runtime_version/5/7").size() == 1; }, 10000));
    // The user leaves and comes back while the slow reply is still on its way.
    m_state->handleScenePhase(Qt::ApplicationInactive);
    m_state->handleScenePhase(Qt::ApplicationActive);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The return does ask bootstrap again, so two requests are expected there. What must
            // not be repeated is the step after it, the version request, which is checked once the
            // installs are done.
            return m_server.requestsTo("/v1/app/bootstrap").size() == 2
                && installed(RuntimeMessage::Category::Chromium) == "130.0"
                && installed(RuntimeMessage::Category::Python) == "3.0.2"
                && installed(RuntimeMessage::Category::Dependencies) == "1.4" && m_state->runtimeMessages().isEmpty();
        },
        20000));
    EXPECT_EQ(m_server.requestsTo("/v1/app/runtime_version/5/7").size(), 1);
    for (const char* file : {"/files/python", "/files/dependencies", "/files/chromium"})
        EXPECT_EQ(m_server.requestsTo(QString::fromLatin1(file)).size(), 1) << file;

    // Once the check has ended, the next activation checks again, against what is installed now.
    m_state->handleScenePhase(Qt::ApplicationInactive);
    m_state->handleScenePhase(Qt::ApplicationActive);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_server.requestsTo("/v1/app/runtime_version/5/7").size() == 2; }, 10000));
    // The first check ran with no Python installed and so logged an empty version. One entry
    // naming 3.0.2 therefore belongs to the check just started, which read the store afresh.
    EXPECT_EQ(m_debug.count("Local Python 3.0.2"), 1);
}

TEST_F(Runtime, InstalledPythonWaitsForTheUserAndAFailedDownloadCanBeRetried)
{
    // Only Python is behind, 3.0.1 against 3.0.2. The dependencies are stored as 1.4.0 and
    // required as 1.4, which has to count as the same version, or a second entry would be listed.
    StorageRuntime::replace(StorageRuntime::make(RuntimeMessage::Category::Python, "3.0.1", QUrl("https://x")), m_store);
    StorageRuntime::replace(StorageRuntime::make(RuntimeMessage::Category::Dependencies, "1.4.0", QUrl("https://x")), m_store);
    StorageRuntime::replace(StorageRuntime::make(RuntimeMessage::Category::Chromium, "130.0", QUrl("https://x")), m_store);
    scriptRelease("3.0.2", "1.4", "130.0");
    // The first confirmed download has to fail, so that the retry below starts from a failed
    // entry.
    m_server.setReply("GET", "/files/python", standin::StandinReply::bytes("gone", 404));

    m_state->handleScenePhase(Qt::ApplicationActive);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->runtimeMessages().size() == 1; }, 10000));
    RuntimeMessage listed = m_state->runtimeMessages().first();
    EXPECT_EQ(listed.category, RuntimeMessage::Category::Python);
    // Unlike on a fresh machine, where the download starts by itself, replacing an installed
    // Python stays idle, with nothing requested, until upgradeRuntime is called.
    EXPECT_EQ(listed.state, RuntimeMessage::State::Idle);
    EXPECT_TRUE(m_server.requestsTo("/files/python").isEmpty());

    m_state->upgradeRuntime(listed);
    m_state->upgradeRuntime(listed); // confirmed twice: one install
    // A failed install keeps its entry in the list, which is what gives the user something to
    // retry.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m_state->runtimeMessages().first().state == RuntimeMessage::State::Failed; }, 10000));
    EXPECT_EQ(m_state->runtimeMessages().first().progress, 0);
    EXPECT_EQ(m_server.requestsTo("/files/python").size(), 1);
    // The stored version changes only after a successful install, so a failed one still reports
    // 3.0.1.
    EXPECT_EQ(installed(RuntimeMessage::Category::Python), "3.0.1");

    serveArchive("/files/python", {{"python/bin/python", "#!/bin/sh\n"}});
    // Passes the entry as it is now listed, in the Failed state, from which a new install may
    // start.
    m_state->upgradeRuntime(m_state->runtimeMessages().first());
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->runtimeMessages().isEmpty(); }, 10000));
    EXPECT_EQ(installed(RuntimeMessage::Category::Python), "3.0.2");
}

TEST_F(Runtime, QuittingDuringAnInstallEndsItsDownloadAndItsTask)
{
    // Python and the dependencies are stored at the required versions, which leaves the browser as
    // the single install.
    StorageRuntime::replace(StorageRuntime::make(RuntimeMessage::Category::Python, "3.0.2", QUrl("https://x")), m_store);
    StorageRuntime::replace(StorageRuntime::make(RuntimeMessage::Category::Dependencies, "1.4", QUrl("https://x")), m_store);
    serveArchive("/files/chromium", {{"chromium/chrome-linux/chrome", QByteArray(64 * 1024, 'x')}});
    // A browser that takes a good while to arrive.
    standin::StandinReply slow = standin::StandinReply::file(m_temp.path() + "/archives/files/chromium.zip");
    // The archive holds 64 KiB of content, so at 1024 bytes every 200 ms it takes more than 12
    // seconds. The quit therefore falls in the middle of the download, and the limit of 5 seconds
    // below cannot be met by simply waiting for it to finish.
    slow.chunkSize = 1024;
    slow.chunkIntervalMs = 200;
    m_server.setReply("GET", "/files/chromium", slow);
    scriptRelease("3.0.2", "1.4", "130.0");
    // Progress above zero shows that bytes have arrived, so the quit interrupts a running transfer
    // and not one about to begin.
    m_state->handleScenePhase(Qt::ApplicationActive);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return m_state->runtimeMessages().size() == 1 && m_state->runtimeMessages().first().progress > 0; }, 20000));

    // The application's event loop ends as it does when the window closes: the install ends with
    // it, so nothing of it waits for a turn of a loop that will never come.
    QElapsedTimer took;
    took.start();
    // The quit is queued because calling it before exec() has no effect; the timer fires once the
    // loop is running.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    EXPECT_LT(took.elapsed(), 5000);
    // The interrupted install stays listed as failed and leaves no stored version, so the browser
    // does not count as installed.
    ASSERT_EQ(m_state->runtimeMessages().size(), 1);
    EXPECT_EQ(m_state->runtimeMessages().first().state, RuntimeMessage::State::Failed);
    EXPECT_EQ(installed(RuntimeMessage::Category::Chromium), "");
}

TEST_F(Runtime, ArchivesOutsideThisMachineComeOnlyOverTls)
{
    RuntimeMessage message;
    message.category = RuntimeMessage::Category::Chromium;
    message.version = "1";
    message.downloadUrl = "http://downloads.example.com/chromium.zip";
    // The entry has to be listed first, since its state in the list is where the result shows.
    m_state->addRuntimeMessage(message);
    m_state->upgradeRuntime(message);
    // Checked straight after the call without waiting: the plain http address on another host is
    // turned down before any transfer starts.
    EXPECT_EQ(m_state->runtimeMessages().first().state, RuntimeMessage::State::Failed);

    // Text that is no URL leaves the entry as it is.
    m_state->setRuntimeMessageState(message.category, RuntimeMessage::State::Idle, 0);
    message.downloadUrl = "";
    // The entry was put back to Idle first, so that a Failed state left from the step before
    // cannot be mistaken for the result of this call.
    m_state->upgradeRuntime(message);
    EXPECT_EQ(m_state->runtimeMessages().first().state, RuntimeMessage::State::Idle);
}

TEST_F(Runtime, BootstrapFailureIsSilentAndUserRefreshFailureToasts)
{
    // Both requests fail with different codes, so the toast text tells which failure was shown:
    // "503:busy" comes from the user request, and the bootstrap error stays out of it.
    refuse("GET", "/v1/app/bootstrap", 500, "down");
    refuse("GET", "/v1/user", 503, "busy");
    // The user refresh needs someone signed in, so a user is saved before the activation.
    runTask(m_state->saveUser(makeUser(7)));
    m_state->handleScenePhase(Qt::ApplicationActive);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->toastMessage().has_value(); }, 10000));
    EXPECT_EQ(m_state->toastMessage()->text, "503:busy");
    // A server that is busy says nothing about the sign-in, so the user stays; only the 401
    // further down ends it.
    EXPECT_TRUE(m_state->user());

    // An expired sign-in signs out without a toast.
    refuse("GET", "/v1/user", 401, "expired");
    // Clears the first toast, so that the last check speaks for the 401 alone.
    m_state->setToastMessage(std::nullopt);
    m_state->handleScenePhase(Qt::ApplicationActive);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_state->user(); }, 10000));
    EXPECT_FALSE(m_state->toastMessage());
}

TEST_F(Runtime, NewerApplicationVersionIsFetchedAndItsPageOpened)
{
    reply("GET", "/v1/app/bootstrap",
          QJsonObject{{"latest_version", "999.0.0"}, {"runtime_version", "7"}, {"deprecated", false}});
    // Refusing the runtime request keeps installs out of this test.
    refuse("GET", "/v1/app/runtime_version/5/7", 500, "not now");
    // The version is looked up by its name, 999.0.0, as bootstrap reported it, and not by its
    // code, 9.
    reply("GET", "/v1/app/version/5/999.0.0",
          QJsonObject{{"version",
                       QJsonObject{{"platform", 5},
                                   {"code", "9"},
                                   {"name", "999.0.0"},
                                   {"description", ""},
                                   {"download_url", "https://quorvel.app/download"},
                                   {"deprecated", false}}}});
    m_state->handleScenePhase(Qt::ApplicationActive);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->latestVersion().has_value(); }, 10000));
    m_state->openLatestAppPage();
    ASSERT_EQ(m_opener.opened.size(), 1);
    EXPECT_EQ(m_opener.opened.first(), QUrl("https://quorvel.app/download"));

    // A page named by the backend opens only when it is a web page.
    Version version = *m_state->latestVersion();
    // Only the address changes, so the count staying at one is due to its scheme.
    version.downloadUrl = "file:///etc/passwd";
    m_state->setLatestVersion(version);
    m_state->openLatestAppPage();
    EXPECT_EQ(m_opener.opened.size(), 1);
}

TEST_F(Runtime, OnlyWebPagesOpen)
{
    // The one way a link from the backend or an agent (chat, cards, explorers) reaches the desktop.
    const struct {
        // The cases cover an upper-case scheme, which is accepted, and a web scheme without a
        // host, a relative path, other schemes and empty text, which are refused.
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.org/a", true}, {"HTTP://example.org", true}, {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},  {"docs/page.md", false},      {"mailto:a@b.c", false},
        {"quorvel://x?code=1", false},   {"http:///nohost", false},    {"", false},
    };
    for (const auto& c : cases) {
        // The opener keeps its record across cases, so each case is measured by the difference.
        const qsizetype before = m_opener.opened.size();
        // The return value and the actual opening are checked separately, since a caller may rely
        // on either.
        EXPECT_EQ(m_state->openWebPage(QUrl(QString::fromUtf8(c.url))), c.opens) << c.url;
        EXPECT_EQ(m_opener.opened.size() - before, c.opens ? 1 : 0) << c.url;
    }
}

TEST_F(Runtime, BrowserStartsOnItsPrivateProfileWithoutWeakeningSwitches)
{
    QDir().mkpath(dataDirectory() + "/chromium/chrome-linux");
    m_state->openBrowser();
    ASSERT_EQ(m_launcher.argumentLists.size(), 1);
    const QStringList arguments = m_launcher.argumentLists.first();
    EXPECT_EQ(m_launcher.programs.first(), dataDirectory() + "/chromium/chrome-linux/chrome");
    // The exact count makes the test fail when a switch is added or removed, so a change to the
    // list also has to be made here.
    EXPECT_EQ(arguments.size(), 31);
    EXPECT_EQ(arguments.last(), "--user-data-dir=" + dataDirectory() + "/chromium/user-data");
    for (const char* dropped : {"--no-sandbox", "--unsafely-disable-devtools-self-xss-warnings",
                                "--disable-client-side-phishing-detection", "--enable-unsafe-swiftshader"})
        EXPECT_FALSE(arguments.contains(QString::fromLatin1(dropped))) << dropped;
    EXPECT_TRUE(arguments.contains("--password-store=basic"));
    // The test created only the chrome-linux folder, so the profile folder comes from openBrowser.
    // It must give the owner full access and nobody else any.
    const QFileDevice::Permissions profile = QFileInfo(dataDirectory() + "/chromium/user-data").permissions();
    EXPECT_TRUE(profile.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    EXPECT_FALSE(profile
                 & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                    | QFileDevice::WriteOther | QFileDevice::ExeOther));

    // A path with a space stays one argument.
    EXPECT_EQ(AppState::browserArguments("/home/a b/profile").last(), "--user-data-dir=/home/a b/profile");

    // A failed start is reported to the user with the launcher's own text.
    m_launcher.failure = "No such file";
    m_state->openBrowser();
    ASSERT_TRUE(m_state->toastMessage());
    EXPECT_EQ(m_state->toastMessage()->text, "No such file");
}

TEST_F(Runtime, ConsolePagesAndTheAgentFolder)
{
    const AgentPtr agent = decodeAgent(agentJson(42));
    // The opener records the calls in order, so the indexes below follow these four lines.
    m_state->openAgentDashboard(agent);
    m_state->openWalletConsole();
    m_state->signUpWithBrowser();
    m_state->openAgentFolder(agent);
    const QString console = m_state->services().deployment.consoleURL.toString();
    ASSERT_EQ(m_opener.opened.size(), 4);
    EXPECT_EQ(m_opener.opened[0].toString(), console + "/#/dashboard?id=42");
    EXPECT_EQ(m_opener.opened[1].toString(), console + "/#/wallet");
    // Sign-up opens on the server's base address and hands over the console address as the uri to
    // return to.
    EXPECT_EQ(m_opener.opened[2].toString(), m_server.baseUrl().toString() + "/#/signup?uri=" + console);
    EXPECT_EQ(m_opener.opened[3], QUrl::fromLocalFile(dataDirectory() + "/Agent_42/data"));
    // The agent's data folder did not exist before, so opening it also has to create it.
    EXPECT_TRUE(QFileInfo(dataDirectory() + "/Agent_42/data").isDir());
    EXPECT_TRUE(console.contains("dev"));
}

} // namespace
} // namespace quorvel::test
