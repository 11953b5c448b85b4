/*
 * Gives the text for a failure kind; noConnection and notOpen read alike, so only kind() tells
 * them apart.
 */
#include "chat/ChatSendError.h"

namespace quorvel {

QString ChatSendError::description() const
{
    switch (m_kind) {
    case Kind::noConnection:
    case Kind::notOpen: return QStringLiteral("The chat is not connected");
    case Kind::notEncodable: return QStringLiteral("The message could not be encoded");
    }
    return QStringLiteral("Unknown error");
}

} // namespace quorvel
