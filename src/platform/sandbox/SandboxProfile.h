#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel::sandbox {

// One line of a sandbox profile: what appears at a path inside the sandbox.
struct SandboxRule {
    enum class Kind {
        System, // "system PATH": a host path, read-only (a symbolic link stays a link); skipped when missing
        ReadOnly, // "ro PATH": read-only; the path must exist
        ReadOnlyTry, // "ro-try PATH": read-only when it exists
        Writable, // "rw PATH": writable; the path must exist
        WritableTry, // "rw-try PATH": writable when it exists
        WritableCreate, // "rw-create PATH": a writable folder, created when missing if its parent exists
        Tmpfs, // "tmpfs PATH": an empty private folder in memory
        Proc, // "proc PATH": a process file system of the sandbox's own processes
        Dev, // "dev PATH": a minimal device folder (null, zero, random, tty, ...)
    };
    Kind kind;
    std::string path; // absolute, or starting with ${ZENTROVA_DIR} or ${AGENT_DIR}
    int line = 0;
};

// The rules of what a sandboxed program may see, read from a small text file:
//
//   # comment
//   network shared|none
//   <kind> <path>
//
// Kinds are listed in SandboxRule. Paths are absolute host paths, or begin with ${ZENTROVA_DIR}
// (the data directory) or ${AGENT_DIR} (the agent's folder); they never contain "." or "..".
// Rules apply in file order, so a later rule may open a writable folder inside a read-only one.
// Nothing that no rule names is visible inside the sandbox.
class SandboxProfile {
public:
    // Reads a profile; throws SandboxError naming the line of the first mistake.
    static SandboxProfile parse(std::string_view text);

    bool sharesNetwork() const { return m_sharesNetwork; }
    const std::vector<SandboxRule>& rules() const { return m_rules; }

private:
    bool m_sharesNetwork = false;
    std::vector<SandboxRule> m_rules;
};

} // namespace quorvel::sandbox
