#pragma once
// The legacy (type 0) EVM transaction with replay protection by chain id (EIP-155).
//
// Signing hash: Keccak-256 of RLP([nonce, gasPrice, gasLimit, to, value, data, chainId, 0, 0]).
// Raw form: RLP([nonce, gasPrice, gasLimit, to, value, data, v, r, s]) with
// v = chainId * 2 + 35 + recovery id. The transaction hash is the Keccak-256 of the raw form.

#include "wallet/core/Keccak.h"
#include "wallet/core/Rlp.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace quorvel::evm {

struct LegacyTransaction {
    BigInt nonce = 0; // below 2^64
    BigInt gasPrice = 0; // wei, below 2^256
    BigInt gasLimit = 0; // below 2^256
    std::optional<Address> to; // nothing for a contract creation
    BigInt value = 0; // wei, below 2^256
    Bytes data;
    BigInt chainId = 0; // below 2^64

    bool operator==(const LegacyTransaction&) const = default;
};

struct SignedLegacyTransaction {
    LegacyTransaction transaction;
    BigInt v = 0;
    std::array<std::uint8_t, 32> r{};
    std::array<std::uint8_t, 32> s{};

    // The raw wire form (what eth_sendRawTransaction takes).
    [[nodiscard]] Bytes raw() const;
    // Keccak-256 of the raw form: the transaction's hash.
    [[nodiscard]] crypto::Hash256 hash() const;
};

// True when every field of `tx` lies in its range (see the field comments).
[[nodiscard]] bool legacyTransactionIsValid(const LegacyTransaction& tx);

// The hash that is signed. Nothing when a field is out of range.
[[nodiscard]] std::optional<crypto::Hash256> legacySigningHash(const LegacyTransaction& tx);

// Signs `tx` with `seckey32` (deterministic, low-S). On success `out` holds the transaction and its
// signature. False, with `out` left unchanged, when a field of `tx` is out of range or the secret
// key is invalid.
[[nodiscard]] bool signLegacyTransaction(SignedLegacyTransaction& out, const LegacyTransaction& tx,
                                         std::span<const std::uint8_t, 32> seckey32);

// Reads a raw legacy transaction back (strict RLP, nine fields, canonical integers, a 20-byte or
// empty "to"). Nothing for anything else. The chain id is taken from v (v >= 37); v of 27 or 28
// (no chain id) reads with chain id 0.
[[nodiscard]] std::optional<SignedLegacyTransaction> decodeLegacyTransaction(std::span<const std::uint8_t> raw);

// The address that signed `signedTx`, recovered from its signature. Nothing when the signature
// does not recover.
[[nodiscard]] std::optional<Address> legacyTransactionSender(const SignedLegacyTransaction& signedTx);

} // namespace quorvel::evm
