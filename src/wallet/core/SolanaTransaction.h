#pragma once
// Signed Solana transactions: the compact-length signature list followed by a message; reading,
// writing and signing with a 64-byte Ed25519 secret key (seed followed by public key).

#include "wallet/core/SolanaMessage.h"
#include "wallet/core/SolanaTypes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quorvel::solana {

struct Transaction {
    std::vector<Signature> signatures;
    Message message;

    bool operator==(const Transaction&) const = default;
};

// Reads a transaction that fills all of `bytes` (legacy or version-0 message, checked as
// readMessage does) and carries exactly as many signatures as its header requires. Returns
// nothing on any failure, with a reason in `error` when given.
[[nodiscard]] std::optional<Transaction> parseTransaction(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

// Wire form: compact-u16 signature count, the signatures, the message. Throws as serializeMessage
// does.
[[nodiscard]] std::vector<std::uint8_t> serializeTransaction(const Transaction& transaction);

enum class SignStatus {
    ok,
    badKeyLength, // the secret key is not 64 bytes
    keyMismatch, // its last 32 bytes are not the public key of its first 32
    failure, // the Ed25519 implementation failed
    notOnlySigner, // the message requires more than one signature
    notFeePayer, // the key is not the message's fee payer (its first account)
};

// Text for a failed status, for error messages ("" for ok).
[[nodiscard]] const char* signStatusText(SignStatus status) noexcept;

// Signs `message` (the serialized message bytes) with `secretKey64`, the 64-byte Solana secret key
// (Ed25519 seed followed by its public key). `signature64` holds zeros unless the result is ok.
[[nodiscard]] SignStatus signMessage(Signature& signature64, std::span<const std::uint8_t> secretKey64,
                                     std::span<const std::uint8_t> message) noexcept;

// Signs `transaction.message` with `secretKey64` and makes that signature the transaction's only
// one. The message must require exactly one signature, that of its fee payer, and the key must be
// that payer's. On failure the transaction is left unchanged.
[[nodiscard]] SignStatus signAsOnlySigner(Transaction& transaction, std::span<const std::uint8_t> secretKey64);

} // namespace quorvel::solana
