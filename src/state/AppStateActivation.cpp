// What happens each time the window becomes active: the bootstrap check (newer application,
// runtime components) and the refresh of the signed-in user.

#include "state/AppState.h"

#include "api/APIManager.h"
#include "model/Helpers.h"
#include "model/StorageRuntime.h"

namespace quorvel {

void AppState::handleScenePhase(Qt::ApplicationState state)
{
    if (state != Qt::ApplicationActive)
        return;

    // One bootstrap check at a time: quick activations would otherwise compare against the same
    // empty runtime list and start the same downloads twice.
    if (!m_bootstrapRunning) {
        m_bootstrapRunning = true;
        startTask(
            nullptr, runBootstrapCheck(), [] {}, [](std::exception_ptr) {});
    }
    if (UserPtr user = m_user)
        start(this, runUserRefresh(user), [] {});
}

QCoro::Task<void> AppState::runBootstrapCheck()
{
    QPointer<AppState> self(this);
    Bootstrap bootstrap;
    try {
        bootstrap = co_await m_services.api.fetchBootstrap();
    } catch (...) {
        if (self)
            m_bootstrapRunning = false;
        co_return;
    }
    if (!self)
        co_return;
    m_bootstrapRunning = false;
    writeDebug(QStringLiteral("Bootstrap: %1").arg(bootstrap.description()));
    if (!m_latestVersion) {
        writeDebug(QStringLiteral("Local App %1").arg(bootstrap.latestVersion));
        if (compareVersions(bootstrap.latestVersion, Constants::appVersion()))
            startBackground(fetchLatestVersion(bootstrap.latestVersion), QStringLiteral("Version"));
    }
    // One runtime check at a time: a second one, started while the first waits for the required
    // versions, would compare against the same installed versions and list and download every
    // component again once the first has installed them.
    if (m_runtimeMessages.isEmpty() && !m_runtimeCheckRunning) {
        ModelContainer& store = m_services.store;
        const auto local = [&store](RuntimeMessage::Category category) {
            const std::optional<StorageRuntime> row = StorageRuntime::fetch(category, store);
            return row ? row->version : QString();
        };
        const QString python = local(RuntimeMessage::Category::Python);
        const QString dependencies = local(RuntimeMessage::Category::Dependencies);
        const QString chromium = local(RuntimeMessage::Category::Chromium);
        writeDebug(QStringLiteral("Local Python %1").arg(python));
        writeDebug(QStringLiteral("Local Dependencies %1").arg(dependencies));
        writeDebug(QStringLiteral("Local Chromium %1").arg(chromium));
        m_runtimeCheckRunning = true;
        startTask(
            this, checkRuntimeVersions(bootstrap.runtimeVersion, python, dependencies, chromium),
            [this] { m_runtimeCheckRunning = false; },
            [this](std::exception_ptr error) {
                m_runtimeCheckRunning = false;
                writeDebug(QStringLiteral("Runtime: %1").arg(errorText(error)));
            });
    }
}

QCoro::Task<void> AppState::runUserRefresh(UserPtr user)
{
    QPointer<AppState> self(this);
    std::exception_ptr failure;
    UserPtr fresh;
    try {
        fresh = co_await m_services.api.fetchUser(user);
    } catch (...) {
        failure = std::current_exception();
    }
    // Signed out, or signed in as someone else, while waiting: the answer is stale.
    if (!self || !m_user || m_user->id() != user->id())
        co_return;
    if (failure) {
        showError(failure);
        co_return;
    }
    writeDebug(QStringLiteral("Updated user %1").arg(fresh->description()));
    co_await saveUser(fresh);
}

template <typename T>
void AppState::startBackground(QCoro::Task<T> task, QString what)
{
    QPointer<AppState> self(this);
    startTask(
        this, std::move(task), [](auto&&...) {},
        [self, what](std::exception_ptr error) {
            if (self)
                self->writeDebug(QStringLiteral("%1: %2").arg(what, errorText(error)));
        });
}

template void AppState::startBackground<void>(QCoro::Task<void>, QString);

} // namespace quorvel
