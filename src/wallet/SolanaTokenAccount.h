#pragma once
// One token account as "getTokenAccountsByOwner" lists it in its jsonParsed form.

#include "wallet/core/SolanaTypes.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace quorvel {

struct SolanaTokenAccount {
    // The token account's address.
    solana::PublicKey address{};
    // The program that owns the account: the SPL Token or the Token-2022 program.
    solana::PublicKey programOwner{};
    // data.parsed.info.tokenAmount.amount as sent (base units in decimal digits); empty when the
    // node sent no such text.
    QString amountText;
    // data.parsed.info.tokenAmount.decimals, when it is a whole number.
    std::optional<std::int64_t> decimals;

    bool operator==(const SolanaTokenAccount&) const = default;
};

} // namespace quorvel
