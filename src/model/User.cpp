/*
 * Reads a user from JSON, writes it back, refreshes a live user and derives the balance warning
 * and debug text. fromJson assigns the members directly, while update goes through the setters so
 * that observers hear of changes. The access token is read by fromJson and carried over by update
 * but not written by toJson, so a user restored from that JSON has an empty token until one is
 * set.
 */
#include "model/User.h"

namespace quorvel {

std::shared_ptr<User> User::fromJson(const JsonReader& r)
{
    // The record stays local until it is returned, so when a required key is missing the caller
    // gets no half-filled user.
    auto user = makeRecord<User>();
    user->m_id = r.required<std::int64_t>(u"id");
    user->m_email = r.optional<QString>(u"email");
    user->m_phone = r.optional<QString>(u"phone");
    user->m_wechatNickname = r.optional<QString>(u"wechatNickname");
    user->m_language = r.required<QString>(u"language");
    user->m_balance = r.required<Decimal>(u"balance");
    user->m_level = r.required<std::int64_t>(u"level");
    user->m_points = r.required<Decimal>(u"points");
    user->m_currency = r.optional<QString>(u"currency", QStringLiteral("USD"));
    user->m_currencySymbol = r.optional<QString>(u"currencySymbol", QStringLiteral("$"));
    user->m_exchangeRate = r.optional<Decimal>(u"exchangeRate", Decimal(1));
    user->m_accessToken = r.optional<QString>(u"accessToken");
    return user;
}

JsonValue User::toJson() const
{
    JsonObject out;
    // Eleven is the number of appends below and changes with them. The keys have to match those
    // fromJson reads, or a persisted user would not load again.
    out.reserve(11);
    out.appendUnchecked(QStringLiteral("id"), JsonValue(id()));
    out.appendUnchecked(QStringLiteral("email"), JsonValue(email()));
    out.appendUnchecked(QStringLiteral("phone"), JsonValue(phone()));
    out.appendUnchecked(QStringLiteral("wechatNickname"), JsonValue(wechatNickname()));
    out.appendUnchecked(QStringLiteral("language"), JsonValue(language()));
    out.appendUnchecked(QStringLiteral("balance"), JsonValue(balance()));
    out.appendUnchecked(QStringLiteral("level"), JsonValue(level()));
    out.appendUnchecked(QStringLiteral("points"), JsonValue(points()));
    out.appendUnchecked(QStringLiteral("currency"), JsonValue(currency()));
    out.appendUnchecked(QStringLiteral("currencySymbol"), JsonValue(currencySymbol()));
    out.appendUnchecked(QStringLiteral("exchangeRate"), JsonValue(exchangeRate()));
    return JsonValue(std::move(out));
}

void User::update(const User& other)
{
    setId(other.id());
    setEmail(other.email());
    setPhone(other.phone());
    setWechatNickname(other.wechatNickname());
    setLanguage(other.language());
    setBalance(other.balance());
    setLevel(other.level());
    setPoints(other.points());
    setCurrency(other.currency());
    setCurrencySymbol(other.currencySymbol());
    setExchangeRate(other.exchangeRate());
    // An empty token in other replaces the present one, so a copy read from JSON without a token
    // needs it set before it is passed here.
    setAccessToken(other.accessToken());
}

std::optional<User::BalanceWarning> User::balanceWarning() const
{
    // The tests run from the top down: 5 gives no warning, 4.99 gives Balance_Low, and 0 or -1
    // falls through to Balance_Zero. The colours point to static members, so the warning owns
    // nothing.
    if (balance() >= Decimal(5))
        return std::nullopt;
    if (balance() > Decimal(0))
        return BalanceWarning{QStringLiteral("Balance_Low"), &ColorResource::aOrange};
    return BalanceWarning{QStringLiteral("Balance_Zero"), &ColorResource::aRed};
}

QString User::description() const
{
    const QStringList lines = {
        QStringLiteral("    id: ") + QString::number(id()),
        QStringLiteral("    email: ") + email(),
        QStringLiteral("    phone: ") + phone(),
        QStringLiteral("    wechat: ") + wechatNickname(),
        QStringLiteral("    language: ") + language(),
        QStringLiteral("    balance: ") + balance().toQString(),
        QStringLiteral("    level: ") + QString::number(level()),
        QStringLiteral("    points: ") + points().toQString(),
        QStringLiteral("    currency: ") + currency(),
        QStringLiteral("    currencySymbol: ") + currencySymbol(),
        QStringLiteral("    exchangeRate: ") + exchangeRate().toQString(),
    };
    QString out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        out += lines[i];
        // The first and last lines get no comma and the nine between them do, so the id line ends
        // bare and the email line ends with one. A field added at either end shifts which lines
        // those are.
        if (i != 0 && i != lines.size() - 1)
            out += u',';
        out += u'\n';
    }
    return out;
}

} // namespace quorvel
