// Cold start and peak memory of the sign-in and the signed-in window, each measured against an
// empty Qt Widgets window in the same run. The benchmark serves the stand-in backend with 100
// agents and starts a child process per measurement (offscreen platform, scratch home), each
// reporting its first paint and then its peak memory:
//   empty   the baseline: startup_empty_window, a plain program linking only Qt Widgets, with
//           one empty 1056 x 640 QWidget: start to its first paint;
//   text    the same program with one label of one line in its window: the least any window that
//           shows text costs over the empty one;
//   own-empty  the same empty window from startup_window, which links what the quorvel
//           executable links: what loading the application's libraries costs before it does
//           anything;
//   window  startup_window with the application's MainWindow over a real AppState signed in
//           against the stand-in: start to the first paint of an agent row after its session has
//           listed the 100 agents;
//   login   the same window and state with nobody signed in: start to the first paint of the
//           sign-in screen;
//   loaded  the signed-in window, then 10,000 chat messages of the selected agent and 100,000 log
//           lines of one agent dispatched through the state as chat frames; peak memory after.
// A signed-in start finds the settings and object store of an earlier start; the sign-in window
// is a first start. Start times run from the parent starting the child to the moment of the paint
// the child reports (medians of 15 runs, and the median of the runs' ratios); peak memory is the
// child's VmHWM once the window has settled (what start-up leaves for the turns after that paint
// has run). Given three processors or more, the stand-in (the parent) keeps the last of them to
// itself and the children run on the others: the stand-in plays a backend on another machine, and
// its answers should not take the processors the measured program starts on.
// QUORVEL_BENCH_MESSAGES and QUORVEL_BENCH_LOGS change the loaded amounts, to tell what each
// costs; QUORVEL_BENCH_TRACE makes a child write the time of each step of its start and where its
// memory lies.
#include "support/StartupRun.h"

#include "standin/StandinScript.h"
#include "standin/StandinServer.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <vector>

#include <sched.h>

using namespace quorvel;
using namespace quorvel::bench::startup;

