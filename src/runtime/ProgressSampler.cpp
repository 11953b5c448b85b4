#include "runtime/ProgressSampler.h"

#include <QCoro/QCoroTimer>

namespace quorvel {

ProgressSampler::ProgressSampler(std::chrono::milliseconds interval, Deliver deliver)
    : m_interval(interval), m_deliver(std::move(deliver))
{
    m_timer.setInterval(m_interval);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { sample(); });
}

ProgressSampler::~ProgressSampler() = default;

void ProgressSampler::start()
{
    m_running = true;
    m_delivered = -1.0;
    sample();
    m_timer.start();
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
        const auto elapsed = std::chrono::milliseconds(m_sinceDelivery.isValid() ? m_sinceDelivery.elapsed() : 0);
        if (elapsed < m_interval) {
            QTimer wait;
            wait.setTimerType(Qt::PreciseTimer);
            wait.setSingleShot(true);
            wait.setInterval(m_interval - elapsed);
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
