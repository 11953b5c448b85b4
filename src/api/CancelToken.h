#pragma once
// Lets a caller cancel an asynchronous backend call that it is awaiting. Copies share one state:
// cancelling any copy cancels the call that was given one of them. A default token is never
// cancelled unless cancel() is called on it or a copy.

#include <QObject>

#include <functional>
#include <memory>

namespace quorvel {

class CancelToken {
public:
    CancelToken();

    // Cancels every call holding this token (now or later); does nothing the second time.
    void cancel();
    bool isCancelled() const;

    // Runs action once when the token is cancelled, unless context is destroyed first. When the
    // token is already cancelled, runs it at once. Returns the connection (invalid if run at once).
    QMetaObject::Connection onCancel(QObject* context, std::function<void()> action) const;

private:
    struct State {
        // Released without cancelling: nobody may hear its destruction as a cancel.
        ~State()
        {
            if (signal)
                signal->disconnect();
        }
        std::unique_ptr<QObject> signal = std::make_unique<QObject>();
        bool cancelled = false;
    };
    std::shared_ptr<State> m_state;
};

} // namespace quorvel
