/*
 * Plays the authorization server of an OAuth sign-in with PKCE. The page from page() posts the
 * application's challenge to /standin/authorize, issueCode() stores it under a fresh random code,
 * and the browser carries that code back to the application. The application then posts code and
 * verifier to the token path, where exchange() compares the verifier's hash with the stored
 * challenge. m_grants links the two steps: a code is put in when issued and taken out at its first
 * exchange.
 */
#include "standin/StandinSignIn.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

namespace quorvel::standin {

namespace {

StandinReply refusal(const QString& message)
{
    return StandinReply::envelope(QJsonValue(QJsonValue::Undefined), 400, message);
}

// A body that is broken JSON or no object becomes an empty object. Its fields then read as empty
// texts, which the checks in issueCode() and exchange() refuse, so no separate parse error is
// needed.
QJsonObject readObject(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    return document.isObject() ? document.object() : QJsonObject();
}

} // namespace

StandinSignIn::StandinSignIn(QByteArray accessToken) : m_accessToken(std::move(accessToken))
{
}

// The S256 transform of PKCE: SHA-256 over the verifier, then URL-safe base64 without padding. The
// 32 digest bytes give 43 characters; with the trailing "=" kept, a correct client's challenge
// would never compare equal.
QString StandinSignIn::challengeOf(const QString& verifier)
{
    const QByteArray digest = QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

std::optional<QString> StandinSignIn::issueCode(const QString& challenge, const QString& method, const QString& clientId)
{
    // Only S256 is accepted, so the "plain" method is refused even with a valid challenge.
    if (method != QStringLiteral("S256") || challenge.isEmpty() || clientId.isEmpty())
        return std::nullopt;
    QByteArray random(16, Qt::Uninitialized);
    // fillRange counts 32-bit words, not bytes: 16 / 4 = 4 words fill the whole uninitialized
    // array. The code becomes 32 hex characters, which need no escaping in a URL.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / 4);
    const QString code = QString::fromLatin1(random.toHex());
    m_grants.insert(code, Grant{challenge, clientId});
    return code;
}

// Returns nothing for a request that is not part of the sign-in, which tells the server to go on
// to its scripted routes. Path and method must both fit, so a POST to "/" is passed on as well.
std::optional<StandinReply> StandinSignIn::replyFor(const RecordedRequest& request)
{
    const QString path = request.decodedPath();
    if (request.method == "GET" && (path == QStringLiteral("/") || path == QStringLiteral("/index.html"))) {
        StandinReply reply = StandinReply::bytes(page());
        reply.header("Content-Type", "text/html; charset=utf-8");
        reply.header("Cache-Control", "no-store");
        return reply;
    }
    if (request.method == "POST" && path == QStringLiteral("/standin/authorize")) {
        const QJsonObject object = readObject(request.body);
        const std::optional<QString> code = issueCode(object.value(QStringLiteral("code_challenge")).toString(),
                                                      object.value(QStringLiteral("code_challenge_method")).toString(),
                                                      object.value(QStringLiteral("client_id")).toString());
        // A missing challenge, method or client id ends here too, since absent fields read as
        // empty texts.
        if (!code)
            return refusal(QStringLiteral("invalid_request"));
        return StandinReply::envelope(QJsonObject{{QStringLiteral("code"), *code}});
    }
    if (request.method == "POST" && path == QStringLiteral("/api/v1/session/oauth2/token"))
        return exchange(request.body);
    return std::nullopt;
}

StandinReply StandinSignIn::exchange(const QByteArray& body)
{
    const QJsonObject object = readObject(body);
    const QString code = object.value(QStringLiteral("code")).toString();
    const QString clientId = object.value(QStringLiteral("client_id")).toString();
    const QString verifier = object.value(QStringLiteral("code_verifier")).toString();
    // A code is good for one exchange, whatever its outcome.
    const std::optional<Grant> grant = m_grants.contains(code) ? std::optional<Grant>(m_grants.take(code)) : std::nullopt;
    // The test for a missing grant must come first, as the later ones read from it. An unknown or
    // used code, another client, an empty verifier and a wrong verifier all get the same
    // invalid_grant. The code is already gone by now, so after a wrong verifier the right one
    // fails too and a new code is needed.
    if (!grant || grant->clientId != clientId || verifier.isEmpty() || challengeOf(verifier) != grant->challenge) {
        ++m_refusals;
        return refusal(QStringLiteral("invalid_grant"));
    }
    // The two counters cover token exchanges; a refused /standin/authorize request changes
    // neither.
    ++m_exchanges;
    // Every successful exchange hands out the same token, the one given to the constructor.
    return StandinReply::envelope(QJsonObject{{QStringLiteral("access_token"), QString::fromLatin1(m_accessToken)}});
}

QByteArray StandinSignIn::page()
{
    return QByteArrayLiteral(R"HTML(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Sign in (local stand-in)</title>
<style>
body { font-family: Inter, system-ui, sans-serif; background: #f4f5f7; display: flex; align-items: center;
       justify-content: center; min-height: 100vh; margin: 0; }
main { background: #fff; padding: 32px 40px; border-radius: 12px; box-shadow: 0 2px 12px rgba(0,0,0,.08);
       max-width: 420px; }
button { font: inherit; padding: 10px 18px; border-radius: 8px; border: 0; background: #3b5bdb; color: #fff;
         cursor: pointer; }
button:disabled { background: #adb5bd; }
p.error { color: #c92a2a; }
</style>
</head>
<body>
<main>
<h1>Sign in</h1>
<p>This is the local stand-in of the sign-in service. No password is asked.</p>
<p id="status"></p>
<button id="continue" disabled>Continue as the demo user</button>
</main>
<script>
(function () {
  var hash = window.location.hash || "";
  var query = hash.indexOf("?") >= 0 ? hash.substring(hash.indexOf("?") + 1) : "";
  var params = new URLSearchParams(query);
  var status = document.getElementById("status");
  var button = document.getElementById("continue");
  var redirect = params.get("redirect_uri");
  var state = params.get("state");
  var challenge = params.get("code_challenge");
  var method = params.get("code_challenge_method");
  var client = params.get("client_id");
  if (!redirect || !state || !challenge || !method || !client) {
    status.textContent = "This page was opened without a sign-in request.";
    status.className = "error";
    return;
  }
  if (!/^quorvel:\/\//.test(redirect)) {
    status.textContent = "The redirect address is not the application's.";
    status.className = "error";
    return;
  }
  status.textContent = "Signing in to " + client + ".";
  button.disabled = false;
  button.addEventListener("click", function () {
    button.disabled = true;
    fetch("/standin/authorize", {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ code_challenge: challenge, code_challenge_method: method, client_id: client,
                             redirect_uri: redirect })
    }).then(function (r) { return r.json(); }).then(function (reply) {
      if (reply.code !== 0 || !reply.data || !reply.data.code) throw new Error(reply.msg || "refused");
      window.location.href = redirect + "?state=" + encodeURIComponent(state) + "&code=" +
        encodeURIComponent(reply.data.code);
      status.textContent = "You can return to the application.";
    }).catch(function (e) {
      status.textContent = "Sign-in failed: " + e.message;
      status.className = "error";
      button.disabled = false;
    });
  });
})();
</script>
</body>
</html>
)HTML");
}

} // namespace quorvel::standin
