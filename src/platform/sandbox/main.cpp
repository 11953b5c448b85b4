// quorvel-sandbox: runs a desktop agent's program under bubblewrap, confined as its profile says.
//
//   quorvel-sandbox -D ZENTROVA_DIR=<D> -f <profile> <python> -u <D>/Agent_<id>/agent.py
//
// The program's environment is read from the descriptor that QUORVEL_SANDBOX_ENVIRONMENT_FD names
// (see SandboxEnvironment); nothing of the launcher's own environment reaches bubblewrap or the
// program. Standard input, output and error pass through unchanged. The launcher exits with the
// program's exit status (128 + the signal number when a signal ended it). Its own failures (a bad
// command line or profile, no bubblewrap, a sandbox that cannot be set up) print one line starting
// with "quorvel-sandbox: " on standard error and exit with status 125; the program never runs
// unconfined, and never with a capability: it gets a user namespace of its own where the system
// allows one, and every capability is dropped in any case. Run by root, the launcher runs the
// program as a host user of its own where the system allows it (see SandboxHostUser). SIGTERM, SIGINT, SIGHUP and SIGQUIT
// are passed on to the program; when it has not ended a few seconds later, the whole sandbox is
// killed. When the launcher ends, or its parent dies, every process in the sandbox ends with it.
#include "platform/sandbox/SandboxCommand.h"
#include "platform/sandbox/SandboxEnvironment.h"
#include "platform/sandbox/SandboxError.h"
#include "platform/sandbox/SandboxHostUser.h"
#include "platform/sandbox/SandboxPaths.h"
#include "platform/sandbox/SandboxProfile.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifndef QUORVEL_BWRAP_PATH
#define QUORVEL_BWRAP_PATH "/usr/bin/bwrap"
#endif

