// The sandbox profile of desktop agents: reading a profile and turning it into bubblewrap's
// arguments for an agent in a scratch data directory.
//
// The scratch data directory D holds an interpreter, an agent folder with its program and a
// symbolic link out of the agent folder to a sibling folder. Properties: a profile reads or fails
// with a SandboxError naming a line; setting up the sandbox never creates anything outside D (not
// through the link either); every path the sandbox binds from D lies inside D.

#include "FuzzSupport.h"

#include "platform/sandbox/SandboxCommand.h"
#include "platform/sandbox/SandboxError.h"
#include "platform/sandbox/SandboxProfile.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

using namespace quorvel::sandbox;
namespace fs = std::filesystem;

namespace {

struct Scratch {
    fs::path root;
    fs::path data;
    fs::path outside;
    std::vector<std::string> arguments;
};

const Scratch& scratch()
{
    static const Scratch s = [] {
        static const quorvel::fuzz::ScratchFolder folder("quorvel-fuzz-sandbox");
        Scratch made;
        made.root = folder.path();
        made.data = made.root / "data";
        made.outside = made.root / "outside";
        return made;
    }();
    return s;
}

// Lays out D afresh: python/bin/python, Agent_1/agent.py and Agent_1/escape -> the outside folder.
void layOut(const Scratch& s)
{
    fs::remove_all(s.data);
    fs::remove_all(s.outside);
    fs::create_directories(s.data / "python" / "bin");
    fs::create_directories(s.data / "Agent_1");
    fs::create_directories(s.outside);
    std::ofstream(s.data / "python" / "bin" / "python") << "#!/bin/sh\n";
    fs::permissions(s.data / "python" / "bin" / "python", fs::perms::owner_all);
    std::ofstream(s.data / "Agent_1" / "agent.py") << "print('agent')\n";
    std::ofstream(s.root / "profile") << "network none\n";
    fs::create_directory_symlink(s.outside, s.data / "Agent_1" / "escape");
}

bool isInside(const std::string& path, const fs::path& folder)
{
    const std::string base = folder.string();
    return path == base || path.rfind(base + "/", 0) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::optional<SandboxProfile> profile;
    try {
        profile.emplace(SandboxProfile::parse(quorvel::fuzz::asText(data, size)));
    } catch (const SandboxError& error) {
        FUZZ_CHECK(std::string_view(error.what()).rfind("sandbox profile, line ", 0) == 0,
                   "a profile error does not name its line");
        return 0;
    }

    const Scratch& s = scratch();
    layOut(s);
    const SandboxCommand command = SandboxCommand::fromArguments(
        {"-D", "ZENTROVA_DIR=" + s.data.string(), "-f", (s.root / "profile").string(),
         (s.data / "python" / "bin" / "python").string(), "-u", (s.data / "Agent_1" / "agent.py").string()});
    std::vector<std::string> arguments;
    try {
        arguments = command.bubblewrapArguments(*profile, 3, 5, true);
    } catch (const SandboxError&) {
    }

    FUZZ_CHECK(fs::is_empty(s.outside), "setting up the sandbox created something outside the data directory");
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(s.root, error)) {
        const std::string name = entry.path().filename().string();
        FUZZ_CHECK(name == "data" || name == "outside" || name == "profile",
                   "setting up the sandbox created something beside the data directory");
    }
    for (std::size_t i = 0; i + 2 < arguments.size(); ++i) {
        if (arguments[i] == "--bind" || arguments[i] == "--ro-bind") {
            const std::string& source = arguments[i + 1];
            if (isInside(arguments[i + 2], s.data))
                FUZZ_CHECK(isInside(source, s.data), "the sandbox binds a path of the data directory from elsewhere");
            i += 2;
        }
    }
    return 0;
}
