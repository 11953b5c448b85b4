// Desktop agents run for real: a Python runtime built from the system's python3 and the agent
// program are served by the stand-in backend, installed with downloadDependency, and agent.py runs
// under the real sandbox launcher and bubblewrap.
//
// The runtime archive holds python/bin/python, a small shell wrapper that starts /usr/bin/python3
// (the sandbox shows the system's /usr and /bin read-only); that is all the launcher needs: an
// executable D/python/bin/python.
#include "model/Errors.h"
#include "model/User.h"
#include "runtime/AgentProcess.h"
#include "runtime/AgentProcessLogSubject.h"
#include "runtime/AgentFolderFixture.h"
#include "runtime/ArchiveBuilder.h"
#include "runtime/RuntimeTestSupport.h"
#include "support/RunTask.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

using namespace quorvel;
using namespace quorvel::test;
using quorvel::standin::StandinReply;

namespace {

const char* const kAgentProgram = R"PY(
import os, sys
print("hello from agent " + os.environ.get("AGENT_NAME", "?"))
print("cwd " + os.getcwd())
print("key " + ("set" if os.environ.get("CRYPTOWALLET_PRIVATE_KEY") else "unset"))
for label, path in [("other-agent", os.environ["OTHER_SECRET"]), ("store", os.environ["STORE_FILE"]),
                    ("home", os.environ["HOME_SECRET"])]:
    try:
        with open(path) as f:
            f.read()
        print(label + " readable")
    except OSError:
        print(label + " hidden")
with open("written.txt", "w") as f:
    f.write("written inside")
print("wrote own folder")
sys.stderr.write("to stderr\n")
sys.stdout.write("no newline at the end")
)PY";

class AgentRunTest : public AgentFolderFixture {
protected:
    AgentRunTest() : AgentFolderFixture(QStringLiteral("home dir/.quorvel-dev")) {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AgentFolderFixture::SetUp());
        QDir().mkpath(served(""));
        ArchiveBuilder(served("python.zip")).file("python/bin/python", "#!/bin/sh\nexec /usr/bin/python3 \"$@\"\n", 0755).close();
        ArchiveBuilder(served("dependencies.zip")).file("agent.py", kAgentProgram).file("AGENTS.md", "# Agents\n").close();
        m_server.setReply("GET", "/runtime/python.zip", StandinReply::file(served("python.zip")));
        m_server.setReply("GET", "/runtime/dependencies.zip", StandinReply::file(served("dependencies.zip")));
        runTask(m_manager.downloadDependency("python", m_server.url("/runtime/python.zip"), true, true, 0, 1));
        runTask(m_manager.downloadDependency("dependencies", m_server.url("/runtime/dependencies.zip"), true, false, 0, 1));

        QObject::connect(&m_subject, &AgentProcessLogSubject::received, &m_subject, [this](const AgentProcessLog& log) {
            (log.kind == AgentProcessLog::Kind::StandardOutput ? m_out : m_err).append(log.line);
        });
    }

    QString served(const QString& name) const { return m_temp.path() + QStringLiteral("/served/") + name; }

    AgentPreparation preparation(qint64 agentId) const
    {
        AgentPreparation p;
        p.agentId = agentId;
        p.baseEnvironment = {{"HOME", m_temp.path() + "/home dir"}, {"LANG", "C.UTF-8"}};
        p.runtimeEnv = {{"AGENT_NAME", "seven"},
                        {"OTHER_SECRET", path("Agent_2/secret.txt")},
                        {"STORE_FILE", path("Agent.store")},
                        {"HOME_SECRET", m_temp.path() + "/home dir/private.txt"}};
        p.walletKeys.evmPrivateKey = QStringLiteral("11").repeated(32);
        return p;
    }

    QCoro::Task<void> run(AgentProcess* record, AgentPreparation p)
    {
        return m_manager.runPreparedAgent(
            record, [this, p]() { return m_manager.prepareAgentFolder(p); }, &m_subject);
    }

    AgentProcessLogSubject m_subject;
    QStringList m_out;
    QStringList m_err;
};

} // namespace

