#pragma once
// Work off the main thread. Application logic runs on the main thread; blocking work (copying and
// unpacking files, reading a large file or frame, key derivation) runs elsewhere and hands its
// value, or the exception it threw, back to the main thread. The work gets copies of what it needs
// and touches nothing the main thread uses.
//
//   // In a coroutine: resumes on the main thread with the value, or rethrows the work's exception.
//   auto read = [path] { return readWholeFile(path); };
//   const QByteArray bytes = co_await runOffMainThread(std::move(read));
//
//   // From plain code: `done` runs on the main thread with the outcome, unless `owner` has been
//   // destroyed by then (the outcome is dropped).
//   runOffMainThread(owner, [text] { return parse(text); }, [](WorkOutcome<Document> outcome) { ... });
//
// Each piece of work gets a thread of its own unless a pool is given. Qt's global pool is never
// used for it: the paint engine hands its fills to that pool and waits for them, so long work
// queued there would hold the window. A pool of one thread does its pieces one after the other,
// in the order they were given.
//
// A coroutine is always resumed (QCoro never destroys a suspended one), so after the co_await the
// coroutine checks that whatever it touches still exists, as after any other co_await.
//
// Name the work before the co_await, as above: GCC 12 mishandles a lambda that captures by value
// written inside a co_await expression, releasing what it captured once too often.

#include <QCoro/QCoroTask>

#include <QObject>

#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class QThreadPool;

namespace quorvel {

// What became of a piece of work: its value, or the exception it threw.
template <typename T>
struct WorkOutcome {
    std::optional<T> value;
    std::exception_ptr failure;

    // The value; rethrows the work's exception.
    T take()
    {
        if (failure)
            std::rethrow_exception(failure);
        return std::move(*value);
    }
};

template <>
struct WorkOutcome<void> {
    std::exception_ptr failure;

    void take() const
    {
        if (failure)
            std::rethrow_exception(failure);
    }
};

namespace detail {

// Runs `job` on `pool` (on a thread of its own when there is none), then calls `deliver` on the
// thread of `context` unless context has been destroyed by then. `job` must not throw.
void runElsewhere(QObject* context, QThreadPool* pool, std::function<void()> job, std::function<void()> deliver);

// Runs `work` and keeps what became of it in `outcome`.
template <typename T, typename Work>
void runInto(Work& work, WorkOutcome<T>& outcome) noexcept
{
    try {
        if constexpr (std::is_void_v<T>)
            work();
        else
            outcome.value.emplace(work());
    } catch (...) {
        outcome.failure = std::current_exception();
    }
}

// Suspends the coroutine while `job` runs elsewhere and resumes it on the main thread.
struct ElsewhereAwaiter {
    std::function<void()> job;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter);
    void await_resume() const noexcept {}
};

} // namespace detail

// Runs `work` off the main thread and resumes the awaiting coroutine on the main thread with its
// value, or rethrows the exception it threw.
template <typename Work>
QCoro::Task<std::invoke_result_t<Work&>> runOffMainThread(Work work)
{
    using T = std::invoke_result_t<Work&>;
    auto outcome = std::make_shared<WorkOutcome<T>>();
    // Named, as the lambda it holds may not be written inside the co_await (see above).
    detail::ElsewhereAwaiter elsewhere{[work = std::move(work), outcome]() mutable { detail::runInto<T>(work, *outcome); }};
    co_await elsewhere;
    co_return outcome->take();
}

// Runs `work` off the main thread (on `pool` when given), then calls done(WorkOutcome<T>) on the
// thread of `owner` (the main thread), unless owner has been destroyed by then.
template <typename Work, typename Done>
void runOffMainThread(QObject* owner, Work work, Done done, QThreadPool* pool = nullptr)
{
    using T = std::invoke_result_t<Work&>;
    auto outcome = std::make_shared<WorkOutcome<T>>();
    detail::runElsewhere(
        owner, pool, [work = std::move(work), outcome]() mutable { detail::runInto<T>(work, *outcome); },
        [done = std::move(done), outcome]() mutable { done(std::move(*outcome)); });
}

} // namespace quorvel
