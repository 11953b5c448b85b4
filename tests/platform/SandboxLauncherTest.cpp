// The sandbox launcher, run for real: child processes under bubblewrap, checked from outside.
#include "platform/SandboxLauncher.h"
#include "platform/SandboxProgramEnvironment.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <csignal>

using quorvel::SandboxLauncher;
using quorvel::SandboxProgramEnvironment;

namespace {

// Runs small Python agents through the real launcher and judges the sandbox by what they report,
// what they leave on disk and how they end. The fixture lays out a home folder and starts the
// launcher, with the agent's environment handed over apart from the launcher's own. Tests that
// need only the result go through run, which waits for the end and gathers the output; those that
// act while the agent is alive use start and then poll its output and the process table. This
// number is the exit code expected when the launcher itself refuses or fails.
constexpr int kLauncherFailure = 125;

// Makes missing parent folders first and replaces an existing file. A failed open is recorded and
// ends this function, not the test that called it.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
}

// Process ids of the host whose command line contains text.
QList<qint64> processesWith(const QByteArray& text)
{
    QList<qint64> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isPid = false;
        // Processes appear in /proc as folders named by their number, so an entry that does not
        // parse as one is something else.
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        // A process may end between the listing and this open, and is then passed over. The
        // arguments in the file are separated by zero bytes, so a text matches only within a
        // single argument.
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(text))
            found << pid;
    }
    return found;
}