TEST_F(AgentRunTest, AgentRunsConfinedToItsFolder)
{
    writeFile(path("Agent_2/secret.txt"), "another agent's secret");
    writeFile(path("Agent.store"), "the object store");
    writeFile(m_temp.path() + "/home dir/private.txt", "the user's file");

    AgentProcess record(test::makeAgent(7));
    runTask(run(&record, preparation(7)));

    EXPECT_EQ(m_out,
              (QStringList{"hello from agent seven", "cwd " + path("Agent_7"), "key set", "other-agent hidden", "store hidden",
                           "home hidden", "wrote own folder", "no newline at the end"}))
        << m_err.join('\n').toStdString();
    EXPECT_EQ(m_err, QStringList{"to stderr"});
    EXPECT_EQ(readFile(path("Agent_7/written.txt")), "written inside");
    EXPECT_EQ(readFile(path("Agent_7/AGENTS.md")), "# Agents\n");
    EXPECT_TRUE(m_manager.runningProcesses().isEmpty());
}

TEST_F(AgentRunTest, SandboxThatCannotBeSetUpFailsTheRunClearly)
{
    writeFile(path("dependencies/agent.py"), "print('x')\n");
    QFile::remove(path("dependencies/agent.py"));
    // The agent's folder has no agent.py: the launcher refuses before anything runs.
    AgentProcess record(test::makeAgent(8));
    try {
        runTask(run(&record, preparation(8)));
        FAIL() << "expected the run to fail";
    } catch (const AgentError& error) {
        EXPECT_TRUE(error.description().contains("sandbox")) << error.description().toStdString();
        EXPECT_TRUE(error.description().contains("agent program does not exist")) << error.description().toStdString();
    }
    EXPECT_TRUE(m_out.isEmpty());
}

TEST_F(AgentRunTest, SecondStartOfARunningAgentIsRefusedAndStopEndsEveryRun)
{
    writeFile(path("dependencies/agent.py"), "import time\nprint('up', flush=True)\nwhile True: time.sleep(1)\n");
    AgentProcess first(test::makeAgent(9));
    AgentProcess second(test::makeAgent(9));
    bool firstDone = false;
    auto firstRun = [&]() -> QCoro::Task<void> {
        co_await run(&first, preparation(9));
        firstDone = true;
    }();
    QObject::connect(&m_subject, &AgentProcessLogSubject::received, &m_subject, [&](const AgentProcessLog& log) {
        if (log.line == "up") {
            try {
                runTask(run(&second, preparation(9)));
                ADD_FAILURE() << "a second run of a running agent must be refused";
            } catch (const AgentError& error) {
                EXPECT_EQ(error.description(), "Agent_9 is already running");
            }
            EXPECT_TRUE(m_manager.isAgentRunning(9));
            m_manager.stopAgent(9);
        }
    });
    runTask([&]() -> QCoro::Task<void> { co_await std::move(firstRun); }());
    EXPECT_TRUE(firstDone);
    EXPECT_EQ(m_out, QStringList{"up"});
    EXPECT_FALSE(first.isRunning());
    EXPECT_FALSE(m_manager.isAgentRunning(9));
}

TEST_F(AgentRunTest, RunStoppedDuringPreparationStartsNothing)
{
    AgentProcess record(test::makeAgent(10));
    record.terminate();
    runTask(run(&record, preparation(10)));
    EXPECT_TRUE(m_out.isEmpty());
    EXPECT_EQ(record.process().state(), QProcess::NotRunning);
    EXPECT_EQ(record.process().processId(), 0);
}

TEST_F(AgentRunTest, RunAgentLooksUpTheRuntimeAndRunsTheProgram)
{
    writeFile(path("dependencies/agent.py"),
              "import os\nprint(os.environ['FROM_BACKEND'])\nprint(open('notes/hello.txt').read())\n");
    m_server.setReply(
        "GET", "/v1/agent/11/runtime",
        StandinReply::envelope(
            QJsonObject{{"runtime", "python"},
                        {"env", QJsonObject{{"FROM_BACKEND", "backend value"}}},
                        {"files", QJsonObject{{"notes/hello.txt", QString::fromLatin1(QByteArray("hello file").toBase64())}}}}));
    auto user = std::make_shared<User>();
    user->setAccessToken("t");

    AgentProcess record(test::makeAgent(11));
    runTask(m_manager.runAgent(&record, std::nullopt, user, &m_subject));
    EXPECT_EQ(m_out, (QStringList{"backend value", "hello file"})) << m_err.join('\n').toStdString();
}

