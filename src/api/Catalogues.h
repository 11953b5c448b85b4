#pragma once
// The reference lists loaded together: domains, blockchains and their tokens, each in the
// backend's order.

#include "model/Blockchain.h"
#include "model/BlockchainToken.h"
#include "model/Domain.h"

#include <QList>

namespace quorvel {

struct Catalogues {
    QList<Domain> domains;
    QList<Blockchain> blockchains;
    QList<BlockchainToken> tokens;
};

} // namespace quorvel
