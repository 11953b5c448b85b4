/*
 * Keeps a first-in, first-out line of jobs per account, whose front entry stays in place while its
 * job runs. enqueue() starts a job itself only if the line was empty; otherwise finished() removes
 * the front and schedules the next. Success and failure both go through finished(), so a failed
 * job does not block those behind it.
 */
#include "ui/chat/ChatTransactionQueue.h"

#include "state/AppState.h"
#include "state/TaskStarter.h"

namespace quorvel {

namespace {

constexpr auto queueName = "chatTransactionQueue";

QCoro::Task<QString> failed(std::exception_ptr error)
{
    // Turns an exception thrown before a job returned its task into a failing task, so both kinds
    // of failure reach onError. The co_return, though not reached, makes this a coroutine; without
    // it the exception would leave at the call.
    std::rethrow_exception(error);
    co_return QString();
}

} // namespace

ChatTransactionQueue::ChatTransactionQueue(QObject* parent)
    : QObject(parent)
{
    setObjectName(QString::fromLatin1(queueName));
}

ChatTransactionQueue& ChatTransactionQueue::of(AppState& state)
{
    if (auto* queue = state.findChild<ChatTransactionQueue*>(QString::fromLatin1(queueName), Qt::FindDirectChildrenOnly))
        return *queue;
    return *new ChatTransactionQueue(&state);
}

void ChatTransactionQueue::enqueue(const QString& account, Job job, OnDone onDone, OnError onError)
{
    std::deque<Entry>& queue = m_queues[account];
    queue.push_back(Entry{std::move(job), std::move(onDone), std::move(onError)});
    if (queue.size() == 1)
        runNext(account);
}

int ChatTransactionQueue::pending(const QString& account) const
{
    const auto found = m_queues.constFind(account);
    return found == m_queues.cend() ? 0 : int(found->size());
}

void ChatTransactionQueue::runNext(const QString& account)
{
    const auto found = m_queues.find(account);
    if (found == m_queues.end() || found->empty())
        return;
    QCoro::Task<QString> task = [&]() {
        try {
            return found->front().job();
        } catch (...) {
            return failed(std::current_exception());
        }
    }();
    startTask(
        this, std::move(task),
        [this, account](QString result) {
            // Copied first, because finished() destroys the entry. The callback runs last, so
            // pending() no longer counts this job there.
            const OnDone onDone = m_queues[account].front().onDone;
            finished(account);
            if (onDone)
                onDone(result);
        },
        [this, account](std::exception_ptr error) {
            const OnError onError = m_queues[account].front().onError;
            finished(account);
            if (onError)
                onError(error);
        });
}

void ChatTransactionQueue::finished(const QString& account)
{
    std::deque<Entry>& queue = m_queues[account];
    queue.pop_front();
    if (queue.empty()) {
        m_queues.remove(account);
        return;
    }
    // The next job starts from the event loop, after this one's outcome was handled.
    QMetaObject::invokeMethod(this, [this, account] { runNext(account); }, Qt::QueuedConnection);
}

} // namespace quorvel
