#pragma once
// Program-derived addresses and the curve test behind them. A PDA is a SHA-256 output that is
// not an Ed25519 point, so no private key can sign for it.

#include "wallet/core/SolanaTypes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quorvel::solana {

// True when the 32 bytes decompress to a point of the Ed25519 curve, judged as the runtime
// judges it: y is the low 255 bits (reduced modulo p) and the point exists when
// (y² − 1) / (d·y² + 1) is a square modulo p; the sign bit plays no part.
[[nodiscard]] bool isOnCurve(const PublicKey& key);

// SHA-256(seeds… ‖ programId ‖ "ProgramDerivedAddress") when that is off the curve. Nothing when
// it lies on the curve, when there are more than 16 seeds, or when a seed is longer than 32 bytes.
[[nodiscard]] std::optional<PublicKey> createProgramAddress(const std::vector<std::vector<std::uint8_t>>& seeds,
                                                            const PublicKey& programId);

struct ProgramAddress {
    PublicKey address{};
    std::uint8_t bump = 0;
};

// The first off-curve address of `seeds` followed by one bump byte, trying bumps 255 down to 0.
// Nothing when no bump gives one or the seeds are not acceptable (more than 15, or one longer
// than 32 bytes).
[[nodiscard]] std::optional<ProgramAddress> findProgramAddress(const std::vector<std::vector<std::uint8_t>>& seeds,
                                                               const PublicKey& programId);

// The associated token account of `owner` for `mint` under `tokenProgram`: the program address
// of the seeds owner, token program, mint under the Associated Token Account program.
[[nodiscard]] std::optional<PublicKey> associatedTokenAddress(const PublicKey& owner, const PublicKey& mint,
                                                              const PublicKey& tokenProgram);

} // namespace quorvel::solana
