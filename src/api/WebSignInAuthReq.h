#pragma once
// The browser sign-in request (OAuth2 authorization code with PKCE, method "S256") and the query
// of the sign-in service's authorize page.

#include <QString>
#include <QUrl>

#include <optional>

namespace quorvel {

struct WebSignInAuthReq {
    QUrl uri;
    QString state;
    QString clientId;
    QString verifier;
    QString challengeMethod;

    // A fresh request for the redirect URI: the state is the lower-case hex of 16 secure random
    // bytes, the verifier that of 64; client "quorvel-desktop", method "S256". Nothing when the
    // random source fails.
    static std::optional<WebSignInAuthReq> make(const QUrl& uri);

    // The RFC 7636 "S256" challenge of a verifier: Base64url of SHA-256 over its UTF-8 text,
    // without padding (43 characters).
    static QString codeChallenge(const QString& verifier);

    // "redirect_uri=<uri>&client_id=<id>&code_challenge_method=<method>&code_challenge=<challenge>
    // &state=<state>", each value inserted as it is.
    QString authorizeQuery() const;
};

} // namespace quorvel
