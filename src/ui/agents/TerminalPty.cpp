/*
 * Runs one child at a time behind a pseudo-terminal, driven by the event loop. After start, a
 * readable master leads to readOutput, a writable one to flushPending for what write has queued,
 * and a pidfd or a timer to checkExit, which reaps the child, delivers its last output and emits
 * finished. terminate takes another way: it clears m_pid first, so finished is not emitted, and
 * leaves a child that lingers to a Reaper. A positive m_pid means that this object still has to
 * reap the child.
 */
#include "ui/agents/TerminalPty.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace quorvel {

namespace {

constexpr int kReadChunk = 64 * 1024;
// Read at most this much per wake-up so a flood of output never keeps the event loop waiting
// (decoding is the slow part: about 15 ms for 64 KiB on a 40-line screen).
constexpr int kReadPerWake = kReadChunk;

// A pidfd becomes readable when its process ends, which lets a socket notifier report the exit. A
// result of -1, from missing headers or a refusing kernel, makes start fall back to polling.
int openPidfd(pid_t pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    Q_UNUSED(pid);
    return -1;
#endif
}

// An exit with status 3 gives 3, and a death by SIGKILL, signal 9, gives 128 + 9 = 137.
int exitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

// Collects a hung-up process that did not end at once: kills it after the grace period and
// reaps it, so no zombie outlives the terminal that started it.
class Reaper : public QObject {
public:
    // Owned by the application object rather than the terminal, so it outlives the terminal and
    // deletes itself once the process is reaped.
    Reaper(pid_t pid, int graceMs) : QObject(QCoreApplication::instance()), m_pid(pid)
    {
        auto* poll = new QTimer(this);
        poll->setInterval(50);
        connect(poll, &QTimer::timeout, this, &Reaper::poll);
        poll->start();
        // The timer is tied to this object: when the process is reaped early, the kill is dropped
        // and cannot hit a later process with the same number. forkpty makes the child a group
        // leader, so the negative number reaches its whole group; the second call names the child
        // alone.
        QTimer::singleShot(graceMs, this, [this] {
            ::kill(-m_pid, SIGKILL);
            ::kill(m_pid, SIGKILL);
        });
    }

private:
    void poll()
    {
        int status = 0;
        const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
        // ECHILD means there is no such child left to wait for, so the work is over in that case
        // too.
        if (r == m_pid || (r < 0 && errno == ECHILD))
            deleteLater();
    }
    pid_t m_pid;
};

} // namespace

TerminalPty::TerminalPty(QObject* parent) : QObject(parent)
{
}

TerminalPty::~TerminalPty()
{
    terminate();
}

bool TerminalPty::start(const TerminalLaunch& launch, int rows, int columns)
{
    if (isRunning())
        return false;
    closeMaster();

    // Everything the child needs is prepared before fork: after it only async-signal-safe calls.
    std::vector<QByteArray> argStore;
    argStore.push_back(launch.program.toLocal8Bit());
    for (const QString& a : launch.arguments)
        argStore.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    // argv holds pointers into argStore, so argStore must stay alive and unchanged until execve
    // has read them; the same holds for envp and envStore.
    for (QByteArray& a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<QByteArray> envStore;
    for (const QString& e : launch.environment)
        envStore.push_back(e.toLocal8Bit());
    std::vector<char*> envp;
    for (QByteArray& e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const QByteArray directory = launch.workingDirectory.toLocal8Bit();
    const QByteArray home = qgetenv("HOME");
    const QByteArray failure = QByteArray("Cannot start ") + argStore.front() + "\r\n";

    winsize size{};
    // The fields have 16 bits, so the size is clamped rather than cut: 0 becomes 1 and 70000
    // becomes 65535.
    size.ws_row = static_cast<unsigned short>(qBound(1, rows, 0xFFFF));
    size.ws_col = static_cast<unsigned short>(qBound(1, columns, 0xFFFF));

    int master = -1;
    // Returns in both processes. The child gets the new terminal as its standard streams and
    // controlling terminal, with the size already set before the program can ask for it.
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) {
        qWarning() << "Terminal: forkpty failed:" << std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        // The child: default signal handling and mask, none of the application's descriptors.
        sigset_t all;
        sigemptyset(&all);
        sigprocmask(SIG_SETMASK, &all, nullptr);
        // A blocked or ignored signal stays so across execve, so both the mask and the
        // dispositions are reset. SIGKILL and SIGSTOP cannot be changed.
        for (int sig = 1; sig < NSIG; ++sig) {
            if (sig != SIGKILL && sig != SIGSTOP)
                ::signal(sig, SIG_DFL);
        }
        ::close_range(3, ~0U, 0);
        // The agent's folder is entered only when it is a folder itself, never through a link.
        const int folder
            = directory.isEmpty() ? -1 : ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // fchdir enters the very folder that was opened, even if the path changes meanwhile. On
        // failure the child tries the application's home folder and then the root.
        if (folder < 0 || ::fchdir(folder) != 0) {
            if (home.isEmpty() || ::chdir(home.constData()) != 0)
                (void)::chdir("/");
        }
        ::execve(argv[0], argv.data(), envp.data());
        (void)!::write(STDOUT_FILENO, failure.constData(), static_cast<size_t>(failure.size()));
        ::_exit(127);
    }

    m_pid = pid;
    m_master = master;
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC);

    m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, [this] { readOutput(kReadPerWake); });
    m_writeNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
    // A terminal with room is writable almost all the time, so leaving this on with nothing queued
    // would wake the loop without end.
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &TerminalPty::flushPending);

    m_pidfd = openPidfd(pid);
    if (m_pidfd >= 0) {
        ::fcntl(m_pidfd, F_SETFD, FD_CLOEXEC);
        m_exitNotifier = new QSocketNotifier(m_pidfd, QSocketNotifier::Read, this);
        connect(m_exitNotifier, &QSocketNotifier::activated, this, &TerminalPty::checkExit);
    } else {
        m_exitPoll = new QTimer(this);
        m_exitPoll->setInterval(100);
        connect(m_exitPoll, &QTimer::timeout, this, &TerminalPty::checkExit);
        m_exitPoll->start();
    }
    return true;
}

