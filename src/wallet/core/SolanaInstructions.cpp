/*
 * Builds single instructions for the System, token, Associated Token Account and Compute Budget
 * programs. A builder fixes the account order and the signer and writable flags its program
 * expects, then appends little-endian numbers to the data. Keys and amounts pass through as given.
 * The flags matter later: compileLegacyMessage merges them to order the accounts and count the
 * signatures.
 */
#include "wallet/core/SolanaInstructions.h"

namespace quorvel::solana {

namespace {

// Emits the lowest byte first whatever the host's byte order. The width comes from T, so a
// std::uint32_t 2 becomes 02 00 00 00; changing an argument's type changes the wire layout.
template <typename T>
void appendLittleEndian(std::vector<std::uint8_t>& out, T value)
{
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

AccountMeta writable(const PublicKey& key)
{
    return {key, false, true};
}
AccountMeta readonly(const PublicKey& key)
{
    return {key, false, false};
}
AccountMeta signer(const PublicKey& key, bool isWritable)
{
    return {key, true, isWritable};
}

} // namespace

Instruction systemTransfer(const PublicKey& from, const PublicKey& to, std::uint64_t lamports)
{
    Instruction instruction{programs::system, {signer(from, true), writable(to)}, {}};
    // This index takes four bytes, unlike the one-byte tags of the token and Compute Budget
    // builders, so the data is 4 + 8 = 12 bytes.
    appendLittleEndian<std::uint32_t>(instruction.data, 2);
    appendLittleEndian(instruction.data, lamports);
    return instruction;
}

Instruction tokenTransfer(const PublicKey& source, const PublicKey& destination, const PublicKey& owner, std::uint64_t amount)
{
    // The owner signs but stays read-only, because only the two token accounts change.
    Instruction instruction{programs::token, {writable(source), writable(destination), signer(owner, false)}, {3}};
    appendLittleEndian(instruction.data, amount);
    return instruction;
}

Instruction tokenTransferChecked(const PublicKey& tokenProgram, const PublicKey& source, const PublicKey& mint,
                                 const PublicKey& destination, const PublicKey& owner, std::uint64_t amount,
                                 std::uint8_t decimals)
{
    // The mint sits between source and destination, and the program reads accounts by position.
    // Data is 1 + 8 + 1 = 10 bytes.
    Instruction instruction{tokenProgram, {writable(source), readonly(mint), writable(destination), signer(owner, false)}, {12}};
    appendLittleEndian(instruction.data, amount);
    instruction.data.push_back(decimals);
    return instruction;
}

Instruction createAssociatedTokenAccount(const PublicKey& payer, const PublicKey& associated, const PublicKey& owner,
                                         const PublicKey& mint, const PublicKey& tokenProgram)
{
    // Empty data is the program's original Create instruction.
    return Instruction{programs::associatedToken,
                       {signer(payer, true), writable(associated), readonly(owner), readonly(mint), readonly(programs::system),
                        readonly(tokenProgram), readonly(programs::rentSysvar)},
                       {}};
}

Instruction setComputeUnitPrice(std::uint64_t microLamports)
{
    Instruction instruction{programs::computeBudget, {}, {3}};
    appendLittleEndian(instruction.data, microLamports);
    return instruction;
}

Instruction setComputeUnitLimit(std::uint32_t units)
{
    Instruction instruction{programs::computeBudget, {}, {2}};
    appendLittleEndian(instruction.data, units);
    return instruction;
}

} // namespace quorvel::solana
