/*
 * Compares and takes apart paths as text; canonical alone asks the file system. The textual
 * results therefore say nothing about links, and a caller that must know where a path really leads
 * has to resolve it with canonical before isWithin.
 */
#include "platform/sandbox/SandboxPaths.h"

#include <climits>
#include <cstdlib>
#include <memory>

namespace quorvel::sandbox {

std::optional<std::string> SandboxPaths::normalizedAbsolute(std::string_view path)
{
    if (path.empty() || path.front() != '/')
        return std::nullopt;
    std::string result;
    size_t pos = 0;
    // Each round skips slashes and adds one component, so "//a///b/" becomes "/a/b". Only whole
    // components are refused: "..." and ".git" pass.
    while (pos < path.size()) {
        while (pos < path.size() && path[pos] == '/')
            ++pos;
        if (pos == path.size())
            break;
        const size_t end = path.find('/', pos);
        const std::string_view part = path.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        if (part == "." || part == "..")
            return std::nullopt;
        result += '/';
        result += part;
        pos = end == std::string_view::npos ? path.size() : end;
    }
    // The path held nothing but slashes.
    if (result.empty())
        return std::string(1, '/');
    return result;
}

bool SandboxPaths::isWithin(std::string_view path, std::string_view dir)
{
    if (dir == "/")
        return !path.empty() && path.front() == '/';
    // The slash after the prefix is required, so "/a/bc" is not within "/a/b".
    return path == dir || (path.size() > dir.size() && path.substr(0, dir.size()) == dir && path[dir.size()] == '/');
}

std::optional<std::string> SandboxPaths::canonical(const std::string& path)
{
    // Given a null buffer, realpath allocates the result with malloc, hence the release with free.
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved)
        return std::nullopt;
    return std::string(resolved.get());
}

std::string_view SandboxPaths::fileName(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string SandboxPaths::parent(std::string_view path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || slash == 0)
        return "/";
    return std::string(path.substr(0, slash));
}

} // namespace quorvel::sandbox
