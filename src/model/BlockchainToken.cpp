/*
 * Decodes a token from its backend JSON and hashes it over the same fields that its defaulted
 * equality compares.
 */
#include "model/BlockchainToken.h"

#include <QHashFunctions>

namespace quorvel {

BlockchainToken BlockchainToken::fromJson(const JsonReader& r)
{
    BlockchainToken out;
    out.id = r.required<std::int64_t>(u"id");
    out.name = r.required<QString>(u"name");
    out.symbol = r.required<QString>(u"symbol");
    out.icon = r.optional<QString>(u"icon");
    out.chainId = r.required<QString>(u"chainId");
    out.contractAddress = r.optional<QString>(u"contractAddress");
    out.decimal = r.required<std::int64_t>(u"decimal");
    out.tags = r.optional<QList<QString>>(u"tags");
    return out;
}

size_t qHash(const BlockchainToken& token, size_t seed)
{
    // Each step feeds the previous result back in as the seed, so field order matters. A field
    // added to the struct joins operator== by itself but has to be added here by hand.
    QtPrivate::QHashCombine combine;
    seed = combine(seed, token.id);
    seed = combine(seed, token.name);
    seed = combine(seed, token.symbol);
    seed = combine(seed, token.icon);
    seed = combine(seed, token.chainId);
    seed = combine(seed, token.contractAddress);
    seed = combine(seed, token.decimal);
    seed = combine(seed, token.tags.size());
    for (const QString& tag : token.tags)
        seed = combine(seed, tag);
    return seed;
}

} // namespace quorvel
