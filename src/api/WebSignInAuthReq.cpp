/*
 * Builds the browser sign-in request and its query string. make draws the random state and
 * verifier, and authorizeQuery derives the challenge from that verifier. The verifier itself stays
 * in the object and is not part of the query.
 */
#include "api/WebSignInAuthReq.h"

#include "model/Helpers.h"

namespace quorvel {

std::optional<WebSignInAuthReq> WebSignInAuthReq::make(const QUrl& uri)
{
    const std::optional<QByteArray> state = secureRandomData(16);
    // 64 bytes give 128 hex characters, the longest verifier that PKCE allows.
    const std::optional<QByteArray> verifier = secureRandomData(64);
    if (!state || !verifier)
        return std::nullopt;
    return WebSignInAuthReq{uri, QString::fromLatin1(state->toHex()), QStringLiteral("quorvel-desktop"),
                            QString::fromLatin1(verifier->toHex()), QStringLiteral("S256")};
}

QString WebSignInAuthReq::codeChallenge(const QString& verifier)
{
    // Hashes the hex text, not the random bytes behind it.
    const QByteArray digest = sha256Digest(verifier.toUtf8());
    return QString::fromLatin1(digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString WebSignInAuthReq::authorizeQuery() const
{
    return QStringLiteral("redirect_uri=") + uri.toString(QUrl::FullyEncoded) + QStringLiteral("&client_id=") + clientId
        + QStringLiteral("&code_challenge_method=") + challengeMethod + QStringLiteral("&code_challenge=")
        + codeChallenge(verifier) + QStringLiteral("&state=") + state;
}

} // namespace quorvel
