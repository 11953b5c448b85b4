// Prints 10 MB through the agent terminal (a real pseudo-terminal, libvterm decoding and a shown
// terminal view that repaints as it goes) and, for comparison, the same bytes through a plain
// pipe read by QProcess. Also reports the longest time the main thread was kept from its loop.
#include "ui/agents/TerminalLaunch.h"
#include "ui/agents/TerminalPty.h"
#include "ui/agents/TerminalScreen.h"
#include "ui/agents/TerminalView.h"
#include "support/StallMeter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

using namespace quorvel;

namespace {

// Has /bin/cat print a generated text file in each iteration and turns the bytes received into a
// rate. In the terminal run they pass from the pty's received signal into the screen's feed, and
// the screen's own output returns through the pty's write; the pipe run only counts them. Both
// wait in a local event loop for the child to finish, which needs the application that main
// creates first.
constexpr qint64 kBytes = 10 * 1024 * 1024;

// 10 MB of text lines, a few of them coloured.
QString makeInput(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("output.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    qint64 written = 0;
    for (int i = 0; written < kBytes; ++i) {
        QByteArray line = (i % 10 == 0 ? QByteArray("\x1b[32m") : QByteArray()) + "line " + QByteArray::number(i) + " "
            + QByteArray(80, 'x') + (i % 10 == 0 ? "\x1b[0m" : "") + "\n";
        written += file.write(line);
    }
    return path;
}

void terminal(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString input = makeInput(dir);
    qint64 worst = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        // Declared in this order so that the pty is destroyed first and the view goes before the
        // screen it was given.
        TerminalScreen screen(40, 120);
        TerminalView view(&screen);
        view.resize(1000, 640);
        view.show();
        TerminalPty pty;
        QObject::connect(&pty, &TerminalPty::received, &screen, [&](const QByteArray& b) {
            bytes += b.size();
            screen.feed(b);
        });
        QObject::connect(&screen, &TerminalScreen::output, &pty, &TerminalPty::write);
        QEventLoop loop;
        QObject::connect(&pty, &TerminalPty::finished, &loop, &QEventLoop::quit);
        TerminalLaunch launch;
        launch.program = QStringLiteral("/bin/cat");
        launch.arguments = {input};
        launch.environment = {QStringLiteral("TERM=xterm-256color")};
        launch.workingDirectory = dir.path();
        // Even an unhindered loop reports about 5 ms, the meter's tick. Starting it here counts
        // the launch but not the window's setup.
        bench::StallMeter meter;
        if (!pty.start(launch, screen.rows(), screen.columns())) {
            state.SkipWithError("the terminal did not start");
            return;
        }
        loop.exec();
        worst = std::max(worst, meter.worstMs());
    }
    // The byte count adds up over the iterations and kIsRate divides it by wall time: 31.5 MB in
    // 0.5 s gives 63.
    state.counters["MB_per_second"] = benchmark::Counter(double(bytes) / 1e6, benchmark::Counter::kIsRate);
    state.counters["max_main_thread_stall_ms"] = double(worst);
}

void plainPipe(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString input = makeInput(dir);
    qint64 bytes = 0;
    for (auto _ : state) {
        QProcess cat;
        QEventLoop loop;
        QObject::connect(&cat, &QProcess::readyReadStandardOutput, &cat, [&] { bytes += cat.readAllStandardOutput().size(); });
        QObject::connect(&cat, &QProcess::finished, &loop, &QEventLoop::quit);
        cat.start(QStringLiteral("/bin/cat"), {input});
        loop.exec();
        // Picks up what is still buffered at the end; bytes the handler has read are gone from the
        // buffer, so none count twice.
        bytes += cat.readAllStandardOutput().size();
    }
    state.counters["MB_per_second"] = benchmark::Counter(double(bytes) / 1e6, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(terminal)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(plainPipe)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform when constructed; a platform already
    // set in the environment is kept.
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
