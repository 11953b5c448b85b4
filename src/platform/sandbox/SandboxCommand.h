#pragma once

#include "platform/sandbox/SandboxProfile.h"

#include <string>
#include <vector>

namespace quorvel::sandbox {

// The launcher's command line, checked, and the bubblewrap command that runs it:
//
//   quorvel-sandbox -D ZENTROVA_DIR=<D> -f <profile> <python> -u <D>/Agent_<id>/agent.py
//
// D is an existing folder given as an absolute path; the agent program is "agent.py" in an agent
// folder directly inside D (and really there: not a link to elsewhere); the interpreter lies in
// D/python. No path may contain "." or "..".
class SandboxCommand {
public:
    // Checks the arguments that follow the program name; throws SandboxError on any mistake.
    static SandboxCommand fromArguments(const std::vector<std::string>& arguments);

    const std::string& dataDirectory() const { return m_dataDirectory; }
    const std::string& profilePath() const { return m_profilePath; }
    const std::string& python() const { return m_python; }
    const std::string& agentProgram() const { return m_agentProgram; }
    const std::string& agentDirectory() const { return m_agentDirectory; }

    // The arguments of bubblewrap (without its own name) that run the program under the profile,
    // reporting its status on statusFd, with the environment that bubblewrap reads as arguments
    // from environmentFd (SandboxEnvironment::bubblewrapArguments). The program never holds a
    // capability: every one is dropped, and with ownUserNamespace the sandbox also gets a user
    // namespace of its own, so not even a launcher started by root hands it privileges over the
    // host. Checks every path the profile names, creating the folders of "rw-create" rules; throws
    // SandboxError when the sandbox cannot be set up as asked.
    std::vector<std::string> bubblewrapArguments(const SandboxProfile& profile, int statusFd, int environmentFd,
                                                 bool ownUserNamespace) const;

private:
    std::string m_dataDirectory; // normalized, as given
    std::string m_profilePath;
    std::string m_python;
    std::string m_agentProgram;
    std::string m_agentDirectory;
};

} // namespace quorvel::sandbox
