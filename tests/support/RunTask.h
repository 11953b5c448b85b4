#pragma once
// Drives the Qt event loop until a QCoro task finishes, then returns its value or rethrows its
// exception. (QCoro::waitFor of the packaged QCoro hangs when the task throws.)
//
// A task that does not finish in time is left running: what it later writes goes to state it
// shares with the runner, never into the frame of a test that has already returned.

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace quorvel::test {

struct TaskTimeout : std::runtime_error {
    TaskTimeout() : std::runtime_error("task did not finish in time") {}
};

namespace detail {

template <typename T>
struct TaskRun {
    bool done = false;
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
    QPointer<QEventLoop> loop;
};

// Owns the task and the shared state by value, so nothing here refers to the caller's frame.
template <typename T>
QCoro::Task<void> driveTask(QCoro::Task<T> task, std::shared_ptr<TaskRun<T>> run)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
        } else {
            run->result.emplace(co_await std::move(task));
        }
    } catch (...) {
        run->error = std::current_exception();
    }
    run->done = true;
    if (run->loop)
        run->loop->quit();
}

} // namespace detail

template <typename T>
T runTask(QCoro::Task<T> task, std::chrono::milliseconds timeout = std::chrono::seconds(30))
{
    QEventLoop loop;
    auto run = std::make_shared<detail::TaskRun<T>>();
    run->loop = &loop;
    auto driver = detail::driveTask<T>(std::move(task), run);
    if (!run->done) {
        QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!run->done)
        throw TaskTimeout();
    if (run->error)
        std::rethrow_exception(run->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*run->result);
}

} // namespace quorvel::test
