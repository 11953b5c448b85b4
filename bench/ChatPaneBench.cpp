// The chat pane over a session of 10,000 pushed messages: the time one more pushed message takes to
// reach the shown pane (the state's list, the pane's rows, the layout), and the memory the session
// holds with the pane shown (resident set size before and after, per message; live heap bytes of the
// state per message and of the pane per shown row; and how much live heap each further pushed message
// leaves once the row it pushed out is gone). And one message of megabytes (10 MB, 1 MB, and
// 100 KB on a single line), pushed through the chat: the longest time the window stands still while
// it comes in and while its whole text is opened.
#include "api/APIManager.h"
#include "chat/Chat.h"
#include "model/Constants.h"
#include "model/JsonCoding.h"
#include "model/ModelContainer.h"
#include "model/UserDefaults.h"
#include "platform/SecretStore.h"
#include "runtime/AgentsManager.h"
#include "state/AppState.h"
#include "ui/chat/ChatBotView.h"
#include "ui/chat/ChatFullTextView.h"
#include "ui/chat/ChatMessageView.h"
#include "standin/StandinServer.h"
#include "wallet/VantuAPIManager.h"
#include "wallet/WalletManager.h"

#include "support/NoDesktop.h"
#include "support/ProcessMemory.h"
#include "support/StallMeter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <memory>

using namespace quorvel;

namespace {

constexpr int kSession = 10000;

// Resident set size of this process, in kilobytes.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return 0;
}

ChatMessagePointer message(int index)
{
    const QString sender = index % 3 == 0 ? QStringLiteral("user:42") : QStringLiteral("agent:7");
    QJsonObject content{
        {"text", QStringLiteral("Step %1 finished: **0.25 ETH** moved, see the [receipt](https://example.com/%1).").arg(index)}};
    if (index % 5 == 1) {
        const QJsonArray buttons{QJsonObject{{"id", "ok"}, {"text", "Send"}, {"action", "click"}},
                                 QJsonObject{{"id", "no"}, {"text", "Cancel"}, {"action", "click"}}};
        content["interactive"] = QJsonObject{{"title", "Confirm"},
                                             {"description", QStringLiteral("Send 0.01 ETH for step %1?").arg(index)},
                                             {"buttons", buttons}};
    }
    const QJsonObject json{{"message_id", QStringLiteral("M-%1").arg(index, 6, 10, QLatin1Char('0'))},
                           {"session_id", "session-7"},
                           {"sender", sender},
                           {"content", content},
                           {"timestamp", QDateTime(QDate(2026, 12, 1), QTime(0, 0)).addSecs(index).toString(Qt::ISODate)}};
    return ChatMessage::fromJson(JsonValue::parse(QJsonDocument(json).toJson(QJsonDocument::Compact)));
}

// The application state of a signed-in session with one agent selected, on a scratch data folder.
struct Session {
    QTemporaryDir temp;
    APIManager api{QUrl(QStringLiteral("http://127.0.0.1:9")), QUrl(QStringLiteral("http://127.0.0.1:9")),
                   QStringLiteral("Quorvel/1.0 (Bench)")};
    UserDefaults defaults{temp.path() + QStringLiteral("/quorvel.conf")};
    SecretStore secrets{QStringLiteral("quorvel-chat-pane-bench")};
    AgentsManager agents{temp.path() + QStringLiteral("/data"), api};
    VantuAPIManager prices{QUrl(QStringLiteral("http://127.0.0.1:9/api")), QStringLiteral("Quorvel/1.0 (Bench)")};
    WalletManager walletManager{prices};
    ModelContainer store{temp.path() + QStringLiteral("/data/Agent.store")};
    test::NoUrlOpener opener;
    test::NoProcessLauncher launcher;
    std::unique_ptr<AppState> state;

