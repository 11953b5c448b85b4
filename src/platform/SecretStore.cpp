#include "platform/SecretStore.h"

#include <qt6keychain/keychain.h>

#include <QCoro/QCoroSignal>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

#include <memory>
#include <utility>

namespace quorvel {

namespace {

QString& sharedServiceName()
{
    static QString name = QStringLiteral("quorvel");
    return name;
}

bool& sharedCreated()
{
    static bool created = false;
    return created;
}

// Deletes a finished job later, from the event loop, as Qt objects that emitted a signal must be.
struct JobDeleter {
    void operator()(QKeychain::Job* job) const { job->deleteLater(); }
};
using JobPtr = std::unique_ptr<QKeychain::Job, JobDeleter>;

struct JobResult {
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QString text; // what a read job found
};

SecretStoreError::Kind kindOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser: return SecretStoreError::Kind::Denied;
    case QKeychain::CouldNotDeleteEntry: return SecretStoreError::Kind::Failed;
    default:
        // What the keychain library reports as "other" errors are the Secret Service's own
        // failures: no session bus, the service missing or not answering.
        return SecretStoreError::Kind::Unavailable;
    }
}

enum class Action { Read, Write, Remove };

[[noreturn]] void fail(Action action, const QString& name, SecretStoreError::Kind kind, const QString& detail)
{
    QString text;
    switch (action) {
    case Action::Read: text = QStringLiteral("Could not read \u201c%1\u201d from the secret store: %2"); break;
    case Action::Write: text = QStringLiteral("Could not store \u201c%1\u201d in the secret store: %2"); break;
    case Action::Remove: text = QStringLiteral("Could not remove \u201c%1\u201d from the secret store: %2"); break;
    }
    throw SecretStoreError(kind, text.arg(name, detail.isEmpty() ? QStringLiteral("unknown error") : detail));
}

[[noreturn]] void fail(Action action, const QString& name, const JobResult& result)
{
    fail(action, name, kindOf(result.error), result.errorString);
}

// What the Secret Service holds under one service and item name.
struct ItemSearch {
    bool answered = false; // false when the Secret Service could not be asked
    qsizetype unlocked = 0;
    qsizetype locked = 0;
};

// Asks the Secret Service directly for the items of a service and name. A locked keyring hides
// its items from the keychain library, which then reports them as missing; this tells a missing
// item apart from one that is there but locked. The attributes are the ones the keychain
// library files its items under.
QCoro::Task<ItemSearch> searchItems(QString service, QString name, std::chrono::milliseconds timeout)
{
    using Attributes = QMap<QString, QString>;
    static const bool registered = [] {
        qDBusRegisterMetaType<Attributes>();
        qDBusRegisterMetaType<QList<QDBusObjectPath>>();
        return true;
    }();
    Q_UNUSED(registered);

    QDBusMessage call
        = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
                                         QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("SearchItems"));
    call << QVariant::fromValue(Attributes{{QStringLiteral("user"), name}, {QStringLiteral("server"), service}});
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        co_return ItemSearch{};
    const int callTimeout = static_cast<int>(std::min<std::chrono::milliseconds::rep>(timeout.count(), 25000));
    auto watcher = std::make_unique<QDBusPendingCallWatcher>(bus.asyncCall(call, callTimeout));
    if (!watcher->isFinished()) {
        const auto done
            = co_await qCoro(watcher.get(), &QDBusPendingCallWatcher::finished, std::chrono::milliseconds(callTimeout + 1000));
        if (!done)
            co_return ItemSearch{};
    }
    const QDBusPendingReply<QList<QDBusObjectPath>, QList<QDBusObjectPath>> reply = *watcher;
    if (reply.isError())
        co_return ItemSearch{};
    co_return ItemSearch{true, reply.argumentAt<0>().size(), reply.argumentAt<1>().size()};
}

// Starts the job and waits for it to finish. The job starts from the event loop, after this
// coroutine has begun waiting, so a job that finishes at once is not missed.
QCoro::Task<JobResult> runJob(JobPtr job, std::chrono::milliseconds timeout)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false); // never keep secrets in a plain file
    QTimer::singleShot(0, job.get(), &QKeychain::Job::start);
    const auto finished = co_await qCoro(job.get(), &QKeychain::Job::finished, timeout);
    if (!finished) {
        // The job cannot be cancelled; let it delete itself whenever the service answers.
        job->setAutoDelete(true);
        (void)job.release();
        co_return JobResult{QKeychain::NoBackendAvailable, QStringLiteral("the Secret Service did not answer in time"), {}};
    }
    JobResult result{job->error(), job->errorString(), {}};
    if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(job.get()); read && result.error == QKeychain::NoError)
        result.text = read->textData();
    co_return result;
}

} // namespace

SecretStore::SecretStore(QString service, std::chrono::milliseconds timeout) : m_service(std::move(service)), m_timeout(timeout)
{
}

SecretStore& SecretStore::shared()
{
    static SecretStore store = [] {
        sharedCreated() = true;
        return SecretStore(sharedServiceName());
    }();
    return store;
}

void SecretStore::setSharedService(const QString& service)
{
    Q_ASSERT_X(!sharedCreated(), "SecretStore::setSharedService", "the shared store already exists");
    if (!sharedCreated())
        sharedServiceName() = service;
}

QCoro::Task<std::optional<QString>> SecretStore::read(QString name) const
{
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(name);
    const QString service = m_service;
    const auto timeout = m_timeout;
    const JobResult result = co_await runJob(JobPtr(job), timeout);
    if (result.error == QKeychain::EntryNotFound) {
        const ItemSearch search = co_await searchItems(service, name, timeout);
        if (search.locked > 0)
            fail(Action::Read, name, SecretStoreError::Kind::Denied, QStringLiteral("the keyring that holds it is locked"));
        co_return std::nullopt;
    }
    if (result.error != QKeychain::NoError)
        fail(Action::Read, name, result);
    co_return result.text;
}

QCoro::Task<void> SecretStore::write(QString name, QString text) const
{
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(name);
    job->setTextData(text);
    const JobResult result = co_await runJob(JobPtr(job), m_timeout);
    if (result.error != QKeychain::NoError)
        fail(Action::Write, name, result);
}

QCoro::Task<void> SecretStore::remove(QString name) const
{
    auto* job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(name);
    const QString service = m_service;
    const auto timeout = m_timeout;
    const JobResult result = co_await runJob(JobPtr(job), timeout);
    if (result.error != QKeychain::NoError && result.error != QKeychain::EntryNotFound)
        fail(Action::Remove, name, result);
    // A locked keyring reports success and keeps the item; make sure it is really gone.
    const ItemSearch search = co_await searchItems(service, name, timeout);
    if (search.locked > 0)
        fail(Action::Remove, name, SecretStoreError::Kind::Denied, QStringLiteral("the keyring that holds it is locked"));
    if (search.unlocked > 0)
        fail(Action::Remove, name, SecretStoreError::Kind::Failed, QStringLiteral("the item is still there"));
}

} // namespace quorvel
