/*
 * Reads an agent's listing from a reply and prints it for debugging.
 */
#include "model/AgentListing.h"

namespace quorvel {

AgentListing AgentListing::fromJson(const JsonReader& r)
{
    AgentListing out;
    out.listingAt = r.optional<QString>(u"listingAt");
    out.listingPrice = r.optional<Decimal>(u"listingPrice");
    out.listingBought = r.optional<Decimal>(u"listingBought");
    return out;
}

QString AgentListing::debugText() const
{
    // The texts fill their places in one pass, so a percent sign and digit inside listingAt is not
    // taken for a place marker.
    return QStringLiteral("Listing(listingAt: \"%1\", listingPrice: %2, listingBought: %3)")
        .arg(listingAt, listingPrice.toQString(), listingBought.toQString());
}

} // namespace quorvel
