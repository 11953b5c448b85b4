#pragma once
// The wallet engine's service: the asset list, balances, prices, token-bound account reads, fee
// estimates, transfers and agent-requested transactions on EVM chains and Solana. It keeps no state
// between calls; each call makes its own chain clients. The operations on assets, wallets and
// agents (WalletManager.cpp) resolve the chain, the agent's account and key, and hand over to the
// chain family's own operations (WalletManagerEvm.cpp, WalletManagerSolana.cpp).

#include "model/BigUInt.h"
#include "model/Blockchain.h"
#include "model/BlockchainToken.h"
#include "model/Agent.h"
#include "model/Decimal.h"
#include "model/JsonValue.h"
#include "wallet/EvmRpcClient.h"
#include "wallet/SolanaRpcClient.h"
#include "wallet/SolanaWalletOperations.h"
#include "wallet/Wallet.h"
#include "wallet/WalletAsset.h"
#include "wallet/WalletFee.h"
#include "wallet/VantuAsset.h"
#include "wallet/VantuMarketResp.h"
#include "wallet/core/Abi.h"
#include "wallet/core/EvmTransaction.h"
#include "wallet/core/SecureBytes.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QNetworkAccessManager;

namespace quorvel {

class VantuAPIManager;

class WalletManager : public QObject {
    Q_OBJECT
public:
    // A manager whose asset prices come from `prices` (which must outlive it).
    explicit WalletManager(VantuAPIManager& prices, QObject* parent = nullptr);
    ~WalletManager() override;

    // The process-wide instance with VantuAPIManager::shared(), made on first use; lives until the
    // application object goes.
    static WalletManager& shared();

    QNetworkAccessManager& network() const { return *m_network; }
    // How long a request to a chain's node may go without any data before it fails, for requests
    // made afterwards (JsonRpcClient::defaultTransferTimeout unless changed).
    void setNodeTimeout(std::chrono::milliseconds timeout) { m_nodeTimeout = timeout; }

    // ---- assets, balances and prices ----------------------------------------------------------

    // The asset list: one asset per token, in token order, on the first blockchain whose chain id
    // is the token's (exact text); tokens of unlisted chains get none. Amount and market absent.
    static WalletAssetList assetList(const QList<Blockchain>& blockchains, const QList<BlockchainToken>& tokens);

    // A new asset of the token and blockchain carrying the agent's balance (no market). The amount
    // is absent when the chain, the endpoint or the agent's address does not allow a read. Throws
    // the EVM client's set-up and call errors.
    QCoro::Task<WalletAssetPtr> readAssetBalance(BlockchainToken token, Blockchain blockchain, WalletPtr wallet, AgentPtr agent);

    // Reads every asset's balance concurrently; returns the new assets of the reads that succeeded,
    // in the order they finished. Never fails.
    QCoro::Task<WalletAssetList> refreshBalances(WalletAssetList assets, WalletPtr wallet, AgentPtr agent);

    // Asks the price service for the assets' tokens and returns one new asset (no amount) per
    // returned price that matches an asset. Fails with the price request's error; nothing changes.
    QCoro::Task<WalletAssetList> fetchAssetPrices(WalletAssetList assets);

    // ---- transfers ----------------------------------------------------------------------------

    // The unsigned transfer both the estimate and the send start from.
    struct BuiltTransfer;

    // Builds the transfer of `amount` (smallest units) of the asset to `receiver`. Throws
    // AgentError: executionError "Invalid chain: <name>", noWallet, and the chain family's own
    // refusals; RPC errors unchanged.
    QCoro::Task<BuiltTransfer> buildTransfer(WalletAssetPtr asset, QString receiver, BigUInt amount, WalletPtr wallet,
                                             AgentPtr agent);

    // The three fee levels (slow, standard, fast) of the transfer, paid in `feeAsset`.
    QCoro::Task<QList<WalletFee>> estimateTransfer(WalletAssetPtr asset, WalletAssetPtr feeAsset, QString receiver,
                                                   BigUInt amount, WalletPtr wallet, AgentPtr agent);

    // Builds, signs with the agent's key and submits the transfer with the chosen level's values;
    // returns the node's transaction hash (EVM) or signature (Solana). Any failure to obtain the
    // key is AgentError::incorrectPassword.
    QCoro::Task<QString> sendTransfer(WalletAssetPtr asset, QString receiver, BigUInt amount, std::vector<BigUInt> feeValues,
                                      WalletPtr wallet, QString password, AgentPtr agent);

    // An agent's transaction request on the chosen blockchain, signed with the agent's key and
    // submitted; returns the node's transaction hash (EVM) or signature (Solana). The password is
    // tried before the parameters are looked at.
    QCoro::Task<QString> signAgentTransaction(JsonObject txParams, Blockchain blockchain, WalletPtr wallet, AgentPtr agent,
                                              QString password);

    // ---- chains -------------------------------------------------------------------------------

