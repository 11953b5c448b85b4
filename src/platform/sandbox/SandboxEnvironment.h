#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvel::sandbox {

// The environment of the sandboxed program. It never is the launcher's own: the dynamic loader of
// the launcher and of bubblewrap reads its own environment before any check could run, so what the
// program is given travels apart, through an open file whose descriptor the launcher's variable
// QUORVEL_SANDBOX_ENVIRONMENT_FD names. The file holds "NAME=VALUE" entries, each ended by a NUL
// byte. Inside the sandbox bubblewrap starts the program with exactly these variables; without the
// descriptor the program gets none.
struct SandboxEnvironment {
    using Entries = std::vector<std::pair<std::string, std::string>>;

    // The launcher's variable that names the descriptor.
    static constexpr const char* descriptorVariable = "QUORVEL_SANDBOX_ENVIRONMENT_FD";
    // The largest environment taken, in bytes (a process's environment must fit beside its
    // arguments in a few MiB anyway).
    static constexpr std::size_t maximumSize = 1024 * 1024;

    // Reads the entries from fd until its end and closes it. Throws SandboxError when it cannot be
    // read, is larger than maximumSize, or holds an entry without a name or without "=".
    static Entries read(int fd);
    // The descriptor named by `value` (the variable's text), or -1 when it names none.
    static int descriptor(const char* value);
    // The entries as text for the file.
    static std::string encoded(const Entries& entries);
    // bubblewrap arguments that give the program exactly these variables ("--clearenv", then
    // "--setenv NAME VALUE" for each), separated and ended by NUL bytes, as "--args" reads them:
    // so no value shows on bubblewrap's command line.
    static std::string bubblewrapArguments(const Entries& entries);
    // A file in memory holding `text`, positioned at its start and closed on exec; -1 with errno
    // set when it cannot be made.
    static int memoryFile(const char* name, const std::string& text);
};

} // namespace quorvel::sandbox
