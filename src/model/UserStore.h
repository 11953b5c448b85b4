#pragma once
// Keeps the signed-in user between launches: its JSON (plain keys, without the access token)
// under the user-defaults key "user" with the environment's prefix, and the access token in a
// secret-store item of its own for each environment.

#include "model/User.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace quorvel {

class SecretStore;
class UserDefaults;

class UserStore {
public:
    // production selects the key prefix ("pro_" or none) and the secret item's name.
    UserStore(UserDefaults& defaults, SecretStore& secrets, bool production);

    // "pro_" in production, "" in development: the prefix of every user-defaults key but "environment".
    static QString keyPrefix(bool production);
    // The name of the secret item that holds the access token.
    static QString tokenItemName(bool production);

    QString userKey() const { return m_prefix + QStringLiteral("user"); }
    QString tokenItem() const { return m_tokenItem; }

    // The persisted user with its access token from the secret store; nothing when no copy is
    // stored or the copy does not decode (the copy is left in place). A copy that still carries an
    // "accessToken" (written by an older version) is read with it; its token moves into the secret
    // store (unless the store already holds one, which wins) and the copy is rewritten without it.
    // When the secret store cannot be reached, the user comes back with the copy's token, if any,
    // and nothing is rewritten.
    QCoro::Task<UserPtr> load();

    // Stores the token (removes the item for an empty one), then writes the copy without it.
    // Throws SecretStoreError when the token cannot be stored; nothing is written then.
    QCoro::Task<void> save(UserPtr user);

    // Removes the copy and the token. Throws SecretStoreError when the token cannot be removed.
    QCoro::Task<void> clear();

private:
    void writeCopy(const User& user);

    UserDefaults& m_defaults;
    SecretStore& m_secrets;
    QString m_prefix;
    QString m_tokenItem;
};

} // namespace quorvel
