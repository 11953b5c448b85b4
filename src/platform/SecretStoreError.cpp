#include "platform/SecretStoreError.h"

namespace quorvel {

// Keeps the message twice: as UTF-8 for what(), as QString for message().
SecretStoreError::SecretStoreError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message)
{
}

} // namespace quorvel
