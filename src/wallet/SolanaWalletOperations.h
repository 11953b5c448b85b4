#pragma once
// What the wallet does on Solana: balance reads, transfer building, the fee estimate, sending and
// agent-requested transactions. WalletManager resolves the chain, the agent's account and its key,
// then hands over to these; each takes a client of the chain's RPC endpoint that the caller keeps
// alive until the task ends.

#include "model/BigUInt.h"
#include "model/JsonValue.h"
#include "wallet/SolanaRpcClient.h"
#include "wallet/core/SecureBytes.h"
#include "wallet/core/SolanaTypes.h"

#include <QCoro/QCoroTask>
#include <QLocale>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quorvel {

// An unsigned Solana transfer: the sender, who pays the fee and signs, and its instructions.
struct SolanaTransfer {
    solana::PublicKey sender{};
    std::vector<solana::Instruction> instructions;

    bool operator==(const SolanaTransfer&) const = default;
};

class SolanaWalletOperations {
public:
    // Balance of `owner` in base units: the sum over its token accounts of `mint`, or its lamports
    // when there is no mint. Nothing when a call fails or the node's amounts do not read as whole
    // numbers: an unknown balance is never reported as 0.
    static QCoro::Task<std::optional<BigUInt>> readBalance(const SolanaRpcClient& client, solana::PublicKey owner,
                                                           std::optional<solana::PublicKey> mint);

    // The instructions that move `amount` base units to `receiver`: one System transfer when there is
    // no mint; otherwise token transfers drawn from the sender's accounts of the mint (smallest
    // first), to the receiver itself when it is a token account, else to its first token account of
    // the mint, else to its associated account, created first. Throws AgentError insufficientBalance
    // when the sender's accounts of the mint hold less than `amount` (none included), executionError
    // "Invalid Address" for a receiver owned by another program and "Invalid Associated Token" when
    // no associated address exists; RPC errors unchanged.
    static QCoro::Task<SolanaTransfer> buildTransfer(const SolanaRpcClient& client, solana::PublicKey sender,
                                                     solana::PublicKey receiver, std::optional<solana::PublicKey> mint,
                                                     BigUInt amount);

    // The fee values of the levels slow, standard and fast for `transfer`. For a native transfer
    // (`checkRentMinimum`) to an empty account, throws AgentError executionError "At least send …"
    // when `amount` is below the rent-exempt minimum (written with `decimals` and `symbol`). RPC
    // errors unchanged.
    static QCoro::Task<std::array<std::vector<BigUInt>, 3>> estimateFees(const SolanaRpcClient& client, SolanaTransfer transfer,
                                                                         solana::PublicKey receiver, bool checkRentMinimum,
                                                                         BigUInt amount, int decimals, QString symbol,
                                                                         QLocale locale = QLocale());

    // Signs and submits `transfer` with the fee values of one level ([base fee, compute-unit price,
    // compute-unit limit]); a price and limit whose product is not 0 add SetComputeUnitPrice and
    // SetComputeUnitLimit after the transfer instructions. `secretKey` is the 64-byte Ed25519 secret
    // key of the sender. Returns the signature text the node answers. Throws AgentError
    // executionError for fee values that are missing or do not fit their widths and for a secret key
    // that is not the sender's key pair; RPC errors unchanged.
    static QCoro::Task<QString> sendTransfer(const SolanaRpcClient& client, SolanaTransfer transfer,
                                             std::vector<BigUInt> feeValues, crypto::SecureBytes secretKey);

    // Signs, as its only signer, the serialized transaction an agent sent as Base58 in "message",
    // leaving the message as it is, and submits it. Throws AgentError executionError "Invalid Tx"
    // when "message" is missing, not text or not Base58, "Invalid transaction" when the bytes are
    // not a legacy or version-0 transaction, and executionError with the reason for a secret key that
    // is not a key pair; nothing is signed then. RPC errors unchanged.
    static QCoro::Task<QString> signAndSendAgentTransaction(const SolanaRpcClient& client, JsonObject params,
                                                            crypto::SecureBytes secretKey);

    // The transaction of an agent request, or the error that signAndSendAgentTransaction throws for
    // it (for callers that check before asking for anything else).
    static std::vector<std::uint8_t> agentTransactionBytes(const JsonObject& params);
};

} // namespace quorvel
