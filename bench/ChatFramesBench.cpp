// Decodes and dispatches 100,000 notification frames through Chat (envelope, parameters and
// payload records, as the application state reads them), next to plain QJsonDocument parsing of
// the same frames. Reported as frames per second (items_per_second).
#include "chat/Chat.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QLoggingCategory>

using namespace quorvel;

namespace {

// A multiple of four, so each of the four frame kinds below occurs 25,000 times.
constexpr int kFrames = 100000;

const QStringList& frames()
{
    // The lambda fills the list once, on the first call; later benchmarks share the same strings.
    static const QStringList all = [] {
        QStringList out;
        out.reserve(kFrames);
        for (int i = 0; i < kFrames; ++i) {
            switch (i % 4) {
            case 0:
                // One .arg() fills all the %1 places: for i = 8 the message id is M-8, the text
                // says Step 8 and ack is the number 8.
                out << QStringLiteral(
                           R"({"jsonrpc":"2.0","method":"subscribe_user","params":{"type":"chatbot_message",)"
                           R"("timestamp":"2025-03-01T08:05:09Z","payload":{"message":{"message_id":"M-%1",)"
                           R"("session_id":"s-7","content":{"text":"Step %1 finished; the balance is 0.25 ETH.",)"
                           R"("interactive":{"title":"Confirm","description":"Send 0.01 ETH?","buttons":[)"
                           R"({"id":"ok","text":"Send","action":"ethereum","payload":{"method":"eth_sendTransaction"}},)"
                           R"({"id":"no","text":"Cancel","action":"click"}]}},"sender":"agent:7",)"
                           R"("timestamp":"2025-03-01T08:05:09.250Z","ack":%1}}}})")
                           .arg(i);
                break;
            case 1:
                out << QStringLiteral(R"({"jsonrpc":"2.0","method":"subscribe_user","params":{"type":"agent_task_updated",)"
                                      R"("payload":{"session_id":"s-7","agent_id":7,"task_id":"t-%1","status":2}}})")
                           .arg(i);
                break;
            case 2:
                // The sum needs a 64-bit value, hence the LL suffix. The same number appears as
                // the frame's id and at the end of the log text.
                out << QStringLiteral(R"({"id":%1,"jsonrpc":"2.0","method":"subscribe_executor","params":{"type":)"
                                      R"("executor_log","timestamp":"2025-03-01T08:05:09Z","payload":{"trace_id":"agent-7",)"
                                      R"("log":"[info] fetched 12 rows from the market feed #%1","level":"info"}}})")
                           .arg(1740816309000LL + i);
                break;
            default:
                out << QStringLiteral(R"({"jsonrpc":"2.0","method":"subscribe_user","params":{"type":"agent_updated",)"
                                      R"("payload":{"agent_id":%1}}})")
                           .arg(i);
                break;
            }
        }
        return out;
    }();
    return all;
}

// What the application state does with each event: read the parameters and the payload record.
struct Dispatcher {
    std::int64_t messages = 0;
    // Adds up the status values rather than counting frames. Each task frame carries status 2, so
    // 25,000 frames give 50,000, which the final check halves.
    std::int64_t tasks = 0;
    std::int64_t logs = 0;
    std::int64_t agents = 0;

    void operator()(const ChatSubscribe& change)
    {
        // Changes of other kinds, such as those about the connection, are not counted; the event
        // is read only past this check.
        if (change.kind != ChatSubscribe::Kind::SubscribeEvent)
            return;
        using Params = ChatSubscribeEvent::Paramters;
        const Params params = change.event->decodeParams();
        switch (params.type) {
        case Params::ParamtersType::chatbotMessage:
            // The comparison adds 1 when the decoded id is not empty and 0 otherwise, so a field
            // lost in decoding shows up as a wrong total.
            messages += params.decodePayload<Params::MessagePayload>().message->id().size() > 0;
            break;
        case Params::ParamtersType::agentTaskUpdated: tasks += params.decodePayload<Params::AgentTaskPayload>().status; break;
        case Params::ParamtersType::executorLog: logs += params.decodePayload<Params::LogPayload>().log.size() > 0; break;
        // Takes the agent_updated frames. Their agent_id is i with i % 4 = 3, so the smallest is 3
        // and each correctly decoded frame adds 1.
        default: agents += params.decodePayload<Params::AgentPayload>().agentId > 0; break;
        }
    }
};

// state.range(0): 1 builds the printed form of every event (counted, not written to the terminal),
// 0 turns the debug output off.
void BM_ChatDecodeAndDispatch(benchmark::State& state)
{
    const QStringList& all = frames();
    Chat chat(QUrl(QStringLiteral("ws://127.0.0.1:9/ws/user")));
    std::int64_t debugLines = 0;
    // Filter rules apply to the whole process, so the other branch clears them; otherwise the rule
    // set by the Arg(1) run would still hold in the Arg(0) run.
    if (state.range(0) != 0) {
        QLoggingCategory::setFilterRules(QStringLiteral("quorvel.chat.debug=true"));
        chat.setDebugOutput([&debugLines](const QString&) { ++debugLines; });
    } else {
        QLoggingCategory::setFilterRules(QString());
        chat.setDebugOutput({});
    }
    // Shared, so that copies of the handler update the same counters that are read after the loop.
    auto dispatcher = std::make_shared<Dispatcher>();
    chat.connect(QStringLiteral("token"), [dispatcher](const ChatSubscribe& change) { (*dispatcher)(change); });
    // Socket events are fed in by hand: the chat is told that the connection is up before it gets
    // the first text frame.
    chat.handleSocketEvent(ChatSocketEvent::established());
    for (auto _ : state) {
        for (const QString& frame : all)
            chat.handleSocketEvent(ChatSocketEvent::textFrame(frame));
    }
    benchmark::DoNotOptimize(debugLines);
    // For one pass this is 25,000 + 50,000 / 2 + 25,000 + 25,000 = 100,000. No event loop runs
    // between the last frame and this sum, so it matches only if handleSocketEvent() dispatches
    // each frame before it returns.
    if (dispatcher->messages + dispatcher->tasks / 2 + dispatcher->logs + dispatcher->agents
        != std::int64_t(state.iterations()) * kFrames)
        state.SkipWithError("not every frame was dispatched");
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kFrames);
}
// Runs with debug output first, then without, each for at least two seconds.
BENCHMARK(BM_ChatDecodeAndDispatch)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_QJsonDocumentParse(benchmark::State& state)
{
    const QStringList& all = frames();
    std::int64_t objects = 0;
    // The conversion to UTF-8 is inside the timed loop and counts towards the time per frame.
    for (auto _ : state) {
        for (const QString& frame : all)
            objects += QJsonDocument::fromJson(frame.toUtf8()).isObject();
    }
    // Each frame is a JSON object and adds 1; one that failed to parse would add 0 and leave the
    // sum short.
    if (objects != std::int64_t(state.iterations()) * kFrames)
        state.SkipWithError("not every frame parsed");
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kFrames);
}
BENCHMARK(BM_QJsonDocumentParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The exact-number JSON reader that the chat decodes with, on its own.
void BM_JsonValueParse(benchmark::State& state)
{
    const QStringList& all = frames();
    std::int64_t objects = 0;
    // Has the same loop and UTF-8 conversion as the QJsonDocument benchmark, so the two differ
    // only in the parser.
    for (auto _ : state) {
        for (const QString& frame : all)
            objects += JsonValue::parse(frame.toUtf8()).isObject();
    }
    if (objects != std::int64_t(state.iterations()) * kFrames)
        state.SkipWithError("not every frame parsed");
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kFrames);
}
BENCHMARK(BM_JsonValueParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Whatever Initialize() left in argv is unknown to the library, so a mistyped flag ends the
    // run with exit code 1 before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
