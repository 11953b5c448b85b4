#include "wallet/EvmRpcClient.h"

#include "wallet/EvmRpcError.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace quorvel {

namespace {

struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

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

QString describeJsonType(const JsonValue& value)
{
    switch (value.type()) {
    case JsonValue::Type::Null:
        return QString::fromUtf8("null");
    case JsonValue::Type::Bool:
        return QString::fromUtf8("a boolean");
    case JsonValue::Type::Number:
        return QString::fromUtf8("a number");
    case JsonValue::Type::String:
        return QString::fromUtf8("a string");
    case JsonValue::Type::Array:
        return QString::fromUtf8("an array");
    case JsonValue::Type::Object:
        return QString::fromUtf8("an object");
    }
    return {};
}

} // namespace

EvmRpcClient::EvmRpcClient(QNetworkAccessManager& network, QUrl endpoint, BigUInt chainId)
    : m_network(&network), m_endpoint(std::move(endpoint)), m_chainId(std::move(chainId))
{
    const QString scheme = m_endpoint.scheme().toLower();
    if (!m_endpoint.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || m_endpoint.host().isEmpty()) {
        throw EvmRpcError::network(QString::fromUtf8("Invalid RPC endpoint: %1").arg(m_endpoint.toDisplayString()));
    }
}

QCoro::Task<JsonValue> EvmRpcClient::request(QString method, JsonArray params) const
{
    if (!m_network)
        throw EvmRpcError::network(QString::fromUtf8("The network is not available"));

    // Ids count from 1 per client; they only need to be unique among its requests in flight.
    const std::int64_t id = m_nextId++;

    JsonObject body;
    body.appendUnchecked(QString::fromUtf8("jsonrpc"), JsonValue("2.0"));
    body.appendUnchecked(QString::fromUtf8("id"), JsonValue(static_cast<long long>(id)));
    body.appendUnchecked(QString::fromUtf8("method"), JsonValue(method));
    body.appendUnchecked(QString::fromUtf8("params"), JsonValue(std::move(params)));

    QNetworkRequest httpRequest(m_endpoint);
    httpRequest.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    httpRequest.setTransferTimeout(int(transferTimeout.count()));
    // A redirect would send the request (a signed transaction, say) somewhere else: refuse it.
    httpRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    std::unique_ptr<QNetworkReply, DeleteLater> reply(m_network->post(httpRequest, JsonValue(std::move(body)).toJson()));
    auto tooLarge = std::make_shared<bool>(false);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
        [r = reply.get(), tooLarge](qint64 received, qint64 total) {
            if (!*tooLarge && (received > maxReplyBytes || total > maxReplyBytes)) {
                *tooLarge = true;
                r->abort();
            }
        });
    co_await reply.get();

    if (*tooLarge)
        throw EvmRpcError::badReply(QString::fromUtf8("%1 sent a reply larger than %2 bytes").arg(method).arg(maxReplyBytes));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw EvmRpcError::network(reply->errorString());

    const QByteArray bytes = reply->readAll();
    JsonValue document;
    try {
        document = JsonValue::parse(bytes);
    } catch (const JsonParseError&) {
        throw EvmRpcError::badReply(QString::fromUtf8("%1 was answered with HTTP status %2 and a body that is not JSON")
                                        .arg(method)
                                        .arg(status.toInt()));
    }
    if (!document.isObject())
        throw EvmRpcError::badReply(QString::fromUtf8("%1 was answered with %2, not a JSON-RPC object")
                                        .arg(method, describeJsonType(document)));
    const JsonValue& version = document[u"jsonrpc"];
    if (!version.isString() || version.toString() != QLatin1String("2.0"))
        throw EvmRpcError::badReply(QString::fromUtf8("%1 was answered without \"jsonrpc\": \"2.0\"").arg(method));
    const JsonValue& replyId = document[u"id"];
    if (!replyId.isNumber() || replyId.toInt64() != id)
        throw EvmRpcError::badReply(QString::fromUtf8("%1 was answered with another request's id").arg(method));

    const JsonObject& object = document.object();
    if (const JsonValue* error = object.find(u"error"); error && !error->isNull()) {
        const JsonValue& code = (*error)[u"code"];
        const JsonValue& message = (*error)[u"message"];
        if (!error->isObject() || !code.isNumber() || !code.toInt64() || !message.isString())
            throw EvmRpcError::badReply(QString::fromUtf8("%1 was answered with a malformed error object").arg(method));
        throw EvmRpcError::node(*code.toInt64(), message.toString(), (*error)[u"data"]);
    }
    const JsonValue* result = object.find(u"result");
    if (!result)
        throw EvmRpcError::badReply(QString::fromUtf8("%1 was answered with neither a result nor an error").arg(method));
    co_return *result;
}

QCoro::Task<BigUInt> EvmRpcClient::requestQuantity(QString method, JsonArray params) const
{
    const JsonValue result = co_await request(method, std::move(params));
    auto value = parseQuantity(result);
    if (!value)
        throw EvmRpcError::badReply(QString::fromUtf8("%1 returned %2, not a hexadecimal quantity")
                                        .arg(method, QString::fromUtf8(result.toJson().left(80))));
    co_return std::move(*value);
}

QCoro::Task<BigUInt> EvmRpcClient::getBalance(evm::Address address) const
{
    // Not a coroutine itself: the parameters are built before the request starts.
    return requestQuantity(QString::fromUtf8("eth_getBalance"),
        JsonArray{JsonValue(addressText(address)), JsonValue("latest")});
}

QCoro::Task<BigUInt> EvmRpcClient::getTransactionCount(evm::Address address) const
{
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
    auto bytes = parseData(result);
    if (!bytes)
        throw EvmRpcError::badReply(QString::fromUtf8("eth_call returned %1, not hexadecimal data")
                                        .arg(QString::fromUtf8(result.toJson().left(80))));
    co_return std::move(*bytes);
}

QCoro::Task<QString> EvmRpcClient::sendRawTransaction(evm::Bytes raw) const
{
    QString method = QString::fromUtf8("eth_sendRawTransaction");
    JsonArray params{JsonValue(dataText(raw))};
    const JsonValue result = co_await request(std::move(method), std::move(params));
    const auto hash = parseData(result);
    if (!hash || hash->size() != 32)
        throw EvmRpcError::badReply(QString::fromUtf8("eth_sendRawTransaction returned %1, not a transaction hash")
                                        .arg(QString::fromUtf8(result.toJson().left(80))));
    co_return result.toString();
}

QString EvmRpcClient::quantityText(const BigUInt& value)
{
    return QString::fromStdString(bigUIntToHex(value));
}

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
    if (text.size() < 3 || text.size() > 66 || !text.startsWith(QLatin1String("0x")))
        return std::nullopt;
    BigUInt result = 0;
    for (qsizetype i = 2; i < text.size(); ++i) {
        const int digit = hexValue(text[i]);
        if (digit < 0)
            return std::nullopt;
        result = (result << 4) | digit;
    }
    return result;
}

std::optional<evm::Bytes> EvmRpcClient::parseData(const JsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    if (text.size() < 2 || text.size() % 2 != 0 || !text.startsWith(QLatin1String("0x")))
        return std::nullopt;
    evm::Bytes out;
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
