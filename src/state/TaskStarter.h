#pragma once
// Starts an asynchronous operation from synchronous code (a screen's action, a timer, an event)
// and hands its outcome to callbacks on the main thread.
//
// The task runs detached: nobody awaits it. Its callbacks run only while the context object still
// exists (a closed screen drops the outcome instead of touching freed memory). The task itself
// keeps running to its end either way, so code after each co_await inside it must not assume that
// its caller is still alive.

#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace quorvel {

namespace detail {

template <typename T, typename OnDone, typename OnError>
QCoro::Task<void> runDetached(QPointer<QObject> context, bool guarded, QCoro::Task<T> task, OnDone onDone, OnError onError)
{
    std::exception_ptr failure;
    if constexpr (std::is_void_v<T>) {
        try {
            co_await std::move(task);
        } catch (...) {
            failure = std::current_exception();
        }
        if (guarded && !context)
            co_return;
        if (failure)
            onError(failure);
        else
            onDone();
    } else {
        std::optional<T> value;
        try {
            value.emplace(co_await std::move(task));
        } catch (...) {
            failure = std::current_exception();
        }
        if (guarded && !context)
            co_return;
        if (failure)
            onError(failure);
        else
            onDone(std::move(*value));
    }
}

} // namespace detail

// Runs task to its end; then calls onDone (with the value, for a task that has one) or onError
// with the exception, on the main thread, unless context was given and has been destroyed since.
// A null context means the callbacks always run.
template <typename T, typename OnDone, typename OnError>
void startTask(QObject* context, QCoro::Task<T> task, OnDone onDone, OnError onError)
{
    // The returned handle is dropped on purpose: the coroutine finishes on its own.
    detail::runDetached<T, OnDone, OnError>(QPointer<QObject>(context), context != nullptr, std::move(task), std::move(onDone),
                                            std::move(onError));
}

} // namespace quorvel
