/*
 * Sends one POST to the token price service and turns its answer into a VantuMarketResp or an
 * exception. fetchPrices joins the pieces: endpointURL gives the address, requestBody the JSON to
 * send, and unwrap opens the envelope that comes back. Between arrival and decoding, the reply is
 * tested for size, transfer errors and announced length, in that order. The network manager, base
 * URL and user agent are set in the constructor and not changed afterwards.
 */
#include "wallet/VantuAPIManager.h"

#include "model/Constants.h"
#include "model/Errors.h"
#include "model/ReplyDeleter.h"
#include "model/ReplySizeGuard.h"
#include "wallet/VantuAPIResp.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace quorvel {

namespace {

// Bodies beyond this are refused instead of being held in memory.
constexpr qint64 maxReplyBytes = 16 * 1024 * 1024;
// What the usual HTTP clients wait for data before they give up.
constexpr int transferTimeoutMs = 60000;

// Extends the base path instead of resolving a relative URL, which would replace its last segment:
// a base path of "/api" or "/api/" gives "/api/v1/tokens/prices/conditions".
QUrl endpointURL(const QUrl& base)
{
    QUrl url = base;
    QString path = url.path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path + QString::fromUtf8("v1/tokens/prices/conditions"));
    return url;
}

} // namespace

VantuAPIManager::VantuAPIManager(QUrl apiBaseURL, QString userAgent, QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_apiBaseURL(std::move(apiBaseURL)),
      m_userAgent(std::move(userAgent))
{
}

VantuAPIManager::~VantuAPIManager() = default;

VantuAPIManager& VantuAPIManager::shared()
{
    // The application object owns the instance as its parent, so it must exist before the first
    // call: until then QCoreApplication::instance() is null and the client would have no owner.
    static VantuAPIManager* instance
        = new VantuAPIManager(Constants::priceAPIBaseURL(), Constants::userAgent(), QCoreApplication::instance());
    return *instance;
}

QByteArray VantuAPIManager::requestBody(const std::vector<VantuAsset>& conditions)
{
    JsonArray groups;
    groups.reserve(conditions.size());
    for (const VantuAsset& asset : conditions) {
        JsonArray tokens;
        tokens.reserve(asset.tokens.size());
        for (const VantuToken& token : asset.tokens) {
            JsonObject entry;
            entry.appendUnchecked(QString::fromUtf8("symbol"), JsonValue(token.symbol));
            entry.appendUnchecked(QString::fromUtf8("address"), JsonValue(token.address));
            tokens.push_back(JsonValue(std::move(entry)));
        }
        JsonObject group;
        group.appendUnchecked(QString::fromUtf8("chain_type"), JsonValue(asset.chain.chainType));
        group.appendUnchecked(QString::fromUtf8("chain_id"), JsonValue(asset.chain.chainId));
        group.appendUnchecked(QString::fromUtf8("tokens"), JsonValue(std::move(tokens)));
        groups.push_back(JsonValue(std::move(group)));
    }
    JsonObject body;
    body.appendUnchecked(QString::fromUtf8("base_coin_alias"), JsonValue("USD"));
    body.appendUnchecked(QString::fromUtf8("conditions"), JsonValue(std::move(groups)));
    return JsonValue(std::move(body)).toJson();
}

VantuMarketResp VantuAPIManager::unwrap(QByteArrayView body)
{
    // The snake case setting lets the fromJson readers ask for names such as lastPrice.
    auto envelope = decodeJson<VantuAPIResp<VantuMarketResp>>(body, KeyStyle::SnakeCase);
    // Code 0 alone is not enough: code 0 with message "ok" but no data throws "0:ok".
    if (envelope.code == 0 && envelope.data)
        return std::move(*envelope.data);
    throw APIError::server(QString::fromUtf8("%1:%2").arg(envelope.code).arg(envelope.message));
}

QCoro::Task<VantuMarketResp> VantuAPIManager::fetchPrices(std::vector<VantuAsset> conditions)
{
    QNetworkRequest request(endpointURL(m_apiBaseURL));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
    request.setTransferTimeout(transferTimeoutMs);

    ReplyPtr reply(m_network->post(request, requestBody(conditions)));
    // Set up before the co_await, so that the limit holds while the body is still arriving.
    const ReplySizeGuard sizeGuard(reply.get(), maxReplyBytes);
    co_await reply.get();

    if (sizeGuard.exceeded())
        throw APIError::server(QString::fromUtf8("The price service sent a reply larger than %1 bytes").arg(maxReplyBytes));
    // The HTTP status is not looked at: any body that arrived is read as the envelope. A body
    // cut off part-way is a failure of the transfer, not a reply to decode.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without a status no HTTP answer came at all, as when the host is not found.
    if (!status.isValid())
        throw APIError::server(reply->errorString());
    const QNetworkReply::NetworkError error = reply->error();
    // Qt numbers the errors that stem from an HTTP status 201 to 299 (4xx) and 401 to 499 (5xx). A
    // 404 is error 203, so its body is still read; a connection closed by the host is error 2 and
    // throws.
    const bool statusOnly = (int(error) >= 201 && int(error) <= 299) || (int(error) >= 401 && int(error) <= 499);
    if (error != QNetworkReply::NoError && !statusOnly)
        throw APIError::server(reply->errorString());
    const QByteArray body = reply->readAll();
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    // With 500 bytes announced and 320 received this throws. An encoded body is exempt, because
    // its size after decompression differs from the announced one.
    if (announced.isValid() && !reply->hasRawHeader("Content-Encoding") && announced.toLongLong() != body.size())
        throw APIError::server(QString::fromUtf8("The price service closed the connection part-way through its reply"));
    co_return unwrap(body);
}

} // namespace quorvel
