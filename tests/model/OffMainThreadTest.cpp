// Work handed off the main thread: it runs elsewhere, its value or exception comes back on the
// main thread, a pool of one thread keeps the order, and an owner gone in the meantime receives
// nothing.
#include "model/OffMainThread.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <memory>
#include <semaphore>
#include <stdexcept>

using namespace quorvel;

namespace {

QThread* mainThread()
{
    return QCoreApplication::instance()->thread();
}

} // namespace

TEST(OffMainThread, AwaitedWorkRunsElsewhereAndResumesOnTheMainThreadWithItsValueOrException)
{
    QThread* ranOn = nullptr;
    QThread* resumedOn = nullptr;
    auto probe = [&]() -> QCoro::Task<int> {
        const int value = co_await runOffMainThread([&ranOn] {
            ranOn = QThread::currentThread();
            return 41;
        });
        resumedOn = QThread::currentThread();
        co_return value + 1;
    };
    EXPECT_EQ(test::runTask(probe()), 42);
    EXPECT_NE(ranOn, nullptr);
    EXPECT_NE(ranOn, mainThread());
    EXPECT_EQ(resumedOn, mainThread());

    // Work that owns what it captured: it is released once, with the work.
    const QString text(40, QLatin1Char('t'));
    auto twice = [](QString source) -> QCoro::Task<QString> {
        auto work = [source] { return source + source; };
        co_return co_await runOffMainThread(std::move(work));
    };
    EXPECT_EQ(test::runTask(twice(text)), QString(80, QLatin1Char('t')));
    EXPECT_EQ(text, QString(40, QLatin1Char('t')));

    EXPECT_THROW(test::runTask(runOffMainThread([] { throw std::invalid_argument("bad"); })), std::invalid_argument);
    EXPECT_THROW(test::runTask(runOffMainThread([]() -> int { throw std::runtime_error("bad"); })), std::runtime_error);
}

TEST(OffMainThread, APoolOfOneThreadDeliversInOrderAndAnOwnerGoneReceivesNothing)
{
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    QObject owner;
    auto gone = std::make_unique<QObject>();
    std::binary_semaphore hold(0);
    std::vector<int> delivered;
    bool goneDelivered = false;

    // The first piece waits until its owner is gone; the later ones queue behind it.
    runOffMainThread(
        gone.get(),
        [&hold] {
            hold.acquire();
            return 0;
        },
        [&](WorkOutcome<int>) { goneDelivered = true; }, &pool);
    for (int i = 1; i <= 3; ++i) {
        runOffMainThread(
            &owner, [i] { return i; },
            [&](WorkOutcome<int> outcome) {
                EXPECT_EQ(QThread::currentThread(), mainThread());
                delivered.push_back(outcome.take());
            },
            &pool);
    }
    runOffMainThread(
        &owner, []() -> int { throw std::runtime_error("failed"); },
        [&](WorkOutcome<int> outcome) {
            EXPECT_THROW(outcome.take(), std::runtime_error);
            delivered.push_back(-1);
        },
        &pool);
    gone.reset();
    hold.release();

    ASSERT_TRUE(QTest::qWaitFor([&] { return delivered.size() == 4; }, 10000));
    EXPECT_EQ(delivered, (std::vector<int>{1, 2, 3, -1}));
    // Delivered in the order given, so the dropped piece would have come first.
    EXPECT_FALSE(goneDelivered);
}