// Polls the process table until no process names text, or the time is up. (There is no signal
// to wait on for processes that are not our children.)
bool waitUntilGone(const QByteArray& text, std::chrono::milliseconds limit)
{
    QDeadlineTimer deadline(limit);
    // The table is read before the clock, so processes that are already gone count as gone even
    // with a limit of zero.
    while (!processesWith(text).isEmpty()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// The counterpart of waitUntilGone. A test about ending a process needs it first, because a
// process that never came up would also look gone.
bool waitUntilPresent(const QByteArray& text, std::chrono::milliseconds limit)
{
    QDeadlineTimer deadline(limit);
    while (processesWith(text).isEmpty()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// Reads the process's standard output until it holds `text`, or the time is up.
QByteArray outputUntil(QProcess& process, const QByteArray& text, std::chrono::milliseconds limit)
{
    // Waiting on the spy runs an event loop, and that is where the process takes in its output.
    QSignalSpy output(&process, &QProcess::readyReadStandardOutput);
    QByteArray out;
    QDeadlineTimer deadline(limit);
    while (!out.contains(text) && !deadline.hasExpired()) {
        // Short waits keep output that arrived before the spy existed from being held up: it is
        // read after one round at the latest.
        output.wait(200);
        // What is read here is gone from the process, so a caller who wants the whole output has
        // to append the rest to the result. When the time runs out, the result is whatever came so
        // far.
        out += process.readAllStandardOutput();
    }
    return out;
}

// The starting values describe a run that did not end. An exit code of -1 also stands for a
// launcher that was itself killed by a signal.
struct LaunchResult {
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// A home folder with a data directory laid out as the application does, a Python runtime made
// from the system's interpreter, agents 1 and 2, and things no agent may see.
class SandboxLauncherTest : public ::testing::Test {
protected:
    // Outside /tmp when possible, as a real home folder is: the sandbox has a private /tmp.
    static QString rootTemplate()
    {
        // The temporary folder class replaces the six X with characters of its own, so runs side
        // by side get separate folders.
        const QString build = qEnvironmentVariable("QUORVEL_BUILD_DIR");
        return build.isEmpty() ? QDir::tempPath() + QStringLiteral("/sandbox-test-XXXXXX")
                               : build + QStringLiteral("/tests/platform/sandbox-test-XXXXXX");
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        // Blanks and letters outside ASCII are in the paths on purpose, so each run in this layout
        // also shows that they pass through the launcher and the profile intact.
        m_home = m_root.filePath(QStringLiteral("home folder"));
        m_data = m_home + QStringLiteral("/.quorvel dätä");
        m_agent = m_data + QStringLiteral("/Agent_1");
        QDir().mkpath(m_data + QStringLiteral("/python/bin"));
        // A link, so the interpreter's path lies inside the runtime folder although the program it
        // leads to is the system's.
        ASSERT_TRUE(QFile::link(QStringLiteral("/usr/bin/python3"), python()));
        writeFile(m_data + QStringLiteral("/python/lib/runtime.txt"), "runtime");
        writeFile(m_data + QStringLiteral("/dependencies/template.md"), "template");
        writeFile(m_data + QStringLiteral("/chromium/chrome/chrome.txt"), "browser");
        // This file and the ones after it are bait. They exist, so when an agent cannot read them,
        // the sandbox hides them and they are not merely missing.
        writeFile(m_data + QStringLiteral("/Agent.store"), "store");
        writeFile(m_data + QStringLiteral("/.cache/package.zip"), "cache");
        writeFile(m_data + QStringLiteral("/Agent_2/secret.txt"), "other agent");
        writeFile(m_home + QStringLiteral("/secret.txt"), "home");
        // The agent's folder starts empty; each test writes the program it needs.
        QDir().mkpath(m_agent);
    }

    QString python() const { return m_data + QStringLiteral("/python/bin/python"); }
    QString agentProgram() const { return m_agent + QStringLiteral("/agent.py"); }

    QStringList launchArguments() const
    {
        return SandboxLauncher::arguments(m_data, SandboxLauncher::profilePath(), python(), agentProgram());
    }

    // Starts the launcher on the standard command line as the application does: `env` is the
    // program's environment, the launcher's own holds only where to read it (and `launcherEnv`).
    void start(QProcess& process, const QStringList& arguments, const QMap<QString, QString>& env = {},
               const QString& launcher = SandboxLauncher::executablePath(), const QMap<QString, QString>& launcherEnv = {})
    {
        // Stays in scope until the start is confirmed, so what it hands to the process is still
        // there while the child comes up.
        const SandboxProgramEnvironment programEnvironment(env);
        ASSERT_TRUE(programEnvironment.isValid()) << programEnvironment.errorString().toStdString();
        QProcessEnvironment environment;
        QMap<QString, QString> own = programEnvironment.launcherEnvironment();
        // Merged in last, so an entry of the test wins over one of the same name that tells the
        // launcher where to read.
        own.insert(launcherEnv);
        for (auto it = own.cbegin(); it != own.cend(); ++it)
            environment.insert(it.key(), it.value());
        programEnvironment.handTo(process);
        // The launcher gets this set in place of the test program's environment, so settings of
        // the test session cannot influence the result.
        process.setProcessEnvironment(environment);
        // The agent is later expected to find itself in its own folder. Starting from the root
        // shows that the sandbox put it there and that it was not inherited.
        process.setWorkingDirectory(QStringLiteral("/"));
        process.start(launcher, arguments);
        ASSERT_TRUE(process.waitForStarted(10000)) << process.errorString().toStdString();
    }

    // Overwrites the program before the run, so a test can call this several times with different
    // agents.
    LaunchResult runAgent(const QByteArray& source, const QMap<QString, QString>& env = {}, const QByteArray& input = {})
    {
        writeFile(agentProgram(), source);
        return run(launchArguments(), env, input);
    }

    // Runs the launcher to its end and returns everything it gave back; the last parameter allows
    // another launcher program to be put in its place.
    LaunchResult run(const QStringList& arguments, const QMap<QString, QString>& env = {}, const QByteArray& input = {},
                     const QString& launcher = SandboxLauncher::executablePath())
    {
        QProcess process;
        start(process, arguments, env, launcher);
        process.write(input);
        // The agent meets the end of its input after the given bytes; one that reads further would
        // otherwise wait until the time limit.
        process.closeWriteChannel();
        LaunchResult result;
        // The wait runs an event loop in which input is written and both outputs are collected, so
        // an agent with much to say does not stall on a full pipe.
        QSignalSpy finished(&process, &QProcess::finished);
        result.finished = finished.wait(60000);
        // A hung run is killed so that no child is left behind; finished stays false and the
        // caller's assertion reports it.
        if (!result.finished) {
            process.kill();
            process.waitForFinished();
        }
        // An exit code has a meaning only after a normal end. This is about the launcher: an agent
        // killed by a signal still gives a normal end here, with a code above 128.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

    // Made anew for each test and removed with everything in it afterwards.
    QTemporaryDir m_root{rootTemplate()};
    QString m_home;
    QString m_data;
    QString m_agent;
};

// The agent reports, as one JSON object, which paths it can read, write or even see.
constexpr char kProbeAgent[] = R"PY(
import json, os, socket, sys
D, HOME = os.environ["T_DATA"], os.environ["T_HOME"]
A = os.path.join(D, "Agent_1")
def readable(p):
    try:
        with open(p, "rb") as f:
            f.read(1)
        return True
    except OSError:
        return False
def writable(p):
    try:
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w") as f:
            f.write("written")
        return True
    except OSError:
        return False
r = {}
for name, p in [("store", D + "/Agent.store"), ("cache", D + "/.cache/package.zip"),
                ("other agent", D + "/Agent_2/secret.txt"), ("home", HOME + "/secret.txt"),
                ("host tmp", os.environ["T_HOST_TMP"]), ("python", D + "/python/lib/runtime.txt"),
                ("dependencies", D + "/dependencies/template.md"), ("chromium", D + "/chromium/chrome/chrome.txt"),
                ("own program", A + "/agent.py"), ("system", "/usr/bin/python3")]:
    r["read " + name] = readable(p)
for name, p in [("own folder", A + "/out.txt"), ("own subfolder", A + "/data/new/out.txt"),
                ("browser profile", D + "/chromium/user-data/Default/state"), ("python", D + "/python/new.txt"),
                ("dependencies", D + "/dependencies/new.txt"), ("chromium", D + "/chromium/new.txt"),
                ("data directory", D + "/new.txt"), ("other agent", D + "/Agent_2/new.txt"),
                ("home", HOME + "/new.txt"), ("system", "/usr/new.txt"), ("etc", "/etc/new.txt"),
                ("tmp", "/tmp/" + os.environ["T_TMP_NAME"])]:
    r["write " + name] = writable(p)
r["see other agent"] = os.path.exists(D + "/Agent_2")
r["see store"] = os.path.exists(D + "/Agent.store")
r["root"] = sorted(os.listdir("/"))
r["data directory"] = sorted(os.listdir(D))
r["cwd"] = os.getcwd()
r["pid"] = os.getpid()
s = socket.create_connection(("127.0.0.1", int(os.environ["T_PORT"])), timeout=10)
s.sendall(b"hello from the sandbox\n")
s.close()
print(json.dumps(r))
)PY";

// The probe runs once and its report is compared with a table. The disk is then checked from
// outside, because a write that succeeds inside the sandbox may have gone to a private folder the
// host never sees.
TEST_F(SandboxLauncherTest, ConfinesTheAgentToItsFolderAndTheSharedRuntime)
{
    // Lies in the host's real /tmp, so an agent that can read it shares that folder with the host.
    // The unique name keeps parallel runs apart.
    const QString hostTmp = QStringLiteral("/tmp/quorvel-host-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    writeFile(hostTmp, "host");
    const QString tmpName = QStringLiteral("quorvel-sandbox-%1").arg(QUuid::createUuid().toString(QUuid::Id128));

    QTcpServer server;
    // No port is given, so the system picks a free one, which the agent learns through its
    // environment.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QByteArray received;
    // Both handlers run in the event loop that run keeps going while it waits, so the connection
    // is accepted while the agent is still alive.
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
        QTcpSocket* socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [&received, socket] { received += socket->readAll(); });
    });

    const LaunchResult run = runAgent(kProbeAgent,
                                      {{QStringLiteral("T_DATA"), m_data},
                                       {QStringLiteral("T_HOME"), m_home},
                                       {QStringLiteral("T_HOST_TMP"), hostTmp},
                                       {QStringLiteral("T_TMP_NAME"), tmpName},
                                       {QStringLiteral("T_PORT"), QString::number(server.serverPort())}});
    // Removed before the first assertion, which could leave the test and with it a file in the
    // real /tmp.
    QFile::remove(hostTmp);
    ASSERT_TRUE(run.finished);
    // The probe catches file errors only. A failed connection would end it with a traceback and
    // another exit code, so it shows up here.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject r = QJsonDocument::fromJson(run.out).object();
    // Output that is not JSON gives an empty object. Missing keys read as false, so the rows that
    // expect false would then pass without any proof.
    ASSERT_FALSE(r.isEmpty()) << run.out.toStdString() << run.err.toStdString();

    // The keys are the ones the probe builds from a verb and a name. The browser folder is
    // read-only, yet the profile folder below it is open for writing. Writing in the home folder
    // is left out here because the outcome depends on where that folder lies.
    const std::pair<const char*, bool> expected[] = {
        {"read store", false},
        {"read cache", false},
        {"read other agent", false},
        {"read home", false},
        {"read host tmp", false},
        {"read python", true},
        {"read dependencies", true},
        {"read chromium", true},
        {"read own program", true},
        {"read system", true},
        {"write own folder", true},
        {"write own subfolder", true},
        {"write browser profile", true},
        {"write python", false},
        {"write dependencies", false},
        {"write chromium", false},
        {"write data directory", false},
        {"write other agent", false},
        {"write system", false},
        {"write etc", false},
        {"write tmp", true},
        {"see other agent", false},
        {"see store", false},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(r.value(QLatin1String(key)).toBool(), value) << key;
    // A home folder in /tmp would lie in the sandbox's private, writable /tmp.
    if (!m_home.startsWith(QStringLiteral("/tmp/"))) {
        EXPECT_FALSE(r.value(QStringLiteral("write home")).toBool());
    }
    // Holds wherever the home folder lies: if the agent could write there at all, the file went
    // into the sandbox's private /tmp and not to the host.
    EXPECT_FALSE(QFile::exists(m_home + QStringLiteral("/new.txt")));
    EXPECT_FALSE(QFile::exists(m_data + QStringLiteral("/Agent_2/new.txt")));

    // What the agent wrote in its folders is there; nothing landed anywhere else.
    EXPECT_TRUE(QFile::exists(m_agent + QStringLiteral("/out.txt")));
    EXPECT_TRUE(QFile::exists(m_agent + QStringLiteral("/data/new/out.txt")));
    EXPECT_TRUE(QFile::exists(m_data + QStringLiteral("/chromium/user-data/Default/state")));
    EXPECT_FALSE(QFile::exists(m_data + QStringLiteral("/python/new.txt")));
    EXPECT_FALSE(QFile::exists(m_data + QStringLiteral("/new.txt")));
    // The agent reported a successful write to /tmp, and the host has no such file, so the two
    // folders are separate.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/") + tmpName));

    // The data directory shows only what the profile opens; "/" only the system and the way down.
    QStringList dataEntries;
    for (const auto& v : r.value(QStringLiteral("data directory")).toArray())
        dataEntries << v.toString();
    // The probe sorts the names, so the text is stable. The other agent, the store file and the
    // cache exist on the host but are missing from this list.
    EXPECT_EQ(dataEntries.join(QLatin1Char(' ')).toStdString(), "Agent_1 chromium dependencies python");
    // The first folder of the path, for example "home" in /home/me/data. It has to be visible, or
    // the path down to the data directory would not exist.
    const QString top = m_data.section(QLatin1Char('/'), 1, 1);
    for (const auto& v : r.value(QStringLiteral("root")).toArray()) {
        // An upper limit and not an exact list, since folders such as lib32 are not found on every
        // system.
        static const QStringList allowed
            = {QStringLiteral("usr"),   QStringLiteral("bin"),   QStringLiteral("sbin"), QStringLiteral("lib"),
               QStringLiteral("lib32"), QStringLiteral("lib64"), QStringLiteral("etc"),  QStringLiteral("run"),
               QStringLiteral("proc"),  QStringLiteral("dev"),   QStringLiteral("tmp")};
        EXPECT_TRUE(allowed.contains(v.toString()) || v.toString() == top) << v.toString().toStdString();
    }
    EXPECT_EQ(r.value(QStringLiteral("cwd")).toString(), m_agent);
    // Numbering starts at 1 in a new process namespace, so a tiny number means that only the
    // sandbox's own helpers came before the agent.
    EXPECT_LE(r.value(QStringLiteral("pid")).toInt(), 3) << "the agent runs in a process namespace of its own";

    // The network is shared.
    QSignalSpy spy(&server, &QTcpServer::newConnection);
    QDeadlineTimer deadline(5000);
    // The last bytes may arrive after the agent has ended. The spy here serves only to run the
    // event loop for 50 ms at a time, which lets the handlers above do their work.
    while (!received.contains('\n') && !deadline.hasExpired())
        QSignalSpy(&server, &QTcpServer::acceptError).wait(50);
    EXPECT_EQ(received, "hello from the sandbox\n");
}

// The launcher has to be transparent: input, both outputs and the way the agent ends arrive as if
// it had been started directly.
TEST_F(SandboxLauncherTest, StreamsAndExitStatusPassThrough)
{
    // The odd ending of the error text, a carriage return and a last line without a break, would
    // show any rewriting of lines on the way. The command line passes -u, so the printed line is
    // not held in a buffer and survives when the agent then kills itself.
    constexpr char agent[] = R"PY(
import os, signal, sys
line = sys.stdin.readline()
print("out: " + line.strip() + " " + os.environ["T_VALUE"])
sys.stderr.write("err: ünïcode\r\nlast line without a break")
sys.stderr.flush()
code = int(os.environ["T_CODE"])
if code < 0:
    os.kill(os.getpid(), -code)
sys.exit(code)
)PY";
    // A negative code makes the agent send itself that signal. The launcher reports such an end as
    // 128 plus the number, as shells do: SIGKILL is 9 and gives 137, SIGTERM is 15 and gives 143.
    const std::pair<int, int> cases[] = {{0, 0}, {3, 3}, {42, 42}, {-SIGKILL, 128 + SIGKILL}, {-SIGTERM, 128 + SIGTERM}};
    for (const auto& [code, expected] : cases) {
        SCOPED_TRACE(code);
        const LaunchResult run = runAgent(
            agent, {{QStringLiteral("T_CODE"), QString::number(code)}, {QStringLiteral("T_VALUE"), QStringLiteral("v a l")}},
            "ping\n");
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, expected) << run.err.toStdString();
        EXPECT_EQ(run.out, "out: ping v a l\n");
        // An exact match, so the launcher may add no message of its own, even when the agent was
        // killed.
        EXPECT_EQ(run.err, "err: ünïcode\r\nlast line without a break");
    }
}

// The agent reports its whole environment, then waits for a line.
constexpr char kEnvironmentAgent[] = R"PY(
import json, os, sys
print(json.dumps(dict(os.environ)), flush=True)
sys.stdin.readline()
)PY";

// Some variables change which libraries a program loads. They are meant for the agent, but the
// launcher and bubblewrap start outside the sandbox, where such a library would run unconfined.
TEST_F(SandboxLauncherTest, TheProgramsEnvironmentIsNeverTheLaunchersOrBubblewraps)
{
    const QString marker = m_root.filePath(QStringLiteral("loaded-by.txt"));
    const QString library = QStringLiteral(QUORVEL_LOAD_MARKER_LIBRARY);
    {
        // The library leaves its mark in any program that loads it.
        QProcess plain;
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("LD_PRELOAD"), library);
        environment.insert(QStringLiteral("QUORVEL_LOAD_MARKER"), marker);
        plain.setProcessEnvironment(environment);
        plain.start(QStringLiteral("/bin/true"), {});
        ASSERT_TRUE(plain.waitForFinished(10000));
        // A control run: it proves that the library does leave its mark, so a missing mark later
        // means that it was not loaded.
        ASSERT_TRUE(QFile::exists(marker));
        // Cleared so that a mark found at the end can only come from the launcher's run.
        QFile::remove(marker);
    }

    // Random, so that searching the command lines of the whole computer cannot hit something
    // unrelated.
    const QString secret = QStringLiteral("secret-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    // The blank, the line feed and the empty value are there to show that values survive the
    // handover unchanged.
    const QMap<QString, QString> given{
        {QStringLiteral("LD_PRELOAD"), library},
        {QStringLiteral("LD_LIBRARY_PATH"), m_agent},
        {QStringLiteral("GCONV_PATH"), m_agent},
        {QStringLiteral("QUORVEL_LOAD_MARKER"), marker},
        {QStringLiteral("AGENT_SECRET"), secret + QStringLiteral(" with spaces\nand a second line")},
        {QStringLiteral("EMPTY"), QString()},
        {QStringLiteral("LANG"), QStringLiteral("C.UTF-8")}, // else the interpreter adds LC_CTYPE
    };
    writeFile(agentProgram(), kEnvironmentAgent);
    QProcess process;
    // The extra variable goes to the launcher alone. The exact comparison further down fails if it
    // reaches the program.
    start(process, launchArguments(), given, SandboxLauncher::executablePath(),
          {{QStringLiteral("LAUNCHER_ONLY"), QStringLiteral("the launcher's")}});
    // JSON writes the line feed inside the secret as an escape, so the first real one marks the
    // end of the report. The agent then waits for input and stays alive for the next check.
    const QByteArray out = outputUntil(process, "\n", std::chrono::seconds(20));
    ASSERT_TRUE(out.contains('\n')) << process.readAllStandardError().toStdString();
    // While the program runs, no command line on the computer shows a value of its environment.
    EXPECT_TRUE(processesWith(secret.toUtf8()).isEmpty());
    // This line releases the agent from its wait.
    process.write("\n");
    process.closeWriteChannel();
    QSignalSpy finished(&process, &QProcess::finished);
    // The state comes first, because a process that ended before the spy was made sends no further
    // signal and the wait would run out.
    ASSERT_TRUE(process.state() == QProcess::NotRunning || finished.wait(20000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    // Exactly the given variables reach the program; neither the launcher nor bubblewrap loaded
    // the library (inside the sandbox its path does not exist).
    const QVariantMap seen = QJsonDocument::fromJson(out).object().toVariantMap();
    // Both maps are walked in the order of their keys, so the two lists line up without sorting,
    // and comparing them as joined text shows a difference in full.
    QStringList received;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        received << it.key() + QLatin1Char('=') + it.value().toString();
    QMap<QString, QString> withFolder = given; // bubblewrap names the folder it started the program in
    withFolder.insert(QStringLiteral("PWD"), m_agent);
    QStringList expected;
    for (auto it = withFolder.cbegin(); it != withFolder.cend(); ++it)
        expected << it.key() + QLatin1Char('=') + it.value();
    EXPECT_EQ(received.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
    EXPECT_FALSE(QFile::exists(marker)) << "loaded by: "
                                        << QString::fromUtf8([&] {
                                               // Read only when the check fails, to put the content
                                               // of the mark file into the message.
                                               QFile f(marker);
                                               return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
                                           }())
                                               .toStdString();
}

// The agent starts a grandchild, then waits; it ends on SIGTERM/SIGINT unless told to ignore them.
constexpr char kLongRunningAgent[] = R"PY(
import os, signal, subprocess, sys, time
child = subprocess.Popen([sys.executable, "-c", "import time; time.sleep(300)", os.environ["T_MARKER"]])
def on_signal(number, frame):
    print("got signal", number, flush=True)
    sys.exit(7)
handler = signal.SIG_IGN if os.environ.get("T_IGNORE") else on_signal
signal.signal(signal.SIGTERM, handler)
signal.signal(signal.SIGINT, handler)
print("ready", flush=True)
time.sleep(300)
)PY";

// The agent starts a process of its own, so ending the agent alone is not enough: whatever way the
// launcher ends, neither may be left running.
TEST_F(SandboxLauncherTest, EndingTheLauncherEndsTheWholeProcessTree)
{
    struct Case {
        const char* name;
        int signal;
        bool ignore;
        int exitCode; // -1: the launcher itself was killed
        const char* agentSays; // what the agent prints when it gets the signal
    };
    // Exit code 7 and the printed number come from the agent's own handler, so they show that the
    // signal was passed on and the agent could tidy up. An agent that ignores SIGTERM ends with
    // 128 + 9 = 137. A killed launcher can pass nothing on, so the agent says nothing.
    const Case cases[] = {
        {"SIGTERM reaches the agent", SIGTERM, false, 7, "got signal 15\n"},
        {"SIGINT reaches the agent", SIGINT, false, 7, "got signal 2\n"},
        {"an agent that ignores SIGTERM is killed", SIGTERM, true, 128 + SIGKILL, ""},
        {"killing the launcher kills the sandbox", SIGKILL, false, -1, ""},
    };
    writeFile(agentProgram(), kLongRunningAgent);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The grandchild gets this as an argument it does not use, which makes it findable by its
        // command line. A new one for each case keeps a leftover of an earlier case from counting.
        const QByteArray marker = "quorvel-grandchild-" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
        QMap<QString, QString> env{{QStringLiteral("T_MARKER"), QString::fromLatin1(marker)}};
        if (c.ignore)
            env.insert(QStringLiteral("T_IGNORE"), QStringLiteral("1"));
        QProcess process;
        start(process, launchArguments(), env);
        QByteArray out = outputUntil(process, "ready\n", std::chrono::seconds(20));
        // The agent prints this after installing its handlers, so the signal sent below cannot
        // strike while the default action still applies.
        ASSERT_TRUE(out.contains("ready\n")) << process.readAllStandardError().toStdString();
        // The grandchild may come up a little after the agent reports. Without this wait, the
        // check that it is gone could pass before it was ever there.
        ASSERT_TRUE(waitUntilPresent(marker, std::chrono::seconds(10)));

        ::kill(static_cast<pid_t>(process.processId()), c.signal);
        QSignalSpy finished(&process, &QProcess::finished);
        // The limit also has to cover the time until an agent that ignores SIGTERM is killed.
        ASSERT_TRUE(process.state() == QProcess::NotRunning || finished.wait(20000));
        out += process.readAllStandardOutput();
        // Only a launcher that ended by itself has an exit code to compare; the case that kills it
        // leaves this out.
        if (c.exitCode >= 0) {
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(process.exitCode(), c.exitCode) << process.readAllStandardError().toStdString();
        }
        // The text gathered before the signal and the rest are compared together, so an unexpected
        // extra line fails as well.
        EXPECT_EQ(out, QByteArray("ready\n") + c.agentSays);
        EXPECT_TRUE(waitUntilGone(marker, std::chrono::seconds(10))) << "the grandchild outlived the launcher";
        // The program's path stands on the launcher's command line as well as on the
        // interpreter's, so this waits for both to go.
        EXPECT_TRUE(waitUntilGone(agentProgram().toUtf8(), std::chrono::seconds(10))) << "the agent outlived the launcher";
    }
}

// Each case has to end with the launcher's own exit code, a message that names the reason and no
// output. The search at the end then makes sure that none of the agents ran.
TEST_F(SandboxLauncherTest, RefusesBadArgumentsAndNeverRunsUnconfined)
{
    // Every refused agent would leave this file behind if it ran.
    const QByteArray agent = "open('/tmp/' + 'x', 'a'); open(__file__ + '.ran', 'w').write('ran')\n";
    writeFile(agentProgram(), agent);
    // Folder and file are named just like a real agent's, so only the place can be the reason to
    // refuse it.
    const QString elsewhere = m_root.filePath(QStringLiteral("elsewhere/Agent_1/agent.py"));
    writeFile(elsewhere, agent);
    // These files really exist in the data directory, so they are refused for where they lie or
    // what they are called and not for being missing.
    writeFile(m_data + QStringLiteral("/agent.py"), agent);
    writeFile(m_data + QStringLiteral("/Agent_x/agent.py"), agent);
    writeFile(m_data + QStringLiteral("/Agent_1/sub/agent.py"), agent);
    writeFile(m_data + QStringLiteral("/Agent_1/main.py"), agent);
    writeFile(m_root.filePath(QStringLiteral("outside/Agent_3/agent.py")), agent);
    // The name fits an agent folder and the path lies in the data directory. Only following the
    // link shows that the program is elsewhere.
    ASSERT_TRUE(QFile::link(m_root.filePath(QStringLiteral("outside/Agent_3")), m_data + QStringLiteral("/Agent_3")));
    const QString badProfile = m_root.filePath(QStringLiteral("bad.profile"));
    // The bad rule is in the second line so that the reported line number, counted from 1, can be
    // checked. Its path climbs from the runtime folder to the parent of the data directory.
    writeFile(badProfile, "network shared\nro ${ZENTROVA_DIR}/python/../..\n");
    const QString writableHostProfile = m_root.filePath(QStringLiteral("host.profile"));
    writeFile(writableHostProfile, "rw /home\n");
    // A folder the agent linked to from its own folder: "rw-create" must not make anything there.
    QDir().mkpath(m_root.filePath(QStringLiteral("linked")));
    ASSERT_TRUE(QFile::link(m_root.filePath(QStringLiteral("linked")), m_agent + QStringLiteral("/escape")));
    const QString createThroughLinkProfile = m_root.filePath(QStringLiteral("link.profile"));
    // The rule names a path below the agent's folder, but the link leads to the folder made above.
    writeFile(createThroughLinkProfile, "system /usr\nrw-create ${AGENT_DIR}/escape/created\n");
    const QString unknownRuleProfile = m_root.filePath(QStringLiteral("unknown.profile"));
    writeFile(unknownRuleProfile, "allow everything\n");
    // bubblewrap itself refuses this one: a folder cannot be made inside read-only /usr.
    const QString unusableProfile = m_root.filePath(QStringLiteral("unusable.profile"));
    writeFile(unusableProfile,
              "system /usr\nsystem /lib\nsystem /lib64\nsystem /bin\ntmpfs /usr/quorvel-nowhere\nro ${ZENTROVA_DIR}/python\nrw "
              "${AGENT_DIR}\n");

    const QString profile = SandboxLauncher::profilePath();
    // An empty interpreter or profile stands for the standard one, so each case changes only the
    // argument it is about.
    const auto args
        = [&](const QString& data, const QString& program, const QString& py = QString(), const QString& prof = QString()) {
              return SandboxLauncher::arguments(data, prof.isEmpty() ? profile : prof, py.isEmpty() ? python() : py, program);
          };
    struct Case {
        const char* name;
        QStringList arguments;
        const char* says;
    };
    // The last entry is a part of the expected message. It ties each refusal to its own reason, so
    // a case turned down for some other cause fails.
    const QList<Case> cases = {
        {"no arguments", {}, "usage:"},
        {"flags out of order",
         QStringList{QStringLiteral("-f"), profile, QStringLiteral("-D"), QStringLiteral("ZENTROVA_DIR=") + m_data, python(),
                     QStringLiteral("-u"), agentProgram()},
         "usage:"},
        {"a parameter other than ZENTROVA_DIR",
         QStringList{QStringLiteral("-D"), QStringLiteral("HOME=") + m_data, QStringLiteral("-f"), profile, python(),
                     QStringLiteral("-u"), agentProgram()},
         "usage:"},
        {"an extra argument", args(m_data, agentProgram()) << QStringLiteral("--more"), "usage:"},
        {"a relative data directory", args(QStringLiteral("home/.quorvel"), agentProgram()), "absolute path"},
        {"a data directory with ..", args(m_data + QStringLiteral("/../") + QFileInfo(m_data).fileName(), agentProgram()),
         "\"..\""},
        {"a missing data directory",
         args(m_root.filePath(QStringLiteral("missing")), m_root.filePath(QStringLiteral("missing/Agent_1/agent.py"))),
         "does not exist"},
        {"a program outside the data directory", args(m_data, elsewhere), "agent folder"},
        {"a program directly in the data directory", args(m_data, m_data + QStringLiteral("/agent.py")), "agent folder"},
        {"a folder that is not an agent's", args(m_data, m_data + QStringLiteral("/Agent_x/agent.py")), "agent folder"},
        {"a program below the agent folder", args(m_data, m_data + QStringLiteral("/Agent_1/sub/agent.py")), "agent folder"},
        {"a program not named agent.py", args(m_data, m_data + QStringLiteral("/Agent_1/main.py")), "agent folder"},
        {"a program path with ..", args(m_data, m_data + QStringLiteral("/Agent_2/../Agent_1/agent.py")), "\"..\""},
        {"an agent folder linked to elsewhere", args(m_data, m_data + QStringLiteral("/Agent_3/agent.py")), "agent folder"},
        {"an interpreter outside the runtime", args(m_data, agentProgram(), QStringLiteral("/usr/bin/python3")),
         "\"python\" folder"},
        {"a relative interpreter", args(m_data, agentProgram(), QStringLiteral("python3")), "absolute path"},
        {"a missing profile", args(m_data, agentProgram(), QString(), m_root.filePath(QStringLiteral("none.profile"))),
         "profile does not exist"},
        {"a profile path with ..", args(m_data, agentProgram(), QString(), m_data + QStringLiteral("/../x.profile")), "\"..\""},
        {"a profile with ..", args(m_data, agentProgram(), QString(), badProfile), "line 2"},
        {"a profile opening a host path for writing", args(m_data, agentProgram(), QString(), writableHostProfile), "line 1"},
        {"a profile with an unknown rule", args(m_data, agentProgram(), QString(), unknownRuleProfile), "unknown rule"},
        {"a folder to create through a link", args(m_data, agentProgram(), QString(), createThroughLinkProfile), "leads outside"},
        {"a sandbox bubblewrap cannot set up", args(m_data, agentProgram(), QString(), unusableProfile), "could not be set up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The qualified call is needed because the new variable has the same name as the method
        // and hides it in its own initialiser.
        const LaunchResult run = this->run(c.arguments);
        ASSERT_TRUE(run.finished);
        // No agent in this test exits with this code itself, so it can only come from the
        // launcher.
        EXPECT_EQ(run.exitCode, kLauncherFailure);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        const QString err = QString::fromUtf8(run.err);
        EXPECT_TRUE(err.contains(QStringLiteral("quorvel-sandbox: "))) << run.err.toStdString();
        EXPECT_TRUE(err.contains(QLatin1String(c.says))) << run.err.toStdString();
    }
    // An agent that ran leaves its mark beside its own file. The search therefore covers the whole
    // test folder, including the places outside the data directory.
    QDirIterator ran(m_root.path(), {QStringLiteral("*.ran")}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(ran.hasNext()) << "an agent ran: " << ran.next().toStdString();
    // Checked on the real folder behind the link, because a refusal that came after creating
    // something would still have let the rule reach outside.
    EXPECT_FALSE(QFileInfo::exists(m_root.filePath(QStringLiteral("linked/created"))));
}

TEST_F(SandboxLauncherTest, WithoutBubblewrapNothingRuns)
{
    writeFile(agentProgram(), "open(__file__ + '.ran', 'w').write('ran')\n");
    // The command line is the standard, valid one and only the launcher is a different program, so
    // the missing bubblewrap is what stops the run.
    const LaunchResult run = this->run(launchArguments(), {}, {}, QStringLiteral(QUORVEL_SANDBOX_WITHOUT_BWRAP));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, kLauncherFailure);
    // The message has to come first, with no other output before it.
    EXPECT_TRUE(run.err.startsWith("quorvel-sandbox: bubblewrap is not installed")) << run.err.toStdString();
    // A missing sandbox must not turn into a run without one.
    EXPECT_FALSE(QFile::exists(agentProgram() + QStringLiteral(".ran")));
}

// Starts no process. It pins the order that the launcher insists on and shows that paths with
// blanks go in without quotes, each as one list entry, since no shell splits them.
TEST(SandboxLauncher, BuildsTheCommandLine)
{
    EXPECT_EQ(
        SandboxLauncher::arguments(QStringLiteral("/home/a b/.quorvel"), QStringLiteral("/opt/q/quorvel-sandbox.profile"),
                                   QStringLiteral("/home/a b/.quorvel/python/bin/python"),
                                   QStringLiteral("/home/a b/.quorvel/Agent_42/agent.py")),
        (QStringList{QStringLiteral("-D"), QStringLiteral("ZENTROVA_DIR=/home/a b/.quorvel"), QStringLiteral("-f"),
                     QStringLiteral("/opt/q/quorvel-sandbox.profile"), QStringLiteral("/home/a b/.quorvel/python/bin/python"),
                     QStringLiteral("-u"), QStringLiteral("/home/a b/.quorvel/Agent_42/agent.py")}));
    // The other tests rely on both defaults, so a missing program or profile shows up here under
    // its own name.
    EXPECT_TRUE(QFileInfo(SandboxLauncher::executablePath()).isExecutable());
    EXPECT_TRUE(QFileInfo(SandboxLauncher::profilePath()).isFile());
}

} // namespace
