/*
 * Turns the launcher's arguments into checked paths, then those paths and a profile into the
 * argument list for bubblewrap. fromArguments first checks the form of the command line and the
 * text of each path, then looks at the disk; nothing is returned unless all of it holds.
 * bubblewrapArguments resolves the folders again, so one that vanished in between is noticed, and
 * walks the rules in profile order, because bubblewrap carries out its mount options in the order
 * given. Failures found by these checks are thrown as SandboxError.
 */
#include "platform/sandbox/SandboxCommand.h"

#include "platform/sandbox/SandboxError.h"
#include "platform/sandbox/SandboxPaths.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel::sandbox {

namespace {

constexpr std::string_view kDataDirectoryParameter = "ZENTROVA_DIR=";

std::string quoted(std::string_view s)
{
    return "\"" + std::string(s) + "\"";
}

// Tells the two ways a path can be refused apart, so that each gets its own message. The result
// has no repeated or trailing slashes, which the plain text comparisons of paths later on depend
// on.
std::string checkedPath(std::string_view what, std::string_view path)
{
    if (path.empty() || path.front() != '/')
        throw SandboxError(std::string(what) + " must be an absolute path: " + quoted(path));
    const auto normalized = SandboxPaths::normalizedAbsolute(path);
    if (!normalized)
        throw SandboxError(std::string(what) + " must not contain \".\" or \"..\": " + quoted(path));
    return *normalized;
}

// Accepts the prefix, an optional minus sign and 1 to 19 digits: "Agent_-42" passes, while
// "Agent_", "Agent_-" and "Agent_4a" do not. The id is never converted to a number, so no overflow
// can arise.
bool isAgentFolderName(std::string_view name)
{
    constexpr std::string_view prefix = "Agent_";
    if (name.substr(0, prefix.size()) != prefix)
        return false;
    std::string_view id = name.substr(prefix.size());
    if (!id.empty() && id.front() == '-')
        id.remove_prefix(1);
    if (id.empty() || id.size() > 19)
        return false;
    for (char c : id) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// Without followLinks a symbolic link to a folder counts as no folder. A path that cannot be
// examined gives false too.
bool isDirectory(const std::string& path, bool followLinks = true)
{
    struct stat st {};
    const int rc = followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    return rc == 0 && S_ISDIR(st.st_mode);
}

// Looks at the entry itself, so a link whose target is missing still exists here. A system link
// can thus be copied as it stands, and no folder creation is tried where such a link holds the
// name.
bool exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string errnoText()
{
    return std::strerror(errno);
}

} // namespace

SandboxCommand SandboxCommand::fromArguments(const std::vector<std::string>& arguments)
{
    // The count is tested first, which keeps the fixed indexes after it in range. compare() takes
    // at most the prefix's length, so a shorter argument simply differs.
    if (arguments.size() != 7 || arguments[0] != "-D" || arguments[2] != "-f" || arguments[5] != "-u"
        || arguments[1].compare(0, kDataDirectoryParameter.size(), kDataDirectoryParameter) != 0) {
        throw SandboxError("usage: quorvel-sandbox -D ZENTROVA_DIR=<data directory> -f <profile> <python> -u <agent.py>");
    }

    SandboxCommand command;
    // Nothing after the "=" leaves an empty view, which checkedPath refuses as not absolute.
    command.m_dataDirectory
        = checkedPath("the data directory", std::string_view(arguments[1]).substr(kDataDirectoryParameter.size()));
    command.m_profilePath = checkedPath("the sandbox profile", arguments[3]);
    command.m_python = checkedPath("the interpreter", arguments[4]);
    command.m_agentProgram = checkedPath("the agent program", arguments[6]);
    const std::string& data = command.m_dataDirectory;

    // Normalizing has already reduced "//" to "/", so this one comparison covers every spelling of
    // the root. The paths built below by appending to the data directory rely on it not ending in
    // a slash.
    if (data == "/")
        throw SandboxError("the data directory must not be the root folder");
    if (!isDirectory(data))
        throw SandboxError("the data directory does not exist: " + quoted(data));

    // The program is <D>/Agent_<id>/agent.py, by name and on disk.
    command.m_agentDirectory = SandboxPaths::parent(command.m_agentProgram);
    const std::string& agent = command.m_agentDirectory;
    // Compares names only. With the data directory /srv/q, /srv/q/Agent_7/agent.py passes, but
    // /srv/q/x/Agent_7/agent.py fails because the agent folder's parent is /srv/q/x.
    if (SandboxPaths::fileName(command.m_agentProgram) != "agent.py" || SandboxPaths::parent(agent) != data
        || !isAgentFolderName(SandboxPaths::fileName(agent))) {
        throw SandboxError("the agent program must be \"agent.py\" in an agent folder (\"Agent_\" and the agent id) "
                           "directly inside the data directory: "
                           + quoted(command.m_agentProgram));
    }
    // Links are not followed here: a link named like an agent folder is refused even when it leads
    // to a real folder.
    if (!isDirectory(agent, false))
        throw SandboxError("the agent folder does not exist or is not a folder: " + quoted(agent));
    // Both sides are resolved, so a link above or at the data directory does no harm to the
    // comparison: if /home/q leads to /mnt/q, the agent folder resolves to /mnt/q/Agent_7 and its
    // parent still matches.
    const auto canonicalData = SandboxPaths::canonical(data);
    const auto canonicalAgent = SandboxPaths::canonical(agent);
    if (!canonicalData || !canonicalAgent || SandboxPaths::parent(*canonicalAgent) != *canonicalData)
        throw SandboxError("the agent folder is not inside the data directory: " + quoted(agent));
    struct stat program {};
    if (::stat(command.m_agentProgram.c_str(), &program) != 0 || !S_ISREG(program.st_mode))
        throw SandboxError("the agent program does not exist: " + quoted(command.m_agentProgram));

    // isWithin also accepts the folder itself, hence the second test.
    if (!SandboxPaths::isWithin(command.m_python, data + "/python") || command.m_python == data + "/python")
        throw SandboxError("the interpreter must lie in the data directory's \"python\" folder: " + quoted(command.m_python));
    // X_OK on a folder means that it may be searched, so a folder would pass access() and has to
    // be ruled out separately.
    if (::access(command.m_python.c_str(), X_OK) != 0 || isDirectory(command.m_python))
        throw SandboxError("the interpreter cannot be run: " + quoted(command.m_python));

    struct stat profile {};
    if (::stat(command.m_profilePath.c_str(), &profile) != 0 || !S_ISREG(profile.st_mode))
        throw SandboxError("the sandbox profile does not exist: " + quoted(command.m_profilePath));
    return command;
}

// Builds the list in a fixed order: namespaces and capabilities, the mounts of the rules, the
// read-only remounts, then the environment and the command. Both descriptors must still be open in
// the process that becomes bubblewrap, as only their numbers are passed.
std::vector<std::string> SandboxCommand::bubblewrapArguments(const SandboxProfile& profile, int statusFd, int environmentFd,
                                                             bool ownUserNamespace) const
{
    std::vector<std::string> args;
    if (ownUserNamespace)
        args.push_back("--unshare-user");
    // Every capability goes, with or without a user namespace: a launcher run by root must not
    // pass on the power to mount, make device nodes or open host files by handle.
    args.insert(args.end(), {"--cap-drop", "ALL"});
    // The new session takes away the controlling terminal, so the program cannot push input into
    // the launcher's terminal. The "-try" form lets bubblewrap go on where the kernel has no
    // cgroup namespaces.
    args.insert(args.end(),
                {
                    "--die-with-parent",
                    "--new-session",
                    "--unshare-pid",
                    "--unshare-ipc",
                    "--unshare-uts",
                    "--unshare-cgroup-try",
                });
    if (!profile.sharesNetwork())
        args.push_back("--unshare-net");

    const auto canonicalData = SandboxPaths::canonical(m_dataDirectory);
    const auto canonicalAgent = SandboxPaths::canonical(m_agentDirectory);
    if (!canonicalData || !canonicalAgent)
        throw SandboxError("the data directory or the agent folder disappeared");

    // The data directory is an empty read-only folder of its own inside the sandbox, holding only
    // what the rules open in it, wherever it lies on the host.
    bool dataDirectoryMounted = false;
    // The continue statements inside the switch move on to the next rule, so only rules for the
    // data directory or the agent folder reach the code after it.
    for (const SandboxRule& rule : profile.rules()) {
        const auto fail = [&rule](const std::string& what) -> SandboxError {
            return SandboxError("sandbox profile, line " + std::to_string(rule.line) + ": " + what);
        };
        using Kind = SandboxRule::Kind;
        switch (rule.kind) {
        case Kind::System: {
            // A system path this host does not have is skipped, so one profile can serve hosts
            // with different layouts.
            if (!exists(rule.path))
                continue;
            char target[4096];
            // readlink fails on anything but a link, which selects the bind below. It writes no
            // terminating NUL, so the string is built from the returned length. A link such as
            // /bin to usr/bin is recreated as a link, with its relative target unchanged.
            const ssize_t length = ::readlink(rule.path.c_str(), target, sizeof target - 1);
            if (length > 0) {
                args.insert(args.end(), {"--symlink", std::string(target, static_cast<size_t>(length)), rule.path});
            } else {
                args.insert(args.end(), {"--ro-bind", rule.path, rule.path});
            }
            continue;
        }
        case Kind::Tmpfs: args.insert(args.end(), {"--tmpfs", rule.path}); continue;
        case Kind::Proc: args.insert(args.end(), {"--proc", rule.path}); continue;
        case Kind::Dev: args.insert(args.end(), {"--dev", rule.path}); continue;
        default: break;
        }

        // A path inside the data directory or the agent folder: the sandbox shows it under the
        // name the program was given, and it must really lie inside its base folder.
        const bool inAgent = rule.path.rfind("${AGENT_DIR}", 0) == 0;
        // base gives the name seen in the sandbox, canonicalBase the real place that resolved
        // sources are compared with.
        const std::string& base = inAgent ? m_agentDirectory : m_dataDirectory;
        const std::string& canonicalBase = inAgent ? *canonicalAgent : *canonicalData;
        // A rule path that does not start with the agent placeholder is taken to start with the
        // data directory's. For example "${AGENT_DIR}/work" leaves "/work", which is appended to
        // the agent folder.
        const std::string rest
            = rule.path.substr(inAgent ? std::string_view("${AGENT_DIR}").size() : std::string_view("${ZENTROVA_DIR}").size());
        const std::string path = base + rest;

        // Makes only the last folder of the path. If its parent is missing too, nothing is made
        // and the rule is skipped below as unresolved.
        if (rule.kind == Kind::WritableCreate && !exists(path) && isDirectory(SandboxPaths::parent(path))) {
            // The parent may be reached through a link: create nothing outside the base folder.
            const auto parent = SandboxPaths::canonical(SandboxPaths::parent(path));
            if (!parent || !SandboxPaths::isWithin(*parent, canonicalBase))
                throw fail(quoted(path) + " leads outside " + quoted(base));
            // EEXIST is accepted because another process may have made the folder since the test
            // above.
            if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
                throw fail("cannot create " + quoted(path) + ": " + errnoText());
        }
        // Must come after the creation above, or a new folder would not resolve.
        const auto source = SandboxPaths::canonical(path);
        if (!source) {
            // Only the plain read-only and writable kinds insist on their path; the other kinds
            // are dropped silently when it is missing.
            if (rule.kind == Kind::ReadOnly || rule.kind == Kind::Writable)
                throw fail(quoted(path) + " does not exist");
            continue;
        }
        if (!SandboxPaths::isWithin(*source, canonicalBase))
            throw fail(quoted(path) + " leads outside " + quoted(base));
        // The empty folder has to come before the first bind into it and only once, since a second
        // one would hide the binds already made.
        if (!dataDirectoryMounted) {
            args.insert(args.end(), {"--tmpfs", m_dataDirectory});
            dataDirectoryMounted = true;
        }
        const bool writable = rule.kind == Kind::Writable || rule.kind == Kind::WritableTry || rule.kind == Kind::WritableCreate;
        // The resolved path is the source and the given name the target, so the program finds its
        // files where its arguments say they are.
        args.insert(args.end(), {writable ? "--bind" : "--ro-bind", *source, path});
    }

    // The folders leading to the mounts are made in a private root; nothing may be written there.
    if (dataDirectoryMounted)
        args.insert(args.end(), {"--remount-ro", m_dataDirectory});
    // The remounts follow all binds because bubblewrap must still create mount points until then.
    // They do not reach into the mounts below, so writable binds stay writable.
    args.insert(args.end(), {"--remount-ro", "/"});
    args.insert(args.end(), {"--args", std::to_string(environmentFd)});
    // The change of folder happens inside the sandbox, so some rule must have opened the agent
    // folder there. "--" ends bubblewrap's own options.
    args.insert(
        args.end(),
        {"--chdir", m_agentDirectory, "--json-status-fd", std::to_string(statusFd), "--", m_python, "-u", m_agentProgram});
    return args;
}

} // namespace quorvel::sandbox
