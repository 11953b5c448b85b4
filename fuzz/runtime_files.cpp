// The runtime description the backend sends before a desktop agent runs ({"runtime", "env",
// "files"}: files by path relative to the agent's folder, Base64 content) and the preparation of
// the agent's folder from it.
//
// The scratch data directory D holds an agent folder in which the agent has left a link to a
// folder outside D and a link to a file outside D. Properties: the description decodes or fails
// with a DecodingError; the preparation writes nothing outside the agent's folder (not through
// the links either) and fails, if at all, with the file system's error.

#include "FuzzSupport.h"

#include "api/APIManager.h"
#include "api/AgentRuntime.h"
#include "model/Errors.h"
#include "model/JsonCoding.h"
#include "runtime/AgentsManager.h"
#include "runtime/FileSystemError.h"

#include <QEventLoop>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

using namespace quorvel;
namespace fs = std::filesystem;

namespace {

struct Scratch {
    fs::path root;
    fs::path data;
    fs::path agent;
    fs::path outside;
};

const Scratch& scratch()
{
    static const Scratch s = [] {
        static const fuzz::ScratchFolder folder("quorvel-fuzz-runtime");
        Scratch made;
        made.root = folder.path();
        made.data = made.root / "data";
        made.agent = made.data / "Agent_1";
        made.outside = made.root / "outside";
        return made;
    }();
    return s;
}

std::string contentOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void layOut(const Scratch& s)
{
    fs::remove_all(s.data);
    fs::remove_all(s.outside);
    fs::create_directories(s.data / "dependencies");
    fs::create_directories(s.agent / "code");
    fs::create_directories(s.outside);
    std::ofstream(s.data / "dependencies" / "agent.py") << "print('agent')\n";
    std::ofstream(s.outside / "target") << "original";
    fs::create_directory_symlink(s.outside, s.agent / "escape");
    fs::create_symlink(s.outside / "target", s.agent / "code" / "escape-file");
}

bool isInside(const fs::path& path, const fs::path& folder)
{
    const std::string p = path.string();
    const std::string base = folder.string();
    return p == base || p.rfind(base + "/", 0) == 0;
}

// Runs the preparation to its end on this thread's event loop; its failure is rethrown.
PreparedAgent prepare(AgentsManager& manager, AgentPreparation preparation)
{
    QEventLoop loop;
    bool done = false;
    std::exception_ptr failure;
    std::optional<PreparedAgent> result;
    auto body = [&]() -> QCoro::Task<void> {
        try {
            result.emplace(co_await manager.prepareAgentFolder(std::move(preparation)));
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto task = body();
    if (!done)
        loop.exec();
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*result);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::optional<AgentRuntime> runtime;
    try {
        runtime.emplace(decodeJson<AgentRuntime>(QByteArrayView(data, qsizetype(size)), KeyStyle::SnakeCase));
    } catch (const DecodingError&) {
        return 0;
    }

    const Scratch& s = scratch();
    layOut(s);
    // The folder is prepared from the runtime read above; the backend is never asked.
    static APIManager* api = new APIManager(QUrl(), QUrl(), QString());
    static AgentsManager* manager = new AgentsManager(QString::fromStdString(s.data.string()), *api);

    AgentPreparation preparation;
    preparation.agentId = 1;
    preparation.runtimeEnv = runtime->env;
    preparation.runtimeFiles = runtime->files;
    try {
        const PreparedAgent prepared = prepare(*manager, std::move(preparation));
        FUZZ_CHECK(fs::path(prepared.folder.toStdString()) == s.agent, "the agent was prepared in another folder");
    } catch (const FileSystemError&) {
    }

    // Outside the agent's folder: the templates as laid out, the outside folder untouched.
    std::error_code error;
    FUZZ_CHECK(contentOf(s.outside / "target") == "original", "a runtime file was written through a link");
    for (const auto& entry : fs::directory_iterator(s.outside, error))
        FUZZ_CHECK(entry.path().filename() == "target", "a runtime file was written outside the data directory");
    for (const auto& entry : fs::directory_iterator(s.root, error)) {
        const std::string name = entry.path().filename().string();
        FUZZ_CHECK(name == "data" || name == "outside", "a runtime file was written beside the data directory");
    }
    for (auto it = fs::recursive_directory_iterator(s.data, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (isInside(it->path(), s.agent) || isInside(it->path(), s.data / "dependencies"))
            continue;
        FUZZ_CHECK(false, "a runtime file was written outside the agent's folder");
    }
    return 0;
}
