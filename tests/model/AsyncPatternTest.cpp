// The pattern every asynchronous operation follows: a QCoro task on the main thread's event loop
// that resumes after the awaited work and reports failures by throwing the error kinds.
#include "model/Errors.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>
#include <QThread>
#include <QTimer>

using namespace quorvel;
using namespace std::chrono_literals;

namespace {

QCoro::Task<int> delayedAnswer(bool fail)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(10ms);
    co_await timer;
    if (fail)
        throw APIError::server("500:down");
    co_return 42;
}

QCoro::Task<int> caller(bool fail)
{
    // Errors travel through awaiting callers unchanged.
    const int value = co_await delayedAnswer(fail);
    co_return value + 1;
}

} // namespace

TEST(AsyncPattern, TasksResumeOnTheMainThreadAndThrowErrorKinds)
{
    EXPECT_EQ(quorvel::test::runTask(caller(false)), 43);
    try {
        quorvel::test::runTask(caller(true));
        FAIL() << "expected an error";
    } catch (const APIError& e) {
        EXPECT_EQ(e, APIError::server("500:down"));
    }

    QThread* resumedOn = nullptr;
    auto probe = [&]() -> QCoro::Task<void> {
        co_await delayedAnswer(false);
        resumedOn = QThread::currentThread();
    };
    quorvel::test::runTask(probe());
    EXPECT_EQ(resumedOn, QCoreApplication::instance()->thread());
}
