/*
 * Turns the text of a sandbox profile into a list of rules and a network flag. The parser cuts the
 * text into lines, drops blanks and comments, and splits the rest into a keyword and an argument.
 * A keyword is either the network switch or is looked up in the table of kinds, after which its
 * path is checked and the rule appended in file order. The first mistake throws with its line
 * number, so a caller never receives a half-read profile.
 */
#include "platform/sandbox/SandboxProfile.h"

#include "platform/sandbox/SandboxError.h"
#include "platform/sandbox/SandboxPaths.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace quorvel::sandbox {

namespace {

constexpr std::array<std::pair<std::string_view, SandboxRule::Kind>, 9> kKinds{{
    {"system", SandboxRule::Kind::System},
    {"ro", SandboxRule::Kind::ReadOnly},
    {"ro-try", SandboxRule::Kind::ReadOnlyTry},
    {"rw", SandboxRule::Kind::Writable},
    {"rw-try", SandboxRule::Kind::WritableTry},
    {"rw-create", SandboxRule::Kind::WritableCreate},
    {"tmpfs", SandboxRule::Kind::Tmpfs},
    {"proc", SandboxRule::Kind::Proc},
    {"dev", SandboxRule::Kind::Dev},
}};

std::string_view trim(std::string_view s)
{
    // Carriage returns count as blanks, so a profile with CRLF line ends reads the same as one
    // with LF.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Builds a message piece by piece (GCC 12 warns wrongly about chains of string concatenation).
std::string joined(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (std::string_view part : parts)
        text.append(part);
    return text;
}

[[noreturn]] void lineError(int line, const std::string& what)
{
    // The view of the std::to_string temporary stays valid because the temporary lives until the
    // end of this full expression.
    throw SandboxError(joined({"sandbox profile, line ", std::to_string(line), ": ", what}));
}

// Checks a rule's path: an absolute path, or a variable followed by an absolute remainder.
void checkPath(int line, std::string_view path)
{
    std::string_view rest = path;
    for (std::string_view variable : {std::string_view("${ZENTROVA_DIR}"), std::string_view("${AGENT_DIR}")}) {
        if (path.substr(0, variable.size()) == variable) {
            rest = path.substr(variable.size());
            // A variable alone names the folder itself, so no remainder is needed.
            if (rest.empty())
                return;
            break;
        }
    }
    // Only one variable, at the very start, is accepted: "${HOME}/x" and
    // "${AGENT_DIR}/${AGENT_DIR}" both stop here.
    if (rest.find("${") != std::string_view::npos)
        lineError(line, joined({"unknown variable in \"", path, "\""}));
    const auto normalized = SandboxPaths::normalizedAbsolute(rest);
    // The path must already equal its normalized form; it is rejected, not corrected. "/" is
    // refused both as a host path and as the remainder in "${AGENT_DIR}/".
    if (!normalized || *normalized != rest || rest == "/")
        lineError(line, joined({"\"", path, "\" is not an absolute path without \".\", \"..\" or repeated slashes"}));
}

} // namespace

SandboxProfile SandboxProfile::parse(std::string_view text)
{
    SandboxProfile profile;
    bool networkSet = false;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        // The last line may lack a newline: npos + 1 would wrap to 0 and read the same text
        // forever.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#')
            continue;

        const size_t space = line.find_first_of(" \t");
        if (space == std::string_view::npos)
            lineError(lineNumber, joined({"expected a rule and a path: \"", line, "\""}));
        const std::string_view keyword = line.substr(0, space);
        // The line was trimmed before the split, so something other than a blank follows the
        // keyword and the argument is never empty.
        const std::string_view argument = trim(line.substr(space));

        if (keyword == "network") {
            if (networkSet)
                lineError(lineNumber, "\"network\" is given twice");
            networkSet = true;
            if (argument == "shared")
                profile.m_sharesNetwork = true;
            else if (argument == "none")
                profile.m_sharesNetwork = false;
            else
                lineError(lineNumber, "\"network\" must be \"shared\" or \"none\"");
            continue;
        }

        bool known = false;
        for (const auto& [name, kind] : kKinds) {
            if (keyword != name)
                continue;
            known = true;
            checkPath(lineNumber, argument);
            const bool hostPath = argument.front() == '/';
            // The four kinds listed need a host path, the others a variable: "ro /usr" gives false
            // != true and fails, "tmpfs /tmp" gives true != true and passes.
            if ((kind == SandboxRule::Kind::System || kind == SandboxRule::Kind::Tmpfs || kind == SandboxRule::Kind::Proc
                 || kind == SandboxRule::Kind::Dev)
                != hostPath) {
                lineError(lineNumber,
                          hostPath ? joined({"\"", keyword, "\" takes a path inside ${ZENTROVA_DIR} or ${AGENT_DIR}"})
                                   : joined({"\"", keyword, "\" takes an absolute host path"}));
            }
            // The path is copied because the argument only views the caller's text, which may be a
            // temporary.
            profile.m_rules.push_back(SandboxRule{kind, std::string(argument), lineNumber});
        }
        if (!known)
            lineError(lineNumber, joined({"unknown rule \"", keyword, "\""}));
    }
    return profile;
}

} // namespace quorvel::sandbox
