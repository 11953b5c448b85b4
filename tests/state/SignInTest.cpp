// Sign-in through the browser with PKCE against the stand-in's sign-in service, the callback
// checks, sign-out and the display settings.

#include "StateFixture.h"

#include "standin/StandinSignIn.h"

namespace quorvel::test {
namespace {

// Drives AppState through browser sign-in against the local server. signInWithBrowser stores a
// pending request and opens the authorize page, approve plays the user's consent by having the
// server issue a code for that request, and callback builds the URL that handleOpenURL receives.
// handleOpenURL answers at once whether it took the URL, while the token exchange finishes later
// in the event loop, so the tests wait for the user or the toast. A pending request must exist
// before approve is called.
class SignIn : public StateFixture {
protected:
    // The base SetUp comes first because it builds the state. The two replies cover what follows a
    // token exchange: the user record, with id 7, and the sign-out call.
    void SetUp() override
    {
        StateFixture::SetUp();
        m_server.enableSignIn();
        reply("GET", "/v1/user", QJsonObject{{"user", userJson(7)}});
        reply("POST", "/api/v1/session/sign_out", QJsonValue());
    }

    // What the sign-in page does when the user continues: a code for the pending request.
    QString approve()
    {
        // Dereferences the pending request, so signInWithBrowser must have run and the request
        // must not have been cleared yet. The server gets the challenge computed from the
        // verifier, which lets the later exchange prove it holds the same verifier.
        const WebSignInAuthReq& request = *m_state->webSignInAuthReq();
        return *m_server.signIn()->issueCode(standin::StandinSignIn::challengeOf(request.verifier), request.challengeMethod,
                                             request.clientId);
    }

    QUrl callback(const QString& state, const QString& code) const
    {
        return QUrl(QStringLiteral("quorvel://quorvel.app?state=%1&code=%2").arg(state, code));
    }
};

TEST_F(SignIn, OpensTheAuthorizePageWithAFreshPkceRequest)
{
    m_state->signInWithBrowser();
    ASSERT_TRUE(m_state->webSignInAuthReq());
    const WebSignInAuthReq request = *m_state->webSignInAuthReq();
    const QRegularExpression hex32("^[0-9a-f]{32}$");
    const QRegularExpression hex128("^[0-9a-f]{128}$");
    EXPECT_TRUE(hex32.match(request.state).hasMatch());
    EXPECT_TRUE(hex128.match(request.verifier).hasMatch());
    // Fatal on purpose: first() on the next line needs one entry in the list.
    ASSERT_EQ(m_opener.opened.size(), 1);
    EXPECT_EQ(m_opener.opened.first().toString(),
              m_server.baseUrl().toString()
                  + "/#/authorize?redirect_uri=quorvel://quorvel.app&client_id=quorvel-desktop"
                    "&code_challenge_method=S256&code_challenge="
                  + standin::StandinSignIn::challengeOf(request.verifier) + "&state=" + request.state);

    // A second sign-in replaces the request; the first one's callback is then ignored.
    m_state->signInWithBrowser();
    // The new request carries a new state value, so the callback below, still holding the old one,
    // no longer matches.
    EXPECT_NE(m_state->webSignInAuthReq()->state, request.state);
    EXPECT_FALSE(m_state->handleOpenURL(callback(request.state, "code")));
}

TEST_F(SignIn, CallbackSignsInWithOneTokenExchangeAndSignOutForgetsTheUser)
{
    m_state->signInWithBrowser();
    const QString state = m_state->webSignInAuthReq()->state;
    // Taken before the callback, because approve reads the pending request and a finished sign-in
    // clears it.
    const QString code = approve();

    // The browser may deliver the callback twice: one exchange only.
    EXPECT_TRUE(m_state->handleOpenURL(callback(state, code)));
    EXPECT_FALSE(m_state->handleOpenURL(callback(state, code)));
    // The exchange and the user request run asynchronously, so this spins the event loop for up to
    // ten seconds. It is fatal because the next lines dereference the user.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->user() != nullptr; }, 10000));
    EXPECT_EQ(m_state->user()->id(), 7);
    EXPECT_EQ(m_state->user()->accessToken(), "standin-access-token");
    EXPECT_EQ(m_server.requestsTo("/api/v1/session/oauth2/token").size(), 1);
    EXPECT_EQ(m_server.signIn()->exchanges(), 1);
    // The request is waited for separately, since it may still be set at the moment the user
    // appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_state->webSignInAuthReq(); }, 10000));
    // The token belongs in the secret service, and the copy of the user in the settings must not
    // contain it.
    EXPECT_EQ(runTask(m_secrets.read("QVL Test Access Token")), std::optional<QString>("standin-access-token"));
    EXPECT_FALSE(m_defaults.value("user").toByteArray().contains("standin-access-token"));

    // Sign-out has to undo both halves of the storage, the settings copy and the secret, besides
    // telling the server once.
    runTask(m_state->signOut());
    EXPECT_FALSE(m_state->user());
    EXPECT_EQ(m_server.requestsTo("/api/v1/session/sign_out").size(), 1);
    EXPECT_FALSE(m_defaults.contains("user"));
    EXPECT_EQ(runTask(m_secrets.read("QVL Test Access Token")), std::nullopt);
}

TEST_F(SignIn, CallbacksThatDoNotMatchThePendingRequestAreIgnored)
{
    m_state->signInWithBrowser();
    const QString state = m_state->webSignInAuthReq()->state;
    QString other = state;
    // Changes the last of the 32 hex digits: a state ending in 0 now ends in 1, and one with
    // another ending gets 0. The result has a valid form but never equals the pending state.
    other[31] = other[31] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    // Each entry breaks one part of the callback: the scheme, a missing code, or a state that is
    // absent, blank or different. The entry with two states has the right one second, which must
    // not rescue it.
    const QStringList urls{
        "https://quorvel.app?state=" + state + "&code=c",
        "QUORVEL-X://quorvel.app?state=" + state + "&code=c",
        "quorvel://quorvel.app?state=" + state,
        "quorvel://quorvel.app?code=c",
        "quorvel://quorvel.app?state=&code=c",
        "quorvel://quorvel.app?state=" + other + "&code=c",
        "quorvel://quorvel.app?state=" + other + "&state=" + state + "&code=c",
        "quorvel:",
        "",
    };
    for (const QString& url : urls) {
        SCOPED_TRACE(url.toStdString());
        EXPECT_FALSE(m_state->handleOpenURL(QUrl(url)));
        // The pending request must survive each bad URL. Were it cleared, the following URLs would
        // be refused only because nothing was pending.
        ASSERT_TRUE(m_state->webSignInAuthReq());
        EXPECT_EQ(m_state->webSignInAuthReq()->state, state);
    }
    // The first "state" item counts.
    EXPECT_TRUE(m_state->handleOpenURL(QUrl("quorvel://quorvel.app?state=" + state + "&state=" + other + "&code=" + approve())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->user() != nullptr; }, 10000));

