// WalletManager's operations on EVM chains.

#include "wallet/WalletManager.h"

#include "model/Errors.h"
#include "wallet/EvmRequestPreview.h"
#include "wallet/JsonRpcError.h"

#include <QNetworkAccessManager>

#include <exception>
#include <limits>

namespace quorvel {

namespace {

// Token decimals are an 8-bit number on chain; anything beyond is not a token's scale (and would
// make the amount's text arbitrarily long).
constexpr int maxDecimals = 255;

// A chain number: decimal digits only, within 64 bits (what a transaction can carry).
std::optional<BigUInt> parseChainNumber(const QString& text)
{
    // The largest 64-bit value, 18446744073709551615, has 20 digits, so longer text is refused
    // before any arithmetic. Leading zeros count towards that length.
    if (text.isEmpty() || text.size() > 20)
        return std::nullopt;
    BigUInt value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // Each digit shifts the value one decimal place: "137" goes 1, 13, 137. Twenty digits can
        // still exceed 64 bits, which is why the range is tested after the loop.
        value = value * 10 + (c.unicode() - '0');
    }
    if (value > std::numeric_limits<std::uint64_t>::max())
        return std::nullopt;
    return value;
}

std::optional<evm::Address> parseAddress(const QString& text)
{
    return evm::parseAddress(text.toStdString());
}

enum class TokenKind { Native, Erc20, Malformed };

// A valid contract address is an ERC-20 token; empty or other text marks the native coin. Text of
// an address's shape (40 hexadecimal digits, with or without a "0x" or "0X" prefix) that is not a
// valid address is neither: reading or sending it as the native coin would move or show the wrong
// asset.
TokenKind classifyToken(const QString& contractAddress)
{
    // Valid addresses must be tested first, because they would also pass the 40-digit test below
    // and be called malformed. readEvmBalance answers Malformed with no balance, and
    // buildEvmTransfer throws.
    if (parseAddress(contractAddress))
        return TokenKind::Erc20;
    // The view borrows the characters of contractAddress without copying them, so it must not
    // outlive that string.
    const QStringView digits = contractAddress.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
        ? QStringView(contractAddress).mid(2)
        : QStringView(contractAddress);
    if (digits.size() == 40) {
        bool allHex = true;
        for (QChar c : digits)
            allHex = allHex && QString::fromUtf8("0123456789abcdefABCDEF").contains(c);
        if (allHex)
            return TokenKind::Malformed;
    }
    return TokenKind::Native;
}

bool fitsUInt256(const BigUInt& value)
{
    // The order of the tests matters: boost's msb has no answer for zero or a negative number. It
    // gives the index of the highest set bit, so 2^255 gives 255 and fits, while 2^256 gives 256
    // and does not.
    return value >= 0 && (value == 0 || boost::multiprecision::msb(value) < 256);
}

std::optional<std::vector<evm::AbiValue>> decodeOutputs(const evm::Bytes& data, std::initializer_list<evm::AbiType> types)
{
    // The span points into the initializer list's temporary array, which lives only for the
    // caller's full expression. It is fine for this immediate call but must not be stored.
    return evm::abiDecode(data, std::span<const evm::AbiType>(types.begin(), types.size()));
}

// The sender's next nonce counting the transactions the node holds but has not mined yet
// ("pending"): a second transaction sent before the first is mined takes the next number instead
// of replacing or colliding with it.
QCoro::Task<BigUInt> pendingNonce(const EvmRpcClient& client, evm::Address sender)
{
    // (Arguments are built before the co_await: string literals inside it trip up g++ 12.)
    QString method = QString::fromLatin1("eth_getTransactionCount");
    JsonArray params{JsonValue(EvmRpcClient::addressText(sender)), JsonValue(QString::fromLatin1("pending"))};
    // The task holds client by reference, so the caller has to keep the client alive until the
    // task finishes.
    const JsonValue result = co_await client.request(std::move(method), std::move(params));
    const auto nonce = EvmRpcClient::parseQuantity(result);
    // A reply that is not a quantity stops the send here. Falling back to a default such as 0
    // would sign a transaction with the wrong place in the sender's sequence.
    if (!nonce)
        throw JsonRpcError::badReply(
            WalletChainType::eip155,
            QStringLiteral("eth_getTransactionCount returned %1, not a quantity").arg(QString::fromUtf8(result.toJson())));
    co_return *nonce;
}

// Signs and submits; returns the node's transaction hash.
QCoro::Task<QString> signAndSend(const EvmRpcClient& client, evm::LegacyTransaction tx, const crypto::SecureBytes& privateKey)
{
    // The fixed-size span below reads exactly 32 bytes whatever the buffer holds, so the length
    // must be checked first. A key of another length, including an empty one, is reported as a
    // wrong password.
    if (privateKey.size() != 32)
        throw AgentError::incorrectPassword();
    evm::SignedLegacyTransaction signedTx;
    // The signature covers the whole transaction, so callers fill in nonce, chain id, gas price
    // and gas limit before they call this.
    if (!evm::signLegacyTransaction(signedTx, tx, std::span<const std::uint8_t, 32>(privateKey.data(), 32)))
        throw AgentError::executionError(QString::fromUtf8("The transaction could not be signed"));
    evm::Bytes raw = signedTx.raw();
    co_return co_await client.sendRawTransaction(std::move(raw));
}

} // namespace

