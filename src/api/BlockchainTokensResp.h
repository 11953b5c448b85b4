/*
 * Wraps the required "tokens" array, keeping the order received; each element is decoded by the
 * JSON coding of BlockchainToken.
 */
#pragma once
// The data of "v1/blockchain_tokens".

#include "model/BlockchainToken.h"
#include "model/JsonCoding.h"

#include <QList>

namespace quorvel {

struct BlockchainTokensResp {
    QList<BlockchainToken> tokens;

    static BlockchainTokensResp fromJson(const JsonReader& reader)
    {
        return BlockchainTokensResp{reader.required<QList<BlockchainToken>>(u"tokens")};
    }
};

} // namespace quorvel
