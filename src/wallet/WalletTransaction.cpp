/*
 * Builds transfer records from JSON and prepares them for display and for use in hashed
 * containers. The timestamp is kept as the text received and parsed anew whenever it is formatted,
 * so a malformed one shows up as empty text at display.
 */
#include "wallet/WalletTransaction.h"

#include "model/Helpers.h"

#include <QHashFunctions>

namespace quorvel {

QString WalletTransaction::formattedTimestamp() const
{
    const auto date = parseISO8601(timestamp);
    return date ? localDateTimeText(*date) : QString();
}

QString WalletTransaction::shortAddress(const QString& address)
{
    // Counted in characters as the user sees them; addresses are ASCII, so code units will do
    // except for surrogate pairs, which are kept whole.
    QList<QString> characters;
    for (qsizetype i = 0; i < address.size(); ++i) {
        if (address.at(i).isHighSurrogate() && i + 1 < address.size()) {
            characters.append(address.mid(i, 2));
            ++i;
        } else {
            characters.append(address.mid(i, 1));
        }
    }
    // A 42-character address becomes 15 characters: 7 + 3 dots + 5. Counting whole characters
    // keeps either cut from splitting a surrogate pair.
    if (characters.size() < 12)
        return address;
    QString text;
    for (qsizetype i = 0; i < 7; ++i)
        text += characters[i];
    text += QStringLiteral("...");
    for (qsizetype i = characters.size() - 5; i < characters.size(); ++i)
        text += characters[i];
    return text;
}

WalletTransaction WalletTransaction::fromJson(const JsonReader& r)
{
    WalletTransaction out;
    out.id = r.required<QString>(u"id");
    out.from = r.required<QString>(u"from");
    out.to = r.required<QString>(u"to");
    out.amount = r.required<Decimal>(u"amount");
    out.timestamp = r.required<QString>(u"timestamp");
    return out;
}

size_t qHash(const WalletTransaction& transaction, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, transaction.id);
    seed = combine(seed, transaction.from);
    seed = combine(seed, transaction.to);
    // Hashed as text, so the hash agrees with operator== as long as equal amounts print alike. A
    // new field would enter the defaulted operator== by itself, but not this hash.
    seed = combine(seed, QString::fromStdString(transaction.amount.toString()));
    seed = combine(seed, transaction.timestamp);
    return seed;
}

} // namespace quorvel
