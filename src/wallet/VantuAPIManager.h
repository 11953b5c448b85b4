#pragma once
// Client of the outside token price service.

#include "wallet/VantuAsset.h"
#include "wallet/VantuMarketResp.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <vector>

class QNetworkAccessManager;

namespace quorvel {

class VantuAPIManager : public QObject {
    Q_OBJECT
public:
    // A client of the service at `apiBaseURL` (whose path ends in "/api") sending `userAgent`.
    VantuAPIManager(QUrl apiBaseURL, QString userAgent, QObject* parent = nullptr);
    ~VantuAPIManager() override;

    // The process-wide instance, made on first use from Constants::priceAPIBaseURL() and
    // Constants::userAgent(). Lives until the application object is destroyed.
    static VantuAPIManager& shared();

    const QUrl& apiBaseURL() const { return m_apiBaseURL; }
    const QString& userAgent() const { return m_userAgent; }

    // POST v1/tokens/prices/conditions with the conditions (base coin "USD"). Returns the payload
    // of an envelope with code 0 and data. Throws APIError::server with the client's text when no
    // reply arrives, APIError::server("code:message") for any other envelope, and the decoder's
    // DecodingError for a body that is not the envelope.
    QCoro::Task<VantuMarketResp> fetchPrices(std::vector<VantuAsset> conditions);

    // The JSON body of a price request.
    static QByteArray requestBody(const std::vector<VantuAsset>& conditions);
    // The envelope's payload or the error it stands for (see fetchPrices).
    static VantuMarketResp unwrap(QByteArrayView body);

private:
    QNetworkAccessManager* m_network;
    QUrl m_apiBaseURL;
    QString m_userAgent;
};

} // namespace quorvel
