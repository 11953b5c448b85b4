#pragma once

#include "platform/SecretStoreError.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

namespace quorvel {

// Text secrets kept in the desktop's Secret Service, one item per name, grouped under a service
// name. Secrets are never kept anywhere else: when no Secret Service can be reached, every
// operation fails with a SecretStoreError instead of falling back to a file.
//
// Operations run on the main thread; the store must outlive the tasks it hands out.
class SecretStore {
public:
    // How long an operation waits for the Secret Service before it gives up. Generous, because
    // unlocking a keyring may ask the user for a password.
    static constexpr std::chrono::milliseconds defaultTimeout{std::chrono::minutes(2)};

    explicit SecretStore(QString service, std::chrono::milliseconds timeout = defaultTimeout);

    // The process-wide store, created at first use under the service name given to
    // setSharedService (the application's bundle identifier).
    static SecretStore& shared();
    // Names the service of the shared store; has effect only before the first call of shared().
    static void setSharedService(const QString& service);

    // The service name under which items are grouped.
    QString service() const { return m_service; }

    // The text stored under name, or no value when there is no such item.
    QCoro::Task<std::optional<QString>> read(QString name) const;
    // Stores text under name, replacing an existing item.
    QCoro::Task<void> write(QString name, QString text) const;
    // Removes the item stored under name; succeeds when there is none.
    QCoro::Task<void> remove(QString name) const;

private:
    QString m_service;
    std::chrono::milliseconds m_timeout;
};

} // namespace quorvel
