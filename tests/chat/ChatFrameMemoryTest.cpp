// What one large frame costs in memory while the chat reads it: the most the heap grows while the
// frame is handled, against the frame's size, counted by the sanitizer allocator's hooks (the test
// is skipped in builds without it).
#include "chat/Chat.h"
#include "standin/StandinServer.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define QUORVEL_HEAP_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVEL_HEAP_HOOKS 1
#endif
#endif

#ifdef QUORVEL_HEAP_HOOKS
// The sanitizer runtime's allocator interface (not every compiler ships its header).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                              void (*free_hook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* pointer);
}
#endif

#include <atomic>
#include <cstddef>
#include <cstdio>

using namespace quorvel;

namespace {

#ifdef QUORVEL_HEAP_HOOKS
std::atomic<std::int64_t> g_current{0};
std::atomic<std::int64_t> g_peak{0};

void onMalloc(const volatile void*, std::size_t size)
{
    const std::int64_t now = g_current += std::int64_t(size);
    std::int64_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {}
}

void onFree(const volatile void* pointer)
{
    g_current -= std::int64_t(__sanitizer_get_allocated_size(pointer));
}
#endif

// A notification whose payload holds one long array, about `bytes` long.
QString frame(const QByteArray& element, qsizetype bytes)
{
    QByteArray out = R"({"jsonrpc":"2.0","method":"subscribe_user","params":{"type":"agent_updated","payload":{"rows":[)";
    while (out.size() < bytes) {
        out += element;
        out += ',';
    }
    out += element;
    out += "]}}}";
    return QString::fromUtf8(out);
}

} // namespace

TEST(ChatFrameMemory, ALargeFrameCostsASmallMultipleOfItsSize)
{
#ifndef QUORVEL_HEAP_HOOKS
    GTEST_SKIP() << "needs the sanitizer allocator's hooks";
#else
    struct Case {
        const char* element;
        double bound; // peak heap growth over the frame's UTF-8 size
    };
    // One-digit numbers are the worst case: two bytes of text per sixteen-byte value, in a list
    // that grows by doubling.
    const Case cases[] = {
        {"7", 25.0},
        {R"("r12")", 8.0},
        {R"({"i":123,"ok":true,"t":"x"})", 8.0},
    };
    standin::StandinServer server;
    ASSERT_TRUE(server.start());
    __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
    for (const Case& c : cases) {
        const QString text = frame(c.element, 4 * 1024 * 1024);
        const qsizetype size = text.toUtf8().size();
        // Connected to the stand-in backend: a frame still being read is dropped if its connection ends.
        Chat chat(server.chatUrl());
        // Counts the events without keeping them, as a dispatcher that reads and drops them would.
        int events = 0;
        bool connected = false;
        chat.connect(QStringLiteral("t"), [&events, &connected](const ChatSubscribe& change) {
            connected = connected || change.kind == ChatSubscribe::Kind::connected;
            events += change.kind == ChatSubscribe::Kind::SubscribeEvent;
        });
        ASSERT_TRUE(QTest::qWaitFor([&connected] { return connected; }, 10000));

        g_peak = g_current.load();
        const std::int64_t before = g_current;
        chat.receiveText(text);
        // A frame this large is read on a worker and handed on from the event loop.
        ASSERT_TRUE(QTest::qWaitFor([&events] { return events == 1; }, 60000)) << c.element;
        const double growth = double(g_peak - before) / double(size);
        EXPECT_LT(growth, c.bound) << c.element;
    }
    __sanitizer_install_malloc_and_free_hooks(nullptr, nullptr);
#endif
}
