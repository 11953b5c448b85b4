#pragma once
// What an agent's "signAndSendTransaction" request asks the wallet to sign, read by the reader the
// wallet signs it with: the fee payer, each instruction's program, and the SOL and token transfers
// decoded, so the user approves what goes out. Requests the wallet would refuse to sign are refused
// here with the wallet's own error.

#include "model/JsonValue.h"
#include "wallet/core/SolanaTransaction.h"
#include "wallet/core/SolanaTypes.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace quorvel {

class SolanaRequestPreview {
public:
    // One instruction as the user sees it. Accounts of a version-0 message that come from an address
    // lookup table cannot be named without the chain and are absent.
    struct Instruction {
        enum class Kind {
            other, // any other instruction: shown by its program and data size
            solTransfer, // System Program transfer: from, to, amount in lamports
            tokenTransfer, // SPL Token / Token-2022 Transfer: from, to, owner, amount in base units
            tokenTransferChecked, // TransferChecked: from, mint, to, owner, amount, decimals
        };
        Kind kind = Kind::other;
        solana::PublicKey program{};
        std::size_t dataSize = 0;
        std::optional<solana::PublicKey> from;
        std::optional<solana::PublicKey> to;
        std::optional<solana::PublicKey> owner;
        std::optional<solana::PublicKey> mint;
        std::uint64_t amount = 0;
        std::optional<std::uint8_t> decimals;
    };

    // Reads the request parameters as the wallet does before signing, for the agent's Solana account
    // `agentKey`. Throws AgentError executionError: "Invalid Tx" when "message" is missing, not text
    // or not Base58; "Invalid transaction" when the bytes are not a legacy or version-0 transaction;
    // and the wallet's signing refusals (the transaction needs other signers, or its fee payer is
    // another account).
    static SolanaRequestPreview read(const JsonObject& params, const solana::PublicKey& agentKey);

    const solana::Transaction& transaction() const { return m_transaction; }
    const solana::PublicKey& feePayer() const { return m_transaction.message.accountKeys.front(); }
    // Version 0 or nothing for a legacy message.
    const std::optional<std::uint8_t>& version() const { return m_transaction.message.version; }
    const std::vector<Instruction>& instructions() const { return m_instructions; }

    // The conventional name of a program the wallet knows ("System Program", "Token Program", ...);
    // empty for any other.
    static QString programName(const solana::PublicKey& program);

private:
    solana::Transaction m_transaction;
    std::vector<Instruction> m_instructions;
};

} // namespace quorvel
