/*
 * Wraps the required "blockchains" array in a typed list, with each element decoded by
 * Blockchain's own JSON coding.
 */
#pragma once
// The data of "v1/blockchains".

#include "model/Blockchain.h"
#include "model/JsonCoding.h"

#include <QList>

namespace quorvel {

struct BlockchainsResp {
    QList<Blockchain> blockchains;

    static BlockchainsResp fromJson(const JsonReader& reader)
    {
        return BlockchainsResp{reader.required<QList<Blockchain>>(u"blockchains")};
    }
};

} // namespace quorvel
