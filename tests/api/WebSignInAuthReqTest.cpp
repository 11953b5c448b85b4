// The PKCE pieces of the browser sign-in.
#include "api/WebSignInAuthReq.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace quorvel;

// The verifier and challenge are the RFC's own worked example, so an error in the hash or in the
// encoding cannot hide behind a matching error here.
TEST(WebSignInAuthReq, ChallengeIsTheRfc7636S256Value)
{
    EXPECT_EQ(WebSignInAuthReq::codeChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(WebSignInAuthReq, FreshRequestAndAuthorizeQuery)
{
    const auto request = WebSignInAuthReq::make(QUrl("quorvel://brelloxa.com"));
    ASSERT_TRUE(request);
    // Two hex digits hold one byte, so the state carries 16 bytes and the verifier 64. At 128
    // characters the verifier is as long as RFC 7636 allows.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(request->state).hasMatch());
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{128}$").match(request->verifier).hasMatch());
    EXPECT_EQ(request->clientId, "quorvel-desktop");
    EXPECT_EQ(request->challengeMethod, "S256");
    EXPECT_NE(WebSignInAuthReq::make(QUrl("quorvel://brelloxa.com"))->verifier, request->verifier);

    const QString challenge = WebSignInAuthReq::codeChallenge(request->verifier);
    // A SHA-256 digest is 32 bytes: 44 characters in padded Base64, 43 once the single '=' is
    // dropped.
    EXPECT_EQ(challenge.size(), 43);
    EXPECT_FALSE(challenge.contains('+') || challenge.contains('/') || challenge.contains('='));
    EXPECT_EQ(request->authorizeQuery(),
              "redirect_uri=quorvel://brelloxa.com&client_id=quorvel-desktop"
              "&code_challenge_method=S256&code_challenge="
                  + challenge + "&state=" + request->state);
}
