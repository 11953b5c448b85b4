// Unpacking ZIP archives (agent packages and runtime downloads) into a scratch folder.
//
// Properties, after every unpack: nothing was made outside the destination (its sibling folder
// stays empty and nothing appears beside it); no symbolic link inside the destination resolves to
// a place outside it; an unpack that fails leaves nothing behind; progress stays within 0...1;
// failures are ZipError only.

#include "FuzzSupport.h"

#include "runtime/ZipArchive.h"
#include "runtime/ZipError.h"

#include <QString>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

using namespace quorvel;
namespace fs = std::filesystem;

namespace {

const fs::path& scratchRoot()
{
    static const fuzz::ScratchFolder scratch("quorvel-fuzz-zip");
    return scratch.path();
}

bool isInside(const fs::path& path, const fs::path& folder)
{
    const std::string p = path.string();
    const std::string base = folder.string();
    return p == base || p.rfind(base + "/", 0) == 0;
}

void checkLinksStayInside(const fs::path& destination)
{
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(destination, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (!it->is_symlink())
            continue;
        std::error_code resolveError;
        const fs::path resolved = fs::canonical(it->path(), resolveError);
        if (resolveError)
            continue; // a dangling link leads nowhere
        FUZZ_CHECK(isInside(resolved, destination), "an unpacked link resolves outside the destination");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path& root = scratchRoot();
    const fs::path archive = root / "archive.zip";
    const fs::path destination = root / "destination";
    const fs::path outside = root / "outside";
    fs::remove_all(destination);
    fs::remove_all(outside);
    fs::create_directory(outside);
    {
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }

    bool failed = false;
    try {
        ZipArchive::extract(QString::fromStdString(archive.string()), QString::fromStdString(destination.string()),
                            [](double fraction) { FUZZ_CHECK(fraction >= 0.0 && fraction <= 1.0, "progress outside 0...1"); });
    } catch (const ZipError&) {
        failed = true;
    }

    FUZZ_CHECK(fs::is_empty(outside), "the unpack made something outside the destination");
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(root, error)) {
        const std::string name = entry.path().filename().string();
        FUZZ_CHECK(name == "archive.zip" || name == "destination" || name == "outside",
                   "the unpack made something beside the destination");
    }
    if (failed) {
        FUZZ_CHECK(!fs::exists(destination) || fs::is_empty(destination), "a failed unpack left entries behind");
    } else {
        checkLinksStayInside(destination);
    }
    return 0;
}
