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
// A message as the user approves it: exactly the bytes that are signed. A parameter that is not
// hex and whose bytes are printable UTF-8 text (no control characters but tab and line breaks) is
// shown as that text. Anything else is raw data, shown as "0x" and its hex digits, with the text it
// decodes to when that is printable. A long message is shown cut, and its length is told.
struct WalletMessageDisplay {
    // Bytes of raw data shown in hex, and characters of text shown, at most.
    static constexpr qsizetype shownBytes = 256;
    static constexpr qsizetype shownCharacters = 1000;

    QString text; // the text, or "0x" and the hex digits; cut when long
    std::optional<QString> decodedText; // raw data that reads as printable text: that text, cut alike
    qsizetype byteCount = 0; // the number of bytes signed
    bool rawData = false;
    bool cut = false; // text or decodedText is only the start of the message
};
WalletMessageDisplay walletMessageDisplay(const QString& parameter);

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
QString signWalletMessage(const Wallet& wallet, WalletChainType chainType, std::int64_t index, const QString& password,
                          QByteArrayView messageHash);

} // namespace quorvel