    Session()
    {
        Constants::Deployment deployment = Constants::deploymentFor(false, temp.path() + QStringLiteral("/home"));
        deployment.dataDirectory = temp.path() + QStringLiteral("/data");
        AppServices services{deployment, defaults, secrets, api, agents, walletManager, store, opener, launcher};
        services.debugOutput = [](const QString&) {};
        state = std::make_unique<AppState>(std::move(services));
        const QJsonObject agent{{"id", 7},
                                {"name", "Agent 7"},
                                {"introduction", "An agent."},
                                {"status", 0},
                                {"host_type", 1},
                                {"host_id", ""},
                                {"chatbot_session_id", "session-7"},
                                {"chatbot_session_updated_at", "2026-12-01T10:00:00Z"},
                                {"domain_id", 1},
                                {"model", "gpt-4o"},
                                {"think_deep_level", 1},
                                {"memory_summary", false},
                                {"mcp_status", 0},
                                {"created_at", "2026-11-01T09:00:00Z"},
                                {"updated_at", "2026-11-02T09:00:00Z"}};
        const AgentPtr listed = decodeJson<AgentPtr>(QJsonDocument(agent).toJson(QJsonDocument::Compact), KeyStyle::SnakeCase);
        state->setAgents({listed});
        state->setSelectedAgent(listed);
    }

    // The session's first kSession messages, pushed in bursts of 100 as the chat delivers them.
    void loadHistory()
    {
        for (int i = 0; i < kSession; i += 100) {
            ChatMessageList burst;
            for (int j = i; j < i + 100; ++j)
                burst.append(message(j));
            state->addChatMessages(burst);
        }
    }
};

void BM_ChatPaneAddMessage(benchmark::State& run)
{
    Session session;
    const long before = residentKb();
    const std::size_t heapBefore = bench::heapInUse();
    session.loadHistory();
    const std::size_t heapState = bench::heapInUse();
    ChatBotView pane(session.state.get());
    pane.resize(800, 600);
    pane.show();
    QCoreApplication::processEvents();
    const long held = residentKb() - before;
    const std::size_t heapPane = bench::heapInUse();

    int next = kSession;
    for (auto _ : run) {
        session.state->addChatMessages({message(next++)});
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(pane.rows().size());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    run.counters["growth_KB_per_added"] = (double(bench::heapInUse()) - double(heapPane)) / 1024.0 / double(next - kSession);
    run.counters["session_messages"] = double(kSession);
    run.counters["held_MB"] = double(held) / 1024.0;
    run.counters["held_KB_per_message"] = double(held) / kSession;
    run.counters["shown_rows"] = double(pane.rows().size());
    // Live heap bytes: the state's per message, and the pane's per shown row.
    run.counters["state_B_per_message"] = double(heapState - heapBefore) / kSession;
    run.counters["pane_KB_per_row"] = double(heapPane - heapState) / 1024.0 / double(pane.rows().size());
}
BENCHMARK(BM_ChatPaneAddMessage)->Unit(benchmark::kMillisecond)->Iterations(500);

// A burst of 100 messages pushed one by one, as the chat announces them, and the turn of the
// event loop that follows: how long the window is blocked.
void BM_ChatPaneBurst(benchmark::State& run)
{
    Session session;
    session.loadHistory();
    ChatBotView pane(session.state.get());
    pane.resize(800, 600);
    pane.show();
    QCoreApplication::processEvents();

    int next = kSession;
    for (auto _ : run) {
        for (int i = 0; i < 100; ++i)
            session.state->addChatMessages({message(next++)});
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(pane.rows().size());
    }
}
BENCHMARK(BM_ChatPaneBurst)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same session without the pane: what the state's own list costs of the time above.
void BM_ChatStateAddMessage(benchmark::State& run)
{
    Session session;
    session.loadHistory();
    int next = kSession;
    for (auto _ : run) {
        session.state->addChatMessages({message(next++)});
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ChatStateAddMessage)->Unit(benchmark::kMillisecond)->Iterations(500);

// One long message from the agent as the chat pushes it: a notification frame whose message holds
// `bytes` of markdown, either in lines of about 80 characters or as a single line.
QString longMessageFrame(const QString& id, qsizetype bytes, bool oneLine)
{
    const QByteArray piece = oneLine ? QByteArray("word **bold** [link](https://example.com) ")
                                     : QByteArray("Line of the report with **bold** text and a [link](https://example.com).\n");
    QByteArray text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes)
        text += piece;
    text.truncate(bytes);
    const QJsonObject message{{"message_id", id},
                              {"session_id", "session-7"},
                              {"sender", "agent:7"},
                              {"content", QJsonObject{{"text", QString::fromUtf8(text)}}},
                              {"timestamp", QDateTime(QDate(2026, 12, 2), QTime(0, 0)).toString(Qt::ISODate)}};
    const QJsonObject frame{{"jsonrpc", "2.0"},
                            {"method", "subscribe_user"},
                            {"params",
                             QJsonObject{{"type", "chatbot_message"},
                                         {"timestamp", "2026-12-02T00:00:00Z"},
                                         {"payload", QJsonObject{{"message", message}}}}}};
    return QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact));
}

