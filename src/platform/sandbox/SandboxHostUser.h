#pragma once

#include "platform/sandbox/SandboxProfile.h"

#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>

namespace quorvel::sandbox {

// Who the sandboxed program is on the host when the launcher runs as root. A program that is host
// root, even without a capability, still owns every file of root's and every setting the kernel
// gives root by ownership. So it runs as a user id that no account has (kFirstUid or one of the
// next few), and still reads and writes its folders: the launcher, in a mount namespace of its own,
// puts over the data directory a mount of it that shows root's files as that user's (an idmapped
// mount; what the program writes is stored as root's). Nothing changes on the host.
//
// This needs a kernel and a file system with idmapped mounts (Linux 5.12 and later; ext4, XFS,
// Btrfs and tmpfs since 6.3 among others), and user namespaces for unprivileged users. Where any
// of it is missing, the program runs as host root as before, confined all the same.
class SandboxHostUser {
public:
    static constexpr uid_t kFirstUid = 0x7FFF0000;

    SandboxHostUser(SandboxHostUser&& other) noexcept;
    SandboxHostUser& operator=(SandboxHostUser&&) = delete;
    ~SandboxHostUser();

    // For a launcher run as root: picks the user, and moves the launcher into a mount namespace of
    // its own holding a mount of `dataDirectory` (canonical) that shows root's files as the
    // user's. No value when the launcher is not root or the system cannot do it; nothing that
    // matters has changed then. The bubblewrap at bwrapPath and every "system" path of the profile
    // must lie outside the data directory's top folder, which mount() covers.
    static std::optional<SandboxHostUser> prepare(const std::string& dataDirectory, const SandboxProfile& profile,
                                                  const char* bwrapPath);

    // Puts the mount in place of the data directory: the data directory's top folder (its first
    // component) is covered by an empty folder in memory, and the mount goes to the data
    // directory's path in it. Only the launcher sees this. Throws SandboxError.
    void mount();

    // Becomes the user, with no supplementary groups; called in the child that runs bubblewrap.
    // Returns false when it could not (errno tells why).
    bool become() const;

private:
    SandboxHostUser(uid_t uid, std::string dataDirectory, int tree)
        : m_uid(uid), m_dataDirectory(std::move(dataDirectory)), m_tree(tree)
    {
    }

    uid_t m_uid;
    std::string m_dataDirectory;
    int m_tree; // the mapped mount, not yet attached
};

} // namespace quorvel::sandbox
