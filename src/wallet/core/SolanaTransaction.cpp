/*
 * Reads, writes and signs whole transactions, leaving the message's own format to readMessage and
 * serializeMessage. signAsOnlySigner serializes the message, has signMessage sign those bytes, and
 * stores the result. serializeTransaction encodes the message again, so a message changed after
 * signing no longer matches its signature.
 */
#include "wallet/core/SolanaTransaction.h"

#include "wallet/core/CompactU16.h"
#include "wallet/core/Ed25519.h"
#include "wallet/core/SecureBytes.h"

#include <algorithm>
#include <stdexcept>

namespace quorvel::solana {

std::optional<Transaction> parseTransaction(std::span<const std::uint8_t> bytes, std::string* error)
{
    std::size_t at = 0;
    std::uint16_t count = 0;
    if (!readCompactU16(count, bytes, at)) {
        if (error)
            *error = "signature count is malformed";
        return std::nullopt;
    }
    // Bounds the count before the resize and keeps the copies below in range: 130 bytes left hold
    // at most 2 signatures.
    if ((bytes.size() - at) / 64 < count) {
        if (error)
            *error = "signatures are truncated";
        return std::nullopt;
    }
    Transaction transaction;
    transaction.signatures.resize(count);
    for (auto& signature : transaction.signatures) {
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), signature.size(), signature.begin());
        at += signature.size();
    }
    // Starts right after the signatures and moves `at` to the message's end, so the next
    // comparison finds leftover bytes.
    auto message = readMessage(bytes, at, error);
    if (!message)
        return std::nullopt;
    if (at != bytes.size()) {
        if (error)
            *error = "unexpected bytes after the message";
        return std::nullopt;
    }
    if (transaction.signatures.size() != message->header.numRequiredSignatures) {
        if (error)
            *error = "signature count differs from the signatures the message requires";
        return std::nullopt;
    }
    transaction.message = std::move(*message);
    return transaction;
}

// Does not compare the signature count with the header, unlike parseTransaction, so an unsigned
// transaction can be written but not read back.
std::vector<std::uint8_t> serializeTransaction(const Transaction& transaction)
{
    std::vector<std::uint8_t> out;
    const auto message = serializeMessage(transaction.message);
    if (transaction.signatures.size() > 0xffff)
        throw std::length_error("too many signatures");
    appendCompactU16(out, static_cast<std::uint16_t>(transaction.signatures.size()));
    for (const auto& signature : transaction.signatures)
        out.insert(out.end(), signature.begin(), signature.end());
    out.insert(out.end(), message.begin(), message.end());
    return out;
}

const char* signStatusText(SignStatus status) noexcept
{
    switch (status) {
    case SignStatus::ok: return "";
    case SignStatus::badKeyLength: return "Invalid secret key: an Ed25519 secret key has 64 bytes";
    case SignStatus::keyMismatch: return "Invalid secret key: its public half does not belong to its seed";
    case SignStatus::failure: return "Ed25519 signing failed";
    case SignStatus::notOnlySigner: return "The transaction needs more signatures than this wallet's";
    case SignStatus::notFeePayer: return "The signing account is not the transaction's fee payer";
    }
    // Reached only by a value outside the enumerators. With no default case, compilers can warn
    // when a new status lacks its text.
    return "Ed25519 signing failed";
}

SignStatus signMessage(Signature& signature64, std::span<const std::uint8_t> secretKey64,
                       std::span<const std::uint8_t> message) noexcept
{
    // Covers the early returns below, so an old signature never survives a failure.
    signature64.fill(0);
    if (secretKey64.size() != 64)
        return SignStatus::badKeyLength;
    crypto::SecureArray<32> seed;
    std::copy_n(secretKey64.begin(), 32, seed.begin());
    PublicKey derived{};
    if (!crypto::ed25519PublicKey(derived, seed))
        return SignStatus::failure;
    // Signing is given only the seed, so a wrong public half would otherwise go unnoticed and give
    // a signature that does not verify for the account it names.
    if (!std::equal(derived.begin(), derived.end(), secretKey64.begin() + 32))
        return SignStatus::keyMismatch;
    if (!crypto::ed25519Sign(signature64, seed, message)) {
        signature64.fill(0);
        return SignStatus::failure;
    }
    return SignStatus::ok;
}

SignStatus signAsOnlySigner(Transaction& transaction, std::span<const std::uint8_t> secretKey64)
{
    // A message that breaks the format rules throws here instead of giving a status.
    const auto message = serializeMessage(transaction.message);
    Signature signature{};
    // Key problems are reported before signer problems. Success also proves that the key has 64
    // bytes, which the read at offset 32 below relies on.
    const SignStatus status = signMessage(signature, secretKey64, message);
    if (status != SignStatus::ok)
        return status;
    // A signature alone is useless (and misleading) when others must sign too or the fee payer
    // is someone else.
    if (transaction.message.header.numRequiredSignatures != 1)
        return SignStatus::notOnlySigner;
    const auto& keys = transaction.message.accountKeys;
    if (keys.empty() || !std::equal(keys[0].begin(), keys[0].end(), secretKey64.begin() + 32))
        return SignStatus::notFeePayer;
    // The only change to the transaction, made after the last check. It replaces any signatures
    // already there.
    transaction.signatures.assign(1, signature);
    return SignStatus::ok;
}

} // namespace quorvel::solana
