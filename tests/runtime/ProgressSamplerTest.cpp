#include "runtime/ProgressSampler.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <QCoro/QCoroTimer>

#include <thread>

using namespace quorvel;
using quorvel::test::runTask;

TEST(ProgressSampler, DeliversAtMostOncePerIntervalTheLatestValueAndTheLast)
{
    QElapsedTimer clock;
    std::vector<std::pair<double, qint64>> samples;
    ProgressSampler sampler(std::chrono::milliseconds(200), [&](double v) { samples.emplace_back(v, clock.elapsed()); });
    auto source = sampler.source();
    clock.start();
    sampler.start();
    ASSERT_EQ(samples.size(), 1u); // the current value at once
    EXPECT_EQ(samples[0].first, 0.0);

    // A worker that moves the value 100 times over about a second.
    std::thread worker([source] {
        for (int i = 1; i <= 100; ++i) {
            source->store(i / 100.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    auto waitForWorker = [&]() -> QCoro::Task<void> {
        while (source->load() < 1.0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        co_await sampler.finish();
    };
    runTask(waitForWorker());
    worker.join();

    EXPECT_GE(samples.size(), 3u);
    EXPECT_EQ(samples.back().first, 1.0);
    for (size_t i = 1; i < samples.size(); ++i) {
        EXPECT_GT(samples[i].first, samples[i - 1].first);
        EXPECT_GE(samples[i].second - samples[i - 1].second, 195);
    }
    const size_t count = samples.size();
    source->store(0.3);
    runTask(QCoro::sleepFor(std::chrono::milliseconds(300)));
    EXPECT_EQ(samples.size(), count); // nothing after finish
}

// A tick that comes late (the main thread was busy) must not be followed by another delivery
// before a whole interval has passed.
TEST(ProgressSampler, LateTickStartsAWholeNewInterval)
{
    using namespace std::chrono_literals;
    QElapsedTimer clock;
    std::vector<std::pair<double, qint64>> samples; // value, nanoseconds since start
    ProgressSampler sampler(200ms, [&](double v) { samples.emplace_back(v, clock.nsecsElapsed()); });
    auto source = sampler.source();
    clock.start();
    sampler.start();
    source->store(0.1);
    // The main thread is busy past the first tick, which then comes late.
    std::this_thread::sleep_for(300ms);
    auto deliveries = [&](std::size_t count) -> QCoro::Task<void> {
        while (samples.size() < count)
            co_await QCoro::sleepFor(5ms);
    };
    runTask(deliveries(2));
    source->store(0.2);
    runTask(deliveries(3));
    EXPECT_EQ(samples[1].first, 0.1);
    EXPECT_EQ(samples[2].first, 0.2);
    EXPECT_GE(samples[2].second - samples[1].second, std::chrono::nanoseconds(200ms).count());
    sampler.stop();
}
