#pragma once
// Where a wallet's keystore is kept: the secret store and the name of the item in it. The
// application passes its shared store and the deployment's item name; tests pass their own.

#include "platform/SecretStore.h"

#include <QString>

namespace quorvel {

struct WalletSecretItem {
    SecretStore store;
    QString name;
};

} // namespace quorvel
