// Pushes chat frames through AppState and its list models as the chat channel delivers them:
// 100,000 executor log lines of one agent (AgentLogModel) and 10,000 chat messages of the selected
// agent (the state's message list), each frame decoded and dispatched on the main thread in bursts, one
// burst per turn of the event loop. The log lines go through both the state's own dispatch of
// decoded frames and the chat channel's reading of text frames. Reports items per second, the longest time the main thread was
// kept from its event loop (a 5 ms timer's longest gap) and the heap the stored log lines and messages hold.
#include "api/APIManager.h"
#include "chat/Chat.h"
#include "chat/ChatSubscribeEvent.h"
#include "model/Constants.h"
#include "model/JsonCoding.h"
#include "model/ModelContainer.h"
#include "model/UserDefaults.h"
#include "platform/SecretStore.h"
#include "runtime/AgentsManager.h"
#include "state/AgentLogModel.h"
#include "state/AppState.h"
#include "wallet/VantuAPIManager.h"
#include "wallet/WalletManager.h"

#include "support/NoDesktop.h"
#include "support/StallMeter.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace quorvel;

namespace {

constexpr int kLogLines = 100'000;
constexpr int kMessages = 10'000;

// An AppState over real services that reach nothing (no backend is needed for dispatch).
struct StateFixture {
    QTemporaryDir temp;
    QString data = temp.path() + QStringLiteral("/data");
    APIManager api{QUrl(QStringLiteral("http://127.0.0.1:9")), QUrl(QStringLiteral("http://127.0.0.1:9")),
                   QStringLiteral("Quorvel/1.0 (Bench)")};
    UserDefaults defaults{temp.path() + QStringLiteral("/quorvel.conf")};
    SecretStore secrets{QStringLiteral("quorvel-state-bench")};
    AgentsManager agents{data, api};
    VantuAPIManager prices{QUrl(QStringLiteral("http://127.0.0.1:9/api")), QStringLiteral("Quorvel/1.0 (Bench)")};
    WalletManager walletManager{prices};
    ModelContainer store{data + QStringLiteral("/Agent.store")};
    test::NoUrlOpener opener;
    test::NoProcessLauncher launcher;
    std::unique_ptr<AppState> state;

    StateFixture()
    {
        Constants::Deployment deployment = Constants::deploymentFor(false, temp.path());
        deployment.dataDirectory = data;
        AppServices services{deployment, defaults, secrets, api, agents, walletManager, store, opener, launcher};
        services.text = [](const char* key) { return QString::fromLatin1(key); };
        services.debugOutput = [](const QString&) {};
        state = std::make_unique<AppState>(std::move(services));

        // One listed, selected agent whose chat session the messages belong to.
        auto agent = std::make_shared<Agent>();
        agent->setId(7);
        agent->setChatbotSessionId(QStringLiteral("s-7"));
        state->setAgents({agent});
        state->setSelectedAgent(agent);
    }
};

QByteArray logFrame(int i)
{
    return QStringLiteral(R"({"id":%1,"jsonrpc":"2.0","method":"subscribe_executor","params":{"type":"executor_log",)"
                          R"("timestamp":"2025-03-01T08:05:09Z","payload":{"trace_id":"agent-7",)"
                          R"("log":"[info] fetched %2 rows from the market feed","level":"info"}}})")
        .arg(1740816309000LL + i)
        .arg(i)
        .toUtf8();
}

QByteArray messageFrame(int i)
{
    const QString time = QDateTime::fromSecsSinceEpoch(1740816309 + i, Qt::UTC).toString(Qt::ISODate);
    return QStringLiteral(R"({"jsonrpc":"2.0","method":"subscribe_user","params":{"type":"chatbot_message",)"
                          R"("timestamp":"%2","payload":{"message":{"message_id":"M-%1","session_id":"s-7",)"
                          R"("content":{"text":"Step %1 finished; the balance is 0.25 ETH and the next step starts now."},)"
                          R"("sender":"agent:7","timestamp":"%2"}}}})")
        .arg(i)
        .arg(time)
        .toUtf8();
}

// Decodes and dispatches `frames` in bursts of `burst` per turn of the event loop; returns the
// longest gap of a 5 ms timer (ms) and the elapsed time (ns).
struct Run {
    qint64 worstStallMs = 0;
    qint64 elapsedNs = 0;
};

Run pace(const std::function<bool()>& burst);

// The runs of one benchmark added up: items per second over all of them and the worst stall.
struct Totals {
    qint64 worstStallMs = 0;
    double seconds = 0;
    std::int64_t items = 0;

    void add(const Run& run, std::int64_t count)
    {
        worstStallMs = std::max(worstStallMs, run.worstStallMs);
        seconds += double(run.elapsedNs) / 1e9;
        items += count;
    }

