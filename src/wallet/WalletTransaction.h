#pragma once
// One transfer record for display. Identified by id; equal and hashed over all fields.

#include "model/Decimal.h"
#include "model/JsonCoding.h"

#include <QString>

namespace quorvel {

struct WalletTransaction {
    QString id;
    QString from;
    QString to;
    Decimal amount;
    QString timestamp; // ISO 8601

    const QString& identity() const { return id; }
    bool operator==(const WalletTransaction& other) const = default;

    // The timestamp as "yyyy-MM-dd HH:mm:ss" in the local time zone; empty when it does not read
    // as an internet date-time (with or without fractional seconds).
    QString formattedTimestamp() const;
    // The address whole when shorter than 12 characters, else its first 7, "..." and its last 5.
    QString shortFrom() const { return shortAddress(from); }
    QString shortTo() const { return shortAddress(to); }
    static QString shortAddress(const QString& address);

    // {"id", "from", "to": strings, "amount": number, "timestamp": string}, all required.
    static WalletTransaction fromJson(const JsonReader& r);
};

size_t qHash(const WalletTransaction& transaction, size_t seed = 0);

} // namespace quorvel
