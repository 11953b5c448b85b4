/*
 * Lets a root launcher run bubblewrap under an id without an account, by way of an idmapped mount
 * of the data directory. The calls must come in the order prepare, mount, become: attaching the
 * mount needs the root rights that become gives up for good. Between prepare and mount the object
 * owns the detached mount through m_tree, and the destructor closes it if it was never attached.
 */
#include "platform/sandbox/SandboxHostUser.h"

#include "platform/sandbox/SandboxError.h"
#include "platform/sandbox/SandboxPaths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <linux/mount.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvel::sandbox {

namespace {

// How many ids after kFirstUid are tried when an account has one.
constexpr uid_t kCandidates = 16;

// True only for a normal exit with status 0; a child killed by a signal counts as failed.
bool waitFor(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Groups go first, because after the user id changes the process may no longer set them. Real,
// effective and saved ids are all replaced, so root cannot be taken back.
bool becomeUser(uid_t uid)
{
    return ::setgroups(0, nullptr) == 0 && ::setresgid(uid, uid, uid) == 0 && ::setresuid(uid, uid, uid) == 0;
}

// Whether `uid` may make a user namespace of its own, as bubblewrap (not set-user-ID) will for it.
bool canMakeUserNamespace(uid_t uid)
{
    // Tried in a child, since neither the change of user nor the new namespace could be undone
    // here. _exit keeps the child from running the launcher's exit handlers.
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0)
        ::_exit(becomeUser(uid) && ::unshare(CLONE_NEWUSER) == 0 ? 0 : 1);
    return waitFor(pid);
}

// Writes in a single call, as the kernel accepts an id map only once and whole; a short write is
// therefore a failure and is not continued.
bool writeText(const std::string& path, const std::string& text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

// A user namespace whose root is `uid` on the host: the mapping of the mount. -1 when it cannot
// be made. A helper process makes it; its maps are written from here, which root may do.
int mappingNamespace(uid_t uid)
{
    // The child reports through ready that it has tried to enter its namespace, then waits on
    // done. It must stay alive until its /proc entry has been used; after that the open descriptor
    // keeps the namespace in being.
    int ready[2];
    int done[2];
    if (::pipe2(ready, O_CLOEXEC) != 0)
        return -1;
    if (::pipe2(done, O_CLOEXEC) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return -1;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        ::close(done[1]);
        char made = ::unshare(CLONE_NEWUSER) == 0 ? 1 : 0;
        (void)!::write(ready[1], &made, 1);
        (void)!::read(done[0], &made, 1); // until the namespace is held open
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(done[0]);
    int ns = -1;
    char made = 0;
    // If the child dies early, this read ends with 0 bytes instead of hanging, because the parent
    // has closed its own writing end.
    if (pid > 0 && ::read(ready[0], &made, 1) == 1 && made == 1) {
        const std::string process = "/proc/" + std::to_string(pid);
        // One id is mapped, 0 inside to uid outside: for kFirstUid the line reads "0 2147418112
        // 1". The same number serves as user and group.
        const std::string map = "0 " + std::to_string(uid) + " 1\n";
        if (writeText(process + "/uid_map", map) && writeText(process + "/gid_map", map))
            ns = ::open((process + "/ns/user").c_str(), O_RDONLY | O_CLOEXEC);
    }
    ::close(ready[0]);
    ::close(done[1]);
    // Closing done just before ends the child's read; waiting with it still open would block both
    // processes.
    if (pid > 0)
        waitFor(pid);
    return ns;
}

// "/home/u/data" gives "/home"; "/data" has no further slash and is returned whole.
std::string topFolder(const std::string& path)
{
    const size_t slash = path.find('/', 1);
    return slash == std::string::npos ? path : path.substr(0, slash);
}

} // namespace

SandboxHostUser::SandboxHostUser(SandboxHostUser&& other) noexcept
    : m_uid(other.m_uid), m_dataDirectory(std::move(other.m_dataDirectory)), m_tree(other.m_tree)
{
    // Leaves one owner of the descriptor, so it is not closed twice.
    other.m_tree = -1;
}

SandboxHostUser::~SandboxHostUser()
{
    if (m_tree >= 0)
        ::close(m_tree);
}

std::optional<SandboxHostUser> SandboxHostUser::prepare(const std::string& dataDirectory, const SandboxProfile& profile,
                                                        const char* bwrapPath)
{
    if (::geteuid() != 0 || dataDirectory.size() < 2 || dataDirectory.front() != '/')
        return std::nullopt;
    // Only the data directory may change under the cover of its top folder.
    const std::string top = topFolder(dataDirectory);
    // The cover would hide a bubblewrap below the top folder before it could be started.
    if (SandboxPaths::isWithin(bwrapPath, top))
        return std::nullopt;
    // Both directions matter: a system path below the top folder would be hidden, and one that
    // contains it would show the cover in place of the host's files.
    for (const SandboxRule& rule : profile.rules()) {
        if (rule.kind == SandboxRule::Kind::System
            && (SandboxPaths::isWithin(rule.path, top) || SandboxPaths::isWithin(top, rule.path)))
            return std::nullopt;
    }

    // The id must be free as a user and as a group, since become() takes it for both. The search
    // gives up after kCandidates ids.
    uid_t uid = kFirstUid;
    while (uid < kFirstUid + kCandidates && (::getpwuid(uid) || ::getgrgid(uid)))
        ++uid;
    if (uid == kFirstUid + kCandidates || !canMakeUserNamespace(uid))
        return std::nullopt;

    const int ns = mappingNamespace(uid);
    if (ns < 0)
        return std::nullopt;
    int tree = -1;
    // Private propagation comes before any mounting, or the cover made by mount() could spread to
    // the host's namespace.
    if (::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0) {
        // The clone is detached and refers to the folder itself, not its path, so it stays usable
        // once the path is covered. The kernel sets an id mapping only on a mount that is not yet
        // attached.
        tree = static_cast<int>(::syscall(SYS_open_tree, AT_FDCWD, dataDirectory.c_str(), OPEN_TREE_CLONE | OPEN_TREE_CLOEXEC));
        mount_attr attributes{};
        attributes.attr_set = MOUNT_ATTR_IDMAP;
        attributes.userns_fd = static_cast<__u64>(ns);
        if (tree >= 0 && ::syscall(SYS_mount_setattr, tree, "", AT_EMPTY_PATH, &attributes, sizeof attributes) != 0) {
            ::close(tree);
            tree = -1;
        }
    }
    ::close(ns);
    if (tree < 0)
        return std::nullopt;
    return SandboxHostUser(uid, dataDirectory, tree);
}

void SandboxHostUser::mount()
{
    const auto fail = [](const std::string& what) {
        return SandboxError("cannot show the data directory to the agent's own user: " + what + ": " + std::strerror(errno));
    };
    const std::string top = topFolder(m_dataDirectory);
    // The cover belongs to root with mode 0755, so the agent's user can pass through it but not
    // write in it.
    if (::mount("tmpfs", top.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "mode=0755") != 0)
        throw fail("covering " + top);
    // Remakes the folders that lead to the mount point. For "/home/u/data" the rounds give
    // "/home", which exists already, and "/home/u"; the last component is made after the loop.
    for (size_t slash = m_dataDirectory.find('/', top.size()); slash != std::string::npos;
         slash = m_dataDirectory.find('/', slash + 1)) {
        const std::string folder = m_dataDirectory.substr(0, slash);
        if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
            throw fail("making " + folder);
    }
    // When the data directory is itself a top folder, the cover serves as the mount point and
    // nothing is made.
    if (m_dataDirectory != top && ::mkdir(m_dataDirectory.c_str(), 0755) != 0 && errno != EEXIST)
        throw fail("making " + m_dataDirectory);
    if (::syscall(SYS_move_mount, m_tree, "", AT_FDCWD, m_dataDirectory.c_str(), MOVE_MOUNT_F_EMPTY_PATH) != 0)
        throw fail("mounting " + m_dataDirectory);
    ::close(m_tree);
    // The number may be reused for another file, which the destructor must not close.
    m_tree = -1;
}

bool SandboxHostUser::become() const
{
    return becomeUser(m_uid);
}

} // namespace quorvel::sandbox
