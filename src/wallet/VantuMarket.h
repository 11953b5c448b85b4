#pragma once
// The prices of a price answer for one chain.

#include "model/JsonCoding.h"
#include "wallet/VantuChain.h"
#include "wallet/VantuPrice.h"

#include <vector>

namespace quorvel {

struct VantuMarket {
    VantuChain chain;
    std::vector<VantuPrice> tokens;

    bool operator==(const VantuMarket&) const = default;

    static VantuMarket fromJson(const JsonReader& reader)
    {
        return {reader.required<VantuChain>(u"chain"), reader.required<std::vector<VantuPrice>>(u"tokens")};
    }
};

} // namespace quorvel
