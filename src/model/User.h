#pragma once
// The signed-in user: identity, contact data, language, balance, level, points, display currency
// and the access token of every authenticated request.
//
// The access token is a credential: it is never written into the user's JSON (the persisted copy
// lives in user defaults, the token in the secret store, see UserStore) and never printed.
// Users are equal when their ids are equal.

#include "model/AssetCatalog.h"
#include "model/Decimal.h"
#include "model/JsonCoding.h"
#include "model/ObservableRecord.h"
#include "model/Observable.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace quorvel {

class User : public QObject {
    Q_OBJECT
    QV_PROPERTY(qint64, id, setId)
    QV_PROPERTY(QString, email, setEmail)
    QV_PROPERTY(QString, phone, setPhone)
    QV_PROPERTY(QString, wechatNickname, setWechatNickname)
    QV_PROPERTY(QString, language, setLanguage)
    QV_PROPERTY(quorvel::Decimal, balance, setBalance)
    QV_PROPERTY(qint64, level, setLevel)
    QV_PROPERTY(quorvel::Decimal, points, setPoints)
    QV_PROPERTY(QString, currency, setCurrency)
    QV_PROPERTY(QString, currencySymbol, setCurrencySymbol)
    QV_PROPERTY(quorvel::Decimal, exchangeRate, setExchangeRate)
    QV_PROPERTY(QString, accessToken, setAccessToken)

public:
    struct BalanceWarning {
        QString textKey; // "Balance_Low" or "Balance_Zero"
        const ColorResource* color; // aOrange or aRed
    };

    User() = default;

    qint64 identity() const { return m_id; }

    // Backend reply (snake_case) or persisted copy (plain keys). "id", "language", "balance",
    // "level" and "points" are required; the texts default to "", currency to "USD", its symbol to
    // "$", the exchange rate to 1 and the token to "". A wrong JSON type fails, also for optional keys.
    static std::shared_ptr<User> fromJson(const JsonReader& r);
    // The persisted form: eleven plain keys from "id" to "exchangeRate"; never the access token.
    JsonValue toJson() const;

    // Takes over every field of a refreshed copy of this user (each through its setter, so
    // observers of a field hear of its change).
    void update(const User& other);

    // Nothing from 5 up; "Balance_Low"/aOrange above 0; "Balance_Zero"/aRed at 0 or below.
    std::optional<BalanceWarning> balanceWarning() const;

    // One line per field from id to exchangeRate ("    id: 7", ...); never the access token.
    QString description() const;
};

using UserPtr = std::shared_ptr<User>;

} // namespace quorvel
