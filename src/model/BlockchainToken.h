#pragma once
// One token of a chain (its own coin or a contract token), as the backend lists it. Equal and
// hashed over all fields; identified by id.

#include "model/JsonCoding.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace quorvel {

struct BlockchainToken {
    std::int64_t id = 0;
    QString name;
    QString symbol;
    QString icon;
    QString chainId; // the chain id of its Blockchain
    QString contractAddress; // empty for a token without one
    std::int64_t decimal = 0;
    QList<QString> tags;

    // Identified by id, but equal only when every field is: an observed token (or list of tokens)
    // therefore notifies when a refreshed copy changes any field, so it deliberately has no identity().
    bool operator==(const BlockchainToken& other) const = default;

    // Backend form: "id", "name", "symbol", "chain_id", "decimal" required; "icon",
    // "contract_address" and "tags" read as empty when missing or null.
    static BlockchainToken fromJson(const JsonReader& r);
};

size_t qHash(const BlockchainToken& token, size_t seed = 0);

} // namespace quorvel
