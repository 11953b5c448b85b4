#include "model/OffMainThread.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

namespace quorvel::detail {

namespace {

// Lives on the thread that handed the work out. The work's last acts, on its own thread, are to
// emit finished(), which reaches the receiver queued, on the receiver's thread (a receiver
// destroyed in the meantime has lost the connection, so nothing reaches it), and to hand the relay
// back to its own thread to be deleted.
class WorkRelay : public QObject {
    Q_OBJECT
signals:
    void finished();
};

} // namespace

void runElsewhere(QObject* context, QThreadPool* pool, std::function<void()> job, std::function<void()> deliver)
{
    Q_ASSERT(context);
    auto* relay = new WorkRelay;
    QObject::connect(relay, &WorkRelay::finished, context, std::move(deliver), Qt::QueuedConnection);
    auto run = [job = std::move(job), relay] {
        job();
        emit relay->finished();
        relay->deleteLater();
    };
    if (pool) {
        pool->start(std::move(run));
        return;
    }
    QThread* thread = QThread::create(std::move(run));
    // Its end is queued to this thread too; the object goes once the thread has ended.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void ElsewhereAwaiter::await_suspend(std::coroutine_handle<> waiter)
{
    // The application object outlives every coroutine that can still be resumed.
    runElsewhere(QCoreApplication::instance(), nullptr, std::move(job), [waiter] { waiter.resume(); });
}

} // namespace quorvel::detail

#include "OffMainThread.moc"