    // A blockchain's endpoint and chain id, checked.
    struct ResolvedChain {
        QString chainType; // "eip155" or "solana"
        QString reference; // the text after ":" of the chain id
        QUrl endpoint;
    };

    // The chain resolution shared by transfers and agent-requested transactions: the endpoint
    // must be present and parse as a URL; the chain id must be namespace:reference with a known
    // namespace (case-insensitive). Otherwise AgentError::executionError("Invalid chain: " + name).
    static ResolvedChain resolveChain(const QString& chainId, const std::optional<QString>& primaryRpcUrl, const QString& name);
    static ResolvedChain resolveChain(const Blockchain& blockchain)
    {
        return resolveChain(blockchain.chainId, blockchain.primaryRpcUrl, blockchain.name);
    }

    // The chain type of a chain id or namespace ("eip155:8453", "EIP155", "solana"): "eip155",
    // "solana", or empty text for anything else.
    static QString chainTypeOf(const QString& chainId);

    // ---- prices -------------------------------------------------------------------------------

    // What the price lookup needs of one asset's token.
    struct PriceKey {
        QString chainId; // the token's chain id
        QString symbol;
        QString contractAddress; // empty for a native coin
    };

    // The request groups for the tokens, in first-appearance order (tokens whose chain id is not
    // namespace:reference of a known namespace are left out).
    static std::vector<VantuAsset> priceConditions(const std::vector<PriceKey>& tokens);
    static PriceKey priceKeyOf(const BlockchainToken& token) { return {token.chainId, token.symbol, token.contractAddress}; }

    // The prices of a response mapped back onto the tokens: for each price in response order, the
    // index of the first token of the market's chain whose contract address matches (ignoring
    // case), with the price as a decimal (nothing when the text does not parse). Prices without a
    // matching token are skipped.
    static std::vector<std::pair<std::size_t, std::optional<Decimal>>> mapPrices(const VantuMarketResp& response,
                                                                                 const std::vector<PriceKey>& tokens);

    // ---- EVM ----------------------------------------------------------------------------------

    // A legacy transaction built for a transfer, with its chain and sender. Sending fills the
    // nonce, chain id, gas price and gas limit.
    struct EvmTransfer {
        QString chainReference;
        BigUInt chainNumber;
        evm::Address sender{};
        std::shared_ptr<EvmRpcClient> client;
        evm::LegacyTransaction transaction;
    };

    // The balance of `owner` on an EVM chain, in whole tokens: the ERC-20 balanceOf when
    // `contractAddress` is a valid address, the native balance otherwise. Nothing (no amount) when
    // the endpoint is absent or not a URL, the chain id is not eip155:<number>, the owner is absent
    // or not a valid address, or the decimals lie outside 0...255. Throws the client's set-up and
    // call errors.
    QCoro::Task<std::optional<Decimal>> readEvmBalance(QString chainId, std::optional<QString> primaryRpcUrl,
                                                       std::optional<QString> owner, QString contractAddress, int decimals);
    // The same for a listed token on its listed blockchain.
    QCoro::Task<std::optional<Decimal>> readEvmBalance(BlockchainToken token, Blockchain blockchain,
                                                       std::optional<QString> owner);

    // Builds the transfer of `amount` (smallest units) from `sender` to `receiver` on a resolved
    // EVM chain: an ERC-20 transfer call to the token contract, or a native transfer. Throws
    // AgentError::noWallet for a chain reference that is not a number or a missing or invalid
    // sender, and AgentError::executionError for a receiver or token address that is not valid.
    EvmTransfer buildEvmTransfer(const ResolvedChain& chain, const std::optional<QString>& sender, const QString& receiver,
                                 const QString& contractAddress, const BigUInt& amount);

    // The three fee levels (slow, standard, fast) of a built transfer, each [gas price, gas limit]:
    // gas from eth_estimateGas (with the sender as "from"), six fifths of it for a contract call;
    // the node's gas price, times 6/5 and 3/2 for the two faster levels (rounded down).
    QCoro::Task<std::array<std::vector<BigUInt>, 3>> estimateEvmFees(const EvmTransfer& transfer);

    // Signs a built transfer with `feeValues` ([gas price, gas limit]) and the sender's nonce, sends
    // it and returns the transaction hash the node answers.
    QCoro::Task<QString> sendEvmTransfer(EvmTransfer transfer, std::vector<BigUInt> feeValues, crypto::SecureBytes privateKey);

    // An agent's "eth_sendTransaction" request: checks "from" (the agent's own address), "to",
    // "value" and "data", fills nonce, gas and gas price (the standard level), signs for the
    // resolved chain, sends, and returns the node's transaction hash.
    QCoro::Task<QString> signAgentEvmTransaction(JsonObject txParams, ResolvedChain chain, std::optional<QString> agentAddress,
                                                 crypto::SecureBytes privateKey);

