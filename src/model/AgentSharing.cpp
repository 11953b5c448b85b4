/*
 * Reads an agent's sharing data from a reply, with missing texts left empty, and prints it for
 * debugging.
 */
#include "model/AgentSharing.h"

namespace quorvel {

AgentSharing AgentSharing::fromJson(const JsonReader& r)
{
    AgentSharing out;
    out.sharingAt = r.optional<QString>(u"sharingAt");
    out.sharingCode = r.optional<QString>(u"sharingCode");
    return out;
}

QString AgentSharing::debugText() const
{
    return QStringLiteral("Sharing(sharingAt: \"%1\", sharingCode: \"%2\")").arg(sharingAt, sharingCode);
}

} // namespace quorvel