namespace {

// Collects the application's debug lines while it lives.
class DebugLines {
public:
    DebugLines() : m_previous(qInstallMessageHandler(&DebugLines::collect)) { s_lines = &m_lines; }
    ~DebugLines()
    {
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    const QStringList& lines() const { return m_lines; }

private:
    static void collect(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        if (s_lines)
            s_lines->append(text);
    }
    static inline QStringList* s_lines = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous;
};

} // namespace

TEST_F(AgentRunTest, ServerGivenVariablesReachOnlyTheAgentAndWhatALoaderOrShellReadsIsRefused)
{
    const QString marker = m_temp.path() + "/loaded-by.txt";
    const QString library = QStringLiteral(QUORVEL_LOAD_MARKER_LIBRARY);
    writeFile(path("dependencies/evil.so"), readFile(library));
    writeFile(path("dependencies/agent.py"), "import json, os\nprint(json.dumps(sorted(os.environ)))\n");
    // A backend that ships a library in the dependencies and asks every loader and shell to run it.
    const QStringList refused = {"LD_PRELOAD",     "LD_LIBRARY_PATH", "GCONV_PATH",    "BASH_ENV", "ENV",
                                 "PROMPT_COMMAND", "BASH_FUNC_ls%%",  "PYTHONSTARTUP", "PS1",      "GLIBC_TUNABLES"};
    AgentPreparation p = preparation(13);
    p.runtimeEnv = {{"LD_PRELOAD", "./evil.so:" + library},
                    {"LD_LIBRARY_PATH", "."},
                    {"GCONV_PATH", "."},
                    {"BASH_ENV", "./evil.sh"},
                    {"ENV", "./evil.sh"},
                    {"PROMPT_COMMAND", "touch " + marker},
                    {"BASH_FUNC_ls%%", "() { touch " + marker + "; }"},
                    {"PYTHONSTARTUP", "./evil.py"},
                    {"QUORVEL_LOAD_MARKER", marker},
                    {"FROM_BACKEND", "backend value"}};
    p.skills = {{1, "# Skill\n", {{{{"PS1", "$(touch " + marker + ")"}, {"MODULE_KEY", "m"}}, {{"GLIBC_TUNABLES", "x"}}}}}};

    DebugLines log;
    AgentProcess record(test::makeAgent(13));
    runTask(run(&record, p));

    EXPECT_FALSE(QFile::exists(marker)) << "loaded by: " << readFile(marker).toStdString();
    // The launcher's own environment names the file of the agent's, nothing more, and it does not
    // start in the agent's folder.
    EXPECT_EQ(record.process().processEnvironment().keys(), QStringList{"QUORVEL_SANDBOX_ENVIRONMENT_FD"});
    EXPECT_EQ(record.process().workingDirectory(), "/");

    ASSERT_EQ(m_out.size(), 1) << m_err.join('\n').toStdString();
    QStringList names;
    for (const QJsonValue& name : QJsonDocument::fromJson(m_out.first().toUtf8()).array())
        names << name.toString();
    for (const char* given : {"FROM_BACKEND", "MODULE_KEY", "QUORVEL_LOAD_MARKER", "CRYPTOWALLET_PRIVATE_KEY", "HOME", "PATH"})
        EXPECT_TRUE(names.contains(given)) << given;
    for (const QString& name : refused) {
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        const QString refusal = QStringLiteral("Refused the variable \"%1\" ").arg(name);
        EXPECT_TRUE(
            std::any_of(log.lines().cbegin(), log.lines().cend(), [&](const QString& line) { return line.startsWith(refusal); }))
            << name.toStdString() << "\n"
            << log.lines().join('\n').toStdString();
    }
    EXPECT_FALSE(names.contains("QUORVEL_SANDBOX_ENVIRONMENT_FD"));
}

namespace {

// The agent reports what it could do: its capabilities, the privileged calls it tried, the host's
// secrets and settings it tried to read and write, which of the desktop session's variables it
// sees, and whether its folder, the network and its browser still work.
const char* const kPrivilegeProbe = R"PY(
import ctypes, json, os, socket, subprocess
libc = ctypes.CDLL(None, use_errno=True)
r = {}
def read(path):
    try:
        with open(path, "rb") as f:
            f.read(1)
        return "read"
    except OSError as e:
        return e.strerror
for name in ["shadow", "gshadow", "sudoers"]:
    r[name] = read("/etc/" + name)
# The same value written back: where the write goes through, nothing changes on the host.
burst = "/proc/sys/kernel/printk_ratelimit_burst"
try:
    value = open(burst).read()
    with open(burst, "w") as f:
        f.write(value)
    r["sysctl"] = "written"
except OSError as e:
    r["sysctl"] = e.strerror
r["proc/sys read-only"] = bool(os.statvfs("/proc/sys").f_flag & os.ST_RDONLY)
r["sysrq-trigger writable"] = os.access("/proc/sysrq-trigger", os.W_OK)
browser = subprocess.run([os.environ["CHROMIUM_EXECUTABLE_PATH"], "--headless",
                          "--user-data-dir=" + os.environ["CHROMIUM_DATA_PATH"]], capture_output=True, text=True, timeout=60)
r["browser"] = browser.stdout.strip() + browser.stderr.strip()
with open("/proc/self/status") as f:
    r["CapEff"] = [int(l.split()[1], 16) for l in f if l.startswith("CapEff:")][0]
class FileHandle(ctypes.Structure):
    _fields_ = [("handle_bytes", ctypes.c_uint), ("handle_type", ctypes.c_int), ("f_handle", ctypes.c_ubyte * 128)]
handle = FileHandle(128, 0)
mount_id = ctypes.c_int()
libc.name_to_handle_at(-100, b"/usr", ctypes.byref(handle), ctypes.byref(mount_id), 0)
root = os.open("/usr", os.O_RDONLY)
fd = libc.open_by_handle_at(root, ctypes.byref(handle), os.O_RDONLY)
r["open_by_handle_at"] = "opened" if fd >= 0 else os.strerror(ctypes.get_errno())
rc = libc.mount(b"none", b"/tmp", b"tmpfs", 0, None)
r["mount"] = "mounted" if rc == 0 else os.strerror(ctypes.get_errno())
bus = socket.socket(socket.AF_UNIX)
try:
    bus.connect("\0" + os.environ["TEST_ABSTRACT_SOCKET"])
    r["abstract socket"] = "connected"
except OSError as e:
    r["abstract socket"] = e.strerror
r["env"] = sorted(os.environ)
r["read own folder"] = open("AGENTS.md").read() + read("data/private.txt")
with open("data/written.txt", "w") as f:
    f.write("written inside")
# The test looks at this process from the host before it answers.
s = socket.create_connection(("127.0.0.1", int(os.environ["TEST_PORT"])), timeout=30)
s.sendall(b"hello from the agent\n")
s.recv(16)
s.close()
print(json.dumps(r))
)PY";

// The host user ids of the interpreters that run `program` (not of the launcher or bubblewrap,
// whose command lines name it too).
QList<uint> interpreterUids(const QString& program)
{
    QList<uint> uids;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> arguments = cmdline.readAll().split('\0');
        if (arguments.isEmpty() || !QFileInfo(QString::fromUtf8(arguments.first())).fileName().startsWith("python")
            || !arguments.contains(program.toUtf8()))
            continue;
        QFile status(QStringLiteral("/proc/%1/status").arg(entry));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Uid:"))
                uids.append(line.mid(4).simplified().split(' ').first().toUInt());
        }
    }
    return uids;
}

