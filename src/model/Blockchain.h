#pragma once
// One chain the wallet works with, as the backend lists it. Equal, hashed and identified by its
// chain id ("eip155:1", "solana:<genesis hash>").

#include "model/JsonCoding.h"

#include <QString>

#include <optional>

namespace quorvel {

struct Blockchain {
    QString chainId;
    QString name;
    QString icon; // image address
    std::optional<QString> primaryRpcUrl;
    std::optional<QString> secondaryRpcUrl;
    std::optional<QString> explorerAccountUrl; // "{$address}" stands for the account
    std::optional<QString> explorerTransactionUrl; // "{$tx}" stands for the transaction hash
    std::optional<QString> nftOpenseaUrl;
    std::optional<QString> nft8004ScanUrl; // wire key "erc8004scan_url"
    std::optional<QString> nftWalletUrl;

    const QString& identity() const { return chainId; }
    bool operator==(const Blockchain& other) const { return chainId == other.chainId; }

    // Backend form: "chain_id", "name", "icon" required; the seven addresses optional.
    static Blockchain fromJson(const JsonReader& r);
};

size_t qHash(const Blockchain& chain, size_t seed = 0);

} // namespace quorvel
