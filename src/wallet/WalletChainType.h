#pragma once
// The two chain families of the wallet, named by the namespace of their CAIP-2 chain ids.

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace quorvel {

enum class WalletChainType { eip155, solana };

// Every chain type, in case order: eip155, then solana.
inline constexpr std::array<WalletChainType, 2> allWalletChainTypes = {WalletChainType::eip155, WalletChainType::solana};

// "eip155" or "solana".
QString rawValue(WalletChainType type);

// The chain type of a chain id or namespace: the text before the first ":" (all of it when there
// is none), lower-cased; "eip155" and "solana" are known, anything else gives nothing.
std::optional<WalletChainType> walletChainTypeFromRawValue(QStringView text);

} // namespace quorvel
