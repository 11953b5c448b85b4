#pragma once
// The payload of a price answer.

#include "model/JsonCoding.h"
#include "wallet/VantuMarket.h"

#include <vector>

namespace quorvel {

struct VantuMarketResp {
    std::vector<VantuMarket> prices;

    bool operator==(const VantuMarketResp&) const = default;

    static VantuMarketResp fromJson(const JsonReader& reader) { return {reader.required<std::vector<VantuMarket>>(u"prices")}; }
};

} // namespace quorvel
