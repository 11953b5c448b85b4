#pragma once

#include <QString>

#include <stdexcept>

namespace quorvel {

// The failure of a secret store operation. A missing item is not a failure (reads give no value,
// removals succeed); this error means the secret could not be read, written or removed.
class SecretStoreError : public std::runtime_error {
public:
    enum class Kind {
        Unavailable, // no Secret Service reachable, or it did not answer in time
        Denied, // the keyring is locked or refused access
        Failed, // anything else the Secret Service reported
    };

    SecretStoreError(Kind kind, const QString& message);

    // What kind of failure this is.
    Kind kind() const noexcept { return m_kind; }
    // A sentence for the user and the debug output; never contains the secret.
    QString message() const { return m_message; }

private:
    Kind m_kind;
    QString m_message;
};

} // namespace quorvel
