#pragma once
// The stand-in's sign-in service: a page at the root that takes the authorize parameters from
// the URL fragment, offers to continue as the demo user and sends the browser back to the
// application's redirect URI with the state and a fresh code; and the token exchange, which
// accepts a code only once, only for the client it was issued to, and only with the verifier whose
// S256 challenge the authorize step received.

#include "standin/RecordedRequest.h"
#include "standin/StandinReply.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace quorvel::standin {

class StandinSignIn {
public:
    // The token handed out for every successful exchange (the chat endpoint expects it too).
    explicit StandinSignIn(QByteArray accessToken = QByteArrayLiteral("standin-access-token"));

    // The reply for a request this service serves ("GET /", "POST /standin/authorize",
    // "POST /api/v1/session/oauth2/token"), or nothing for any other request.
    std::optional<StandinReply> replyFor(const RecordedRequest& request);

    // Issues a code for an authorize request, as the page does when the user continues. Nothing
    // when the method is not "S256" or a value is missing.
    std::optional<QString> issueCode(const QString& challenge, const QString& method, const QString& clientId);

    // The S256 challenge of a verifier (Base64url of its SHA-256, unpadded).
    static QString challengeOf(const QString& verifier);

    // The page served at the root.
    static QByteArray page();

    int exchanges() const { return m_exchanges; }
    int refusals() const { return m_refusals; }

private:
    struct Grant {
        QString challenge;
        QString clientId;
    };

    StandinReply exchange(const QByteArray& body);

    QByteArray m_accessToken;
    QHash<QString, Grant> m_grants;
    int m_exchanges = 0;
    int m_refusals = 0;
};

} // namespace quorvel::standin
