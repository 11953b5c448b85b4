/*
 * Converts the chain families to their namespace text and back, taking a whole chain id as well as
 * a bare namespace.
 */
#include "wallet/WalletChainType.h"

namespace quorvel {

QString rawValue(WalletChainType type)
{
    switch (type) {
    case WalletChainType::eip155: return QStringLiteral("eip155");
    case WalletChainType::solana: return QStringLiteral("solana");
    }
    return {};
}

std::optional<WalletChainType> walletChainTypeFromRawValue(QStringView text)
{
    // Without a colon the index is -1 and the whole text is the name.
    const qsizetype colon = text.indexOf(u':');
    const QString name = (colon < 0 ? text : text.left(colon)).toString().toLower();
    if (name == u"eip155")
        return WalletChainType::eip155;
    if (name == u"solana")
        return WalletChainType::solana;
    return std::nullopt;
}

} // namespace quorvel
