#pragma once
// Samples a progress value that a worker thread keeps updating and delivers it on the main thread
// at most once per interval, the latest value of each interval winning. The current value is
// delivered at once when sampling starts.

#include <QElapsedTimer>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace quorvel {

class ProgressSampler {
public:
    using Deliver = std::function<void(double)>;

    ProgressSampler(std::chrono::milliseconds interval, Deliver deliver);
    ~ProgressSampler();

    // The value the worker writes (a fraction from 0 to 1); shared, so the worker may outlive us.
    std::shared_ptr<std::atomic<double>> source() const { return m_source; }

    // Delivers the current value, then samples every interval.
    void start();
    // Waits out the current interval and delivers the last value when it has not been delivered
    // yet, then stops. Nothing is delivered after it returns.
    QCoro::Task<void> finish();
    // Stops without delivering anything more.
    void stop();

private:
    void sample();
    void tick();
    // Time since the last delivery; a whole interval when nothing was delivered yet.
    std::chrono::nanoseconds sinceDelivery() const;

    std::chrono::milliseconds m_interval;
    Deliver m_deliver;
    std::shared_ptr<std::atomic<double>> m_source = std::make_shared<std::atomic<double>>(0.0);
    QTimer m_timer;
    QElapsedTimer m_sinceDelivery;
    double m_delivered = -1.0;
    bool m_running = false;
};

} // namespace quorvel
