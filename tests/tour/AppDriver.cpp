/*
 * Writes a prepared home, starts quorvel in it and steers it with one-line JSON requests over a
 * local socket. The constructor must lay out the folders first, since environment() points both
 * the main process and runSecond() at them. start() then launches the process and connectHook()
 * polls until the socket is up; requests sent before that come back as failed replies. Every
 * widget shorthand builds a request for call(), which turns a failed reply from tryCall() into
 * DriveError. After quit() the same driver can start() again on the same home.
 */
#include "tour/AppDriver.h"

#include "model/Constants.h"
#include "platform/SecretStore.h"
#include "support/RunTask.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTest>

namespace quorvel::test {

namespace {

// Start-up of a sanitizer build on a busy machine takes a while.
constexpr int startTimeoutMs = 120000;

QString compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

AppDriver::AppDriver(const QString& scratch, const QUrl& backend, const QUrl& chat)
    : m_scratch(scratch), m_backend(backend), m_chat(chat)
{
    QDir().mkpath(home() + QStringLiteral("/.config/quorvel"));
    QDir().mkpath(runtimeFolder());
    // The XDG base directory specification demands that the runtime folder be accessible to its
    // owner only (mode 0700).
    QFile::setPermissions(runtimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Base-URL overrides are honoured only in the development environment.
    QFile conf(home() + QStringLiteral("/.config/quorvel/quorvel.conf"));
    // An existing file is left alone, so a driver on a used scratch folder keeps the settings
    // stored there, such as the application's host_id.
    if (!conf.exists() && conf.open(QIODevice::WriteOnly))
        conf.write("[General]\nenvironment=Dev\n");
}

AppDriver::~AppDriver()
{
    // Last resort for a driver destroyed without quit() or stop(): the process is killed and
    // waited for, at most 10 s.
    if (isRunning()) {
        m_process->kill();
        m_process->waitForFinished(10000);
    }
}

QString AppDriver::binary()
{
    // With QUORVEL_BUILD_DIR unset this gives "/bin/quorvel"; the executable check in start()
    // reports a missing binary with this path.
    return qEnvironmentVariable("QUORVEL_BUILD_DIR") + QStringLiteral("/bin/quorvel");
}

QProcessEnvironment AppDriver::environment() const
{
    // Starts from the test process's own variables, so whatever is not replaced below, such as a
    // session bus address, reaches the application too.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home() + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home() + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QUORVEL_TEST_HOOK_SOCKET"), m_scratch + QStringLiteral("/hook.socket"));
    const QString base = m_backend.toString(QUrl::StripTrailingSlash);
    env.insert(QStringLiteral("QUORVEL_SSO_BASE_URL"), base);
    env.insert(QStringLiteral("QUORVEL_API_BASE_URL"), base);
    env.insert(QStringLiteral("QUORVEL_PRICE_API_BASE_URL"), base);
    env.insert(QStringLiteral("QUORVEL_CHAT_SOCKET_URL"), m_chat.toString());
    return env;
}

QString AppDriver::log() const
{
    QFile file(m_scratch + QStringLiteral("/quorvel.log"));
    // A log that cannot be opened, for example before the first start(), reads as empty text.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void AppDriver::start(const QStringList& arguments)
{
    if (!QFileInfo(binary()).isExecutable())
        throw DriveError("the application is not built: " + binary().toStdString());
    // Call this only while no first instance runs: replacing the QProcess destroys the old one,
    // and that kills a process still running.
    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(environment());
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    // Appending keeps the output of earlier runs, so after a quit() and a new start() log()
    // returns both.
    m_process->setStandardOutputFile(m_scratch + QStringLiteral("/quorvel.log"), QIODevice::Append);
    m_process->start(binary(), arguments);
    if (!m_process->waitForStarted(startTimeoutMs))
        throw DriveError("quorvel did not start: " + m_process->errorString().toStdString());
    connectHook(startTimeoutMs);
}

void AppDriver::connectHook(int timeoutMs)
{
    const QString path = m_scratch + QStringLiteral("/hook.socket");
    // The socket appears once the application has built its state; try until then.
    const bool connected = QTest::qWaitFor(
        [&] {
            // An exit also ends the wait, so a crash at start-up is reported at once with its log
            // instead of after the full timeout.
            if (!isRunning())
                return true;
            if (m_hook.state() == QLocalSocket::ConnectedState)
                return true;
            // Connects only from the unconnected state, so a pending attempt is not disturbed; a
            // failed one returns to that state and is tried again on a later poll.
            if (m_hook.state() == QLocalSocket::UnconnectedState && QFileInfo::exists(path))
                m_hook.connectToServer(path);
            return false;
        },
        timeoutMs);
    if (!isRunning())
        throw DriveError("quorvel exited during start-up:\n" + log().toStdString());
    if (!connected || m_hook.state() != QLocalSocket::ConnectedState)
        throw DriveError("the test hook of quorvel did not answer");
}

int AppDriver::quit(int timeoutMs)
{
    if (!isRunning())
        return m_process ? m_process->exitCode() : -1;
    // The reply is ignored because the application may close the socket before answering; only the
    // end of the process counts. tryCall() can wait up to 30 s here, on top of timeoutMs.
    tryCall(QJsonObject{{"op", "quit"}});
    if (!QTest::qWaitFor([&] { return !isRunning(); }, timeoutMs)) {
        m_process->kill();
        m_process->waitForFinished(10000);
        throw DriveError("quorvel did not quit in time");
    }
    // exitCode() means something only after a normal exit, so a crash is reported as -1.
    return m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -1;
}

int AppDriver::runSecond(const QStringList& arguments, int timeoutMs)
{
    QProcess second;
    second.setProcessEnvironment(environment());
    second.setProcessChannelMode(QProcess::MergedChannels);
    // A log of its own keeps this output out of log(), which covers the first instance.
    second.setStandardOutputFile(m_scratch + QStringLiteral("/quorvel-second.log"), QIODevice::Append);
    second.start(binary(), arguments);
    if (!second.waitForStarted(startTimeoutMs))
        throw DriveError("the second quorvel did not start");
    if (!QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, timeoutMs)) {
        second.kill();
        second.waitForFinished(10000);
        throw DriveError("the second quorvel did not exit");
    }
    return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
}

QJsonObject AppDriver::tryCall(QJsonObject request, int timeoutMs)
{
    if (m_hook.state() != QLocalSocket::ConnectedState)
        return QJsonObject{{"ok", false}, {"error", "the application is not connected"}};
    // The line break ends the request. Compact JSON escapes line breaks inside strings, so typed
    // text with several lines still travels as one line.
    m_hook.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    m_hook.flush();
    // A lost connection ends the wait early. The check for a full line comes afterwards, so an
    // answer that arrived just before the disconnect is still used.
    const bool answered
        = QTest::qWaitFor([&] { return m_hook.canReadLine() || m_hook.state() != QLocalSocket::ConnectedState; }, timeoutMs);
    if (!answered || !m_hook.canReadLine())
        return QJsonObject{
            {"ok", false},
            {"error",
             QStringLiteral("no answer to %1 (the application %2)").arg(compact(request), isRunning() ? "hangs" : "exited")}};
    // A line that is not a JSON object becomes an empty object; without "ok", call() treats it as
    // a failure.
    return QJsonDocument::fromJson(m_hook.readLine()).object();
}

QJsonObject AppDriver::call(QJsonObject request, int timeoutMs)
{
    const QJsonObject reply = tryCall(request, timeoutMs);
    if (!reply.value("ok").toBool())
        throw DriveError((compact(request) + QStringLiteral(": ") + reply.value("error").toString()).toStdString());
    return reply;
}

namespace {

QJsonObject merged(QJsonObject base, const QJsonObject& more)
{
    // On equal keys the entry from more wins; for instance {"in": "workflowList"} is simply added
    // to the op and name of a request.
    for (auto it = more.begin(); it != more.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

} // namespace

QJsonObject AppDriver::read(const QString& name, const QJsonObject& more)
{
    return call(merged({{"op", "read"}, {"name", name}}, more));
}

void AppDriver::click(const QString& name, const QJsonObject& more)
{
    call(merged({{"op", "click"}, {"name", name}}, more));
}

void AppDriver::type(const QString& name, const QString& text, const QJsonObject& more)
{
    call(merged({{"op", "type"}, {"name", name}, {"text", text}}, more));
}

void AppDriver::key(const QString& name, const QString& key)
{
    call({{"op", "key"}, {"name", name}, {"key", key}});
}

void AppDriver::trigger(const QString& name)
{
    call({{"op", "trigger"}, {"name", name}});
}

void AppDriver::select(const QString& name, const QString& text)
{
    call({{"op", "select"}, {"name", name}, {"text", text}});
}

void AppDriver::clickItem(const QString& name, const QString& text)
{
    call({{"op", "clickItem"}, {"name", name}, {"text", text}});
}

void AppDriver::drag(const QString& from, const QString& to, const QJsonObject& more)
{
    call(merged({{"op", "drag"}, {"name", from}, {"to", to}}, more));
}

QJsonObject AppDriver::waitFor(const QString& name, const QJsonObject& until, int timeoutMs, const QJsonObject& more)
{
    // The socket wait outlasts the timeout given to the hook by 30 s: with the default 20000 it is
    // 50000, leaving time for the application's own failure reply, which says more than "no
    // answer".
    return call(merged({{"op", "wait"}, {"name", name}, {"until", until}, {"timeout", timeoutMs}}, more), timeoutMs + 30000);
}

void AppDriver::waitForPage(const QString& page, int timeoutMs)
{
    call({{"op", "wait"}, {"name", "@page"}, {"until", QJsonObject{{"page", page}}}, {"timeout", timeoutMs}}, timeoutMs + 30000);
}

QString AppDriver::page()
{
    return read(QStringLiteral("@page")).value("text").toString();
}

void AppDriver::screenshot(const QString& path)
{
    call({{"op", "screenshot"}, {"path", path}});
}

QJsonArray AppDriver::auditNames()
{
    return call({{"op", "audit"}}).value("offenders").toArray();
}

QStringList AppDriver::openedUrls()
{
    QStringList urls;
    for (const QJsonValue& url : call({{"op", "openedUrls"}}).value("urls").toArray())
        urls.append(url.toString());
    return urls;
}

QStringList AppDriver::tree()
{
    QStringList rows;
    for (const QJsonValue& row : call({{"op", "tree"}}).value("widgets").toArray())
        rows.append(row.toString());
    return rows;
}

void AppDriver::stop() noexcept
{
    if (!isRunning())
        return;
    try {
        // quit() throws when the process had to be killed; an exception leaving this noexcept
        // method would terminate the whole test program.
        quit();
    } catch (...) {
    }
}

void AppDriver::forgetSecrets()
{
    // Works in the calling process without the hook, so it can be called before the first start()
    // and after stop(), as the tour does.
    const SecretStore secrets(Constants::bundleIdentifier());
    runTask(secrets.remove(QStringLiteral("QVL Test Access Token")));
    runTask(secrets.remove(QStringLiteral("QVL Test Wallet")));
}

} // namespace quorvel::test
