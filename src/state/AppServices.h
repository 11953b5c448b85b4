#pragma once
// Everything AppState works with, handed in by whoever builds it: the application passes the
// process-wide services, tests pass their own (a private settings file and secret service, the
// stand-in backend, a temporary data directory, recording URL opener and process launcher).
// Nothing in the state library reaches for a shared() instance itself.

#include "model/Constants.h"

#include <QDateTime>
#include <QSslConfiguration>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace quorvel {

class APIManager;
class AgentsManager;
class ModelContainer;
class ProcessLauncher;
class SecretStore;
class UrlOpener;
class UserDefaults;
class WalletManager;

struct AppServices {
    // The environment (production or development) with its endpoints and secret item names.
    Constants::Deployment deployment;
    UserDefaults& defaults;
    SecretStore& secrets;
    APIManager& api;
    AgentsManager& agents;
    WalletManager& walletManager;
    // The object store ("Agent.store"); opened before AppState is built.
    ModelContainer& store;
    UrlOpener& urlOpener;
    ProcessLauncher& processLauncher;

    // Trust for the chat socket's TLS: the system's store when empty (read when the chat first
    // connects, so start-up does not wait for the TLS library), or a test's own CA.
    std::optional<QSslConfiguration> chatTls{};
    // The wait before the chat connects again after a drop or a failed attempt.
    std::chrono::milliseconds reconnectDelay{5000};
    // The present moment (tests may fix it).
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
    // The catalog text of a key in the current interface language.
    std::function<QString(const char* key)> text{};
    // Where debug lines go; standard output when empty.
    std::function<void(const QString& line)> debugOutput{};
};

} // namespace quorvel