// A long message reaching the shown pane as it does in the application: its frame handed to the
// chat (read on the chat's worker), the event passed to the state, listed, its row built, laid out
// and painted; then its whole text opened in the full-text view, loaded to the end, and closed.
// The figures are the longest times the event loop stood still while the message came in
// (longest_stall_ms) and while its whole text was opened (full_text_open_stall_ms); both must stay
// under 250 ms.
void BM_ChatPaneLongMessage(benchmark::State& run)
{
    const qsizetype bytes = run.range(0);
    const bool oneLine = run.range(1) != 0;
    Session session;
    for (int i = 0; i < 20; ++i)
        session.state->addChatMessages({message(i)});
    // The chat is connected to the local stand-in backend, as a signed-in session's is (a frame
    // still being read is dropped when its connection ends); the frames are handed to it here.
    standin::StandinServer server;
    if (!server.start()) {
        run.SkipWithError("the stand-in backend did not start");
        return;
    }
    Chat chat(server.chatUrl());
    chat.setDebugOutput({});
    AppState* state = session.state.get();
    chat.connect(QStringLiteral("t"), [state](const ChatSubscribe& change) {
        if (change.kind == ChatSubscribe::Kind::SubscribeEvent && change.event)
            state->handleChatEvent(*change.event);
    });
    QElapsedTimer connecting;
    connecting.start();
    while (chat.status() != Chat::Status::connected && connecting.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    if (chat.status() != Chat::Status::connected) {
        run.SkipWithError("the chat did not connect");
        return;
    }
    ChatBotView pane(state);
    pane.resize(800, 600);
    pane.show();
    QCoreApplication::processEvents();

    qint64 longest = 0;
    qint64 longestOpen = 0;
    int next = 0;
    for (auto _ : run) {
        run.PauseTiming();
        const QString id = QStringLiteral("L-%1").arg(next++);
        const QString frame = longMessageFrame(id, bytes, oneLine);
        run.ResumeTiming();
        const auto shown = [&pane, &id] { return !pane.rows().isEmpty() && pane.rows().last()->message()->id() == id; };
        {
            bench::StallMeter meter;
            QCoreApplication::processEvents();
            chat.receiveText(frame);
            while (!shown())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            for (int turn = 0; turn < 5; ++turn)
                QCoreApplication::processEvents();
            pane.repaint();
            QCoreApplication::processEvents();
            longest = std::max(longest, meter.worstMs());
        }
        ChatMessageView* row = pane.rows().last();
        {
            bench::StallMeter meter;
            QCoreApplication::processEvents();
            row->showFullText();
            while (row->fullTextView() && row->fullTextView()->isLoading())
                QCoreApplication::processEvents();
            if (row->fullTextView())
                row->fullTextView()->repaint();
            QCoreApplication::processEvents();
            longestOpen = std::max(longestOpen, meter.worstMs());
        }
        if (row->fullTextView())
            row->fullTextView()->close();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(pane.rows().size());
    }
    run.counters["longest_stall_ms"] = double(longest);
    run.counters["full_text_open_stall_ms"] = double(longestOpen);
    run.counters["message_KB"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_ChatPaneLongMessage)
    ->Args({10 * 1024 * 1024, 0})
    ->Args({1024 * 1024, 0})
    ->Args({100 * 1024, 1})
    ->ArgNames({"bytes", "one_line"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