// Adds a fifth to the estimate of a contract call, whose gas use can change between estimate and
// mining; a plain transfer keeps its estimate. Multiplying before dividing loses less to integer
// rounding: 50001 becomes 300006 / 5 = 60001, and a plain 21000 stays 21000.
BigUInt WalletManager::evmGasLimit(const BigUInt& estimate, bool contractCall)
{
    return contractCall ? estimate * 6 / 5 : estimate;
}

// Three choices of {gas price, gas limit}, at 1, 1.2 and 1.5 times the node's price with the same
// limit. A price of 10 gives 10, 12 and 15; fractions are dropped, so 7 gives 7, 8 and 10.
// sendEvmTransfer reads the two values by position, so their order must stay as it is.
std::array<std::vector<BigUInt>, 3> WalletManager::evmFeeLevels(const BigUInt& gasPrice, const BigUInt& gasLimit)
{
    return {std::vector<BigUInt>{gasPrice, gasLimit}, std::vector<BigUInt>{gasPrice * 6 / 5, gasLimit},
            std::vector<BigUInt>{gasPrice * 3 / 2, gasLimit}};
}

// Inputs that cannot describe a readable balance give nothing, while a contract reply that does
// not decode throws. The parameters are taken by value so that the coroutine owns them while it
// waits for the node.
QCoro::Task<std::optional<Decimal>> WalletManager::readEvmBalance(QString chainId, std::optional<QString> primaryRpcUrl,
                                                                  std::optional<QString> owner, QString contractAddress,
                                                                  int decimals)
{
    if (!primaryRpcUrl || primaryRpcUrl->isEmpty() || decimals < 0 || decimals > maxDecimals)
        co_return std::nullopt;
    const QUrl endpoint(*primaryRpcUrl, QUrl::StrictMode);
    if (!endpoint.isValid())
        co_return std::nullopt;
    // Exactly two parts are accepted: "eip155:137" passes, while "137" and "eip155:1:2" give
    // nothing.
    const QStringList parts = chainId.split(QLatin1Char(':'));
    if (parts.size() != 2 || chainTypeOf(parts[0]) != QLatin1String("eip155"))
        co_return std::nullopt;
    const auto chainNumber = parseChainNumber(parts[1]);
    if (!chainNumber || !owner)
        co_return std::nullopt;
    const auto ownerAddress = parseAddress(*owner);
    if (!ownerAddress)
        co_return std::nullopt;

    const EvmRpcClient client(*m_network, endpoint, *chainNumber, m_nodeTimeout);
    BigUInt balance = 0;
    switch (classifyToken(contractAddress)) {
    case TokenKind::Malformed: co_return std::nullopt;
    case TokenKind::Erc20: {
        const evm::AbiValue args[] = {*ownerAddress};
        EvmCall call;
        call.to = parseAddress(contractAddress);
        // The result is dereferenced directly, so the types in args must keep matching the
        // signature text.
        call.data = *evm::abiEncodeCall("balanceOf(address)", args);
        const evm::Bytes result = co_await client.call(std::move(call));
        const auto outputs = decodeOutputs(result, {evm::AbiType::Uint256});
        // An undecodable reply is an error and not a balance of zero, so a failed read cannot pass
        // for an empty account.
        if (!outputs)
            throw JsonRpcError::badReply(WalletChainType::eip155,
                                         QString::fromUtf8("balanceOf returned %1 bytes, not an amount").arg(result.size()));
        balance = std::get<BigUInt>(outputs->front());
        break;
    }
    case TokenKind::Native: balance = co_await client.getBalance(*ownerAddress); break;
    }
    // The node's integer is scaled only here: 1500000 with 6 decimals is 1.5.
    co_return Decimal::fromBaseUnits(balance, decimals);
}