    void report(benchmark::State& state, const char* rateName) const
    {
        state.counters[rateName] = double(items) / seconds;
        state.counters["max_main_thread_stall_ms"] = double(worstStallMs);
    }
};

Run dispatch(AppState& state, const std::vector<QByteArray>& frames, int burst)
{
    std::size_t sent = 0;
    return pace([&] {
        for (int i = 0; i < burst && sent < frames.size(); ++i, ++sent) {
            const JsonValue document = JsonValue::parse(frames[sent]);
            state.handleChatEvent(decodeJson<ChatSubscribeEvent>(document, KeyStyle::SnakeCase));
        }
        return sent == frames.size();
    });
}

// Hands `frames` to a chat channel as text frames, `burst` per turn of the event loop, the chat
// passing each event to the state as the signed-in session does.
Run dispatchThroughChat(AppState& state, const std::vector<QString>& frames, int burst)
{
    Chat chat(QUrl(QStringLiteral("ws://127.0.0.1:9/ws/user")));
    chat.setDebugOutput({});
    chat.connect(QStringLiteral("t"), [&state](const ChatSubscribe& change) {
        if (change.kind == ChatSubscribe::Kind::SubscribeEvent && change.event)
            state.handleChatEvent(*change.event);
    });
    chat.handleSocketEvent(ChatSocketEvent::established());
    std::size_t sent = 0;
    return pace([&] {
        for (int i = 0; i < burst && sent < frames.size(); ++i, ++sent)
            chat.receiveText(frames[sent]);
        return sent == frames.size();
    });
}

// Runs `burst` once per turn of the event loop until it reports that it is done.
Run pace(const std::function<bool()>& burst)
{
    QEventLoop loop;
    QTimer feeder;
    feeder.setInterval(0);
    QObject::connect(&feeder, &QTimer::timeout, &feeder, [&] {
        if (burst()) {
            feeder.stop();
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        }
    });
    QElapsedTimer clock;
    clock.start();
    bench::StallMeter meter;
    feeder.start();
    loop.exec();
    return Run{meter.worstMs(), clock.nsecsElapsed()};
}

std::size_t heapInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

void logLinesThroughTheLogModel(benchmark::State& state)
{
    std::vector<QByteArray> frames;
    frames.reserve(kLogLines);
    for (int i = 0; i < kLogLines; ++i)
        frames.push_back(logFrame(i));

    Totals totals;
    double heapPerLine = 0;
    for (auto _ : state) {
        StateFixture fixture;
        AgentLogModel model(fixture.state.get(), qint64(7));
        std::int64_t inserted = 0;
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model,
                         [&inserted](const QModelIndex&, int first, int last) { inserted += last - first + 1; });
        const std::size_t before = heapInUse();
        const Run run = dispatch(*fixture.state, frames, 500);
        heapPerLine = double(heapInUse() - before) / kLogLines;
        totals.add(run, kLogLines);
        if (inserted != kLogLines || model.rowCount() != kLogLines)
            state.SkipWithError("the model lost lines");
    }
    totals.report(state, "lines_per_second");
    state.counters["heap_bytes_per_line"] = heapPerLine;
    state.counters["heap_MiB_per_100k_lines"] = heapPerLine * 100'000 / (1024.0 * 1024.0);
}

// The same lines as text frames read by the chat channel.
void logTextFramesThroughTheChat(benchmark::State& state)
{
    std::vector<QString> frames;
    frames.reserve(kLogLines);
    for (int i = 0; i < kLogLines; ++i)
        frames.push_back(QString::fromUtf8(logFrame(i)));

    Totals totals;
    for (auto _ : state) {
        StateFixture fixture;
        AgentLogModel model(fixture.state.get(), qint64(7));
        const Run run = dispatchThroughChat(*fixture.state, frames, 500);
        totals.add(run, kLogLines);
        if (model.rowCount() != kLogLines)
            state.SkipWithError("the model lost lines");
    }
    totals.report(state, "lines_per_second");
}

// The same lines already decoded: what the state and the model cost on their own.
void decodedLogLinesThroughTheLogModel(benchmark::State& state)
{
    std::vector<ChatLog> lines;
    lines.reserve(kLogLines);
    const QString time = QStringLiteral("2025-03-01T08:05:09Z");
    for (int i = 0; i < kLogLines; ++i)
        lines.emplace_back(QStringLiteral("agent-7"), QStringLiteral("[info] fetched %1 rows from the market feed").arg(i),
                           QStringLiteral("info"), time);

    Totals totals;
    for (auto _ : state) {
        StateFixture fixture;
        AgentLogModel model(fixture.state.get(), qint64(7));
        std::size_t sent = 0;
        const Run run = pace([&] {
            for (int i = 0; i < 500 && sent < lines.size(); ++i, ++sent)
                fixture.state->addChatLog(lines[sent]);
            return sent == lines.size();
        });
        totals.add(run, kLogLines);
        if (model.rowCount() != kLogLines)
            state.SkipWithError("the model lost lines");
    }
    totals.report(state, "lines_per_second");
}

void chatMessagesThroughTheState(benchmark::State& state)
{
    std::vector<QByteArray> frames;
    frames.reserve(kMessages);
    for (int i = 0; i < kMessages; ++i)
        frames.push_back(messageFrame(i));

    Totals totals;
    double heapPer10k = 0;
    for (auto _ : state) {
        StateFixture fixture;
        const std::size_t before = heapInUse();
        const Run run = dispatch(*fixture.state, frames, 100);
        const std::size_t after = heapInUse();
        heapPer10k = double(after - before) * (10'000.0 / kMessages);
        totals.add(run, kMessages);
        if (fixture.state->chatMessages().size() != kMessages)
            state.SkipWithError("messages were lost");
    }
    totals.report(state, "messages_per_second");
    state.counters["heap_MiB_per_10k_messages"] = heapPer10k / (1024.0 * 1024.0);
}

} // namespace

BENCHMARK(logLinesThroughTheLogModel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(logTextFramesThroughTheChat)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(decodedLogLinesThroughTheLogModel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(chatMessagesThroughTheState)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
