#pragma once
// The longest time the main thread's event loop went without running a 5 ms timer, from the
// meter's construction: how long the user would have seen the window stand still.

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace quorvel::bench {

class StallMeter {
public:
    StallMeter()
    {
        m_ticker.setTimerType(Qt::PreciseTimer);
        m_ticker.setInterval(5);
        QObject::connect(&m_ticker, &QTimer::timeout, &m_ticker, [this] { m_worst = std::max(m_worst, m_since.restart()); });
        m_since.start();
        m_ticker.start();
    }

    // The longest gap so far in milliseconds, the one still open included.
    qint64 worstMs() const { return std::max(m_worst, m_since.elapsed()); }

private:
    QElapsedTimer m_since;
    qint64 m_worst = 0;
    QTimer m_ticker;
};

} // namespace quorvel::bench
