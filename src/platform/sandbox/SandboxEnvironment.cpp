/*
 * Carries the program's variables from one process to the next as NUL-separated text in a file.
 * encoded writes the form that read parses back, and bubblewrapArguments turns the same entries
 * into options; memoryFile can hold either text for a reader that is given the descriptor. Entries
 * keep their order, and repeated names are not merged.
 */
#include "platform/sandbox/SandboxEnvironment.h"

#include "platform/sandbox/SandboxError.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace quorvel::sandbox {

SandboxEnvironment::Entries SandboxEnvironment::read(int fd)
{
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // errno is saved because close() may change it before the message is made.
            const int error = errno;
            ::close(fd);
            throw SandboxError(std::string("cannot read the program's environment: ") + std::strerror(error));
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<size_t>(got));
        // Tested after each chunk, so an endless input is held to the limit plus one buffer.
        // Exactly maximumSize bytes are still accepted.
        if (text.size() > maximumSize) {
            ::close(fd);
            throw SandboxError("the program's environment is larger than " + std::to_string(maximumSize / 1024) + " KiB");
        }
    }
    ::close(fd);

    Entries entries;
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t end = rest.find('\0');
        // Text left without a NUL means that the last entry was cut short, so the whole input is
        // refused.
        if (end == std::string_view::npos)
            throw SandboxError("the program's environment does not end with a NUL byte");
        const std::string_view entry = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        const size_t equals = entry.find('=');
        // The first "=" separates: "A=b=c" gives the name A with the value "b=c", and "A=" an
        // empty value. "=x" has no name and is refused.
        if (equals == 0 || equals == std::string_view::npos)
            throw SandboxError("the program's environment holds an entry that is not NAME=VALUE");
        entries.emplace_back(std::string(entry.substr(0, equals)), std::string(entry.substr(equals + 1)));
    }
    return entries;
}

int SandboxEnvironment::descriptor(const char* value)
{
    if (!value)
        return -1;
    const char* end = value + std::strlen(value);
    int fd = -1;
    const auto [stop, error] = std::from_chars(value, end, fd);
    // The whole text must be one number from 0 up: "3" gives 3, while "3x" stops early, "-1" is
    // negative and a number too large for int reports an error.
    if (error != std::errc() || stop != end || stop == value || fd < 0)
        return -1;
    return fd;
}

std::string SandboxEnvironment::encoded(const Entries& entries)
{
    std::string text;
    for (const auto& [name, value] : entries) {
        text.append(name);
        text.push_back('=');
        text.append(value);
        text.push_back('\0');
    }
    return text;
}

std::string SandboxEnvironment::bubblewrapArguments(const Entries& entries)
{
    std::string text("--clearenv");
    text.push_back('\0');
    for (const auto& [name, value] : entries) {
        // Each part gets its own NUL, so spaces or "=" in a value need no quoting.
        for (const std::string_view part : {std::string_view("--setenv"), std::string_view(name), std::string_view(value)}) {
            text.append(part);
            text.push_back('\0');
        }
    }
    return text;
}

int SandboxEnvironment::memoryFile(const char* name, const std::string& text)
{
    // A descriptor meant to survive an exec must have its close-on-exec flag cleared first.
    const int fd = ::memfd_create(name, MFD_CLOEXEC);
    if (fd < 0)
        return -1;
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes is treated as an I/O error, as it would otherwise repeat forever.
        if (n <= 0) {
            const int error = n == 0 ? EIO : errno;
            ::close(fd);
            errno = error;
            return -1;
        }
        written += static_cast<size_t>(n);
    }
    // Writing leaves the position at the end, where a reader of this descriptor would find
    // nothing.
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

} // namespace quorvel::sandbox
