#pragma once
// One group of a price request: the tokens wanted on one chain.

#include "wallet/VantuChain.h"
#include "wallet/VantuToken.h"

#include <vector>

namespace quorvel {

struct VantuAsset {
    VantuChain chain;
    std::vector<VantuToken> tokens;

    bool operator==(const VantuAsset&) const = default;
};

} // namespace quorvel
