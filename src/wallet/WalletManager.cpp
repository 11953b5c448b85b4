#include "wallet/WalletManager.h"

#include "model/Errors.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

namespace quorvel {

namespace {

// The Solana chain id the price service knows: mainnet's genesis hash.
const QString solanaMainnetGenesis = QStringLiteral("5eykt4UsFv8P8NJdTREpY1vzqKqZKvdpKuc147dw2N9d");

} // namespace

WalletManager::WalletManager(QObject* parent) : QObject(parent), m_network(new QNetworkAccessManager(this)) {}

WalletManager::~WalletManager() = default;

WalletManager& WalletManager::shared()
{
    static WalletManager* instance = new WalletManager(QCoreApplication::instance());
    return *instance;
}

QString WalletManager::chainTypeOf(const QString& chainId)
{
    const QString space = chainId.section(QLatin1Char(':'), 0, 0).toLower();
    if (space == QLatin1String("eip155") || space == QLatin1String("solana"))
        return space;
    return {};
}

WalletManager::ResolvedChain WalletManager::resolveChain(const QString& chainId,
    const std::optional<QString>& primaryRpcUrl, const QString& name)
{
    const auto invalid = [&name] { return AgentError::executionError(QStringLiteral("Invalid chain: ") + name); };
    if (!primaryRpcUrl || primaryRpcUrl->isEmpty())
        throw invalid();
    const QUrl endpoint(*primaryRpcUrl, QUrl::StrictMode);
    if (!endpoint.isValid())
        throw invalid();
    const QStringList parts = chainId.split(QLatin1Char(':'));
    if (parts.size() != 2 || parts[0].isEmpty() || parts[1].isEmpty())
        throw invalid();
    const QString type = chainTypeOf(parts[0]);
    if (type.isEmpty())
        throw invalid();
    return {type, parts[1], endpoint};
}

std::vector<VantuAsset> WalletManager::priceConditions(const std::vector<PriceKey>& tokens)
{
    std::vector<VantuAsset> groups;
    for (const PriceKey& token : tokens) {
        const QStringList parts = token.chainId.split(QLatin1Char(':'));
        if (parts.size() != 2)
            continue;
        VantuChain chain;
        const QString type = chainTypeOf(parts[0]);
        if (type == QLatin1String("solana"))
            chain = {QStringLiteral("SOLANA"), solanaMainnetGenesis};
        else if (type == QLatin1String("eip155"))
            chain = {QStringLiteral("EVM"), parts[1]};
        else
            continue;
        VantuToken entry{token.symbol, token.contractAddress};
        auto group = std::find_if(groups.begin(), groups.end(), [&](const VantuAsset& g) { return g.chain == chain; });
        if (group == groups.end())
            groups.push_back({chain, {std::move(entry)}});
        else
            group->tokens.push_back(std::move(entry));
    }
    return groups;
}

std::vector<std::pair<std::size_t, std::optional<Decimal>>> WalletManager::mapPrices(const VantuMarketResp& response,
    const std::vector<PriceKey>& tokens)
{
    std::vector<std::pair<std::size_t, std::optional<Decimal>>> matches;
    for (const VantuMarket& market : response.prices) {
        const QString chainKey = (market.chain.chainType.toUpper() == QLatin1String("SOLANA") ? QStringLiteral("solana:")
                                                                                              : QStringLiteral("eip155:"))
            + market.chain.chainId;
        for (const VantuPrice& price : market.tokens) {
            const auto token = std::find_if(tokens.begin(), tokens.end(), [&](const PriceKey& t) {
                return t.chainId == chainKey && t.contractAddress.compare(price.address, Qt::CaseInsensitive) == 0;
            });
            if (token == tokens.end())
                continue;
            matches.emplace_back(std::size_t(token - tokens.begin()), Decimal::parse(QStringView(price.lastPrice)));
        }
    }
    return matches;
}

} // namespace quorvel
