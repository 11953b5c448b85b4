// What agents ask of the wallet: the parameters of a transaction request on an EVM chain
// ("from", "to", "value", "data") and on Solana (a Base58 transaction in "message"), the chain
// they name, and the message or typed data of a signing request.
//
// The input is a request's parameter object. The EVM request runs the wallet engine's own checks
// up to the point where it would reach the chain (an endpoint that is refused stops it there); the
// Solana request is read, signed as its only signer with the agent's key and written out.
// Properties: a request is taken or refused with the wallet's own errors, never anything else;
// whatever is signed reads back.

#include "FuzzKeys.h"
#include "FuzzSupport.h"

#include "model/Errors.h"
#include "model/JsonValue.h"
#include "wallet/SolanaWalletOperations.h"
#include "wallet/VantuAPIManager.h"
#include "wallet/WalletManager.h"
#include "wallet/WalletSigning.h"
#include "wallet/core/SolanaTransaction.h"

#include <QEventLoop>

#include <optional>

using namespace quorvel;

namespace {

// The address of fuzz::evmSecretKey().
const QString kAgentAddress = QStringLiteral("0x7E5F4552091A69125d5DfCb7b8C2659029395Bdf");

void evmRequest(WalletManager& manager, const JsonObject& params)
{
    crypto::SecureBytes key;
    const auto secret = fuzz::evmSecretKey();
    key.assign(secret.begin(), secret.end());
    // An endpoint the clients refuse: the checks of the parameters run, nothing is sent.
    const WalletManager::ResolvedChain chain{QStringLiteral("eip155"), QStringLiteral("1"), QUrl()};

    QEventLoop loop;
    bool done = false;
    auto body = [&]() -> QCoro::Task<void> {
        try {
            (void)co_await manager.signAgentEvmTransaction(params, chain, kAgentAddress, std::move(key));
            FUZZ_CHECK(false, "a transaction was sent without an endpoint");
        } catch (const Error&) {
        }
        done = true;
        loop.quit();
    };
    auto task = body();
    if (!done)
        loop.exec();
}

void solanaRequest(const JsonObject& params)
{
    std::vector<std::uint8_t> bytes;
    try {
        bytes = SolanaWalletOperations::agentTransactionBytes(params);
    } catch (const Error&) {
        return;
    }
    std::optional<solana::Transaction> transaction = solana::parseTransaction(bytes);
    if (!transaction)
        return;
    const auto secretKey = fuzz::solanaSecretKey();
    if (solana::signAsOnlySigner(*transaction, secretKey) != solana::SignStatus::ok)
        return;
    const std::optional<solana::Transaction> signedTransaction
        = solana::parseTransaction(solana::serializeTransaction(*transaction));
    FUZZ_CHECK(signedTransaction.has_value(), "a signed agent transaction does not read back");
}

void chainOf(const JsonObject& params)
{
    const JsonValue* chainId = params.find(u"chainId");
    const JsonValue* rpcUrl = params.find(u"rpcUrl");
    if (!chainId || !chainId->isString())
        return;
    std::optional<QString> url;
    if (rpcUrl && rpcUrl->isString())
        url = rpcUrl->toString();
    try {
        const WalletManager::ResolvedChain chain = WalletManager::resolveChain(chainId->toString(), url, QStringLiteral("chain"));
        FUZZ_CHECK(chain.chainType == QLatin1String("eip155") || chain.chainType == QLatin1String("solana"),
                   "a chain resolved to an unknown family");
    } catch (const Error&) {
    }
    (void)WalletManager::chainTypeOf(chainId->toString());
}

void signingRequest(const JsonObject& params)
{
    if (const JsonValue* message = params.find(u"message"); message && message->isString()) {
        const QByteArray bytes = walletMessageBytes(message->toString());
        // What the sheet shows stands for exactly the bytes that are signed.
        const WalletMessageDisplay shown = walletMessageDisplay(message->toString());
        FUZZ_CHECK(shown.byteCount == bytes.size(), "the shown message counts other bytes than are signed");
        if (!shown.cut && shown.rawData)
            FUZZ_CHECK(shown.text == QStringLiteral("0x") + QString::fromLatin1(bytes.toHex()),
                       "raw data is shown as other hex than is signed");
        if (!shown.cut && !shown.rawData)
            FUZZ_CHECK(shown.text.toUtf8() == bytes, "text is shown other than the bytes that are signed");
        FUZZ_CHECK(personalMessageHash(bytes).size() == 32, "a personal message hash is not 32 bytes");
    }
    if (const JsonValue* typedData = params.find(u"typedData")) {
        const QString text = typedData->isString() ? typedData->toString() : QString::fromUtf8(typedData->toJson());
        if (const std::optional<QByteArray> hash = typedDataHash(text))
            FUZZ_CHECK(hash->size() == 32, "a typed data hash is not 32 bytes");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    JsonValue request;
    try {
        request = JsonValue::parse(QByteArrayView(data, qsizetype(size)));
    } catch (const JsonParseError&) {
        return 0;
    }
    if (!request.isObject())
        return 0;
    // Requests are read and previewed; no price is ever asked for.
    static VantuAPIManager* prices = new VantuAPIManager(QUrl(), QString());
    static WalletManager* manager = new WalletManager(*prices);
    const JsonObject& params = request.object();
    evmRequest(*manager, params);
    solanaRequest(params);
    chainOf(params);
    signingRequest(params);
    return 0;
}
