#pragma once
// Message signing for agents' wallet requests: what a request parameter stands for, the hashes
// that get signed, and the signature replies ("0x" and lower-case hex).
//
// EVM: the 32-byte personal-message (EIP-191) or typed-data (EIP-712 v4) hash, signed
// recoverably as r || s || v with v = 27 + recovery id (65 bytes, deterministic nonce).
// Solana: the raw message bytes, signed with Ed25519 (64 bytes).

#include "wallet/Wallet.h"
#include "wallet/WalletChainType.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

namespace quorvel {

// The bytes a message parameter stands for: hex digits (after trimming, optional "0x") decoded,
// otherwise the parameter's UTF-8.
QByteArray walletMessageBytes(const QString& parameter);
// The text shown for a message: its bytes as UTF-8 when valid, otherwise the parameter as received.
QString walletMessageDisplayText(QByteArrayView bytes, const QString& parameter);

// Keccak-256 of the EIP-191 personal message of `bytes` (bytes already carrying their own prefix
// are hashed as they are).
QByteArray personalMessageHash(QByteArrayView bytes);
// The EIP-712 signing hash of typed data given as JSON text; nothing when it does not parse or
// does not hash.
std::optional<QByteArray> typedDataHash(const QString& json);

// Signs `messageHash` (EVM: a 32-byte hash; Solana: the raw message) with the key of account
// `index`, and returns "0x" and the lower-case hex of the signature. The key is wiped afterwards.
// Throws AgentError::incorrectPassword when the key cannot be had (wrong password or any other key
// failure) and AgentError::executionError("Invalid signature") when the signature cannot be made.
QString signWalletMessage(const Wallet& wallet, WalletChainType chainType, std::int64_t index,
    const QString& password, QByteArrayView messageHash);

} // namespace quorvel