void TerminalPty::write(const QByteArray& bytes)
{
    if (m_master < 0 || bytes.isEmpty())
        return;
    // New bytes join the queue before any are written, so they cannot overtake input that is still
    // waiting.
    m_pending.append(bytes);
    flushPending();
}

void TerminalPty::flushPending()
{
    while (m_master >= 0 && !m_pending.isEmpty()) {
        const ssize_t n = ::write(m_master, m_pending.constData(), static_cast<size_t>(m_pending.size()));
        if (n > 0) {
            // A write may take just part: of 10 bytes with 4 taken, 6 stay and are tried again
            // until the terminal is full.
            m_pending.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            break;
        // The other side is gone; what was typed has nowhere to go.
        m_pending.clear();
        break;
    }
    // Watches for room only while bytes wait, after EAGAIN has ended the loop.
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(!m_pending.isEmpty());
}

void TerminalPty::resize(int rows, int columns)
{
    if (m_master < 0)
        return;
    winsize size{};
    size.ws_row = static_cast<unsigned short>(qBound(1, rows, 0xFFFF));
    size.ws_col = static_cast<unsigned short>(qBound(1, columns, 0xFFFF));
    ::ioctl(m_master, TIOCSWINSZ, &size);
}

void TerminalPty::readOutput(int limit)
{
    QByteArray buffer;
    int total = 0;
    // The master is tested again on each pass because a receiver may have called terminate and
    // closed it. The limit is checked before a read, so one call can pass it by up to a chunk less
    // one byte; what remains wakes the notifier again.
    while (m_master >= 0 && total < limit) {
        buffer.resize(kReadChunk);
        const ssize_t n = ::read(m_master, buffer.data(), kReadChunk);
        if (n > 0) {
            buffer.resize(n);
            total += static_cast<int>(n);
            emit received(buffer);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            break;
        // EIO: no process holds the terminal any more. Stop watching; the exit check reaps.
        if (m_readNotifier)
            m_readNotifier->setEnabled(false);
        break;
    }
}

void TerminalPty::checkExit()
{
    if (m_pid <= 0)
        return;
    int status = 0;
    const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
    if (r == 0)
        return;
    // A failed wait, as when the child was already reaped elsewhere, reports -1.
    const int code = r == m_pid ? exitCodeOf(status) : -1;
    // Deliver what the process wrote before it ended.
    readOutput(64 * 1024 * 1024);
    // The last output is read before the master closes, or it would be lost. Clearing the pid
    // before the signal lets a receiver of finished call start again.
    m_pid = 0;
    closeMaster();
    emit finished(code);
}

void TerminalPty::terminate(int graceMs)
{
    if (m_pid > 0) {
        // Zeroed before anything else, so checkExit and isRunning treat the child as gone. SIGCONT
        // follows SIGHUP because a stopped process acts on the hang-up only once it continues.
        const pid_t pid = m_pid;
        m_pid = 0;
        ::kill(pid, SIGHUP);
        ::kill(pid, SIGCONT);
        closeMaster();
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == 0) {
            // The Reaper needs an event loop. Without an application object, as late in shutdown,
            // the child is killed and waited for here.
            if (QCoreApplication::instance())
                new Reaper(pid, graceMs);
            else {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
            }
        }
    } else {
        closeMaster();
    }
}

void TerminalPty::closeMaster()
{
    // Notifiers go before the descriptors they watch are closed, so none is left watching a number
    // the system may hand out again. Unsent input is dropped, m_pid is left alone, and a repeated
    // call does nothing more.
    delete m_readNotifier;
    m_readNotifier = nullptr;
    delete m_writeNotifier;
    m_writeNotifier = nullptr;
    delete m_exitNotifier;
    m_exitNotifier = nullptr;
    delete m_exitPoll;
    m_exitPoll = nullptr;
    m_pending.clear();
    if (m_master >= 0) {
        ::close(m_master);
        m_master = -1;
    }
    if (m_pidfd >= 0) {
        ::close(m_pidfd);
        m_pidfd = -1;
    }
}

} // namespace quorvel
