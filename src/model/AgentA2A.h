#pragma once
// An agent's offer to other agents. No equality: writing it always notifies.

#include "model/Decimal.h"
#include "model/JsonCoding.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace quorvel {

struct AgentA2A {
    QString a2aId;
    std::int64_t a2aStatus = 0;
    Decimal a2aPrice;
    std::int64_t a2aPriceTokenId = 0;
    std::optional<QString> a2aReceiveAddress; // absent when the backend sends none
    QString a2aCardUrl;

    // Every key optional: empty texts, 0, an absent receiving address.
    static AgentA2A fromJson(const JsonReader& r);
    QString debugText() const;
};

} // namespace quorvel
