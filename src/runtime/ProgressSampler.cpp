#include "runtime/ProgressSampler.h"

#include <QCoro/QCoroTimer>

namespace quorvel {

ProgressSampler::ProgressSampler(std::chrono::milliseconds interval, Deliver deliver)
    : m_interval(interval), m_deliver(std::move(deliver))
{
    // Single-shot and armed anew after each tick: a repeating timer keeps its phase, so a tick that
    // comes late would be followed by the next one well before a whole interval has passed.
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { tick(); });
}

ProgressSampler::~ProgressSampler() = default;

void ProgressSampler::start()
{
    m_running = true;
    m_delivered = -1.0;
    sample();
    m_timer.start(m_interval);
}

std::chrono::nanoseconds ProgressSampler::sinceDelivery() const
{
    return m_sinceDelivery.isValid() ? std::chrono::nanoseconds(m_sinceDelivery.nsecsElapsed()) : m_interval;
}

void ProgressSampler::tick()
{
    if (!m_running)
        return;
    const auto elapsed = sinceDelivery();
    if (elapsed < m_interval) {
        // Woken before a whole interval since the last delivery: wait out the rest first.
        m_timer.start(std::chrono::ceil<std::chrono::milliseconds>(m_interval - elapsed));
        return;
    }
    sample();
    m_timer.start(m_interval);
}

void ProgressSampler::sample()
{
    if (!m_running)
        return;
    const double value = m_source->load();
    if (value == m_delivered)
        return;
    m_delivered = value;
    m_sinceDelivery.restart();
    if (m_deliver)
        m_deliver(value);
}

QCoro::Task<void> ProgressSampler::finish()
{
    m_timer.stop();
    if (m_running && m_source->load() != m_delivered) {
        // Timers may wake a little early; wait again until a whole interval has passed.
        for (auto elapsed = sinceDelivery(); m_running && elapsed < m_interval; elapsed = sinceDelivery()) {
            QTimer wait;
            wait.setTimerType(Qt::PreciseTimer);
            wait.setSingleShot(true);
            wait.setInterval(std::chrono::ceil<std::chrono::milliseconds>(m_interval - elapsed));
            wait.start();
            co_await wait;
        }
        sample();
    }
    m_running = false;
}

void ProgressSampler::stop()
{
    m_timer.stop();
    m_running = false;
}

} // namespace quorvel
