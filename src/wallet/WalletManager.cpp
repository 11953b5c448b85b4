/*
 * Turns an asset, a wallet and an agent into balances, prices, fee estimates and submitted
 * transactions, taking the EVM or Solana branch by the chain id's namespace. Transfers run in a
 * fixed order: resolve the chain, find the sender's address, build the unsigned transfer, then
 * either estimate its fees or obtain the private key and send. Balance reads and price lookups
 * answer with new assets and leave the given ones untouched. Operations that go on using the
 * manager after a wait hold a QPointer to it and call requireAlive before they continue.
 */
#include "wallet/WalletManager.h"

#include "model/Errors.h"
#include "wallet/VantuAPIManager.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

#include <limits>

namespace quorvel {

namespace {

// The Solana chain id the price service knows: mainnet's genesis hash.
const QString solanaMainnetGenesis = QStringLiteral("5eykt4UsFv8P8NJdTREpY1vzqKqZKvdpKuc147dw2N9d");

// A token's decimals as the chain families take them; outside int they are no token's scale and
// the reads refuse them.
int decimalsOf(const BlockchainToken& token)
{
    // The range check comes before the cast because narrowing could turn a huge value into a
    // plausible scale: 4294967302 would become 6 in a 32-bit int.
    if (token.decimal < std::numeric_limits<int>::min() || token.decimal > std::numeric_limits<int>::max())
        return -1;
    return int(token.decimal);
}

// The agent's private key on a chain; whatever stops it from being had is a wrong password to the
// user (a wrong password is by far the common case, and the other causes cannot be acted on).
// The key is derived on a worker thread (the password's scrypt is slow on purpose).
QCoro::Task<crypto::SecureBytes> privateKeyOf(WalletPtr wallet, WalletChainType chainType, std::int64_t index, QString password)
{
    crypto::SecureBytes key;
    bool failed = false;
    try {
        key = co_await wallet->privateKeyInBackground(chainType, index, std::move(password));
    } catch (...) {
        failed = true;
    }
    if (failed)
        throw AgentError::incorrectPassword();
    co_return key;
}

} // namespace

// The network object is a child of the manager and is destroyed with it, so a resumed coroutine
// must not reach for it before checking that the manager is still there.
WalletManager::WalletManager(VantuAPIManager& prices, QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_prices(prices)
{
}

WalletManager::~WalletManager() = default;

WalletManager& WalletManager::shared()
{
    // The parent is read once, on the first call, so the application object must already exist by
    // then for it to own the instance.
    static WalletManager* instance = new WalletManager(VantuAPIManager::shared(), QCoreApplication::instance());
    return *instance;
}

QString WalletManager::chainTypeOf(const QString& chainId)
{
    // section() returns the whole text when there is no colon, which lets a bare namespace through
    // as well as a full chain id.
    const QString space = chainId.section(QLatin1Char(':'), 0, 0).toLower();
    if (space == QLatin1String("eip155") || space == QLatin1String("solana"))
        return space;
    return {};
}

WalletManager::ResolvedChain WalletManager::resolveChain(const QString& chainId, const std::optional<QString>& primaryRpcUrl,
                                                         const QString& name)
{
    const auto invalid = [&name] { return AgentError::executionError(QStringLiteral("Invalid chain: ") + name); };
    if (!primaryRpcUrl || primaryRpcUrl->isEmpty())
        throw invalid();
    // Strict parsing refuses a malformed address where the tolerant mode would try to repair it.
    const QUrl endpoint(*primaryRpcUrl, QUrl::StrictMode);
    if (!endpoint.isValid())
        throw invalid();
    // Splitting at every colon makes the shape check exact: "eip155:1:2" gives three parts and
    // "eip155:" an empty second one, and both are refused.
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
        // A malformed or unknown chain id is skipped here, not thrown as in resolveChain, so one
        // such token does not stop the others from being priced.
        const QStringList parts = token.chainId.split(QLatin1Char(':'));
        if (parts.size() != 2)
            continue;
        VantuChain chain;
        const QString type = chainTypeOf(parts[0]);
        // The token's own Solana reference is replaced by the constant, so Solana tokens share a
        // single group; EVM tokens keep their reference and group by it.
        if (type == QLatin1String("solana"))
            chain = {QStringLiteral("SOLANA"), solanaMainnetGenesis};
        else if (type == QLatin1String("eip155"))
            chain = {QStringLiteral("EVM"), parts[1]};
        else
            continue;
        VantuToken entry{token.symbol, token.contractAddress};
        // The linear search keeps groups in order of first appearance: tokens on eip155:1,
        // eip155:8453 and eip155:1 give two groups, the first holding two tokens.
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
        // Rebuilds the namespace:reference form the tokens carry, so "EVM" with "8453" becomes
        // "eip155:8453". Any type other than SOLANA counts as EVM.
        const QString chainKey = (market.chain.chainType.toUpper() == QLatin1String("SOLANA") ? QStringLiteral("solana:")
                                                                                              : QStringLiteral("eip155:"))
            + market.chain.chainId;
        for (const VantuPrice& price : market.tokens) {
            // Only the address ignores case; the chain id must match exactly. When two tokens
            // share chain and address, the price goes to the first one's index.
            const auto token = std::find_if(tokens.begin(), tokens.end(), [&](const PriceKey& t) {
                return t.chainId == chainKey && t.contractAddress.compare(price.address, Qt::CaseInsensitive) == 0;
            });
            if (token == tokens.end())
                continue;
            // A price whose text does not parse is still reported as a match, with an empty value,
            // which differs from a token that got no entry.
            matches.emplace_back(std::size_t(token - tokens.begin()), Decimal::parse(QStringView(price.lastPrice)));
        }
    }
    return matches;
}

WalletAssetList WalletManager::assetList(const QList<Blockchain>& blockchains, const QList<BlockchainToken>& tokens)
{
    WalletAssetList assets;
    for (const BlockchainToken& token : tokens) {
        const auto chain = std::find_if(blockchains.begin(), blockchains.end(),
                                        [&](const Blockchain& b) { return b.chainId == token.chainId; });
        if (chain != blockchains.end())
            assets.append(std::make_shared<WalletAsset>(token, *chain));
    }
    return assets;
}

QCoro::Task<WalletAssetPtr> WalletManager::readAssetBalance(BlockchainToken token, Blockchain blockchain, WalletPtr wallet,
                                                            AgentPtr agent)
{
    // (Arguments are made before each co_await: g++ 12 destroys some temporaries of a co_await
    // expression twice.)
    std::optional<Decimal> amount;
    const auto chainType = walletChainTypeFromRawValue(blockchain.chainId);
    std::optional<QString> owner;
    // If the wallet, the agent or a known chain type is missing, the owner stays absent and the
    // result is an asset without an amount, not an error.
    if (chainType && wallet && agent)
        owner = wallet->address(*chainType, agent->id());
    if (chainType == WalletChainType::eip155) {
        amount = co_await readEvmBalance(token, blockchain, std::move(owner));
    } else if (chainType == WalletChainType::solana) {
        amount = co_await readSolanaBalance(token, blockchain, std::move(owner));
    }
    // The token and chain are moved only now because the reads above take copies of them; moving
    // earlier would hand the new asset emptied records.
    auto asset = std::make_shared<WalletAsset>(std::move(token), std::move(blockchain));
    asset->setAmount(amount);
    co_return asset;
}

QCoro::Task<void> WalletManager::readBalanceInto(BlockchainToken token, Blockchain blockchain, WalletPtr wallet, AgentPtr agent,
                                                 std::shared_ptr<WalletAssetList> results)
{
    try {
        WalletAssetPtr asset
            = co_await readAssetBalance(std::move(token), std::move(blockchain), std::move(wallet), std::move(agent));
        // The list is held through a shared pointer in each read's own frame, so it outlives
        // whichever read finishes last.
        results->append(std::move(asset));
    } catch (...) {
        // A read that fails leaves its asset out of the result; the listed amount stays as it was.
    }
}

QCoro::Task<WalletAssetList> WalletManager::refreshBalances(WalletAssetList assets, WalletPtr wallet, AgentPtr agent)
{
    auto results = std::make_shared<WalletAssetList>();
    std::vector<QCoro::Task<void>> reads;
    reads.reserve(std::size_t(assets.size()));
    // Every read starts at once; each appends its asset when it finishes.
    for (const WalletAssetPtr& asset : assets)
        reads.push_back(readBalanceInto(asset->token(), asset->blockchain(), wallet, agent, results));
    // Waiting in list order does not serialise the reads, which are already running. Since
    // readBalanceInto catches its own failures, one failed read does not cut this loop short, and
    // the list is returned only after the last read has ended.
    for (auto& read : reads)
        co_await std::move(read);
    co_return *results;
}

QCoro::Task<WalletAssetList> WalletManager::fetchAssetPrices(WalletAssetList assets)
{
    std::vector<PriceKey> keys;
    keys.reserve(std::size_t(assets.size()));
    // keys must stay parallel to assets, one entry for each in the same order, because mapPrices
    // answers with indexes into keys that are used on assets below.
    for (const WalletAssetPtr& asset : assets)
        keys.push_back(priceKeyOf(asset->token()));
    std::vector<VantuAsset> conditions = priceConditions(keys);
    // After this wait only locals and static functions are used, so no check that the manager
    // still exists is needed.
    const VantuMarketResp response = co_await m_prices.fetchPrices(std::move(conditions));
    WalletAssetList priced;
    for (const auto& [index, market] : mapPrices(response, keys)) {
        const WalletAssetPtr& source = assets[qsizetype(index)];
        auto asset = std::make_shared<WalletAsset>(source->token(), source->blockchain());
        asset->setMarket(market);
        priced.append(std::move(asset));
    }
    co_return priced;
}

QCoro::Task<WalletManager::BuiltTransfer> WalletManager::buildTransfer(WalletAssetPtr asset, QString receiver, BigUInt amount,
                                                                       WalletPtr wallet, AgentPtr agent)
{
    const BlockchainToken token = asset->token();
    // The chain is resolved before the wallet is checked, so a bad chain is reported as such even
    // when there is no wallet. The asset itself must not be null.
    const ResolvedChain chain = resolveChain(asset->blockchain());
    const auto chainType = walletChainTypeFromRawValue(chain.chainType);
    if (!wallet || !agent || !chainType)
        throw AgentError::noWallet();
    const std::optional<QString> sender = wallet->address(*chainType, agent->id());

    // Exactly one of evm and solana is filled. Callers test evm and dereference solana otherwise,
    // so a new chain family would need a change in each of them.
    BuiltTransfer built;
    built.chainType = *chainType;
    built.chainReference = chain.reference;
    if (*chainType == WalletChainType::eip155) {
        built.evm = buildEvmTransfer(chain, sender, receiver, token.contractAddress, amount);
        built.senderAccount = QString::fromStdString(evm::checksumAddress(built.evm->sender));
    } else {
        QString contract = token.contractAddress;
        built.solana = co_await buildSolanaTransfer(chain, sender, std::move(receiver), std::move(contract), std::move(amount));
        built.senderAccount = sender.value_or(QString());
    }
    co_return built;
}

void WalletManager::requireAlive(const QPointer<WalletManager>& self)
{
    if (!self)
        throw AgentError::executionError(QStringLiteral("The wallet service was closed before the work was done."));
}

QCoro::Task<QList<WalletFee>> WalletManager::estimateTransfer(WalletAssetPtr asset, WalletAssetPtr feeAsset, QString receiver,
                                                              BigUInt amount, WalletPtr wallet, AgentPtr agent)
{
    // Taken before the first wait, while the manager surely exists; the pointer clears itself when
    // the manager is destroyed, and requireAlive then throws.
    const QPointer<WalletManager> self(this);
    const BlockchainToken token = asset->token();
    // The amount is passed as a copy because the Solana estimate below needs it again.
    BuiltTransfer built = co_await buildTransfer(asset, receiver, amount, wallet, agent);
    requireAlive(self);
    std::array<std::vector<BigUInt>, 3> levels;
    if (built.evm)
        levels = co_await estimateEvmFees(*built.evm);
    else {
        QString contract = token.contractAddress;
        QString symbol = token.symbol;
        const int decimals = decimalsOf(token);
        levels = co_await estimateSolanaFees(std::move(*built.solana), std::move(contract), std::move(amount), decimals,
                                             std::move(symbol));
    }
    QList<WalletFee> fees;
    // The order must match the levels array, slow, standard, fast, since key and values are paired
    // by index alone.
    const WalletFee::Key keys[] = {WalletFee::Key::slow, WalletFee::Key::standard, WalletFee::Key::fast};
    for (std::size_t i = 0; i < 3; ++i)
        fees.append(WalletFee{keys[i], feeAsset, std::move(levels[i])});
    co_return fees;
}

QCoro::Task<QString> WalletManager::sendTransfer(WalletAssetPtr asset, QString receiver, BigUInt amount,
                                                 std::vector<BigUInt> feeValues, WalletPtr wallet, QString password,
                                                 AgentPtr agent)
{
    const QPointer<WalletManager> self(this);
    // Building comes before the key is derived, so a bad chain or receiver fails without the slow
    // password work, and the key exists only for the last step.
    BuiltTransfer built = co_await buildTransfer(asset, receiver, amount, wallet, agent);
    requireAlive(self);
    crypto::SecureBytes key = co_await privateKeyOf(wallet, built.chainType, agent->id(), password);
    // Checked a second time because deriving the key is another wait during which the manager may
    // go; the send operations below are called on it.
    requireAlive(self);
    if (built.evm)
        co_return co_await sendEvmTransfer(std::move(*built.evm), std::move(feeValues), std::move(key));
    co_return co_await sendSolanaTransfer(std::move(*built.solana), std::move(feeValues), std::move(key));
}

QCoro::Task<QString> WalletManager::signAgentTransaction(JsonObject txParams, Blockchain blockchain, WalletPtr wallet,
                                                         AgentPtr agent, QString password)
{
    // Chain, wallet and agent are checked before the password is used, so these refusals come
    // without any key derivation.
    const ResolvedChain chain = resolveChain(blockchain);
    const auto chainType = walletChainTypeFromRawValue(chain.chainType);
    if (!wallet || !agent || !chainType)
        throw AgentError::noWallet();
    const QPointer<WalletManager> self(this);
    crypto::SecureBytes key = co_await privateKeyOf(wallet, *chainType, agent->id(), password);
    requireAlive(self);
    if (*chainType == WalletChainType::eip155) {
        // The EVM branch also needs the agent's address to compare with the request's "from"; the
        // Solana branch works from the key alone.
        std::optional<QString> agentAddress = wallet->address(WalletChainType::eip155, agent->id());
        co_return co_await signAgentEvmTransaction(std::move(txParams), chain, std::move(agentAddress), std::move(key));
    }
    co_return co_await signAgentSolanaTransaction(std::move(txParams), chain, std::move(key));
}

} // namespace quorvel