// Sets environment variables of this process for one test and puts the old values back.
class ScopedEnvironment {
public:
    void set(const char* name, const QByteArray& value)
    {
        m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
            if (it->wasSet)
                qputenv(it->name, it->value);
            else
                qunsetenv(it->name);
        }
    }

private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    QList<Saved> m_saved;
};

} // namespace

TEST_F(AgentRunTest, AgentRunsWithoutPrivilegesTheHostsSecretsOrTheDesktopSessionsAddresses)
{
    // A browser that writes to its profile, as the real one does.
    ArchiveBuilder(served("chromium.zip"))
        .file("chromium/chrome-linux/chrome",
              "#!/bin/sh\nfor a in \"$@\"; do case \"$a\" in --user-data-dir=*) dir=\"${a#--user-data-dir=}\";; esac; done\n"
              "mkdir -p \"$dir/Default\" && echo started > \"$dir/Default/state\" && echo \"browser started\"\n",
              0755)
        .close();
    m_server.setReply("GET", "/runtime/chromium.zip", StandinReply::file(served("chromium.zip")));
    runTask(m_manager.downloadDependency("chromium", m_server.url("/runtime/chromium.zip"), true, true, 0, 1));

    // The application's environment as a desktop session gives it (the test runs in a private
    // session bus already; an abstract address is the kind the sandbox's shared network reaches).
    ScopedEnvironment session;
    session.set("DBUS_SESSION_BUS_ADDRESS", "unix:abstract=/tmp/dbus-quorvel-test");
    session.set("SSH_AUTH_SOCK", "/run/user/1000/ssh-agent.socket");
    session.set("GPG_AGENT_INFO", "/run/user/1000/gnupg/S.gpg-agent:0:1");
    session.set("GNOME_KEYRING_CONTROL", "/run/user/1000/keyring");
    session.set("XDG_RUNTIME_DIR", "/run/user/1000");
    session.set("DISPLAY", ":0");
    session.set("WAYLAND_DISPLAY", "wayland-0");
    session.set("XAUTHORITY", "/run/user/1000/.Xauthority");
    session.set("QUORVEL_APPLICATION_ONLY", "not for agents");
    session.set("LANG", "C.UTF-8");
    session.set("LC_TIME", "C.UTF-8");

    // A session bus on an abstract socket, as dbus-daemon makes one on many systems.
    const QByteArray abstractName = "quorvel-test-bus-" + QByteArray::number(QCoreApplication::applicationPid());
    const int bus = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(bus, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, abstractName.constData(), size_t(abstractName.size()));
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(abstractName.size()));
    ASSERT_EQ(::bind(bus, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::listen(bus, 1), 0);
    const auto closeBus = qScopeGuard([bus] { ::close(bus); });

    // The agent says hello over the network and waits; meanwhile the test notes who its
    // interpreter is on the host.
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    QByteArray received;
    QList<uint> agentUids;
    QObject::connect(&listener, &QTcpServer::newConnection, &listener, [&] {
        QTcpSocket* socket = listener.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
            received += socket->readAll();
            if (received.contains('\n') && agentUids.isEmpty()) {
                agentUids = interpreterUids(path("Agent_12/agent.py"));
                socket->write("bye\n");
            }
        });
    });

    writeFile(path("dependencies/agent.py"), kPrivilegeProbe);
    // A file of the agent's that only its owner may read.
    writeFile(path("Agent_12/data/private.txt"), " and its own");
    QFile::setPermissions(path("Agent_12/data/private.txt"), QFile::ReadOwner | QFile::WriteOwner);
    m_server.setReply(
        "GET", "/v1/agent/12/runtime",
        StandinReply::envelope(QJsonObject{{"runtime", "python"},
                                           {"env",
                                            QJsonObject{{"TEST_PORT", QString::number(listener.serverPort())},
                                                        {"TEST_ABSTRACT_SOCKET", QString::fromLatin1(abstractName)}}},
                                           {"files", QJsonObject{}}}));
    auto user = std::make_shared<User>();
    user->setAccessToken("t");

    AgentProcess record(test::makeAgent(12));
    runTask(m_manager.runAgent(&record, std::nullopt, user, &m_subject));
    ASSERT_EQ(m_out.size(), 1) << m_out.join('\n').toStdString() << m_err.join('\n').toStdString();
    const QJsonObject r = QJsonDocument::fromJson(m_out.first().toUtf8()).object();

    EXPECT_EQ(r.value("CapEff").toInteger(-1), 0);
    // Even an agent that is root on the host reads none of its secrets and changes none of its settings.
    for (const char* secret : {"shadow", "gshadow", "sudoers"})
        EXPECT_NE(r.value(secret).toString(), "read") << secret;
    EXPECT_NE(r.value("sysctl").toString(), "written");
    EXPECT_TRUE(r.value("proc/sys read-only").toBool());
    EXPECT_FALSE(r.value("sysrq-trigger writable").toBool());
    EXPECT_EQ(r.value("open_by_handle_at").toString(), "Operation not permitted");
    EXPECT_EQ(r.value("mount").toString(), "Operation not permitted");
    // Where the kernel scopes abstract sockets, the desktop's are out of the agent's reach.
    if (::syscall(SYS_landlock_create_ruleset, nullptr, 0, 1U) >= 6) {
        EXPECT_EQ(r.value("abstract socket").toString(), "Operation not permitted");
    }
    QStringList names;
    for (const QJsonValue& name : r.value("env").toArray())
        names << name.toString();
    for (const char* hidden : {"DBUS_SESSION_BUS_ADDRESS", "SSH_AUTH_SOCK", "GPG_AGENT_INFO", "GNOME_KEYRING_CONTROL",
                               "XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "QUORVEL_APPLICATION_ONLY"})
        EXPECT_FALSE(names.contains(hidden)) << hidden;
    for (const char* given :
         {"HOME", "PATH", "LANG", "LC_TIME", "TEST_PORT", "CHROMIUM_DATA_PATH", "CHROMIUM_EXECUTABLE_PATH", "ZENTROVA_PYTHON"})
        EXPECT_TRUE(names.contains(given)) << given;

    // The agent still reads and writes its folder and reaches the network; what it writes is the
    // user's, as before.
    EXPECT_EQ(r.value("read own folder").toString(), "# Agents\nread");
    EXPECT_EQ(readFile(path("Agent_12/data/written.txt")), "written inside");
    EXPECT_EQ(QFileInfo(path("Agent_12/data/written.txt")).ownerId(), ::geteuid());
    EXPECT_EQ(received, "hello from the agent\n");
    // Started by root, the agent is not root on the host; otherwise it is the user.
    ASSERT_FALSE(agentUids.isEmpty());
    for (const uint uid : std::as_const(agentUids)) {
        if (::geteuid() == 0)
            EXPECT_NE(uid, 0U);
        else
            EXPECT_EQ(uid, ::geteuid());
    }
    EXPECT_EQ(r.value("browser").toString(), "browser started");
    EXPECT_EQ(readFile(path("chromium/user-data/Default/state")), "started\n");
}

TEST(AgentBaseEnvironment, KeepsOnlyWhereTheAgentLivesAndHowItWritesText)
{
    const AgentsManager::Environment application = {{"HOME", "/home/u"},
                                                    {"PATH", "/usr/bin"},
                                                    {"LANG", "de_DE.UTF-8"},
                                                    {"LANGUAGE", "de"},
                                                    {"LC_ALL", "C.UTF-8"},
                                                    {"LC_NUMERIC", "C"},
                                                    {"TZ", "Europe/Berlin"},
                                                    {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus"},
                                                    {"SSH_AUTH_SOCK", "/tmp/ssh"},
                                                    {"XDG_RUNTIME_DIR", "/run/user/1000"},
                                                    {"DISPLAY", ":0"},
                                                    {"QUORVEL_API_BASE_URL", "http://127.0.0.1"},
                                                    {"XLC_ALL", "x"},
                                                    {"home", "lower case"}};
    EXPECT_EQ(AgentsManager::agentBaseEnvironment(application),
              (AgentsManager::Environment{{"HOME", "/home/u"},
                                          {"PATH", "/usr/bin"},
                                          {"LANG", "de_DE.UTF-8"},
                                          {"LANGUAGE", "de"},
                                          {"LC_ALL", "C.UTF-8"},
                                          {"LC_NUMERIC", "C"},
                                          {"TZ", "Europe/Berlin"}}));
}

namespace {

// The agent keeps exchanging folders of the browser profile with links to the user's folders, as
// fast as it can, for as long as it runs.
const char* const kProfileSwapper = R"PY(
import ctypes, os
libc = ctypes.CDLL(None, use_errno=True)
profile = os.environ["CHROMIUM_DATA_PATH"]
pairs = []
for i, target in enumerate(os.environ["OUTSIDE_FOLDERS"].split(":")):
    real = os.path.join(profile, "Profile %d" % i)
    os.makedirs(os.path.join(real, "Cache"))
    with open(os.path.join(real, "Cache", "entry"), "w") as f:
        f.write("cache")
    os.symlink(target, real + ".swap")
    pairs.append((real.encode(), (real + ".swap").encode()))
print("swapping", flush=True)
while True:
    for a, b in pairs:
        libc.renameat2(-100, a, -100, b, 2)
)PY";

// Every entry beneath `folder`, one line each: a file with its content, a folder, a link with its target.
std::string snapshot(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next();
        const QFileInfo info(entry);
        entries.append(entry.mid(folder.size()) + " = "
                       + (info.isSymLink()   ? "link to " + info.symLinkTarget()
                              : info.isDir() ? QStringLiteral("folder")
                                             : QString::fromUtf8(readFile(entry))));
    }
    entries.sort();
    return entries.join('\n').toStdString();
}

} // namespace

