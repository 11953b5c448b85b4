#include "api/CancelToken.h"

namespace quorvel {

CancelToken::CancelToken() : m_state(std::make_shared<State>())
{
}

void CancelToken::cancel()
{
    if (m_state->cancelled)
        return;
    m_state->cancelled = true;
    // Destroying the object is the one signal every waiting call listens to.
    m_state->signal.reset();
}

bool CancelToken::isCancelled() const
{
    return m_state->cancelled;
}

QMetaObject::Connection CancelToken::onCancel(QObject* context, std::function<void()> action) const
{
    if (m_state->cancelled) {
        action();
        return {};
    }
    return QObject::connect(m_state->signal.get(), &QObject::destroyed, context, [action = std::move(action)] { action(); });
}

} // namespace quorvel
