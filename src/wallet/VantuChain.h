#pragma once
// One chain as the token price service names it: its type ("EVM" or "SOLANA") and its id.

#include "model/JsonCoding.h"

#include <QString>

namespace quorvel {

struct VantuChain {
    QString chainType;
    QString chainId;

    bool operator==(const VantuChain&) const = default;

    static VantuChain fromJson(const JsonReader& reader)
    {
        return {reader.required<QString>(u"chainType"), reader.required<QString>(u"chainId")};
    }
};

} // namespace quorvel