namespace {

constexpr int kRuns = 15;

// The processors the children run on: all the benchmark was given but the one kept for the
// stand-in (set in main(), before any thread starts).
cpu_set_t& childProcessors()
{
    static cpu_set_t set;
    return set;
}

void keepAProcessorForTheStandin()
{
    cpu_set_t all;
    CPU_ZERO(&all);
    if (sched_getaffinity(0, sizeof all, &all) != 0 || CPU_COUNT(&all) < 3) {
        childProcessors() = all;
        return;
    }
    int last = CPU_SETSIZE - 1;
    while (!CPU_ISSET(last, &all))
        --last;
    cpu_set_t own;
    CPU_ZERO(&own);
    CPU_SET(last, &own);
    childProcessors() = all;
    CPU_CLR(last, &childProcessors());
    sched_setaffinity(0, sizeof own, &own);
}
// ---- Parent side --------------------------------------------------------------------------

QJsonObject scriptWith100Agents()
{
    QFile file(QStringLiteral(QUORVEL_SOURCE_DIR "/tools/standin/default-script.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QJsonObject script = QJsonDocument::fromJson(file.readAll()).object();
    QJsonArray routes = script.value(QStringLiteral("routes")).toArray();
    for (qsizetype r = 0; r < routes.size(); ++r) {
        QJsonObject route = routes[r].toObject();
        if (route.value(QStringLiteral("path")).toString() != QStringLiteral("/v1/agents"))
            continue;
        QJsonObject envelope = route.value(QStringLiteral("envelope")).toObject();
        const QJsonArray listed = envelope.value(QStringLiteral("agents")).toArray();
        QJsonArray agents;
        for (int i = 0; i < kAgents; ++i) {
            QJsonObject agent = listed[i % listed.size()].toObject();
            const int id = 2001 + i;
            agent[QStringLiteral("id")] = id;
            agent[QStringLiteral("name")] = QStringLiteral("Agent %1").arg(i + 1);
            agent[QStringLiteral("chatbot_session_id")] = QStringLiteral("session-%1").arg(id);
            agents.append(agent);
        }
        envelope[QStringLiteral("agents")] = agents;
        route[QStringLiteral("envelope")] = envelope;
        routes[r] = route;
        // Each agent as its own record too: the selected one is fetched afresh at start.
        for (const QJsonValue& agent : std::as_const(agents)) {
            routes.append(QJsonObject{
                {QStringLiteral("method"), QStringLiteral("GET")},
                {QStringLiteral("path"), QStringLiteral("/v1/agent/%1").arg(agent[QStringLiteral("id")].toInt())},
                {QStringLiteral("match"), QStringLiteral("exact")},
                {QStringLiteral("envelope"), QJsonObject{{QStringLiteral("agent"), agent}}},
            });
        }
        break;
    }
    script[QStringLiteral("routes")] = routes;
    return script;
}

struct ChildRun {
    double startMs = -1;
    double peakMiB = -1;
};

ChildRun runChildIn(const QString& mode, const standin::StandinServer& server, const QString& home);

// The home folder an earlier start left behind (its settings and object store), made once by a
// start of the sign-in window.
QString earlierStart(const standin::StandinServer& server)
{
    static QTemporaryDir folder;
    static const bool made = runChildIn(QStringLiteral("login"), server, folder.path()).startMs >= 0;
    return made ? folder.path() : QString();
}

ChildRun runChild(const QString& mode, const standin::StandinServer& server)
{
    QTemporaryDir home;
    // A signed-in user has started the application before: the settings and the store are
    // there already. The sign-in window is measured on a first start.
    if (mode == QStringLiteral("window") || mode == QStringLiteral("loaded")) {
        const QString earlier = earlierStart(server);
        QDir(home.path()).mkpath(QStringLiteral("data"));
        for (const QString& file : {QStringLiteral("/quorvel.conf"), QStringLiteral("/data/Agent.store")})
            QFile::copy(earlier + file, home.path() + file);
    }
    return runChildIn(mode, server, home.path());
}

ChildRun runChildIn(const QString& mode, const standin::StandinServer& server, const QString& homePath)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), homePath);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), homePath + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), homePath + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), homePath + QStringLiteral("/.cache"));
    child.setProcessEnvironment(env);
    child.setChildProcessModifier([] { sched_setaffinity(0, sizeof(cpu_set_t), &childProcessors()); });
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (mode == QStringLiteral("empty") || mode == QStringLiteral("text")) {
        child.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/startup_empty_window"));
        if (mode == QStringLiteral("text"))
            child.setArguments({QStringLiteral("--text")});
    } else {
        child.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/startup_window"));
        child.setArguments({QStringLiteral("--child=") + mode, server.baseUrl().toString(), server.chatUrl().toString()});
    }

    ChildRun run;
    QEventLoop loop;
    QByteArray pending;
    long long started = 0;
    // The stand-in answers the child through this thread's event loop, so the parent waits in it.
    QObject::connect(&child, &QProcess::readyReadStandardOutput, &loop, [&] {
        pending += child.readAllStandardOutput();
        qsizetype newline;
        while ((newline = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(newline);
            pending.remove(0, newline + 1);
            if (line.startsWith("PAINTED ") && run.startMs < 0)
                run.startMs = double(line.mid(8).toLongLong() - started) / 1e6;
            else if (line.startsWith("PEAK_KIB "))
                run.peakMiB = line.mid(9).toDouble() / 1024.0;
        }
    });
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&child, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    started = monotonicNanoseconds();
    child.start();
    loop.exec();
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished();
    }
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