    // Reads owner() and token() of a token-bound account side by side: the owner's EIP-55 address
    // and the token id in decimal (empty texts for outputs that are missing or of another type).
    // Either read failing fails the whole operation with its error.
    QCoro::Task<std::pair<QString, QString>> readTokenBoundAccount(QString accountAddress, std::optional<QString> primaryRpcUrl,
                                                                   QString chainId);
    // The same on a listed blockchain (its primary RPC URL and chain id).
    QCoro::Task<std::pair<QString, QString>> readTokenBoundAccount(QString accountAddress, Blockchain blockchain);

    // owner() and token() of the contract at `accountAddress`, decoded by position; nothing when the
    // call cannot be prepared (an invalid address) or the result does not decode.
    QCoro::Task<std::optional<std::vector<evm::AbiValue>>> readAccountOwner(const EvmRpcClient& client, QString accountAddress);
    QCoro::Task<std::optional<std::vector<evm::AbiValue>>> readAccountToken(const EvmRpcClient& client, QString accountAddress);

    // Fee arithmetic of the EVM levels (exposed for tests).
    static std::array<std::vector<BigUInt>, 3> evmFeeLevels(const BigUInt& gasPrice, const BigUInt& gasLimit);
    static BigUInt evmGasLimit(const BigUInt& estimate, bool contractCall);

    // ---- Solana -------------------------------------------------------------------------------

    // A Solana transfer built for the fee estimate or for sending, with the client of its chain.
    struct SolanaBuiltTransfer {
        QString chainReference;
        solana::PublicKey receiver{};
        std::shared_ptr<SolanaRpcClient> client;
        SolanaTransfer transfer;
    };

    // The balance of `owner` on a Solana chain, in whole tokens: the sum over its token accounts
    // of the mint when `contractAddress` is a 32-byte Base58 key, its SOL otherwise. Nothing (no
    // amount) when the endpoint is absent or not an http(s) URL, the chain id is not
    // solana:<reference>, the owner is absent or not a key, the decimals lie outside 0...255, or the
    // read fails: a balance that could not be read is unknown, never 0.
    QCoro::Task<std::optional<Decimal>> readSolanaBalance(QString chainId, std::optional<QString> primaryRpcUrl,
                                                          std::optional<QString> owner, QString contractAddress, int decimals);
    // The same for a listed token on its listed blockchain.
    QCoro::Task<std::optional<Decimal>> readSolanaBalance(BlockchainToken token, Blockchain blockchain,
                                                          std::optional<QString> owner);

    // Builds the transfer of `amount` (smallest units) from `sender` to `receiver` on a resolved
    // Solana chain (see SolanaWalletOperations::buildTransfer). Throws AgentError::noWallet for a
    // missing or invalid sender and AgentError::executionError("Invalid Address") for a receiver
    // that is not a key; the building's errors unchanged.
    QCoro::Task<SolanaBuiltTransfer> buildSolanaTransfer(ResolvedChain chain, std::optional<QString> sender, QString receiver,
                                                         QString contractAddress, BigUInt amount);

    // The three fee levels (slow, standard, fast) of a built transfer, each [base fee, compute-unit
    // price, compute-unit limit]; for SOL (an empty `contractAddress`) to an empty account, fails
    // with "At least send …" below the rent-exempt minimum, written with `decimals` and `symbol`.
    QCoro::Task<std::array<std::vector<BigUInt>, 3>> estimateSolanaFees(SolanaBuiltTransfer transfer, QString contractAddress,
                                                                        BigUInt amount, int decimals, QString symbol);

    // Signs a built transfer with one level's `feeValues` and the sender's 64-byte secret key,
    // sends it and returns the signature the node answers.
    QCoro::Task<QString> sendSolanaTransfer(SolanaBuiltTransfer transfer, std::vector<BigUInt> feeValues,
                                            crypto::SecureBytes privateKey);

    // An agent's "signAndSendTransaction" request: signs the Base58 transaction in "message" as its
    // only signer, sends it to the resolved chain and returns the node's signature.
    QCoro::Task<QString> signAgentSolanaTransaction(JsonObject txParams, ResolvedChain chain, crypto::SecureBytes privateKey);

private:
    // Throws when the manager was released while a coroutine of it was suspended, so the
    // coroutine goes no further than its own locals.
    static void requireAlive(const QPointer<WalletManager>& self);
    QCoro::Task<void> readBalanceInto(BlockchainToken token, Blockchain blockchain, WalletPtr wallet, AgentPtr agent,
                                      std::shared_ptr<WalletAssetList> results);

    QNetworkAccessManager* m_network;
    VantuAPIManager& m_prices;
    std::chrono::milliseconds m_nodeTimeout = JsonRpcClient::defaultTransferTimeout;
};

// The built transfer: the chain, the sender's account and the chain family's unsigned transfer.
struct WalletManager::BuiltTransfer {
    WalletChainType chainType = WalletChainType::eip155;
    QString chainReference;
    QString senderAccount; // EIP-55 address or Base58 public key
    std::optional<EvmTransfer> evm;
    std::optional<SolanaBuiltTransfer> solana;
};

} // namespace quorvel