    // Signed in: further callbacks change nothing.
    m_state->setWebSignInAuthReq(WebSignInAuthReq{QUrl(), "s", "c", "v", "S256"});
    EXPECT_FALSE(m_state->handleOpenURL(callback("s", "code")));
    // A count of one also shows that none of the refused URLs above started an exchange.
    EXPECT_TRUE(m_server.requestsTo("/api/v1/session/oauth2/token").size() == 1);
}

TEST_F(SignIn, RefusedExchangeToastsAndClearsTheRequest)
{
    m_state->signInWithBrowser();
    const QString state = m_state->webSignInAuthReq()->state;
    // A code that was never issued (or a verifier that does not fit) is refused by the service.
    EXPECT_TRUE(m_state->handleOpenURL(callback(state, "forged")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state->toastMessage().has_value(); }, 10000));
    // The toast text joins code and message with a colon: 400 and invalid_grant become
    // "400:invalid_grant".
    EXPECT_EQ(m_state->toastMessage()->text, "400:invalid_grant");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_state->webSignInAuthReq(); }, 10000));
    EXPECT_FALSE(m_state->user());
    EXPECT_EQ(m_server.signIn()->refusals(), 1);
}

TEST_F(SignIn, SignOutWhileTheServiceFailsStillSignsOutWithoutAToast)
{
    runTask(m_state->saveUser(makeUser(7)));
    // Uses the same method and path as the success reply in SetUp, so sign-out meets an error
    // here. The local user must go all the same.
    refuse("POST", "/api/v1/session/sign_out", 500, "down");
    runTask(m_state->signOut());
    EXPECT_FALSE(m_state->user());
    EXPECT_FALSE(m_state->toastMessage());
}

TEST_F(SignIn, DisplaySettingsPersistAndAnUnchangedValueWritesNothing)
{
    m_state->setTheme(Theme::Dark);
    m_state->setLanguage(Language::German);
    m_state->setAgentSort(AgentSort::RecentChats);
    EXPECT_EQ(m_defaults.string("theme"), "Dark");
    EXPECT_EQ(m_defaults.string("language"), "German");
    // The sort order is stored as a number, 1 for RecentChats, whereas theme and language are
    // stored by name.
    EXPECT_EQ(m_defaults.value("agentSort").toInt(), 1);

    // Removing the key behind the state's back makes a write visible. The state still holds Dark,
    // so setting Dark again must not bring the key back.
    m_defaults.remove("theme");
    m_state->setTheme(Theme::Dark);
    EXPECT_FALSE(m_defaults.contains("theme"));

    QSignalSpy reactivate(m_state.get(), &AppState::windowReactivationRequested);
    m_state->setTheme(Theme::System);
    EXPECT_EQ(m_defaults.string("theme"), "System");
    // wait() counts only signals that arrive while it runs, so the request must be emitted from
    // the event loop after setTheme has returned.
    EXPECT_TRUE(reactivate.wait(2000));

    // A new state over the same settings stands for a restart and must read back the stored
    // choices.
    build(false);
    EXPECT_EQ(m_state->language(), Language::German);
    EXPECT_EQ(m_state->agentSort(), AgentSort::RecentChats);
}

} // namespace
} // namespace quorvel::test
