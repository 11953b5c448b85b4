#pragma once
// The wallet's one JSON-RPC 2.0 client over HTTP POST, for EVM and Solana nodes alike.
//
// One request per call, never retried: a request that may have reached the node is not sent
// again. Redirects are refused (they would send a signed transaction somewhere else), replies are
// capped at maxReplyBytes and a transfer that sees no data for its time-out fails. Failures are
// a JsonRpcError of the client's chain family: Network when no reply arrived, BadReply when the
// reply is not a JSON-RPC answer to the request, Node for the node's error object.

#include "model/JsonValue.h"
#include "wallet/JsonRpcError.h"
#include "wallet/WalletChainType.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <cstdint>
#include <memory>

class QNetworkAccessManager;

namespace quorvel {

class JsonRpcClient {
public:
    // Replies larger than this are refused.
    static constexpr qint64 maxReplyBytes = 32 * 1024 * 1024;
    // A request that sees no data for this long fails, unless the client is given another time
    // (the HTTP client's usual default).
    static constexpr std::chrono::milliseconds defaultTransferTimeout{60000};

    // A client of the node at `endpoint` (http or https) serving chains of `family`, whose requests
    // fail after `transferTimeout` without data. Throws a JsonRpcError (Network) when the endpoint
    // is not an http(s) URL with a host.
    JsonRpcClient(QNetworkAccessManager& network, QUrl endpoint, WalletChainType family,
                  std::chrono::milliseconds transferTimeout = defaultTransferTimeout);

    const QUrl& endpoint() const { return m_endpoint; }
    WalletChainType family() const { return m_family; }

    // The reply cap of requests made afterwards (maxReplyBytes unless changed).
    void setReplyLimit(qint64 bytes) { m_replyLimit = bytes; }
    qint64 replyLimit() const { return m_replyLimit; }

    // Sends one request and returns its "result" member (any JSON value, null included). Request
    // ids count from 1 for each client and its copies together.
    QCoro::Task<JsonValue> request(QString method, JsonArray params) const;

    // Reads the reply to request `id` of `method`: the "result" member (any JSON value, null
    // included), or the JsonRpcError of `family` that the body makes (BadReply for anything that
    // is not a JSON-RPC 2.0 answer to the request, Node for the node's error object).
    static JsonValue readReply(WalletChainType family, const QString& method, std::int64_t id, int httpStatus,
                               const QByteArray& body);

    // Errors of this client's family, for the readers of results.
    JsonRpcError badReply(QString detail) const { return JsonRpcError::badReply(m_family, std::move(detail)); }
    JsonRpcError networkError(QString detail) const { return JsonRpcError::network(m_family, std::move(detail)); }

private:
    QPointer<QNetworkAccessManager> m_network;
    QUrl m_endpoint;
    WalletChainType m_family;
    qint64 m_replyLimit = maxReplyBytes;
    std::chrono::milliseconds m_transferTimeout;
    // Shared by copies, so that a copied client never repeats an id still in flight.
    std::shared_ptr<std::int64_t> m_nextId = std::make_shared<std::int64_t>(1);
};

} // namespace quorvel
