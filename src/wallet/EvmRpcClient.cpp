/*
 * Turns typed wallet queries into JSON-RPC calls to an EVM node and checks the form of each reply
 * before handing it on. Arguments become hexadecimal text through the static text helpers, and the
 * calls leave through request(). Replies that are numbers pass through requestQuantity(), while
 * call() and sendRawTransaction() read theirs as bytes. A reply of the wrong form is thrown as
 * JsonRpcError::badReply, quoting at most the first 80 bytes of its JSON.
 */
#include "wallet/EvmRpcClient.h"

namespace quorvel {

namespace {

// Returns -1 for anything but an ASCII hexadecimal digit. Comparing the whole UTF-16 unit keeps
// other characters from being narrowed into a valid digit.
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

EvmRpcClient::EvmRpcClient(QNetworkAccessManager& network, QUrl endpoint, BigUInt chainId,
                           std::chrono::milliseconds transferTimeout)
    : m_rpc(network, std::move(endpoint), WalletChainType::eip155, transferTimeout), m_chainId(std::move(chainId))
{
}

QCoro::Task<JsonValue> EvmRpcClient::request(QString method, JsonArray params) const
{
    return m_rpc.request(std::move(method), std::move(params));
}

// The arguments are taken by value so that they live in the coroutine's frame across the
// suspension. The method is copied into the request, not moved, because the error text still needs
// it after the reply.
QCoro::Task<BigUInt> EvmRpcClient::requestQuantity(QString method, JsonArray params) const
{
    const JsonValue result = co_await request(method, std::move(params));
    auto value = parseQuantity(result);
    if (!value)
        throw JsonRpcError::badReply(WalletChainType::eip155,
                                     QString::fromUtf8("%1 returned %2, not a hexadecimal quantity")
                                         .arg(method, QString::fromUtf8(result.toJson().left(80))));
    co_return std::move(*value);
}

QCoro::Task<BigUInt> EvmRpcClient::getBalance(evm::Address address) const
{
    // Not a coroutine itself: the parameters are built before the request starts.
    return requestQuantity(QString::fromUtf8("eth_getBalance"), JsonArray{JsonValue(addressText(address)), JsonValue("latest")});
}

QCoro::Task<BigUInt> EvmRpcClient::getTransactionCount(evm::Address address) const
{
    // At "latest" the node counts mined transactions only, so ones still pending are not included.
    return requestQuantity(QString::fromUtf8("eth_getTransactionCount"),
                           JsonArray{JsonValue(addressText(address)), JsonValue("latest")});
}

QCoro::Task<BigUInt> EvmRpcClient::gasPrice() const
{
    return requestQuantity(QString::fromUtf8("eth_gasPrice"), JsonArray{});
}

QCoro::Task<BigUInt> EvmRpcClient::estimateGas(EvmCall call) const
{
    return requestQuantity(QString::fromUtf8("eth_estimateGas"), JsonArray{callObject(call), JsonValue("latest")});
}

QCoro::Task<evm::Bytes> EvmRpcClient::call(EvmCall call) const
{
    // (Arguments are built before the co_await: string literals inside it trip up g++ 12.)
    QString method = QString::fromUtf8("eth_call");
    JsonArray params{callObject(call), JsonValue(QString::fromUtf8("latest"))};
    const JsonValue result = co_await request(std::move(method), std::move(params));
    // A reply of "0x" is valid and gives empty bytes, which is what a call to an address without
    // code returns.
    auto bytes = parseData(result);
    if (!bytes)
        throw JsonRpcError::badReply(
            WalletChainType::eip155,
            QString::fromUtf8("eth_call returned %1, not hexadecimal data").arg(QString::fromUtf8(result.toJson().left(80))));
    co_return std::move(*bytes);
}

QCoro::Task<QString> EvmRpcClient::sendRawTransaction(evm::Bytes raw) const
{
    QString method = QString::fromUtf8("eth_sendRawTransaction");
    JsonArray params{JsonValue(dataText(raw))};
    const JsonValue result = co_await request(std::move(method), std::move(params));
    // The parsed bytes serve only to check for the 32 bytes of a hash; the caller gets the node's
    // own text. A failure here comes after the node has answered, so it does not prove that the
    // transaction was not accepted.
    const auto hash = parseData(result);
    if (!hash || hash->size() != 32)
        throw JsonRpcError::badReply(WalletChainType::eip155,
                                     QString::fromUtf8("eth_sendRawTransaction returned %1, not a transaction hash")
                                         .arg(QString::fromUtf8(result.toJson().left(80))));
    co_return result.toString();
}

QString EvmRpcClient::quantityText(const BigUInt& value)
{
    return QString::fromStdString(bigUIntToHex(value));
}

// Writes two lowercase digits per byte, high half first, and keeps leading zeros: the bytes 10 and
// 255 give "0x0aff", and no bytes give "0x".
QString EvmRpcClient::dataText(std::span<const std::uint8_t> bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    QString out;
    out.reserve(qsizetype(2 + 2 * bytes.size()));
    out += QLatin1String("0x");
    for (std::uint8_t b : bytes) {
        out += QLatin1Char(digits[b >> 4]);
        out += QLatin1Char(digits[b & 0x0f]);
    }
    return out;
}

QString EvmRpcClient::addressText(const evm::Address& address)
{
    return dataText(address);
}

// Absent or empty parts are left out rather than sent as null; a missing value means zero to the
// node. Each key is appended at most once, so the object has no duplicates.
JsonValue EvmRpcClient::callObject(const EvmCall& call)
{
    JsonObject object;
    if (call.from)
        object.appendUnchecked(QString::fromUtf8("from"), JsonValue(addressText(*call.from)));
    if (call.to)
        object.appendUnchecked(QString::fromUtf8("to"), JsonValue(addressText(*call.to)));
    if (call.value != 0)
        object.appendUnchecked(QString::fromUtf8("value"), JsonValue(quantityText(call.value)));
    if (!call.data.empty())
        object.appendUnchecked(QString::fromUtf8("data"), JsonValue(dataText(call.data)));
    return JsonValue(std::move(object));
}

std::optional<BigUInt> EvmRpcClient::parseQuantity(const JsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    // The limits are "0x" plus 1 to 64 digits, that is at most 256 bits. A bare "0x" is refused
    // here, unlike in parseData(), while leading zeros are accepted.
    if (text.size() < 3 || text.size() > 66 || !text.startsWith(QLatin1String("0x")))
        return std::nullopt;
    BigUInt result = 0;
    for (qsizetype i = 2; i < text.size(); ++i) {
        const int digit = hexValue(text[i]);
        if (digit < 0)
            return std::nullopt;
        // Each digit shifts the earlier ones up by four bits: "0x1f4" goes 1, 31, 500.
        result = (result << 4) | digit;
    }
    return result;
}

std::optional<evm::Bytes> EvmRpcClient::parseData(const JsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    // The prefix is two characters long, so an even total means whole bytes. This also keeps
    // text[i + 1] below within the text.
    if (text.size() < 2 || text.size() % 2 != 0 || !text.startsWith(QLatin1String("0x")))
        return std::nullopt;
    evm::Bytes out;
    // Half the length less one for the prefix: "0x0aff" has 6 characters and gives 2 bytes, "0x"
    // gives 0.
    out.reserve(std::size_t(text.size() / 2 - 1));
    for (qsizetype i = 2; i < text.size(); i += 2) {
        const int high = hexValue(text[i]);
        const int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out.push_back(std::uint8_t(high << 4 | low));
    }
    return out;
}

} // namespace quorvel
