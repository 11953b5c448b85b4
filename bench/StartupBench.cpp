// Cold start and peak memory of the sign-in and the signed-in window, each measured against an
// empty Qt Widgets window in the same run. The benchmark serves the stand-in backend with 100
// agents and starts a child process per measurement (offscreen platform, scratch home):
//   empty   the baseline: startup_empty_window, a plain program linking only Qt Widgets, with
//           one empty 1056 x 640 QWidget: start to its first paint;
//   own-empty  the same empty window from this benchmark's own executable, which loads all the
//           application's libraries: what they cost before the application does anything;
//   window  the application's MainWindow over a real AppState signed in against the stand-in:
//           start to the first paint of an agent row after its session has listed the 100 agents;
//   login   the same window and state with nobody signed in: start to the first paint of the
//           sign-in screen;
//   loaded  the signed-in window, then 10,000 chat messages of the selected agent and 100,000 log
//           lines of one agent dispatched through the state as chat frames; peak memory after.
// A signed-in start finds the settings and object store of an earlier start; the sign-in window
// is a first start. Start times are taken by the parent from process start to the child's report
// (medians of several runs); peak memory is the child's VmHWM once the window has settled (what
// start-up leaves for the turns after that paint has run). QUORVEL_BENCH_MESSAGES and
// QUORVEL_BENCH_LOGS change the loaded amounts, to tell what each costs; QUORVEL_BENCH_TRACE makes
// a child write the time of each step of its start and where its memory lies.
#include "api/APIManager.h"
#include "app/StartupPreload.h"
#include "chat/ChatSubscribeEvent.h"
#include "model/Constants.h"
#include "model/JsonCoding.h"
#include "model/ModelContainer.h"
#include "model/UserDefaults.h"
#include "platform/SecretStore.h"
#include "runtime/AgentsManager.h"
#include "state/AppState.h"
#include "state/ProcessLauncher.h"
#include "state/UrlOpener.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Translations.h"
#include "ui/shell/MainWindow.h"
#include "wallet/WalletManager.h"

#include "support/FirstPaint.h"
#include "support/ProcessMemory.h"

#include "standin/StandinScript.h"
#include "standin/StandinServer.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

using namespace quorvel;
using bench::FirstPaint;
using bench::peakResidentKiB;

