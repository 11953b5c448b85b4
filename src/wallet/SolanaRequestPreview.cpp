/*
 * Turns the transaction in an agent's request into a list of instructions that can be shown before
 * signing. read() decodes the bytes, refuses a transaction that this key alone cannot sign and pay
 * for, and then matches each instruction against three known transfer layouts. An instruction that
 * matches none is still listed, with its program and data size, so the list has one entry per
 * instruction in the order of the message.
 */
#include "wallet/SolanaRequestPreview.h"

#include "model/Errors.h"
#include "wallet/SolanaWalletOperations.h"

namespace quorvel {

namespace {

std::uint64_t readU64(const std::vector<std::uint8_t>& data, std::size_t offset)
{
    // Reads eight bytes, lowest first: 00 CA 9A 3B 00 00 00 00 gives 0x3B9ACA00, or 1000000000.
    // There is no bounds check, so callers test the data size first.
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i)
        value |= std::uint64_t(data[offset + i]) << (8 * i);
    return value;
}

bool isTokenProgram(const solana::PublicKey& program)
{
    // Both programs use the same layout for the two transfers decoded below, so one test serves
    // them.
    return program == solana::programs::token || program == solana::programs::token2022;
}

} // namespace

QString SolanaRequestPreview::programName(const solana::PublicKey& program)
{
    if (program == solana::programs::system)
        return QStringLiteral("System Program");
    if (program == solana::programs::token)
        return QStringLiteral("Token Program");
    if (program == solana::programs::token2022)
        return QStringLiteral("Token-2022 Program");
    if (program == solana::programs::associatedToken)
        return QStringLiteral("Associated Token Account Program");
    if (program == solana::programs::computeBudget)
        return QStringLiteral("Compute Budget Program");
    return {};
}

SolanaRequestPreview SolanaRequestPreview::read(const JsonObject& params, const solana::PublicKey& agentKey)
{
    const std::vector<std::uint8_t> bytes = SolanaWalletOperations::agentTransactionBytes(params);
    auto transaction = solana::parseTransaction(bytes);
    if (!transaction)
        throw AgentError::executionError(QStringLiteral("Invalid transaction"));
    // The same refusals as signing: the wallet's signature would be useless (or misleading) when
    // others must sign too or another account pays.
    const solana::Message& message = transaction->message;
    if (message.header.numRequiredSignatures != 1)
        throw AgentError::executionError(QString::fromLatin1(solana::signStatusText(solana::SignStatus::notOnlySigner)));
    // The fee payer is the first account key. The test for an empty list guards front() here and
    // also in feePayer() later.
    if (message.accountKeys.empty() || message.accountKeys.front() != agentKey)
        throw AgentError::executionError(QString::fromLatin1(solana::signStatusText(solana::SignStatus::notFeePayer)));

    SolanaRequestPreview preview;
    preview.m_transaction = std::move(*transaction);
    // Bound after the move, because the message reference above now leads into a moved-from
    // transaction.
    const auto& keys = preview.m_transaction.message.accountKeys;
    auto account
        = [&keys](const solana::CompiledInstruction& compiled, std::size_t position) -> std::optional<solana::PublicKey> {
        // Absent when the instruction has too few accounts or the index lies past the static keys:
        // with 5 keys, index 4 is the last that can be named.
        if (position >= compiled.accountIndexes.size())
            return std::nullopt;
        const std::size_t index = compiled.accountIndexes[position];
        if (index >= keys.size())
            return std::nullopt;
        return keys[index];
    };

    for (const solana::CompiledInstruction& compiled : preview.m_transaction.message.instructions) {
        Instruction shown;
        // Program ids are always among the static keys (the reader checks it).
        shown.program = keys[compiled.programIdIndex];
        shown.dataSize = compiled.data.size();
        const auto& data = compiled.data;
        // The data is a four-byte tag, 2 with its lowest byte first, and then the eight-byte
        // amount at offset 4, which makes 12 bytes.
        if (shown.program == solana::programs::system && data.size() == 12 && data[0] == 2 && data[1] == 0 && data[2] == 0
            && data[3] == 0 && compiled.accountIndexes.size() >= 2) {
            shown.kind = Instruction::Kind::solTransfer;
            shown.from = account(compiled, 0);
            shown.to = account(compiled, 1);
            shown.amount = readU64(data, 4);
        } else if (isTokenProgram(shown.program) && data.size() == 9 && data[0] == 3 && compiled.accountIndexes.size() >= 3) {
            shown.kind = Instruction::Kind::tokenTransfer;
            shown.from = account(compiled, 0);
            shown.to = account(compiled, 1);
            shown.owner = account(compiled, 2);
            shown.amount = readU64(data, 1);
        } else if (isTokenProgram(shown.program) && data.size() == 10 && data[0] == 12 && compiled.accountIndexes.size() >= 4) {
            shown.kind = Instruction::Kind::tokenTransferChecked;
            shown.from = account(compiled, 0);
            shown.mint = account(compiled, 1);
            shown.to = account(compiled, 2);
            shown.owner = account(compiled, 3);
            shown.amount = readU64(data, 1);
            shown.decimals = data[9];
        }
        preview.m_instructions.push_back(std::move(shown));
    }
    return preview;
}

} // namespace quorvel
