/*
 * Splits a user over two stores: the JSON copy goes into the settings, the access token into the
 * secret store, and load() joins them again. Both entry names follow from the production flag
 * given at construction, so the two environments do not share entries. The copy decides whether
 * there is a user at all: without a readable one, the secret store is not asked. When saving, the
 * token goes first; when clearing, the copy does.
 */
#include "model/UserStore.h"

#include "model/UserDefaults.h"
#include "platform/SecretStore.h"

#include <QDebug>

namespace quorvel {

UserStore::UserStore(UserDefaults& defaults, SecretStore& secrets, bool production)
    : m_defaults(defaults), m_secrets(secrets), m_prefix(keyPrefix(production)), m_tokenItem(tokenItemName(production))
{
}

QString UserStore::keyPrefix(bool production)
{
    return production ? QStringLiteral("pro_") : QString();
}

QString UserStore::tokenItemName(bool production)
{
    return production ? QStringLiteral("QVL Access Token") : QStringLiteral("QVL Test Access Token");
}

void UserStore::writeCopy(const User& user)
{
    m_defaults.setValue(userKey(), user.toJson().toJson());
    m_defaults.synchronize();
}

QCoro::Task<UserPtr> UserStore::load()
{
    const QVariant stored = m_defaults.value(userKey());
    if (!stored.isValid())
        co_return UserPtr();
    const QByteArray bytes = stored.toByteArray();

    UserPtr user;
    bool copyCarriesToken = false;
    try {
        const JsonValue json = parseJsonForDecoding(bytes);
        user = decodeJson<UserPtr>(json, KeyStyle::Plain);
        // Judged by the key's presence, so a copy with an empty token is rewritten too.
        copyCarriesToken = json.isObject() && json.object().contains(u"accessToken");
    } catch (const DecodingError& e) {
        qDebug().noquote() << "Stored user could not be read:" << e.description();
        co_return UserPtr();
    }

    std::optional<QString> token;
    try {
        token = co_await m_secrets.read(m_tokenItem);
    } catch (const std::exception& e) {
        qDebug().noquote() << "Access token could not be read:" << e.what();
        // Unlike a missing item, a failed read ends here: the store may hold a token that the move
        // below would overwrite.
        co_return user;
    }
    if (token)
        user->setAccessToken(*token);

    if (copyCarriesToken) {
        try {
            // With A in the copy and B in the store, the user already has B and nothing is
            // written; with no stored item, A is. A failed write skips writeCopy(), so the copy
            // keeps its token.
            if (!token && !user->accessToken().isEmpty())
                co_await m_secrets.write(m_tokenItem, user->accessToken());
            writeCopy(*user);
        } catch (const std::exception& e) {
            qDebug().noquote() << "Access token could not be moved into the secret store:" << e.what();
        }
    }
    co_return user;
}

QCoro::Task<void> UserStore::save(UserPtr user)
{
    if (!user)
        co_return;
    const QString token = user->accessToken();
    // The token first: when it cannot be stored, the copy stays as it was, so the stored user
    // and the stored token always belong together.
    if (token.isEmpty())
        co_await m_secrets.remove(m_tokenItem);
    else
        co_await m_secrets.write(m_tokenItem, token);
    writeCopy(*user);
}

QCoro::Task<void> UserStore::clear()
{
    // With the copy gone first, load() finds no user even if removing the token throws.
    m_defaults.remove(userKey());
    m_defaults.synchronize();
    co_await m_secrets.remove(m_tokenItem);
}

} // namespace quorvel
