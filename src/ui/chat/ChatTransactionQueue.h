#pragma once
// Runs the agents' approved transactions one at a time per account. Two transactions of one account
// sent side by side would both read the same nonce before either reached the node, and the second
// would replace or collide with the first; queued, each reads its nonce after the previous one was
// handed to the node. Transactions of different accounts still run side by side.
//
// One queue belongs to the application state (a child object of it), so queued work outlives the
// chat row and the sheet that started it.

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>

#include <deque>
#include <exception>
#include <functional>

namespace quorvel {

class AppState;

class ChatTransactionQueue : public QObject {
    Q_OBJECT
public:
    using Job = std::function<QCoro::Task<QString>()>;
    using OnDone = std::function<void(const QString& result)>;
    using OnError = std::function<void(std::exception_ptr error)>;

    explicit ChatTransactionQueue(QObject* parent = nullptr);

    // The queue of this state, made on first use.
    static ChatTransactionQueue& of(AppState& state);

    // Runs job once every earlier job of `account` has finished (at once when none is waiting), then
    // hands its outcome to onDone or onError on the main thread.
    void enqueue(const QString& account, Job job, OnDone onDone, OnError onError);
    // Jobs of the account that are running or waiting.
    int pending(const QString& account) const;

private:
    struct Entry {
        Job job;
        OnDone onDone;
        OnError onError;
    };
    void runNext(const QString& account);
    void finished(const QString& account);

    QHash<QString, std::deque<Entry>> m_queues; // the front entry of a queue is the running one
};

} // namespace quorvel
