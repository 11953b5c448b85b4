// WalletManager's operations on Solana: it checks the chain, the accounts and the key, and leaves
// the work to SolanaWalletOperations.

#include "wallet/WalletManager.h"

#include "model/Errors.h"
#include "wallet/JsonRpcError.h"
#include "wallet/core/Base58.h"

namespace quorvel {

namespace {

// Token decimals are an 8-bit number on chain.
constexpr int maxDecimals = 255;

std::optional<solana::PublicKey> parseKey(const QString& text)
{
    return solana::publicKeyFromBase58(text.toStdString());
}

// A token's mint: its contract address when that is a 32-byte Base58 key; nothing marks SOL.
std::optional<solana::PublicKey> mintOf(const QString& contractAddress)
{
    return parseKey(contractAddress);
}

// Text of a mint's shape (Base58 as long as a 32-byte key's text) that is no 32-byte key: a broken
// token address, not the native coin. Reading or sending it as SOL would show or move another asset.
bool isMalformedMint(const QString& contractAddress)
{
    if (contractAddress.size() < 32 || contractAddress.size() > 44 || mintOf(contractAddress))
        return false;
    std::vector<std::uint8_t> bytes;
    return crypto::base58Decode(bytes, contractAddress.toStdString());
}

} // namespace

QCoro::Task<std::optional<Decimal>> WalletManager::readSolanaBalance(QString chainId, std::optional<QString> primaryRpcUrl,
                                                                     std::optional<QString> owner, QString contractAddress,
                                                                     int decimals)
{
    if (!primaryRpcUrl || primaryRpcUrl->isEmpty() || decimals < 0 || decimals > maxDecimals)
        co_return std::nullopt;
    const QUrl endpoint(*primaryRpcUrl, QUrl::StrictMode);
    if (!endpoint.isValid())
        co_return std::nullopt;
    const QStringList parts = chainId.split(QLatin1Char(':'));
    if (parts.size() != 2 || chainTypeOf(parts[0]) != QLatin1String("solana") || !owner)
        co_return std::nullopt;
    const auto ownerKey = parseKey(*owner);
    if (!ownerKey || isMalformedMint(contractAddress))
        co_return std::nullopt;

    std::unique_ptr<SolanaRpcClient> client;
    try {
        client = std::make_unique<SolanaRpcClient>(*m_network, endpoint, m_nodeTimeout);
    } catch (const JsonRpcError&) {
        co_return std::nullopt; // not an http(s) endpoint: nothing can be read
    }
    const auto balance = co_await SolanaWalletOperations::readBalance(*client, *ownerKey, mintOf(contractAddress));
    if (!balance)
        co_return std::nullopt;
    co_return Decimal::fromBaseUnits(*balance, decimals);
}

QCoro::Task<std::optional<Decimal>> WalletManager::readSolanaBalance(BlockchainToken token, Blockchain blockchain,
                                                                     std::optional<QString> owner)
{
    if (token.decimal < 0 || token.decimal > maxDecimals)
        co_return std::nullopt;
    co_return co_await readSolanaBalance(blockchain.chainId, blockchain.primaryRpcUrl, std::move(owner), token.contractAddress,
                                         int(token.decimal));
}

QCoro::Task<WalletManager::SolanaBuiltTransfer> WalletManager::buildSolanaTransfer(ResolvedChain chain,
                                                                                   std::optional<QString> sender,
                                                                                   QString receiver, QString contractAddress,
                                                                                   BigUInt amount)
{
    const auto senderKey = sender ? parseKey(*sender) : std::nullopt;
    if (!senderKey)
        throw AgentError::noWallet();
    // Callers check the receiver; one that does not parse gets nothing built, let alone signed.
    const auto receiverKey = parseKey(receiver);
    if (!receiverKey)
        throw AgentError::executionError(QString::fromUtf8("Invalid Address"));
    if (isMalformedMint(contractAddress))
        throw AgentError::executionError(QString::fromUtf8("Invalid Token Address"));

    SolanaBuiltTransfer built;
    built.chainReference = chain.reference;
    built.receiver = *receiverKey;
    built.client = std::make_shared<SolanaRpcClient>(*m_network, chain.endpoint, m_nodeTimeout);
    const std::shared_ptr<SolanaRpcClient> client = built.client;
    built.transfer = co_await SolanaWalletOperations::buildTransfer(*client, *senderKey, *receiverKey, mintOf(contractAddress),
                                                                    std::move(amount));
    co_return built;
}

QCoro::Task<std::array<std::vector<BigUInt>, 3>> WalletManager::estimateSolanaFees(SolanaBuiltTransfer transfer,
                                                                                   QString contractAddress, BigUInt amount,
                                                                                   int decimals, QString symbol)
{
    const std::shared_ptr<SolanaRpcClient> client = transfer.client;
    // The rent-exempt minimum applies to SOL itself: a token without a contract address.
    co_return co_await SolanaWalletOperations::estimateFees(*client, std::move(transfer.transfer), transfer.receiver,
                                                            contractAddress.isEmpty(), std::move(amount), decimals,
                                                            std::move(symbol));
}

QCoro::Task<QString> WalletManager::sendSolanaTransfer(SolanaBuiltTransfer transfer, std::vector<BigUInt> feeValues,
                                                       crypto::SecureBytes privateKey)
{
    const std::shared_ptr<SolanaRpcClient> client = transfer.client;
    co_return co_await SolanaWalletOperations::sendTransfer(*client, std::move(transfer.transfer), std::move(feeValues),
                                                            std::move(privateKey));
}

QCoro::Task<QString> WalletManager::signAgentSolanaTransaction(JsonObject txParams, ResolvedChain chain,
                                                               crypto::SecureBytes privateKey)
{
    const SolanaRpcClient client(*m_network, chain.endpoint, m_nodeTimeout);
    co_return co_await SolanaWalletOperations::signAndSendAgentTransaction(client, std::move(txParams), std::move(privateKey));
}

} // namespace quorvel
