#pragma once
// Thrown by an operation of a session that ended (sign-out, or a sign-in as someone else) while
// the operation waited: its result belongs to nobody. showError ignores it.

#include <exception>

namespace quorvel {

class SessionCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "The session ended."; }
};

} // namespace quorvel
