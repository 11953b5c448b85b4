/*
 * Sends a JSON-RPC 2.0 request as an HTTP POST and turns what comes back into a result value or a
 * JsonRpcError. The constructor settles the endpoint; request() then numbers the call, builds the
 * body, awaits the transfer and sorts out the failures that leave no usable body. Any other body
 * goes to the static readReply(), which needs neither client nor network. The id counter is the
 * only member that a request changes.
 */
#include "wallet/JsonRpcClient.h"

#include "model/ReplyDeleter.h"
#include "model/ReplySizeGuard.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace quorvel {

namespace {

QString describeJsonType(const JsonValue& value)
{
    switch (value.type()) {
    case JsonValue::Type::Null: return QStringLiteral("null");
    case JsonValue::Type::Bool: return QStringLiteral("a boolean");
    case JsonValue::Type::Number: return QStringLiteral("a number");
    case JsonValue::Type::String: return QStringLiteral("a string");
    case JsonValue::Type::Array: return QStringLiteral("an array");
    case JsonValue::Type::Object: return QStringLiteral("an object");
    }
    return {};
}

} // namespace

JsonRpcClient::JsonRpcClient(QNetworkAccessManager& network, QUrl endpoint, WalletChainType family,
                             std::chrono::milliseconds transferTimeout)
    : m_network(&network), m_endpoint(std::move(endpoint)), m_family(family), m_transferTimeout(transferTimeout)
{
    const QString scheme = m_endpoint.scheme().toLower();
    // Refusing a bad URL here, such as one with an ftp scheme or without a host, means request()
    // can post to m_endpoint without checking it again.
    if (!m_endpoint.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || m_endpoint.host().isEmpty()) {
        throw networkError(QStringLiteral("Invalid RPC endpoint: %1").arg(m_endpoint.toDisplayString()));
    }
}

QCoro::Task<JsonValue> JsonRpcClient::request(QString method, JsonArray params) const
{
    // The manager is not owned: the QPointer turns null when it is destroyed, and the caller gets
    // this error from the awaited task.
    if (!m_network)
        throw networkError(QStringLiteral("The network is not available"));

    // Ids only need to be unique among this client's requests in flight.
    const std::int64_t id = (*m_nextId)++;
    // Copies of what the checks below need: the client itself may be gone when the reply arrives.
    const WalletChainType family = m_family;
    const qint64 limit = m_replyLimit;

    JsonObject body;
    body.appendUnchecked(QStringLiteral("jsonrpc"), JsonValue("2.0"));
    body.appendUnchecked(QStringLiteral("id"), JsonValue(static_cast<long long>(id)));
    // The method is copied, not moved, because the error texts after the await still name it.
    body.appendUnchecked(QStringLiteral("method"), JsonValue(method));
    body.appendUnchecked(QStringLiteral("params"), JsonValue(std::move(params)));

    QNetworkRequest httpRequest(m_endpoint);
    httpRequest.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    httpRequest.setTransferTimeout(int(m_transferTimeout.count()));
    // A redirect would send the request (a signed transaction, say) somewhere else: refuse it.
    httpRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    // The coroutine frame owns the reply, so it lives across the await and is released on thrown
    // errors too. sizeGuard is declared after it and so is destroyed first, while the reply it was
    // given still exists.
    ReplyPtr reply(m_network->post(httpRequest, JsonValue(std::move(body)).toJson()));
    const ReplySizeGuard sizeGuard(reply.get(), limit);
    co_await reply.get();

    // Tested before the status, so an oversized reply is a BadReply in whatever state the transfer
    // ended.
    if (sizeGuard.exceeded())
        throw JsonRpcError::badReply(family, QStringLiteral("%1 sent a reply larger than %2 bytes").arg(method).arg(limit));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No HTTP status means that no answer arrived. An error status does not fail here: a node may
    // send its error object with status 500, and readReply() then reports it as Node. A refused
    // redirect, say 302 with an HTML page, ends as BadReply.
    if (!status.isValid())
        throw JsonRpcError::network(family, reply->errorString());

    co_return readReply(family, method, id, status.toInt(), reply->readAll());
}

JsonValue JsonRpcClient::readReply(WalletChainType family, const QString& method, std::int64_t id, int httpStatus,
                                   const QByteArray& body)
{
    // The checks run from the outside in: JSON, object, version, id, then error before result. The
    // HTTP status decides nothing and appears only in the text for a body that is not JSON.
    JsonValue document;
    try {
        document = JsonValue::parse(body);
    } catch (const JsonParseError&) {
        throw JsonRpcError::badReply(
            family,
            QStringLiteral("%1 was answered with HTTP status %2 and a body that is not JSON").arg(method).arg(httpStatus));
    }
    if (!document.isObject())
        throw JsonRpcError::badReply(
            family, QStringLiteral("%1 was answered with %2, not a JSON-RPC object").arg(method, describeJsonType(document)));
    const JsonValue& version = document[u"jsonrpc"];
    if (!version.isString() || version.toString() != QLatin1String("2.0"))
        throw JsonRpcError::badReply(family, QStringLiteral("%1 was answered without \"jsonrpc\": \"2.0\"").arg(method));
    const JsonValue& replyId = document[u"id"];
    // toInt64() gives an optional, and an empty one is unequal to any id, so a number it cannot
    // read as an integer is refused as well. An id sent back as text is refused too.
    if (!replyId.isNumber() || replyId.toInt64() != id)
        throw JsonRpcError::badReply(family, QStringLiteral("%1 was answered with another request's id").arg(method));

    const JsonObject& object = document.object();
    // An "error" of null counts as no error; a real one wins even if a result stands beside it.
    if (const JsonValue* error = object.find(u"error"); error && !error->isNull()) {
        const JsonValue& code = (*error)[u"code"];
        const JsonValue& message = (*error)[u"message"];
        if (!error->isObject() || !code.isNumber() || !code.toInt64() || !message.isString())
            throw JsonRpcError::badReply(family, QStringLiteral("%1 was answered with a malformed error object").arg(method));
        throw JsonRpcError::node(family, *code.toInt64(), message.toString(), (*error)[u"data"]);
    }
    // find() tells a missing result from a null one, which is a valid answer. The value is
    // returned as a copy, since this pointer leads into the local document.
    const JsonValue* result = object.find(u"result");
    if (!result)
        throw JsonRpcError::badReply(family, QStringLiteral("%1 was answered with neither a result nor an error").arg(method));
    return *result;
}

} // namespace quorvel
