#include "runtime/WorkerThread.h"

#include <QThread>

#include <QCoro/QCoroSignal>

#include <exception>
#include <memory>

namespace quorvel {

namespace {

// Lives on the main thread; the worker's last act queues finished() to it, so the signal is
// emitted on the main thread, after the awaiting coroutine has suspended and started listening
// (a signal emitted from the worker itself could come before that and be missed).
class WorkerCompletion : public QObject {
    Q_OBJECT
signals:
    void finished();
};

} // namespace

QCoro::Task<WorkOutcome> runOffMainThread(std::function<void()> work)
{
    auto failure = std::make_shared<std::exception_ptr>();
    WorkerCompletion completion;
    std::unique_ptr<QThread> thread(QThread::create([work = std::move(work), failure, &completion] {
        try {
            work();
        } catch (...) {
            *failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&completion, &WorkerCompletion::finished, Qt::QueuedConnection);
    }));
    auto finished = qCoro(&completion, &WorkerCompletion::finished);
    thread->start();
    co_await std::move(finished);
    thread->wait();
    co_return WorkOutcome{*failure};
}

} // namespace quorvel

#include "WorkerThread.moc"
