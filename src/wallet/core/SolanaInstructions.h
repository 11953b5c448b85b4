#pragma once
// The instructions the wallet sends: System transfer, SPL Token Transfer, TransferChecked (SPL
// Token or Token-2022), Associated Token Account creation and the Compute Budget price and limit.
// Numbers are little-endian in instruction data, as the programs read them.

#include "wallet/core/SolanaTypes.h"

#include <cstdint>

namespace quorvel::solana {

// System Program Transfer (index 2): moves `lamports` from `from` (signer) to `to`.
[[nodiscard]] Instruction systemTransfer(const PublicKey& from, const PublicKey& to, std::uint64_t lamports);

// SPL Token Transfer (tag 3): `amount` base units from `source` to `destination`, signed by the
// source's `owner`.
[[nodiscard]] Instruction tokenTransfer(const PublicKey& source, const PublicKey& destination, const PublicKey& owner,
                                        std::uint64_t amount);

// TransferChecked (tag 12) of `tokenProgram` (SPL Token or Token-2022): accounts source, mint,
// destination, owner; data amount and the mint's decimals.
[[nodiscard]] Instruction tokenTransferChecked(const PublicKey& tokenProgram, const PublicKey& source, const PublicKey& mint,
                                               const PublicKey& destination, const PublicKey& owner, std::uint64_t amount,
                                               std::uint8_t decimals);

// Associated Token Account program Create (the plain form, which fails when the account exists):
// accounts payer, associated account, owner, mint, System Program, token program, rent sysvar.
[[nodiscard]] Instruction createAssociatedTokenAccount(const PublicKey& payer, const PublicKey& associated,
                                                       const PublicKey& owner, const PublicKey& mint,
                                                       const PublicKey& tokenProgram);

// Compute Budget SetComputeUnitPrice (tag 3), in micro-lamports per compute unit.
[[nodiscard]] Instruction setComputeUnitPrice(std::uint64_t microLamports);

// Compute Budget SetComputeUnitLimit (tag 2), in compute units.
[[nodiscard]] Instruction setComputeUnitLimit(std::uint32_t units);

} // namespace quorvel::solana
