/*
 * Sets up what harnesses share: one Qt application per process, and temporary folders tied to an
 * object's lifetime.
 */
#include "FuzzSupport.h"

#include <QCoreApplication>

#include <string>
#include <system_error>

#include <stdlib.h>

namespace quorvel::fuzz {

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    // Qt keeps referring to argc and argv, so they must outlive the application.
    static int argc = 1;
    static char name[] = "quorvel-fuzz";
    static char* argv[] = {name, nullptr};
    // Lives for the whole process, like the application's own.
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
}

ScratchFolder::ScratchFolder(const char* prefix)
{
    // mkdtemp writes the final name over the X's, so the string must be writable.
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr, "no scratch folder");
    m_path = std::filesystem::canonical(pattern);
}

ScratchFolder::~ScratchFolder()
{
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
}

} // namespace quorvel::fuzz
