#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel::sandbox {

// Path checks of the sandbox launcher. Paths are plain file-system paths.
struct SandboxPaths {
    // The path with repeated and trailing slashes removed, when it is absolute and has no "." or
    // ".." component; otherwise no value.
    static std::optional<std::string> normalizedAbsolute(std::string_view path);
    // Whether path is dir itself or lies below it (both normalized).
    static bool isWithin(std::string_view path, std::string_view dir);
    // The path with every symbolic link resolved, or no value when it does not exist.
    static std::optional<std::string> canonical(const std::string& path);
    // The last component of a normalized path.
    static std::string_view fileName(std::string_view path);
    // A normalized path without its last component ("/" for a top-level entry).
    static std::string parent(std::string_view path);
};

} // namespace quorvel::sandbox
