#include "runtime/WorkerThread.h"

#include <QThread>

#include <QCoro/QCoroSignal>

#include <exception>
#include <memory>

namespace quorvel {

namespace {

// Lives on the main thread; the worker emits finished() as its last act, which reaches the main
// thread as a queued signal.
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
        emit completion.finished();
    }));
    // Listen before starting, so a quick end cannot be missed.
    auto finished = qCoro(&completion, &WorkerCompletion::finished);
    thread->start();
    co_await std::move(finished);
    thread->wait();
    co_return WorkOutcome {*failure};
}

} // namespace quorvel

#include "WorkerThread.moc"
