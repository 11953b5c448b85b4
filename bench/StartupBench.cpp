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
//   window  startup_window, which starts as the executable does (startApplication()), signed in
//           against the stand-in: start to the first paint of the signed-in content (the agent
//           list still loading), and start to the first paint of an agent row after its session
//           has listed the 100 agents;
//   login   the same start with nobody signed in: start to the first paint of the sign-in screen;
//   loaded  the signed-in window, then 10,000 chat messages of the selected agent and 100,000 log
//           lines of one agent dispatched through the state as chat frames; peak memory after.
// A signed-in start finds the home (settings, object store) of an earlier start that signed in,
// and its token in the Secret Service of the run (scripts/bench.sh runs the benchmark in a private
// one); the sign-in window is a first start. Both are development starts pointed at the stand-in. Start times run from the parent starting the child to the moment of the paint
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
#include <QFileInfo>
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
    QJsonObject backend = script.value(QStringLiteral("backend")).toObject();
    const QJsonArray listed = backend.value(QStringLiteral("agents")).toArray();
    QJsonArray agents;
    for (int i = 0; i < kAgents && !listed.isEmpty(); ++i) {
        QJsonObject entry = listed[i % listed.size()].toObject();
        QJsonObject agent = entry.value(QStringLiteral("agent")).toObject();
        const int id = 2001 + i;
        agent[QStringLiteral("id")] = id;
        agent[QStringLiteral("name")] = QStringLiteral("Agent %1").arg(i + 1);
        agent[QStringLiteral("chatbot_session_id")] = QStringLiteral("session-%1").arg(id);
        entry[QStringLiteral("agent")] = agent;
        agents.append(entry);
    }
    backend[QStringLiteral("agents")] = agents;
    script[QStringLiteral("backend")] = backend;
    return script;
}

struct ChildRun {
    double firstPaintMs = -1;
    double startMs = -1;
    double peakMiB = -1;
    int exitCode = -1;
};

ChildRun runChildIn(const QString& mode, const standin::StandinServer& server, const QString& home);

// A home for a first start of the development environment: its settings say so, nothing else.
bool makeFirstHome(const QString& home)
{
    QDir(home).mkpath(QStringLiteral(".config/quorvel"));
    QFile settings(home + QStringLiteral("/.config/quorvel/quorvel.conf"));
    return settings.open(QIODevice::WriteOnly) && settings.write("[General]\nenvironment=Dev\n") > 0;
}

bool copyFolder(const QString& from, const QString& to)
{
    QDir source(from);
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo& entry : source.entryInfoList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isSymLink())
            continue;
        if (entry.isDir() ? !copyFolder(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

// The home an earlier start that signed in left behind (settings with the user, object store),
// made once.
QString earlierStart(const standin::StandinServer& server)
{
    static QTemporaryDir folder;
    static const bool made
        = makeFirstHome(folder.path()) && runChildIn(QStringLiteral("prepare"), server, folder.path()).exitCode == 0;
    return made ? folder.path() : QString();
}

ChildRun runChild(const QString& mode, const standin::StandinServer& server)
{
    QTemporaryDir home;
    if (mode == QStringLiteral("window") || mode == QStringLiteral("loaded")) {
        const QString earlier = earlierStart(server);
        if (earlier.isEmpty() || !copyFolder(earlier, home.path()))
            return {};
    } else if (mode == QStringLiteral("login")) {
        makeFirstHome(home.path());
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
    // The single-instance socket of each start in a folder of its own.
    QDir(homePath).mkpath(QStringLiteral("run"));
    QFile::setPermissions(homePath + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), homePath + QStringLiteral("/run"));
    for (const char* name : {"QUORVEL_SSO_BASE_URL", "QUORVEL_API_BASE_URL", "QUORVEL_PRICE_API_BASE_URL"})
        env.insert(QString::fromLatin1(name), server.baseUrl().toString());
    env.insert(QStringLiteral("QUORVEL_CHAT_SOCKET_URL"), server.chatUrl().toString());
    child.setProcessEnvironment(env);
    child.setChildProcessModifier([] { sched_setaffinity(0, sizeof(cpu_set_t), &childProcessors()); });
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (mode == QStringLiteral("empty") || mode == QStringLiteral("text")) {
        child.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/startup_empty_window"));
        if (mode == QStringLiteral("text"))
            child.setArguments({QStringLiteral("--text")});
    } else {
        child.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/startup_window"));
        child.setArguments({QStringLiteral("--child=") + mode});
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
            if (line.startsWith("FIRST_PAINT ") && run.firstPaintMs < 0)
                run.firstPaintMs = double(line.mid(12).toLongLong() - started) / 1e6;
            else if (line.startsWith("PAINTED ") && run.startMs < 0)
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
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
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
    std::vector<double> emptyStart, textStart, ownEmptyStart, windowFirstPaint, windowStart, loginStart, emptyPeak, ownEmptyPeak,
        windowPeak, loginPeak, loadedPeak;
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            // Interleaved, so a busy moment of the machine falls on both.
            const ChildRun empty = runChild(QStringLiteral("empty"), server);
            const ChildRun text = runChild(QStringLiteral("text"), server);
            const ChildRun ownEmpty = runChild(QStringLiteral("own-empty"), server);
            const ChildRun window = runChild(QStringLiteral("window"), server);
            const ChildRun login = runChild(QStringLiteral("login"), server);
            if (empty.startMs < 0 || text.startMs < 0 || ownEmpty.startMs < 0 || window.firstPaintMs < 0 || window.startMs < 0
                || login.startMs < 0 || empty.peakMiB < 0 || ownEmpty.peakMiB < 0 || window.peakMiB < 0 || login.peakMiB < 0) {
                state.SkipWithError("a child did not report");
                return;
            }
            emptyStart.push_back(empty.startMs);
            textStart.push_back(text.startMs);
            windowFirstPaint.push_back(window.firstPaintMs);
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
    // The bounds: the signed-in window's first paint, and its 100 agents shown, against the
    // window with one line of text.
    state.counters["window_first_paint_ms"] = median(windowFirstPaint);
    state.counters["first_paint_over_text"] = median(windowFirstPaint) / median(textStart);
    state.counters["agents_shown_over_text"] = window / median(textStart);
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
