#pragma once

#include <stdexcept>
#include <string>

namespace quorvel::sandbox {

// Why the sandbox launcher refuses to run a program: a bad command line, a bad profile, or a
// sandbox that cannot be set up. The text is meant for the user.
class SandboxError : public std::runtime_error {
public:
    explicit SandboxError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace quorvel::sandbox
