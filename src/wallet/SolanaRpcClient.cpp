/*
 * Asks a Solana node for balances, accounts, fees and blockhashes, submits signed transactions,
 * and checks each answer before handing it on as a typed value. Calls go through request() to the
 * shared JSON-RPC client. Methods whose result wraps its payload in a "value" member take the
 * extra step of requestValue(), while the others read the result directly. The two larger answers
 * are read by static parsers that need no network. A result of the wrong form becomes a BadReply
 * of the Solana family that quotes the start of what the node sent.
 */
#include "wallet/SolanaRpcClient.h"

#include "wallet/core/Base58.h"

namespace quorvel {

namespace {

QString shortJson(const JsonValue& value)
{
    // Cut to 120 bytes of JSON so that a large reply does not flood the error text.
    return QString::fromUtf8(value.toJson().left(120));
}

QString keyText(const solana::PublicKey& key)
{
    return QString::fromStdString(solana::toBase58(key));
}

// Gives nothing both for a value that is not text and for text that is no key, so callers need a
// single test. The blockhash is read with it too, having the same 32-byte Base58 form.
std::optional<solana::PublicKey> keyOf(const JsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    return solana::publicKeyFromBase58(value.toString().toStdString());
}

std::uint64_t unsignedOf(const JsonValue& value, const QString& method)
{
    // A value that is not a number and a number that toUInt64() cannot represent both end as the
    // same BadReply.
    const auto number = value.isNumber() ? value.toUInt64() : std::nullopt;
    if (!number)
        throw JsonRpcError::badReply(WalletChainType::solana,
                                     QStringLiteral("%1 returned %2, not an unsigned integer").arg(method, shortJson(value)));
    return *number;
}

} // namespace

SolanaRpcClient::SolanaRpcClient(QNetworkAccessManager& network, QUrl endpoint, std::chrono::milliseconds transferTimeout)
    : m_rpc(network, std::move(endpoint), WalletChainType::solana, transferTimeout)
{
}

QCoro::Task<JsonValue> SolanaRpcClient::request(QString method, JsonArray params) const
{
    // Hands on the inner task without awaiting it, so the client's errors reach the caller
    // unchanged.
    return m_rpc.request(std::move(method), std::move(params));
}

QCoro::Task<JsonValue> SolanaRpcClient::requestValue(QString method, JsonArray params) const
{
    const JsonValue result = co_await request(method, std::move(params));
    // Tests that the member exists, not that it is non-null: {"value": null} passes, because
    // getAccountInfo() and getFeeForMessage() give null a meaning of its own.
    if (!result.isObject() || !result.object().contains(u"value"))
        throw JsonRpcError::badReply(WalletChainType::solana,
                                     QStringLiteral("%1 returned %2 without a \"value\" member").arg(method, shortJson(result)));
    co_return result[u"value"];
}

QCoro::Task<std::uint64_t> SolanaRpcClient::getBalance(solana::PublicKey account) const
{
    const QString method = QString::fromLatin1("getBalance");
    JsonArray params;
    params.push_back(JsonValue(keyText(account)));
    const JsonValue value = co_await requestValue(method, std::move(params));
    co_return unsignedOf(value, method);
}

QCoro::Task<std::vector<SolanaTokenAccount>> SolanaRpcClient::getTokenAccountsByOwner(solana::PublicKey owner,
                                                                                      solana::PublicKey mint) const
{
    JsonObject filter;
    filter.insert(QString::fromLatin1("mint"), JsonValue(keyText(mint)));
    JsonObject config;
    // parseTokenAccounts() reads the amount from data.parsed.info, which the node supplies only
    // with this encoding.
    config.insert(QString::fromLatin1("encoding"), JsonValue("jsonParsed"));
    JsonArray params;
    params.push_back(JsonValue(keyText(owner)));
    params.push_back(JsonValue(std::move(filter)));
    params.push_back(JsonValue(std::move(config)));
    const JsonValue value = co_await requestValue(QString::fromLatin1("getTokenAccountsByOwner"), std::move(params));
    co_return parseTokenAccounts(value);
}

QCoro::Task<std::optional<SolanaAccountInfo>> SolanaRpcClient::getAccountInfo(solana::PublicKey account) const
{
    JsonObject config;
    // Must agree with parseAccountInfo(), which refuses data labelled with any other encoding.
    config.insert(QString::fromLatin1("encoding"), JsonValue("base64"));
    JsonArray params;
    params.push_back(JsonValue(keyText(account)));
    params.push_back(JsonValue(std::move(config)));
    const JsonValue value = co_await requestValue(QString::fromLatin1("getAccountInfo"), std::move(params));
    co_return parseAccountInfo(value);
}

QCoro::Task<solana::PublicKey> SolanaRpcClient::getLatestBlockhash() const
{
    const JsonValue value = co_await requestValue(QString::fromLatin1("getLatestBlockhash"), JsonArray());
    // The whole value is quoted on failure, so a missing blockhash and a malformed one can be told
    // apart in the text.
    const auto blockhash = keyOf(value[u"blockhash"]);
    if (!blockhash)
        throw JsonRpcError::badReply(
            WalletChainType::solana,
            QStringLiteral("getLatestBlockhash returned %1, not a Base58 blockhash").arg(shortJson(value)));
    co_return *blockhash;
}

QCoro::Task<std::optional<std::uint64_t>> SolanaRpcClient::getFeeForMessage(std::vector<std::uint8_t> message) const
{
    const QString method = QString::fromLatin1("getFeeForMessage");
    const QByteArray encoded = QByteArray(reinterpret_cast<const char*>(message.data()), qsizetype(message.size())).toBase64();
    JsonArray params;
    params.push_back(JsonValue(QString::fromLatin1(encoded)));
    const JsonValue value = co_await requestValue(method, std::move(params));
    // Null is the node's way of saying that it has no fee for this message, for example because
    // its blockhash has expired. It must be caught before unsignedOf(), which would make it an
    // error.
    if (value.isNull())
        co_return std::nullopt;
    co_return unsignedOf(value, method);
}

QCoro::Task<std::uint64_t> SolanaRpcClient::getMinimumBalanceForRentExemption(std::uint64_t dataLength) const
{
    const QString method = QString::fromLatin1("getMinimumBalanceForRentExemption");
    JsonArray params;
    params.push_back(JsonValue(static_cast<unsigned long long>(dataLength)));
    // The result is the bare number, with no "value" around it, so this calls request() and not
    // requestValue().
    const JsonValue result = co_await request(method, std::move(params));
    co_return unsignedOf(result, method);
}

QCoro::Task<QString> SolanaRpcClient::sendTransaction(std::vector<std::uint8_t> transaction) const
{
    // Base58 is what sendTransaction expects when no encoding is named, so no config object is
    // passed.
    const QString text = QString::fromStdString(crypto::base58Encode(transaction));
    JsonArray params;
    params.push_back(JsonValue(text));
    const JsonValue result = co_await request(QString::fromLatin1("sendTransaction"), std::move(params));
    std::vector<std::uint8_t> signature;
    // A signature is 64 bytes, and the decoded length is checked because shorter Base58 text would
    // decode as well. A failure here concerns only the reply: the node may already have taken the
    // transaction, so it does not prove that nothing was sent.
    if (!result.isString() || !crypto::base58Decode(signature, result.toString().toStdString(), 100) || signature.size() != 64)
        throw JsonRpcError::badReply(
            WalletChainType::solana,
            QStringLiteral("sendTransaction returned %1, not a Base58 signature").arg(shortJson(result)));
    // The decoded bytes served only as a check; the caller gets the node's own text.
    co_return result.toString();
}

std::vector<SolanaTokenAccount> SolanaRpcClient::parseTokenAccounts(const JsonValue& value)
{
    // An empty list is a valid answer and gives an empty vector: the owner has no account for this
    // mint.
    if (!value.isArray())
        throw JsonRpcError::badReply(
            WalletChainType::solana,
            QStringLiteral("getTokenAccountsByOwner returned %1, not a list of accounts").arg(shortJson(value)));
    std::vector<SolanaTokenAccount> accounts;
    for (const JsonValue& entry : value.array()) {
        const auto address = keyOf(entry[u"pubkey"]);
        const JsonValue& account = entry[u"account"];
        const auto owner = keyOf(account[u"owner"]);
        // One entry without a readable address or owner refuses the whole list, so a caller does
        // not take a partial list for a complete one.
        if (!address || !owner)
            throw JsonRpcError::badReply(
                WalletChainType::solana,
                QStringLiteral("getTokenAccountsByOwner listed %1, not a token account").arg(shortJson(entry)));
        SolanaTokenAccount parsed;
        parsed.address = *address;
        parsed.programOwner = *owner;
        // Amount and decimals are optional here: when either is missing or of another type, its
        // field keeps its initial value and the account is still listed. The amount travels as
        // text because a 64-bit integer can exceed what a JSON number holds exactly in many
        // readers.
        const JsonValue& tokenAmount = account[u"data"][u"parsed"][u"info"][u"tokenAmount"];
        if (tokenAmount[u"amount"].isString())
            parsed.amountText = tokenAmount[u"amount"].toString();
        if (tokenAmount[u"decimals"].isNumber())
            parsed.decimals = tokenAmount[u"decimals"].toInt64();
        accounts.push_back(std::move(parsed));
    }
    return accounts;
}

std::optional<SolanaAccountInfo> SolanaRpcClient::parseAccountInfo(const JsonValue& value)
{
    // Null means that the account does not exist on the chain, which is an answer and not an
    // error.
    if (value.isNull())
        return std::nullopt;
    const auto bad = [&value] {
        return JsonRpcError::badReply(WalletChainType::solana,
                                      QStringLiteral("getAccountInfo returned %1, not an account").arg(shortJson(value)));
    };
    const auto owner = keyOf(value[u"owner"]);
    const auto lamports = value[u"lamports"].isNumber() ? value[u"lamports"].toUInt64() : std::nullopt;
    const JsonValue& data = value[u"data"];
    // The data must be a pair of text and encoding name, as in ["AQID", "base64"]. The size is
    // tested before either element is read.
    if (!owner || !lamports || !data.isArray() || data.array().size() != 2 || !data.array()[0].isString()
        || data.array()[1].toString() != QLatin1String("base64"))
        throw bad();
    // Without the abort flag Qt skips invalid characters and would return altered account data as
    // if it were sound. With it, "AQID" gives the bytes 1, 2, 3 and a stray character makes the
    // reply a BadReply.
    const auto decoded = QByteArray::fromBase64Encoding(data.array()[0].toString().toLatin1(),
                                                        QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw bad();
    SolanaAccountInfo info;
    info.owner = *owner;
    info.lamports = *lamports;
    info.executable = value[u"executable"].toBool();
    info.data.assign(decoded.decoded.begin(), decoded.decoded.end());
    return info;
}

} // namespace quorvel
