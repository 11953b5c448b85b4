/*
 * Reads an agent's A2A record from a reply and prints it for debugging.
 */
#include "model/AgentA2A.h"

namespace quorvel {

AgentA2A AgentA2A::fromJson(const JsonReader& r)
{
    AgentA2A out;
    out.a2aId = r.optional<QString>(u"a2aId");
    out.a2aStatus = r.optional<std::int64_t>(u"a2aStatus");
    out.a2aPrice = r.optional<Decimal>(u"a2aPrice");
    out.a2aPriceTokenId = r.optional<std::int64_t>(u"a2aPriceTokenId");
    // Unlike the other five fields, this read keeps a missing address absent instead of turning it
    // into an empty text.
    out.a2aReceiveAddress = r.optionalValue<QString>(u"a2aReceiveAddress");
    out.a2aCardUrl = r.optional<QString>(u"a2aCardUrl");
    return out;
}

QString AgentA2A::debugText() const
{
    // An absent address prints as a bare nil and a present one in quotes, so an empty address
    // still looks different from none.
    return QStringLiteral(
               "A2A(a2aId: \"%1\", a2aStatus: %2, a2aPrice: %3, a2aPriceTokenId: %4, a2aReceiveAddress: %5, a2aCardUrl: \"%6\")")
        .arg(a2aId, QString::number(a2aStatus), a2aPrice.toQString(), QString::number(a2aPriceTokenId),
             a2aReceiveAddress ? QStringLiteral("\"%1\"").arg(*a2aReceiveAddress) : QStringLiteral("nil"), a2aCardUrl);
}

} // namespace quorvel
