// The test task runner: values and exceptions come back, and a task that outlives its time-out
// later finishes without touching the runner that gave up on it or the run after it.
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>

#include <memory>

using namespace std::chrono_literals;
using quorvel::test::runTask;
using quorvel::test::TaskTimeout;

namespace {

QCoro::Task<int> valueAfter(std::chrono::milliseconds delay, int value, std::shared_ptr<bool> finished)
{
    co_await QCoro::sleepFor(delay);
    *finished = true;
    co_return value;
}

QCoro::Task<int> failing()
{
    co_await QCoro::sleepFor(1ms);
    throw std::runtime_error("refused");
}

} // namespace

TEST(RunTask, ReturnsTheValueOrRethrows)
{
    EXPECT_EQ(runTask(valueAfter(1ms, 7, std::make_shared<bool>())), 7);
    EXPECT_THROW(runTask(failing()), std::runtime_error);
}

TEST(RunTask, ATaskThatTimedOutFinishesLaterWithoutDisturbingTheNextRun)
{
    auto late = std::make_shared<bool>(false);
    EXPECT_THROW(runTask(valueAfter(300ms, 1, late), 10ms), TaskTimeout);
    EXPECT_FALSE(*late);
    // The abandoned task finishes while this run waits; this run still gets its own value.
    auto next = std::make_shared<bool>(false);
    EXPECT_EQ(runTask(valueAfter(600ms, 2, next)), 2);
    EXPECT_TRUE(*late);
    EXPECT_TRUE(*next);
}