QCoro::Task<std::optional<Decimal>> WalletManager::readEvmBalance(BlockchainToken token, Blockchain blockchain,
                                                                  std::optional<QString> owner)
{
    // The range is checked on the original value, before the conversion to int below could change
    // it.
    if (token.decimal < 0 || token.decimal > maxDecimals)
        co_return std::nullopt;
    QString chainId = blockchain.chainId;
    std::optional<QString> rpcUrl = blockchain.primaryRpcUrl;
    QString contract = token.contractAddress;
    co_return co_await readEvmBalance(std::move(chainId), std::move(rpcUrl), std::move(owner), std::move(contract),
                                      int(token.decimal));
}

// First step of a transfer: it checks the inputs and fills in target, value and data without
// asking the node anything. estimateEvmFees then prices the result, and sendEvmTransfer adds
// nonce, chain id and fees before signing.
WalletManager::EvmTransfer WalletManager::buildEvmTransfer(const ResolvedChain& chain, const std::optional<QString>& sender,
                                                           const QString& receiver, const QString& contractAddress,
                                                           const BigUInt& amount)
{
    const auto chainNumber = parseChainNumber(chain.reference);
    if (!chainNumber || !sender)
        throw AgentError::noWallet();
    const auto senderAddress = parseAddress(*sender);
    if (!senderAddress)
        throw AgentError::noWallet();
    // Nothing is built, let alone signed, for a receiver that is not an address.
    const auto receiverAddress = parseAddress(receiver);
    if (!receiverAddress)
        throw AgentError::executionError(QString::fromUtf8("Invalid Address"));
    // An amount outside 0 to 2^256 - 1 has no uint256 encoding. It is reported as insufficient
    // balance although no balance is read here.
    if (!fitsUInt256(amount))
        throw AgentError::insufficientBalance();

    EvmTransfer transfer;
    transfer.chainReference = chain.reference;
    transfer.chainNumber = *chainNumber;
    transfer.sender = *senderAddress;
    // The client is shared so that copies of the transfer can use it in the later estimate and
    // send steps.
    transfer.client = std::make_shared<EvmRpcClient>(*m_network, chain.endpoint, *chainNumber, m_nodeTimeout);
    evm::LegacyTransaction& tx = transfer.transaction;
    switch (classifyToken(contractAddress)) {
    case TokenKind::Malformed: throw AgentError::executionError(QString::fromUtf8("Invalid Token Address"));
    case TokenKind::Erc20: {
        const evm::AbiValue args[] = {*receiverAddress, amount};
        // The transaction goes to the token contract and the receiver travels inside the call
        // data. The value is zero because no native coin moves.
        tx.to = parseAddress(contractAddress);
        tx.value = 0;
        tx.data = *evm::abiEncodeCall("transfer(address,uint256)", args);
        break;
    }
    case TokenKind::Native:
        // No call data is set for the native coin, which is how estimateEvmFees later tells a
        // plain transfer from a contract call.
        tx.to = *receiverAddress;
        tx.value = amount;
        break;
    }
    return transfer;
}