namespace {

constexpr int kAgents = 100;
constexpr int kMessages = 10'000;
constexpr int kLogLines = 100'000;
constexpr int kRuns = 5;
// How long a window is left to settle after its first paint before its memory is read.
constexpr int kSettleMs = 300;
const char* const kToken = "standin-access-token";

// ---- Child side ---------------------------------------------------------------------------

// With QUORVEL_BENCH_TRACE set, the child writes the milliseconds since its main() began at each
// step of its start to the error output, to tell where the time goes; each step also carries the
// monotonic clock in milliseconds ("@..."), to line it up with a profile recorded on that clock.
QElapsedTimer& sinceMain()
{
    static QElapsedTimer clock;
    return clock;
}

void trace(const QString& step)
{
    static const bool on = qEnvironmentVariableIsSet("QUORVEL_BENCH_TRACE");
    if (on)
        std::fprintf(stderr, "TRACE %7.1f ms %s @%.1f\n", double(sinceMain().nsecsElapsed()) / 1e6, qPrintable(step), std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

// Where the resident memory lies (traced only: it gives heap back to the system first).
void traceMemory()
{
    if (!qEnvironmentVariableIsSet("QUORVEL_BENCH_TRACE"))
        return;
    trace(QStringLiteral("heap in use %1 KiB").arg(bench::heapInUse() / 1024));
    for (const auto& [mapping, kib] : bench::residentByMapping().mid(0, 40))
        trace(QStringLiteral("resident %1 KiB %2").arg(kib).arg(QString::fromLocal8Bit(mapping)));
}

void report(const char* what, qint64 value)
{
    std::printf("%s %lld\n", what, static_cast<long long>(value));
    std::fflush(stdout);
}

int runEmpty(QApplication& app)
{
    QWidget window;
    window.resize(MainWindow::defaultSize);
    FirstPaint painted(&window, [](QWidget*) { return true; }, [] {
        trace(QStringLiteral("ready paint"));
        report("PAINTED", 0);
        QTimer::singleShot(kSettleMs, qApp, [] {
            traceMemory();
            report("PEAK_KIB", peakResidentKiB());
            QCoreApplication::quit();
        });
    });
    window.show();
    return app.exec();
}

class NoUrlOpener final : public UrlOpener {
public:
    bool openUrl(const QUrl&) override { return false; }
};

class NoProcessLauncher final : public ProcessLauncher {
public:
    void startDetached(const QString&, const QStringList&) override {}
};

// Dispatches the messages, then the log lines, as chat frames in bursts: one burst per turn of
// the event loop, as the chat channel delivers them (so the screens update and deferred
// deletions run between bursts); calls `done` after the last one.
void dispatchLoad(AppState& state, const QString& sessionId, qint64 agentId, std::function<void()> done)
{
    const int messages = qEnvironmentVariableIsSet("QUORVEL_BENCH_MESSAGES") ? qEnvironmentVariableIntValue("QUORVEL_BENCH_MESSAGES") : kMessages;
    const int logLines = qEnvironmentVariableIsSet("QUORVEL_BENCH_LOGS") ? qEnvironmentVariableIntValue("QUORVEL_BENCH_LOGS") : kLogLines;
    auto dispatch = [&state](const QByteArray& frame) {
        state.handleChatEvent(decodeJson<ChatSubscribeEvent>(JsonValue::parse(frame), KeyStyle::SnakeCase));
    };
    auto* feeder = new QTimer(&state);
    feeder->setInterval(0);
    auto sent = std::make_shared<int>(0);
    QObject::connect(feeder, &QTimer::timeout, feeder, [=] {
        int& i = *sent;
        if (i < messages) {
            for (const int end = std::min(messages, i + 100); i < end; ++i) {
                const QString time = QDateTime::fromSecsSinceEpoch(1765000000 + i, Qt::UTC).toString(Qt::ISODate);
                dispatch(QStringLiteral(R"({"jsonrpc":"2.0","method":"subscribe_user","params":{"type":"chatbot_message",)"
                                        R"("timestamp":"%2","payload":{"message":{"message_id":"M-%1","session_id":"%3",)"
                                        R"("content":{"text":"Step %1 finished; the balance is 0.25 ETH and the next step starts now."},)"
                                        R"("sender":"agent:%4","timestamp":"%2"}}}})")
                             .arg(i)
                             .arg(time, sessionId)
                             .arg(agentId)
                             .toUtf8());
            }
            return;
        }
        if (i < messages + logLines) {
            for (const int end = std::min(messages + logLines, i + 500); i < end; ++i) {
                const int line = i - messages;
                dispatch(QStringLiteral(R"({"id":%1,"jsonrpc":"2.0","method":"subscribe_executor","params":{"type":"executor_log",)"
                                        R"("timestamp":"2026-12-15T09:30:00Z","payload":{"trace_id":"agent-%3",)"
                                        R"("log":"[info] fetched %2 rows from the market feed","level":"info"}}})")
                             .arg(1765000000000LL + line)
                             .arg(line)
                             .arg(agentId)
                             .toUtf8());
            }
            return;
        }
        feeder->stop();
        feeder->deleteLater();
        done();
    });
    feeder->start();
}

enum class WindowRun { SignIn, SignedIn, Loaded };

int runWindow(QApplication& app, const QUrl& base, const QUrl& chat, WindowRun run)
{
    // As the executable sets itself up.
    const StartupPreload preload;
    kit::Fonts::whenDatabaseLoaded(qApp, [] { trace(QStringLiteral("font list read")); });
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    kit::Icons::initialize();
    kit::Fonts::applyDefault();
    QApplication::setPalette(kit::Theme::palette(kit::Theme::instance()->isDark()));
    trace(QStringLiteral("style"));

    const QString home = qEnvironmentVariable("HOME");
    Constants::Deployment deployment = Constants::deploymentFor(false, home);
    deployment.ssoBaseURL = base;
    deployment.apiBaseURL = base;
    deployment.chatSocketURL = chat;
    const QString data = home + QStringLiteral("/data");
    deployment.dataDirectory = data;
    APIManager api(base, base, QStringLiteral("Quorvel/1.0 (Bench)"));
    trace(QStringLiteral("api"));
    UserDefaults defaults(home + QStringLiteral("/quorvel.conf"));
    SecretStore secrets(QStringLiteral("quorvel-startup-bench"));
    AgentsManager agents(data);
    WalletManager walletManager;
    trace(QStringLiteral("managers"));
    ModelContainer store(data + QStringLiteral("/Agent.store"));
    trace(QStringLiteral("store"));
    NoUrlOpener opener;
    NoProcessLauncher launcher;
    AppServices services {deployment, defaults, secrets, api, agents, walletManager, store, opener, launcher};
    services.debugOutput = [](const QString&) {};
    AppState state(std::move(services));
    trace(QStringLiteral("app state"));
    kit::Translations::install(state.language());
    trace(QStringLiteral("translations"));

    MainWindow* shown = nullptr;
    std::function<bool(QWidget*)> ready = [&shown](QWidget*) { return shown && shown->currentPage() == QStringLiteral("login"); };
    if (run != WindowRun::SignIn) {
        // Signed in already (the token is what the stand-in expects); the secrets were read.
        auto user = decodeJson<UserPtr>(
            QByteArrayLiteral(R"({"id":7,"email":"ada@example.com","phone":"","wechat_nickname":"","language":"en",)"
                              R"("balance":12.5,"level":2,"points":340,"currency":"EUR","currency_symbol":"€","exchange_rate":1})"),
            KeyStyle::SnakeCase);
        user->setAccessToken(QString::fromLatin1(kToken));
        state.setUser(user);
        // Seen when the first row of the listed agents is painted.
        ready = [&state](QWidget* painted) {
            return state.agents().size() == kAgents && painted->objectName().startsWith(QStringLiteral("agents.row."));
        };
    }
    state.setRestoreStatus(AppState::RestoreStatus::Ready);

    MainWindow window(&state);
    trace(QStringLiteral("window"));
    QObject::connect(&state, &AppState::agentsChanged, &state, [&state] { trace(QStringLiteral("%1 agents").arg(state.agents().size())); });
    shown = &window;
    FirstPaint anyPaint(&window, [](QWidget*) { return true; }, [] { trace(QStringLiteral("first paint")); });
    FirstPaint painted(&window, ready, [&] {
        trace(QStringLiteral("ready paint"));
        report("PAINTED", 0);
        const auto finish = [] {
            traceMemory();
            report("PEAK_KIB", peakResidentKiB());
            QCoreApplication::quit();
        };
        if (run != WindowRun::Loaded) {
            QTimer::singleShot(kSettleMs, &state, finish);
            return;
        }
        const AgentPtr selected = state.selectedAgent() ? state.selectedAgent() : state.agents().first();
        dispatchLoad(state, selected->chatbotSessionId(), selected->id(), [&state, finish] {
            // Let the screens take the last burst first.
            QTimer::singleShot(50, &state, [&state, finish] {
                report("MESSAGES", state.chatMessages().size());
                finish();
            });
        });
    });
    window.show();
    return app.exec();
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
    if (mode != QStringLiteral("login") && mode != QStringLiteral("empty") && mode != QStringLiteral("own-empty")) {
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
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (mode == QStringLiteral("empty")) {
        child.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/startup_empty_window"));
        child.setArguments({QString::number(kSettleMs)});
    } else {
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({QStringLiteral("--child=") + mode, server.baseUrl().toString(), server.chatUrl().toString()});
    }

    ChildRun run;
    QElapsedTimer clock;
    QEventLoop loop;
    QByteArray pending;
    // The stand-in answers the child through this thread's event loop, so the parent waits in it.
    QObject::connect(&child, &QProcess::readyReadStandardOutput, &loop, [&] {
        pending += child.readAllStandardOutput();
        qsizetype newline;
        while ((newline = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(newline);
            pending.remove(0, newline + 1);
            if (line.startsWith("PAINTED") && run.startMs < 0)
                run.startMs = double(clock.nsecsElapsed()) / 1e6;
            else if (line.startsWith("PEAK_KIB "))
                run.peakMiB = line.mid(9).toDouble() / 1024.0;
        }
    });
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&child, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    clock.start();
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
    std::vector<double> emptyStart, ownEmptyStart, windowStart, loginStart, emptyPeak, ownEmptyPeak, windowPeak, loginPeak,
        loadedPeak;
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            // Interleaved, so a busy moment of the machine falls on both.
            const ChildRun empty = runChild(QStringLiteral("empty"), server);
            const ChildRun ownEmpty = runChild(QStringLiteral("own-empty"), server);
            const ChildRun window = runChild(QStringLiteral("window"), server);
            const ChildRun login = runChild(QStringLiteral("login"), server);
            if (empty.startMs < 0 || ownEmpty.startMs < 0 || window.startMs < 0 || login.startMs < 0 || empty.peakMiB < 0
                || ownEmpty.peakMiB < 0 || window.peakMiB < 0 || login.peakMiB < 0) {
                state.SkipWithError("a child did not report");
                return;
            }
            emptyStart.push_back(empty.startMs);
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
    state.counters["login_start_ms"] = median(loginStart);
    state.counters["login_start_ratio"] = median(loginStart) / empty;
    state.counters["empty_peak_MiB"] = median(emptyPeak);
    state.counters["login_peak_MiB"] = median(loginPeak);
    state.counters["login_over_empty_MiB"] = median(loginPeak) - median(emptyPeak);
    state.counters["window_peak_MiB"] = median(windowPeak);
    state.counters["loaded_peak_MiB"] = median(loadedPeak);
    state.counters["loaded_over_empty_MiB"] = median(loadedPeak) - median(emptyPeak);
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
    if (argc >= 2 && QByteArray(argv[1]).startsWith("--child=")) {
        sinceMain().start();
        const QByteArray mode = QByteArray(argv[1]).mid(8);
        // The application's windows start as the executable does; its empty window is a plain
        // Qt program.
        if (mode != "own-empty")
            StartupPreload::limitAllocatorArenas();
        QApplication app(argc, argv);
        trace(QStringLiteral("application"));
        if (mode == "own-empty")
            return runEmpty(app);
        if (argc < 4)
            return 2;
        const WindowRun run = mode == "login" ? WindowRun::SignIn : mode == "loaded" ? WindowRun::Loaded : WindowRun::SignedIn;
        return runWindow(app, QUrl(QString::fromLocal8Bit(argv[2])), QUrl(QString::fromLocal8Bit(argv[3])), run);
    }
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