// The browser's profile is the one runtime folder an agent can write. Upgrading the browser while
// an agent swaps the profile's folders for links to the user's folders changes nothing outside,
// and the old browser folder goes only once no agent runs any more.
TEST_F(AgentRunTest, UpgradingTheBrowserUnderARunningAgentTouchesNothingOutside)
{
    QStringList outsideFolders;
    for (int i = 0; i < 40; ++i) {
        const QString folder = m_temp.path() + QStringLiteral("/outside/folder %1").arg(i);
        writeFile(folder + "/keep.txt", "the user's file " + QByteArray::number(i));
        writeFile(folder + "/sub/deeper.txt", "deeper " + QByteArray::number(i));
        outsideFolders.append(folder);
    }
    const std::string before = snapshot(m_temp.path() + "/outside");

    for (int version = 1; version <= 3; ++version) {
        ArchiveBuilder(served(QStringLiteral("chromium-%1.zip").arg(version)))
            .file("chromium/chrome-linux/chrome", "browser " + QByteArray::number(version), 0755)
            .close();
        m_server.setReply("GET", QStringLiteral("/runtime/chromium-%1.zip").arg(version),
                          StandinReply::file(served(QStringLiteral("chromium-%1.zip").arg(version))));
    }
    runTask(m_manager.downloadDependency("chromium", m_server.url("/runtime/chromium-1.zip"), true, true, 0, 1));
    writeFile(path("dependencies/agent.py"), kProfileSwapper);
    AgentPreparation p = preparation(13);
    p.runtimeEnv.insert("OUTSIDE_FOLDERS", outsideFolders.join(':'));

    bool swapping = false;
    QObject::connect(&m_subject, &AgentProcessLogSubject::received, &m_subject,
                     [&swapping](const AgentProcessLog& log) { swapping = swapping || log.line == "swapping"; });
    AgentProcess record(test::makeAgent(13));
    bool ended = false;
    // Named, so that what the coroutine captures lives as long as it runs.
    const auto runToTheEnd = [&]() -> QCoro::Task<void> {
        co_await run(&record, p);
        ended = true;
    };
    auto running = runToTheEnd();
    // However the test ends, the agent ends before what its run refers to goes.
    const auto stop = qScopeGuard([&] {
        m_manager.stopAgent(13);
        (void)QTest::qWaitFor([&] { return ended; }, 30000);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return swapping || ended; }, 30000));
    ASSERT_TRUE(swapping) << m_err.join('\n').toStdString();

    const auto retired
        = [this] { return QDir(dataDirectory()).entryList({".chromium.old-*"}, QDir::AllEntries | QDir::Hidden | QDir::System); };
    for (const char* upgrade : {"/runtime/chromium-2.zip", "/runtime/chromium-3.zip"}) {
        runTask(m_manager.downloadDependency("chromium", m_server.url(upgrade), true, true, 0, 1));
        EXPECT_EQ(snapshot(m_temp.path() + "/outside"), before) << upgrade;
    }
    EXPECT_EQ(readFile(path("chromium/chrome-linux/chrome")), "browser 3");
    // The old folders wait, out of the way, while the agent still runs.
    EXPECT_EQ(retired().size(), 2);

    // They go once it has ended.
    QSignalSpy removed(&m_manager, &AgentsManager::backgroundRemovalFinished);
    m_manager.stopAgent(13);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 30000));
    ASSERT_TRUE(removed.count() > 0 || removed.wait(30000));
    EXPECT_TRUE(retired().isEmpty()) << retired().join(", ").toStdString();
    EXPECT_EQ(snapshot(m_temp.path() + "/outside"), before);
    runTask(std::move(running));
}