// The transfer is held by reference across two node requests, so the caller must keep it alive
// until the task is done.
QCoro::Task<std::array<std::vector<BigUInt>, 3>> WalletManager::estimateEvmFees(const EvmTransfer& transfer)
{
    const evm::LegacyTransaction& tx = transfer.transaction;
    // The sender goes with the estimate: without it a token transfer or contract call is
    // estimated for the zero address and reverts or comes out wrong.
    EvmCall call;
    call.from = transfer.sender;
    call.to = tx.to;
    call.value = tx.value;
    call.data = tx.data;
    const BigUInt gas = co_await transfer.client->estimateGas(std::move(call));
    const BigUInt gasLimit = evmGasLimit(gas, !tx.data.empty());
    const BigUInt gasPrice = co_await transfer.client->gasPrice();
    co_return evmFeeLevels(gasPrice, gasLimit);
}

QCoro::Task<QString> WalletManager::sendEvmTransfer(EvmTransfer transfer, std::vector<BigUInt> feeValues,
                                                    crypto::SecureBytes privateKey)
{
    // The values are one pair from evmFeeLevels: gas price first, gas limit second. Further
    // entries are ignored.
    if (feeValues.size() < 2)
        throw AgentError::executionError(QString::fromUtf8("Invalid Fee"));
    const std::shared_ptr<EvmRpcClient> client = transfer.client;
    evm::LegacyTransaction tx = std::move(transfer.transaction);
    // The nonce is read at sending time, not when the transfer is built, so transactions submitted
    // in between are counted.
    tx.nonce = co_await pendingNonce(*client, transfer.sender);
    tx.chainId = transfer.chainNumber;
    tx.gasPrice = feeValues[0];
    tx.gasLimit = feeValues[1];
    co_return co_await signAndSend(*client, std::move(tx), privateKey);
}

// Unlike a user's transfer, this runs in one go with no fee choice: it reads the request, fetches
// the nonce, estimates gas, prices, signs and sends.
QCoro::Task<QString> WalletManager::signAgentEvmTransaction(JsonObject txParams, ResolvedChain chain,
                                                            std::optional<QString> agentAddress, crypto::SecureBytes privateKey)
{
    const auto chainNumber = parseChainNumber(chain.reference);
    if (!chainNumber || !agentAddress)
        throw AgentError::noWallet();
    // The parameters are read by the same rules the approval sheet showed them with.
    const EvmRequestPreview request = EvmRequestPreview::read(txParams, agentAddress);
    const evm::Address fromAddress = request.from();

    const EvmRpcClient client(*m_network, chain.endpoint, *chainNumber, m_nodeTimeout);
    evm::LegacyTransaction tx;
    tx.to = request.to();
    tx.value = request.value();
    tx.data = request.data();
    tx.chainId = *chainNumber;
    tx.nonce = co_await pendingNonce(client, fromAddress);

    EvmCall call;
    call.from = fromAddress;
    call.to = tx.to;
    call.value = tx.value;
    // The data is copied, not moved, because tx still needs it for the gas margin and the
    // signature.
    call.data = tx.data;
    const BigUInt gas = co_await client.estimateGas(std::move(call));
    tx.gasLimit = evmGasLimit(gas, !tx.data.empty());
    // The same price as the middle level of evmFeeLevels: a node price of 10 becomes 12.
    tx.gasPrice = (co_await client.gasPrice()) * 6 / 5;
    co_return co_await signAndSend(client, std::move(tx), privateKey);
}

