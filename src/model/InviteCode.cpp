/*
 * Reads one invitation code from a reply through JsonReader, whose DecodingError passes through to
 * the caller, and formats it as text.
 */
#include "model/InviteCode.h"

namespace quorvel {

InviteCode InviteCode::fromJson(const JsonReader& r)
{
    InviteCode out;
    out.code = r.required<QString>(u"code");
    out.inviteUserId = r.required<std::int64_t>(u"inviteUserId");
    return out;
}

QString InviteCode::description() const
{
    return QStringLiteral("    \ncode: ") + code + QStringLiteral(",\ninviteUserId: ") + QString::number(inviteUserId) + u'\n';
}

} // namespace quorvel
