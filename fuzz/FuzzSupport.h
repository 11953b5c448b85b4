#pragma once
// Shared pieces of the fuzz harnesses: a property check that stops the run with a message, and the
// Qt application object that harnesses touching Qt's file, network or event-loop classes need.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

// Stops the run (a finding) when a property of the code under test does not hold.
#define FUZZ_CHECK(condition, message)                                                                                           \
    do {                                                                                                                         \
        if (!(condition)) {                                                                                                      \
            std::fprintf(stderr, "fuzz property failed at %s:%d: %s (%s)\n", __FILE__, __LINE__, message, #condition);           \
            std::abort();                                                                                                        \
        }                                                                                                                        \
    } while (false)

namespace quorvel::fuzz {

// The input as text (bytes as they are; not necessarily UTF-8).
inline std::string_view asText(const std::uint8_t* data, std::size_t size)
{
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// Makes the process's QCoreApplication once (no arguments of its own).
void ensureApplication();

// A fresh folder below the system's temporary folder (canonical path), removed with everything
// in it when the object goes. A harness keeps one in a static for the whole run.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace quorvel::fuzz