// An account address that does not parse, or a reply that does not decode, gives nothing; a failed
// request throws. The client is only referenced and must outlive the task.
QCoro::Task<std::optional<std::vector<evm::AbiValue>>> WalletManager::readAccountOwner(const EvmRpcClient& client,
                                                                                       QString accountAddress)
{
    const auto account = parseAddress(accountAddress);
    if (!account)
        co_return std::nullopt;
    EvmCall call;
    call.to = account;
    call.data = *evm::abiEncodeCall("owner()", {});
    const evm::Bytes result = co_await client.call(std::move(call));
    co_return decodeOutputs(result, {evm::AbiType::Address});
}

QCoro::Task<std::optional<std::vector<evm::AbiValue>>> WalletManager::readAccountToken(const EvmRpcClient& client,
                                                                                       QString accountAddress)
{
    const auto account = parseAddress(accountAddress);
    if (!account)
        co_return std::nullopt;
    EvmCall call;
    call.to = account;
    call.data = *evm::abiEncodeCall("token()", {});
    const evm::Bytes result = co_await client.call(std::move(call));
    co_return decodeOutputs(result, {evm::AbiType::Address, evm::AbiType::Uint256});
}

QCoro::Task<std::pair<QString, QString>>
WalletManager::readTokenBoundAccount(QString accountAddress, std::optional<QString> primaryRpcUrl, QString chainId)
{
    // Takes the text after the last colon, so "eip155:1" and a bare "1" both give chain 1. The
    // chain type in front is not checked here.
    const auto chainNumber = parseChainNumber(chainId.section(QLatin1Char(':'), -1));
    if (!chainNumber)
        throw AgentError::executionError(QString::fromUtf8("Invalid chain: ") + chainId);
    const EvmRpcClient client(*m_network, QUrl(primaryRpcUrl.value_or(QString()), QUrl::StrictMode), *chainNumber, m_nodeTimeout);

    // Both reads are in flight at once; the owner's outcome is taken first.
    auto ownerRead = readAccountOwner(client, accountAddress);
    // A QCoro::Task starts running when it is called, so this request goes out without waiting for
    // the owner's reply.
    auto tokenRead = readAccountToken(client, accountAddress);
    std::optional<std::vector<evm::AbiValue>> owner;
    // C++ does not allow co_await inside a catch block, so the error is stored and handled after
    // it.
    std::exception_ptr ownerError;
    try {
        owner = co_await std::move(ownerRead);
    } catch (...) {
        ownerError = std::current_exception();
    }
    if (ownerError) {
        // Let the token read finish before failing, so nothing outlives the client.
        try {
            (void)co_await std::move(tokenRead);
        } catch (...) {
        }
        std::rethrow_exception(ownerError);
    }
    // The owner read has already finished, so an exception from this one can leave the function
    // without a task still using the client.
    const auto token = co_await std::move(tokenRead);

    // Stays empty when the owner read gave nothing, so callers see an empty string and not an
    // error.
    QString ownerText;
    if (owner && !owner->empty())
        if (const auto* address = std::get_if<evm::Address>(&owner->front()))
            ownerText = QString::fromStdString(evm::checksumAddress(*address));
    QString tokenIdText;
    if (token && token->size() > 1)
        if (const auto* tokenId = std::get_if<BigUInt>(&(*token)[1]))
            tokenIdText = QString::fromStdString(bigUIntToDecimal(*tokenId));
    co_return std::make_pair(ownerText, tokenIdText);
}

QCoro::Task<std::pair<QString, QString>> WalletManager::readTokenBoundAccount(QString accountAddress, Blockchain blockchain)
{
    std::optional<QString> rpcUrl = blockchain.primaryRpcUrl;
    QString chainId = blockchain.chainId;
    co_return co_await readTokenBoundAccount(std::move(accountAddress), std::move(rpcUrl), std::move(chainId));
}

} // namespace quorvel
