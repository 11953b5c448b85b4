#pragma once
// A one-shot event a coroutine can await on the main thread: `co_await latch.wait()` returns at
// once when the latch is already released, otherwise when release() is called. The waiter is
// resumed from the event loop, never from inside the call to release(), so whatever signal
// released the latch has finished its emission first. The awaiter shares the latch's state, so
// it may be copied freely.

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>
#include <memory>
#include <utility>

namespace quorvel {

class Latch {
    struct State {
        bool released = false;
        std::coroutine_handle<> waiter;
    };

public:
    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<State> state) : m_state(std::move(state)) {}
        bool await_ready() const noexcept { return m_state->released; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { m_state->waiter = waiter; }
        void await_resume() const noexcept {}

    private:
        std::shared_ptr<State> m_state;
    };

    void release()
    {
        if (m_state->released)
            return;
        m_state->released = true;
        if (auto waiter = std::exchange(m_state->waiter, {}))
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
    }
    bool isReleased() const { return m_state->released; }
    Awaiter wait() const { return Awaiter(m_state); }

private:
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace quorvel
