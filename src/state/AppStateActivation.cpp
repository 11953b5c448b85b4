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
        QPointer<AppState> self(this);
        auto check = [](QPointer<AppState> self) -> QCoro::Task<void> {
            Bootstrap bootstrap;
            try {
                bootstrap = co_await self->m_services.api.fetchBootstrap();
            } catch (...) {
                if (self)
                    self->m_bootstrapRunning = false;
                co_return;
            }
            if (!self)
                co_return;
            self->m_bootstrapRunning = false;
            self->writeDebug(QStringLiteral("Bootstrap: %1").arg(bootstrap.description()));
            if (!self->m_latestVersion) {
                self->writeDebug(QStringLiteral("Local App %1").arg(bootstrap.latestVersion));
                if (compareVersions(bootstrap.latestVersion, Constants::appVersion()))
                    self->startBackground(self->fetchLatestVersion(bootstrap.latestVersion), QStringLiteral("Version"));
            }
            if (self->m_runtimeMessages.isEmpty()) {
                ModelContainer& store = self->m_services.store;
                const auto local = [&store](RuntimeMessage::Category category) {
                    const std::optional<StorageRuntime> row = StorageRuntime::fetch(category, store);
                    return row ? row->version : QString();
                };
                const QString python = local(RuntimeMessage::Category::Python);
                const QString dependencies = local(RuntimeMessage::Category::Dependencies);
                const QString chromium = local(RuntimeMessage::Category::Chromium);
                self->writeDebug(QStringLiteral("Local Python %1").arg(python));
                self->writeDebug(QStringLiteral("Local Dependencies %1").arg(dependencies));
                self->writeDebug(QStringLiteral("Local Chromium %1").arg(chromium));
                self->startBackground(
                    self->checkRuntimeVersions(bootstrap.runtimeVersion, python, dependencies, chromium),
                    QStringLiteral("Runtime"));
            }
        };
        startTask(nullptr, check(self), [] {}, [](std::exception_ptr) {});
    }

    if (UserPtr user = m_user) {
        QPointer<AppState> self(this);
        auto refresh = [](QPointer<AppState> self, UserPtr user) -> QCoro::Task<void> {
            std::exception_ptr failure;
            UserPtr fresh;
            try {
                fresh = co_await self->m_services.api.fetchUser(user);
            } catch (...) {
                failure = std::current_exception();
            }
            // Signed out, or signed in as someone else, while waiting: the answer is stale.
            if (!self || !self->m_user || self->m_user->id() != user->id())
                co_return;
            if (failure) {
                self->showError(failure);
                co_return;
            }
            self->writeDebug(QStringLiteral("Updated user %1").arg(fresh->description()));
            co_await self->saveUser(fresh);
        };
        start(this, refresh(self, user), [] {});
    }
}

template <typename T>
void AppState::startBackground(QCoro::Task<T> task, QString what)
{
    QPointer<AppState> self(this);
    startTask(this, std::move(task), [](auto&&...) {}, [self, what](std::exception_ptr error) {
        if (self)
            self->writeDebug(QStringLiteral("%1: %2").arg(what, errorText(error)));
    });
}

template void AppState::startBackground<void>(QCoro::Task<void>, QString);

} // namespace quorvel
