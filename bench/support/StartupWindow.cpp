// The application's window as the start-up benchmark starts it: the executable's own start
// (startApplication(): settings, the single-instance socket, the state, the window and restore()
// reading the secrets), run once per measurement with one of these modes:
//   --child=own-empty  one empty Qt Widgets window, the application's libraries loaded;
//   --child=prepare    a start that signs the stand-in's user in and quits (for the runs below);
//   --child=window     a signed-in start (the home an earlier start left): the content's first
//                      paint, then the first paint of an agent row once 100 agents are listed;
//   --child=login      a first start, nobody signed in: the sign-in screen's first paint;
//   --child=loaded     the signed-in start, then 10,000 chat messages and 100,000 log lines.
// The backend's addresses come from the environment, as for any development start. It prints
// "FIRST_PAINT <n>" on the content's first paint, "PAINTED <n>" on the paint it waits for and
// "PEAK_KIB <n>" once settled.
#include "app/Startup.h"
#include "chat/ChatSubscribeEvent.h"
#include "model/JsonCoding.h"
#include "state/AppState.h"
#include "ui/shell/MainWindow.h"

#include "support/FirstPaint.h"
#include "support/ProcessMemory.h"
#include "support/StartupRun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <memory>

using namespace quorvel;
using namespace quorvel::bench::startup;
using bench::FirstPaint;
using bench::peakResidentKiB;

namespace {

constexpr int kMessages = 10'000;
constexpr int kLogLines = 100'000;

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
        std::fprintf(stderr, "TRACE %7.1f ms %s @%.1f\n", double(sinceMain().nsecsElapsed()) / 1e6, qPrintable(step),
                     std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count());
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
    FirstPaint painted(
        &window, [](QWidget*) { return true; },
        [] {
            trace(QStringLiteral("ready paint"));
            report("PAINTED", monotonicNanoseconds());
            QTimer::singleShot(kSettleMs, qApp, [] {
                traceMemory();
                report("PEAK_KIB", peakResidentKiB());
                QCoreApplication::quit();
            });
        });
    window.show();
    return app.exec();
}

// Dispatches the messages, then the log lines, as chat frames in bursts: one burst per turn of
// the event loop, as the chat channel delivers them (so the screens update and deferred
// deletions run between bursts); calls `done` after the last one.
void dispatchLoad(AppState& state, const QString& sessionId, qint64 agentId, std::function<void()> done)
{
    const int messages = qEnvironmentVariableIsSet("QUORVEL_BENCH_MESSAGES")
        ? qEnvironmentVariableIntValue("QUORVEL_BENCH_MESSAGES")
        : kMessages;
    const int logLines
        = qEnvironmentVariableIsSet("QUORVEL_BENCH_LOGS") ? qEnvironmentVariableIntValue("QUORVEL_BENCH_LOGS") : kLogLines;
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
                dispatch(QStringLiteral(
                             R"({"jsonrpc":"2.0","method":"subscribe_user","params":{"type":"chatbot_message",)"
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
                dispatch(
                    QStringLiteral(R"({"id":%1,"jsonrpc":"2.0","method":"subscribe_executor","params":{"type":"executor_log",)"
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

enum class WindowRun { Prepare, SignIn, SignedIn, Loaded };

int runWindow(WindowRun run)
{
    int status = 0;
    const std::unique_ptr<StartedApplication> started = startApplication(&status);
    if (!started)
        return status ? status : 2;
    trace(QStringLiteral("started"));
    AppState& state = started->state();
    MainWindow& window = started->window();
    QObject::connect(&state, &AppState::agentsChanged, &state,
                     [&state] { trace(QStringLiteral("%1 agents").arg(state.agents().size())); });
    const auto finish = [] {
        traceMemory();
        report("PEAK_KIB", peakResidentKiB());
        QCoreApplication::quit();
    };

    if (run == WindowRun::Prepare) {
        // Signed in as the stand-in's user (its token is the one the stand-in accepts).
        FirstPaint login(
            &window, [&window](QWidget*) { return window.currentPage() == QStringLiteral("login"); },
            [&state] {
                auto user = decodeJson<UserPtr>(
                    QByteArrayLiteral(
                        R"({"id":7,"email":"ada@example.com","phone":"","wechat_nickname":"","language":"en",)"
                        R"("balance":12.5,"level":2,"points":340,"currency":"EUR","currency_symbol":"€","exchange_rate":1})"),
                    KeyStyle::SnakeCase);
                user->setAccessToken(QString::fromLatin1(kToken));
                state.start(
                    &state, state.saveUser(user), [] { QCoreApplication::quit(); },
                    [](std::exception_ptr) { QCoreApplication::exit(1); });
            });
        return QApplication::exec();
    }

    FirstPaint anyPaint(
        &window, [](QWidget*) { return true; }, [] { trace(QStringLiteral("first paint")); });
    FirstPaint contentPaint(
        &window, [&window](QWidget*) { return window.currentPage() == QStringLiteral("content"); },
        [] {
            trace(QStringLiteral("content first paint"));
            report("FIRST_PAINT", monotonicNanoseconds());
        });
    std::function<bool(QWidget*)> ready = [&window](QWidget*) { return window.currentPage() == QStringLiteral("login"); };
    if (run != WindowRun::SignIn) {
        // Seen when the first row of the listed agents is painted.
        ready = [&state](QWidget* painted) {
            return state.agents().size() == kAgents && painted->objectName().startsWith(QStringLiteral("agents.row."));
        };
    }
    FirstPaint painted(&window, ready, [&] {
        trace(QStringLiteral("ready paint"));
        report("PAINTED", monotonicNanoseconds());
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
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || !QByteArray(argv[1]).startsWith("--child="))
        return 2;
    sinceMain().start();
    const QByteArray mode = QByteArray(argv[1]).mid(8);
    QApplication app(argc, argv);
    trace(QStringLiteral("application"));
    if (mode == "own-empty")
        return runEmpty(app);
    const WindowRun run = mode == "prepare" ? WindowRun::Prepare
        : mode == "login"                   ? WindowRun::SignIn
        : mode == "loaded"                  ? WindowRun::Loaded
                                            : WindowRun::SignedIn;
    return runWindow(run);
}