namespace {

using quorvel::sandbox::SandboxCommand;
using quorvel::sandbox::SandboxEnvironment;
using quorvel::sandbox::SandboxError;
using quorvel::sandbox::SandboxHostUser;
using quorvel::sandbox::SandboxPaths;
using quorvel::sandbox::SandboxProfile;
using Clock = std::chrono::steady_clock;

constexpr int kLauncherFailure = 125;
// How long a program may take to end after a forwarded signal before the sandbox is killed.
constexpr auto kGracePeriod = std::chrono::seconds(3);
constexpr int kForwardedSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
// bubblewrap runs with an environment of nothing at all.
char* const kNoEnvironment[] = {nullptr};

int failure(const std::string& message)
{
    std::fprintf(stderr, "quorvel-sandbox: %s\n", message.c_str());
    return kLauncherFailure;
}

std::string readProfile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw SandboxError("cannot read the sandbox profile \"" + path + "\": " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The number after "key": in bubblewrap's status text, if it reported one.
std::optional<long> statusNumber(const std::string& status, const std::string& key)
{
    const size_t at = status.find("\"" + key + "\"");
    if (at == std::string::npos)
        return std::nullopt;
    size_t pos = status.find(':', at);
    if (pos == std::string::npos)
        return std::nullopt;
    ++pos;
    while (pos < status.size() && status[pos] == ' ')
        ++pos;
    long value = 0;
    const auto [end, ec] = std::from_chars(status.data() + pos, status.data() + status.size(), value);
    if (ec != std::errc() || end == status.data() + pos)
        return std::nullopt;
    return value;
}

// The first process whose parent is pid: the program, below bubblewrap's process 1 of the sandbox.
pid_t childOf(pid_t pid)
{
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return 0;
    pid_t found = 0;
    while (dirent* entry = ::readdir(proc)) {
        pid_t candidate = 0;
        const char* name = entry->d_name;
        const auto [end, ec] = std::from_chars(name, name + std::strlen(name), candidate);
        if (ec != std::errc() || *end != '\0')
            continue;
        std::ifstream stat("/proc/" + std::string(name) + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // "pid (command) state ppid ...": the command may hold spaces and parentheses.
        const size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream fields(line.substr(close + 1));
        std::string state;
        pid_t parent = 0;
        if (fields >> state >> parent && parent == pid) {
            found = candidate;
            break;
        }
    }
    ::closedir(proc);
    return found;
}

// Abstract Unix sockets belong to the network namespace, which the sandbox shares with the desktop
// so the agent reaches the network: a session bus or a display listening on one would be in reach
// of the agent. Where the kernel can scope them (Landlock, Linux 6.12 and later), the sandbox and
// everything started in it may connect only to abstract sockets made inside it. Elsewhere nothing
// changes. Called in the child that becomes bubblewrap; a set-user-ID bubblewrap is left alone, as
// it cannot run without its privileges.
void scopeAbstractSockets()
{
    struct stat bwrap {};
    if (::stat(QUORVEL_BWRAP_PATH, &bwrap) != 0 || (bwrap.st_mode & S_ISUID))
        return;
    constexpr unsigned kRulesetVersion = 1U << 0; // LANDLOCK_CREATE_RULESET_VERSION
    constexpr std::uint64_t kScopeAbstractUnixSocket = 1U << 0;
    constexpr long kFirstAbiWithScopes = 6;
    struct RulesetAttributes {
        std::uint64_t handledAccessFs;
        std::uint64_t handledAccessNet;
        std::uint64_t scoped;
    } attributes{0, 0, kScopeAbstractUnixSocket};
    if (::syscall(SYS_landlock_create_ruleset, nullptr, 0, kRulesetVersion) < kFirstAbiWithScopes)
        return;
    const int ruleset = static_cast<int>(::syscall(SYS_landlock_create_ruleset, &attributes, sizeof attributes, 0));
    if (ruleset < 0)
        return;
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0)
        ::syscall(SYS_landlock_restrict_self, ruleset, 0);
    ::close(ruleset);
}

// Whether bubblewrap can give a sandbox a user namespace of its own here: a kernel setting or a
// security module may forbid it. Tried on an empty run of the interpreter, silently.
bool userNamespaceAvailable(const std::string& python)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        if (null < 0 || ::dup2(null, 0) < 0 || ::dup2(null, 1) < 0 || ::dup2(null, 2) < 0)
            ::_exit(kLauncherFailure);
        ::close_range(3, ~0U, 0);
        const char* const argv[] = {"bwrap", "--unshare-user", "--cap-drop", "ALL", "--ro-bind", "/", "/",
                                    "--",    python.c_str(),   "-I",         "-S",  "-c",        "",  nullptr};
        ::execve(QUORVEL_BWRAP_PATH, const_cast<char* const*>(argv), kNoEnvironment);
        ::_exit(kLauncherFailure);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class Supervisor {
public:
    int run(const SandboxCommand& command, const SandboxProfile& profile, const SandboxEnvironment::Entries& environment);

private:
    void forward(int signal);
    void readStatus();

    pid_t m_bwrap = 0;
    int m_statusRead = -1;
    std::string m_status;
    bool m_killed = false;
    std::optional<Clock::time_point> m_deadline;
};

int Supervisor::run(const SandboxCommand& command, const SandboxProfile& profile, const SandboxEnvironment::Entries& environment)
{
    // End with the parent, so a crashed application leaves no agent behind.
    const pid_t parent = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent)
        return failure("the launching process has gone");
    // Run by root, the program runs as a user of its own on the host where the system allows it.
    const auto dataDirectory = SandboxPaths::canonical(command.dataDirectory());
    std::optional<SandboxHostUser> hostUser
        = dataDirectory ? SandboxHostUser::prepare(*dataDirectory, profile, QUORVEL_BWRAP_PATH) : std::nullopt;
    const bool ownUserNamespace = hostUser || userNamespaceAvailable(command.python());

    sigset_t signals;
    sigemptyset(&signals);
    for (int sig : kForwardedSignals)
        sigaddset(&signals, sig);
    sigaddset(&signals, SIGCHLD);
    sigset_t previous;
    ::sigprocmask(SIG_BLOCK, &signals, &previous);
    const int signalFd = ::signalfd(-1, &signals, SFD_CLOEXEC);
    int statusPipe[2];
    int execPipe[2];
    if (signalFd < 0 || ::pipe2(statusPipe, O_CLOEXEC) != 0 || ::pipe2(execPipe, O_CLOEXEC) != 0)
        return failure(std::string("cannot prepare the sandbox: ") + std::strerror(errno));
    // The program's variables reach bubblewrap as arguments it reads from a file, not on its
    // command line, where every user of the computer could read them.
    const int environmentArguments
        = SandboxEnvironment::memoryFile("quorvel-sandbox-environment", SandboxEnvironment::bubblewrapArguments(environment));
    if (environmentArguments < 0)
        return failure(std::string("cannot prepare the program's environment: ") + std::strerror(errno));

    // bubblewrap writes its status to fd 3; fd 4 tells the launcher when it could not be started;
    // it reads the environment's arguments from fd 5.
    const std::vector<std::string> arguments = command.bubblewrapArguments(profile, 3, 5, ownUserNamespace);
    if (hostUser)
        hostUser->mount();
    std::vector<char*> argv;
    static char bwrapName[] = "bwrap";
    argv.push_back(bwrapName);
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    m_bwrap = ::fork();
    if (m_bwrap < 0)
        return failure(std::string("cannot start bubblewrap: ") + std::strerror(errno));
    if (m_bwrap == 0) {
        ::sigprocmask(SIG_SETMASK, &previous, nullptr);
        // Move the three out of the way first, so none overwrites another on its way to 3, 4 or 5.
        const int status = ::fcntl(statusPipe[1], F_DUPFD_CLOEXEC, 10);
        const int exec = ::fcntl(execPipe[1], F_DUPFD_CLOEXEC, 10);
        const int variables = ::fcntl(environmentArguments, F_DUPFD_CLOEXEC, 10);
        if (status < 0 || exec < 0 || variables < 0 || ::dup2(status, 3) < 0 || ::dup2(exec, 4) < 0
            || ::fcntl(4, F_SETFD, FD_CLOEXEC) != 0 || ::dup2(variables, 5) < 0)
            ::_exit(kLauncherFailure);
        // Nothing else of the launcher's open files reaches the sandbox.
        ::close_range(6, ~0U, 0);
        if (!hostUser || hostUser->become()) {
            scopeAbstractSockets();
            ::execve(QUORVEL_BWRAP_PATH, argv.data(), kNoEnvironment);
        }
        const int error = errno;
        (void)!::write(4, &error, sizeof error);
        ::_exit(kLauncherFailure);
    }
    ::close(statusPipe[1]);
    ::close(execPipe[1]);
    ::close(environmentArguments);
    m_statusRead = statusPipe[0];

    int execError = 0;
    ssize_t got;
    do {
        got = ::read(execPipe[0], &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);
    ::close(execPipe[0]);
    if (got > 0) {
        ::waitpid(m_bwrap, nullptr, 0);
        return failure(std::string("cannot start bubblewrap (" QUORVEL_BWRAP_PATH "): ") + std::strerror(execError));
    }

    int waitStatus = 0;
    bool exited = false;
    while (!exited) {
        pollfd fds[2] = {{signalFd, POLLIN, 0}, {m_statusRead, POLLIN, 0}};
        const nfds_t count = m_statusRead >= 0 ? 2 : 1;
        int timeout = -1;
        if (m_deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*m_deadline - Clock::now()).count();
            timeout = static_cast<int>(std::max<long long>(left, 0));
        }
        const int ready = ::poll(fds, count, timeout);
        if (ready < 0 && errno != EINTR)
            break;
        if (m_deadline && Clock::now() >= *m_deadline && !m_killed) {
            // The program did not end in time: end the whole sandbox.
            m_killed = true;
            ::kill(m_bwrap, SIGKILL);
            m_deadline.reset();
        }
        if (count == 2 && (fds[1].revents & (POLLIN | POLLHUP)))
            readStatus();
        if (fds[0].revents & POLLIN) {
            signalfd_siginfo info{};
            if (::read(signalFd, &info, sizeof info) == sizeof info && static_cast<int>(info.ssi_signo) != SIGCHLD)
                forward(static_cast<int>(info.ssi_signo));
        }
        const pid_t done = ::waitpid(m_bwrap, &waitStatus, WNOHANG);
        exited = done == m_bwrap;
    }
    if (!exited)
        ::waitpid(m_bwrap, &waitStatus, 0);
    while (m_statusRead >= 0)
        readStatus();

    if (WIFSIGNALED(waitStatus))
        return 128 + WTERMSIG(waitStatus);
    const int code = WEXITSTATUS(waitStatus);
    if (!statusNumber(m_status, "exit-code") && !m_killed) {
        // bubblewrap reports the program's exit; without that report it failed before the program ran.
        std::string message = "the sandbox could not be set up (bubblewrap exited with status " + std::to_string(code) + ")";
        if (!ownUserNamespace)
            message += "; this system allows no user namespace for it and the program is never run with privileges";
        return failure(message);
    }
    return code;
}

void Supervisor::readStatus()
{
    char buffer[1024];
    const ssize_t got = ::read(m_statusRead, buffer, sizeof buffer);
    if (got > 0) {
        m_status.append(buffer, static_cast<size_t>(got));
    } else if (got == 0 || errno != EINTR) {
        ::close(m_statusRead);
        m_statusRead = -1;
    }
}

void Supervisor::forward(int signal)
{
    if (!m_deadline && !m_killed)
        m_deadline = Clock::now() + kGracePeriod;
    const auto sandboxInit = statusNumber(m_status, "child-pid");
    const pid_t program = sandboxInit ? childOf(static_cast<pid_t>(*sandboxInit)) : 0;
    if (program > 0)
        ::kill(program, signal);
    else
        ::kill(m_bwrap, SIGKILL); // the program is not running yet (or any more): end the sandbox
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const SandboxCommand command = SandboxCommand::fromArguments(std::vector<std::string>(argv + 1, argv + argc));
        const SandboxProfile profile = SandboxProfile::parse(readProfile(command.profilePath()));
        SandboxEnvironment::Entries environment;
        if (const char* named = ::getenv(SandboxEnvironment::descriptorVariable)) {
            const int fd = SandboxEnvironment::descriptor(named);
            if (fd < 0)
                throw SandboxError("QUORVEL_SANDBOX_ENVIRONMENT_FD does not name a descriptor");
            environment = SandboxEnvironment::read(fd);
        }
        struct stat bwrap {};
        if (::stat(QUORVEL_BWRAP_PATH, &bwrap) != 0)
            throw SandboxError("bubblewrap is not installed (" QUORVEL_BWRAP_PATH
                               " is missing); install the package \"bubblewrap\"");
        Supervisor supervisor;
        return supervisor.run(command, profile, environment);
    } catch (const SandboxError& e) {
        return failure(e.what());
    } catch (const std::exception& e) {
        return failure(std::string("unexpected failure: ") + e.what());
    }
}
