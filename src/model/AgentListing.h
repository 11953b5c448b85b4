#pragma once
// An agent's market listing. No equality: writing it always notifies.

#include "model/Decimal.h"
#include "model/JsonCoding.h"

#include <QString>

namespace quorvel {

struct AgentListing {
    QString listingAt; // as sent, not parsed
    Decimal listingPrice;
    Decimal listingBought;

    // Every key optional: empty text and 0.
    static AgentListing fromJson(const JsonReader& r);
    QString debugText() const;
};

} // namespace quorvel
