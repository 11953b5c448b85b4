// Streams 1,000,000 log lines of one agent into a shown Log tab, in bursts as the chat channel and
// a running agent deliver them, and reports lines per second and the longest time the main thread
// was kept from its event loop (a 5 ms timer's longest gap).
#include "api/APIManager.h"
#include "model/Constants.h"
#include "model/ModelContainer.h"
#include "model/UserDefaults.h"
#include "platform/SecretStore.h"
#include "runtime/AgentsManager.h"
#include "state/AppState.h"
#include "ui/agents/AgentExecutorLogView.h"
#include "wallet/VantuAPIManager.h"
#include "wallet/WalletManager.h"

#include "support/NoDesktop.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace quorvel;

namespace {

constexpr int kLines = 1'000'000;
// A million lines in bursts of 500 make 2,000 turns of the feeder timer.
constexpr int kBurst = 500;

void streamIntoLogTab(benchmark::State& state)
{
    // Declared first so that it is destroyed last: the folder is removed after the objects that
    // were given paths inside it are gone.
    QTemporaryDir temp;
    const QString data = temp.path() + QStringLiteral("/data");
    APIManager api(QUrl(QStringLiteral("http://127.0.0.1:9")), QUrl(QStringLiteral("http://127.0.0.1:9")),
                   QStringLiteral("Quorvel/1.0 (Bench)"));
    UserDefaults defaults(temp.path() + QStringLiteral("/quorvel.conf"));
    SecretStore secrets(QStringLiteral("quorvel-log-bench"));
    AgentsManager agents(data, api);
    VantuAPIManager prices(QUrl(QStringLiteral("http://127.0.0.1:9/api")), QStringLiteral("Quorvel/1.0 (Bench)"));
    WalletManager walletManager(prices);
    ModelContainer store(data + QStringLiteral("/Agent.store"));
    test::NoUrlOpener opener;
    test::NoProcessLauncher launcher;
    Constants::Deployment deployment = Constants::deploymentFor(false, temp.path());
    // Points the deployment at the same folder that the agents manager and the store were given
    // above.
    deployment.dataDirectory = data;
    AppServices services{deployment, defaults, secrets, api, agents, walletManager, store, opener, launcher};
    // Returns the key itself as the text, so no translations need to be loaded.
    services.text = [](const char* key) { return QString::fromLatin1(key); };
    services.debugOutput = [](const QString&) {};
    AppState appState(std::move(services));

    auto agent = std::make_shared<Agent>();
    agent->setId(7);
    // Uses the same id as the agent handed to the view, so the lines are filed under that agent's
    // trace.
    const QString trace = AppState::agentTraceId(7);

    qint64 worst = 0;
    qint64 total = 0;
    for (auto _ : state) {
        AgentExecutorLogView view(&appState, agent);
        view.resize(800, 300);
        view.show();

        QElapsedTimer sinceTick;
        qint64 stall = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(5);
        // restart() returns the milliseconds since the previous tick and starts the next gap in
        // one step. An idle loop gives about 5; if a burst holds the thread for 40 ms, the late
        // tick records about 40.
        QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] { stall = std::max(stall, sinceTick.restart()); });

        QEventLoop loop;
        int sent = 0;
        QTimer feeder;
        // A zero interval fires once per turn of the event loop, so the view and the ticker get to
        // run between bursts. Sending all lines in one loop would block the ticker until the end.
        feeder.setInterval(0);
        QObject::connect(&feeder, &QTimer::timeout, &feeder, [&] {
            const QString time = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
            for (int i = 0; i < kBurst && sent < kLines; ++i, ++sent)
                appState.addChatLog(
                    ChatLog(trace, QStringLiteral("agent line %1 with some text").arg(sent), QStringLiteral("info"), time));
            // The equality is reached exactly, because the burst loop also stops at kLines, even
            // if kLines were not a multiple of kBurst.
            if (sent == kLines) {
                feeder.stop();
                // Let the view take the last burst before the clock stops.
                QTimer::singleShot(0, &loop, &QEventLoop::quit);
            }
        });
        // Must run before the ticker starts, since the first tick already calls restart() on it.
        sinceTick.start();
        ticker.start();
        feeder.start();
        loop.exec();
        ticker.stop();
        worst = std::max(worst, stall);
        total += sent;
        // The state keeps a limited number of lines per trace, so the view should hold the smaller
        // of that limit and the lines sent.
        if (view.listView()->model()->rowCount() != std::min<qsizetype>(kLines, AppState::maxLogLinesPerTrace))
            state.SkipWithError("the view lost lines");
    }
    // kIsRate divides the total by the elapsed time, which is wall-clock time because of
    // UseRealTime().
    state.counters["lines_per_second"] = benchmark::Counter(double(total), benchmark::Counter::kIsRate);
    state.counters["max_main_thread_stall_ms"] = double(worst);
}

} // namespace

// A single pass, since appState outlives the loop and a second pass would start with the first
// one's log lines in place.
BENCHMARK(streamIntoLogTab)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, which is when Qt picks its platform plugin.
    // A value already in the environment is kept.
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
