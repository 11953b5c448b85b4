// One 16 MB notification frame through Chat (the JSON reader on its worker, the event decode and
// the hand-over to the subscriber), for three payload shapes: small numbers, short texts and small
// objects.
//
// Time per frame comes from the benchmark. The memory a frame costs is measured in a child
// process per shape (`--peak`): the growth of the peak resident size while the frame is handled,
// against the frame's UTF-8 size.
#include "chat/Chat.h"
#include "standin/StandinServer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>

using namespace quorvel;

namespace {

constexpr qsizetype kFrameBytes = 16 * 1024 * 1024 - 4096;

enum class Shape { numbers, texts, objects };

const char* shapeName(Shape shape)
{
    switch (shape) {
    case Shape::numbers: return "numbers";
    case Shape::texts: return "texts";
    case Shape::objects: return "objects";
    }
    return "";
}

// A notification whose payload holds one long array of the shape's elements.
QString frame(Shape shape)
{
    QByteArray out;
    out.reserve(kFrameBytes + 256);
    out += R"({"jsonrpc":"2.0","method":"subscribe_user","params":{"type":"agent_updated","payload":{"agent_id":7,"rows":[)";
    const QByteArray tail = "]}}}";
    for (int i = 0; out.size() + 64 < kFrameBytes; ++i) {
        if (i > 0)
            out += ',';
        switch (shape) {
        case Shape::numbers: out += QByteArray::number(i % 10); break;
        case Shape::texts: out += "\"r" + QByteArray::number(i % 100) + '"'; break;
        case Shape::objects: out += "{\"i\":" + QByteArray::number(i % 1000) + ",\"ok\":true,\"t\":\"x\"}"; break;
        }
    }
    out += tail;
    return QString::fromUtf8(out);
}

// A chat connected to the local stand-in backend (a frame still being read is dropped when its
// connection ends, so the connection must stay up), counting the events it hands on. The frames
// are handed to it here rather than sent over the connection.
struct ConnectedChat {
    standin::StandinServer server;
    std::unique_ptr<Chat> chat;
    int events = 0;

    bool start()
    {
        if (!server.start())
            return false;
        chat = std::make_unique<Chat>(server.chatUrl());
        chat->connect(QStringLiteral("token"),
                      [this](const ChatSubscribe& change) { events += change.kind == ChatSubscribe::Kind::SubscribeEvent; });
        QElapsedTimer connecting;
        connecting.start();
        while (chat->status() != Chat::Status::connected && connecting.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        return chat->status() == Chat::Status::connected;
    }

    // Hands one frame to the chat and runs the event loop until the chat has handed it on (a frame
    // this large is read on a worker); returns whether the subscriber saw the event.
    bool handle(const QString& text)
    {
        const int before = events;
        chat->handleSocketEvent(ChatSocketEvent::textFrame(text));
        while (chat->waitingFrames() > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return events == before + 1;
    }
};

void BM_ChatLargeFrame(benchmark::State& state)
{
    const Shape shape = Shape(state.range(0));
    const QString text = frame(shape);
    ConnectedChat connected;
    if (!connected.start()) {
        state.SkipWithError("the chat did not connect");
        return;
    }
    for (auto _ : state) {
        if (!connected.handle(text))
            state.SkipWithError("the frame was not delivered");
    }
    state.SetLabel(shapeName(shape));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * text.toUtf8().size());
}
BENCHMARK(BM_ChatLargeFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// In a child process: the growth of the peak resident size while one frame is handled.
int measurePeak(Shape shape)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0)
        return 1;
    if (child == 0) {
        const QString text = frame(shape);
        const qsizetype utf8Size = text.toUtf8().size();
        ConnectedChat connected;
        if (!connected.start())
            _exit(1);
        const long before = peakKilobytes();
        QElapsedTimer clock;
        clock.start();
        const bool delivered = connected.handle(text);
        const qint64 elapsed = clock.elapsed();
        const long after = peakKilobytes();
        const double growth = double(after - before) * 1024.0;
        std::printf("%-8s frame %.1f MB  peak growth %.1f MB (%.1fx the frame)  %lld ms  %s\n", shapeName(shape),
                    double(utf8Size) / 1048576.0, growth / 1048576.0, growth / double(utf8Size), static_cast<long long>(elapsed),
                    delivered ? "delivered" : "NOT DELIVERED");
        std::fflush(stdout);
        _exit(delivered ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--peak") == 0) {
        int failures = 0;
        for (Shape shape : {Shape::numbers, Shape::texts, Shape::objects})
            failures += measurePeak(shape) != 0;
        return failures == 0 ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
