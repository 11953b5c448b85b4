// Streams 1,000,000 lines from a child process through the launch path (separate pipes, line
// splitting, delivery on the main thread) into the log subject, and measures how long the main
// thread was ever kept from its event loop meanwhile.
#include "runtime/AgentProcess.h"
#include "runtime/AgentProcessLogSubject.h"
#include "runtime/ProcessStreaming.h"
#include "runtime/RuntimeTestSupport.h"
#include "support/RunTask.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

using namespace quorvel;

namespace {

constexpr int kLines = 1'000'000;

void streamLines(benchmark::State& state)
{
    qint64 totalLines = 0;
    qint64 worstStallMs = 0;
    for (auto _ : state) {
        AgentProcessLogSubject subject;
        AgentProcess record(test::makeAgent(1));
        qint64 lines = 0;
        QObject::connect(&subject, &AgentProcessLogSubject::received, &subject,
                         [&lines](const AgentProcessLog& log) { lines += log.line.size() >= 0 ? 1 : 0; });

        // A timer that should fire every 5 ms; the longest gap between two firings is the
        // longest time the main thread was busy with the output.
        QElapsedTimer sinceTick;
        qint64 stall = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(5);
        QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] { stall = std::max(stall, sinceTick.restart()); });
        sinceTick.start();
        ticker.start();

        // Both streams carry lines: most on standard output, every tenth on standard error.
        test::runTask(runStreamingProcess(
                          &record, QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral("-u"), QStringLiteral("-c"),
                           QStringLiteral("import sys\n"
                                          "out, err = sys.stdout, sys.stderr\n"
                                          "for i in range(%1):\n"
                                          "    (err if i % 10 == 0 else out).write('agent line %d with some text\\n' % i)\n")
                               .arg(kLines)},
                          {{QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin")}}, QDir::tempPath(), &subject),
                      std::chrono::minutes(5));
        ticker.stop();
        if (lines != kLines)
            state.SkipWithError("lines were lost");
        totalLines += lines;
        worstStallMs = std::max(worstStallMs, stall);
    }
    state.counters["lines_per_second"] = benchmark::Counter(double(totalLines), benchmark::Counter::kIsRate);
    state.counters["max_main_thread_stall_ms"] = double(worstStallMs);
}

} // namespace

BENCHMARK(streamLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
