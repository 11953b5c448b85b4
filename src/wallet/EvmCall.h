#pragma once
// A message call as eth_call and eth_estimateGas take it.

#include "model/BigUInt.h"
#include "wallet/core/EvmTypes.h"

#include <optional>

namespace quorvel {

struct EvmCall {
    std::optional<evm::Address> from;
    std::optional<evm::Address> to;
    BigUInt value = 0;
    evm::Bytes data;
};

} // namespace quorvel