void startAndMemoryAgainstAnEmptyWindow(benchmark::State& state)
{
    standin::StandinServer server;
    if (!server.start()) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    const QString problem = standin::StandinScript::apply(server, scriptWith100Agents());
    if (!problem.isEmpty()) {
        state.SkipWithError(qPrintable(problem));
        return;
    }
    std::vector<double> emptyStart, textStart, ownEmptyStart, windowStart, loginStart, emptyPeak, ownEmptyPeak,
        windowPeak, loginPeak, loadedPeak;
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            // Interleaved, so a busy moment of the machine falls on both.
            const ChildRun empty = runChild(QStringLiteral("empty"), server);
            const ChildRun text = runChild(QStringLiteral("text"), server);
            const ChildRun ownEmpty = runChild(QStringLiteral("own-empty"), server);
            const ChildRun window = runChild(QStringLiteral("window"), server);
            const ChildRun login = runChild(QStringLiteral("login"), server);
            if (empty.startMs < 0 || text.startMs < 0 || ownEmpty.startMs < 0 || window.startMs < 0 || login.startMs < 0
                || empty.peakMiB < 0 || ownEmpty.peakMiB < 0 || window.peakMiB < 0 || login.peakMiB < 0) {
                state.SkipWithError("a child did not report");
                return;
            }
            emptyStart.push_back(empty.startMs);
            textStart.push_back(text.startMs);
            windowStart.push_back(window.startMs);
            emptyPeak.push_back(empty.peakMiB);
            ownEmptyStart.push_back(ownEmpty.startMs);
            ownEmptyPeak.push_back(ownEmpty.peakMiB);
            windowPeak.push_back(window.peakMiB);
            loginStart.push_back(login.startMs);
            loginPeak.push_back(login.peakMiB);
        }
        const ChildRun loaded = runChild(QStringLiteral("loaded"), server);
        if (loaded.peakMiB < 0) {
            state.SkipWithError("the loaded child did not report");
            return;
        }
        loadedPeak.push_back(loaded.peakMiB);
    }
    const double empty = median(emptyStart);
    const double window = median(windowStart);
    state.counters["empty_start_ms"] = empty;
    state.counters["window_start_ms"] = window;
    state.counters["start_ratio"] = window / empty;
    // The same, as the middle of the ratios of the runs side by side: less swayed by a slow moment
    // of the machine that falls on one of the two.
    std::vector<double> ratios;
    for (std::size_t i = 0; i < emptyStart.size() && i < windowStart.size(); ++i)
        ratios.push_back(windowStart[i] / emptyStart[i]);
    state.counters["start_ratio_paired"] = median(ratios);
    state.counters["login_start_ms"] = median(loginStart);
    state.counters["login_start_ratio"] = median(loginStart) / empty;
    state.counters["empty_peak_MiB"] = median(emptyPeak);
    state.counters["login_peak_MiB"] = median(loginPeak);
    state.counters["login_over_empty_MiB"] = median(loginPeak) - median(emptyPeak);
    state.counters["window_peak_MiB"] = median(windowPeak);
    state.counters["loaded_peak_MiB"] = median(loadedPeak);
    state.counters["loaded_over_empty_MiB"] = median(loadedPeak) - median(emptyPeak);
    // What no window of the application can go below: one line of text in the empty window, and
    // the empty window with the application's libraries loaded.
    state.counters["text_start_ms"] = median(textStart);
    state.counters["text_start_ratio"] = median(textStart) / empty;
    state.counters["own_empty_start_ratio"] = median(ownEmptyStart) / empty;
    // Against the empty window of the application's own executable: the application's work
    // alone, without the cost of loading its libraries.
    state.counters["own_empty_start_ms"] = median(ownEmptyStart);
    state.counters["own_empty_peak_MiB"] = median(ownEmptyPeak);
    state.counters["own_start_ratio"] = window / median(ownEmptyStart);
    state.counters["loaded_over_own_empty_MiB"] = median(loadedPeak) - median(ownEmptyPeak);
}

} // namespace

BENCHMARK(startAndMemoryAgainstAnEmptyWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    keepAProcessorForTheStandin();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
