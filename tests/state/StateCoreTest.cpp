// AppState's construction from the settings, restore() from the secret service, saveUser and
// showError.

#include "StateFixture.h"

#include "model/Errors.h"
#include "state/SessionCancelled.h"
#include "support/ChildTestRun.h"

#include <QProcessEnvironment>

namespace quorvel::test {
namespace {

using StateCore = StateFixture;

// Writes one setting per case, builds a state and compares all three display settings, so a value
// leaking into a neighbouring setting shows as well. Names match case-sensitively: "Dark" gives
// Theme::Dark, while "dark" falls back to System.
TEST_F(StateCore, SettingsReadUnderTheEnvironmentsPrefixWithDefaultsForUnknownValues)
{
    struct Case {
        bool production;
        QString key;
        QVariant value;
        Theme theme;
        AgentSort sort;
        Language language;
    };
    // The fallbacks are System, Created and English. For agentSort, 1 gives RecentChats, while 2
    // and the text "many" both give Created.
    const QList<Case> cases{
        {false, "theme", "Dark", Theme::Dark, AgentSort::Created, Language::English},
        {false, "theme", "dark", Theme::System, AgentSort::Created, Language::English},
        {false, "agentSort", 1, Theme::System, AgentSort::RecentChats, Language::English},
        {false, "agentSort", 2, Theme::System, AgentSort::Created, Language::English},
        {false, "agentSort", "many", Theme::System, AgentSort::Created, Language::English},
        {false, "language", "Chinese", Theme::System, AgentSort::Created, Language::Chinese},
        {false, "language", "chinese", Theme::System, AgentSort::Created, Language::English},
        {true, "pro_theme", "Light", Theme::Light, AgentSort::Created, Language::English},
        // The other environment's keys are never read.
        {true, "theme", "Light", Theme::System, AgentSort::Created, Language::English},
        {false, "pro_theme", "Light", Theme::System, AgentSort::Created, Language::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString() + "=" + c.value.toString().toStdString());
        // Clears the keys of both environments before each case. Otherwise "Dark" from the first
        // row would still be stored in the third, which expects System.
        for (const char* k : {"theme", "agentSort", "language", "pro_theme", "pro_agentSort", "pro_language"})
            m_defaults.remove(QString::fromLatin1(k));
        m_defaults.setValue(c.key, c.value);
        // The settings are read when the state is constructed, so the value has to be stored
        // before this call.
        build(c.production);
        EXPECT_EQ(m_state->isPro(), c.production);
        EXPECT_EQ(m_state->theme(), c.theme);
        EXPECT_EQ(m_state->agentSort(), c.sort);
        EXPECT_EQ(m_state->language(), c.language);
    }
}

TEST_F(StateCore, HostIdIsMadeOnceAndAnEmptyOneIsReplaced)
{
    const QString first = m_state->hostId();
    // 36 characters is the length of a UUID without braces: 32 hex digits and 4 hyphens.
    EXPECT_EQ(first.size(), 36);
    EXPECT_EQ(first, first.toUpper());
    EXPECT_EQ(m_defaults.string("host_id"), first);
    EXPECT_FALSE(m_defaults.contains("pro_host_id"));
    // A second state over the same settings must reuse the stored id rather than make another.
    build(false);
    EXPECT_EQ(m_state->hostId(), first);
    EXPECT_TRUE(m_debug.contains(QStringLiteral("Host: desktop -> ") + first));

    m_defaults.setValue("host_id", QString());
    build(false);
    EXPECT_NE(m_state->hostId(), first);
    EXPECT_FALSE(m_state->hostId().isEmpty());
    // The replacement is written back, so the next start finds the same id.
    EXPECT_EQ(m_defaults.string("host_id"), m_state->hostId());
}

TEST_F(StateCore, SignedInUserKeepsItsTokenInTheSecretServiceOnly)
{
    // With nothing stored, restore still ends in Ready, signed out, and the currency is USD.
    runTask(m_state->restore());
    EXPECT_EQ(m_state->restoreStatus(), AppState::RestoreStatus::Ready);
    EXPECT_FALSE(m_state->user());
    EXPECT_EQ(m_state->currency(), "USD");

    QSignalSpy userChanged(m_state.get(), &AppState::userChanged);
    runTask(m_state->saveUser(makeUser(7, "secret-token-7")));
    EXPECT_EQ(userChanged.count(), 1);
    // EUR comes from the record that userJson supplies, replacing the signed-out default.
    EXPECT_EQ(m_state->currency(), "EUR");
    const QByteArray copy = m_defaults.value("user").toByteArray();
    EXPECT_FALSE(copy.isEmpty());
    // The stored copy has to be present yet lack the token, which the next check finds in the
    // secret service.
    EXPECT_FALSE(copy.contains("secret-token-7"));
    EXPECT_EQ(runTask(m_secrets.read("QVL Test Access Token")), std::optional<QString>("secret-token-7"));

    // A refreshed record of the same user is stored without telling observers.
    runTask(m_state->saveUser(makeUser(7, "secret-token-7")));
    EXPECT_EQ(userChanged.count(), 1);

    // The next start reads the copy and the token.
    build(false);
    runTask(m_state->restore());
    ASSERT_TRUE(m_state->user());
    EXPECT_EQ(m_state->user()->id(), 7);
    EXPECT_EQ(m_state->user()->accessToken(), "secret-token-7");
    EXPECT_FALSE(m_state->wallet());

    // Saving a null user is how the state forgets one: both the settings copy and the secret must
    // go.
    runTask(m_state->saveUser(nullptr));
    EXPECT_FALSE(m_state->user());
    EXPECT_FALSE(m_defaults.contains("user"));
    EXPECT_EQ(runTask(m_secrets.read("QVL Test Access Token")), std::nullopt);
}

TEST_F(StateCore, CorruptStoredUserStartsSignedOutAndStaysStored)
{
    // Broken in two ways, with no closing brace and text where the id belongs, so it cannot be
    // decoded. Restore treats this as signed out, not as an unavailable service, and leaves the
    // bytes in place.
    m_defaults.setValue("user", QByteArray("{\"id\": \"not a number\""));
    build(false);
    runTask(m_state->restore());
    EXPECT_EQ(m_state->restoreStatus(), AppState::RestoreStatus::Ready);
    EXPECT_FALSE(m_state->user());
    EXPECT_TRUE(m_defaults.contains("user"));
}

TEST_F(StateCore, RestoreReportsAnUnreachableSecretServiceInsteadOfSigningOut)
{
    // The keyring is made unreachable for real: this test runs again in a child process of this
    // program whose session bus address leads nowhere, holding the stored copy of the user.
    static const char* const childKey = "QUORVEL_UNREACHABLE_BUS_USER";
    // The child runs the same test body and takes this branch. Its fixture has its own temporary
    // folder and settings, so the user copy must be handed over through the environment.
    if (isChildTestRun()) {
        m_defaults.setValue("user", QByteArray::fromBase64(qgetenv(childKey)));
        build(false);
        runTask(m_state->restore());
        // A stored user whose token cannot be read ends in Unavailable with an error text.
        // Reporting Ready would look like a sign-out, and the copy must stay for a later start.
        EXPECT_EQ(m_state->restoreStatus(), AppState::RestoreStatus::Unavailable);
        EXPECT_FALSE(m_state->restoreError().isEmpty());
        EXPECT_FALSE(m_state->user());
        EXPECT_TRUE(m_defaults.contains("user"));
        return;
    }
    runTask(m_state->saveUser(makeUser(7, "secret-token-7")));
    QProcessEnvironment user;
    // Base64 turns the stored bytes into plain ASCII, which passes through an environment variable
    // unchanged. The child decodes it before storing it.
    user.insert(QString::fromLatin1(childKey), QString::fromLatin1(m_defaults.value("user").toByteArray().toBase64()));
    runTestInChild(ChildSession::noSessionBus, user);
    // Nothing stored was touched: with the keyring back, the next start finds the user.
    runTask(m_state->restore());
    ASSERT_TRUE(m_state->user());
    EXPECT_EQ(m_state->user()->accessToken(), "secret-token-7");
}

TEST_F(StateCore, ShowErrorSignsOutOnUnauthorizedAndToastsOtherErrors)
{
    runTask(m_state->saveUser(makeUser(7)));
    // Counts toast changes from here on. The total of 2 reached below must not move for a
    // cancelled session or an unauthorized error.
    QSignalSpy toasts(m_state.get(), &AppState::toastMessageChanged);

    m_state->showError(std::make_exception_ptr(APIError::server("500:boom")));
    ASSERT_TRUE(m_state->toastMessage());
    EXPECT_EQ(m_state->toastMessage()->text, "500:boom");
    EXPECT_TRUE(m_state->toastMessage()->isError);
    EXPECT_EQ(ToastMessage::duration, std::chrono::milliseconds(2000));

    // The same text again is a new toast.
    const QUuid first = m_state->toastMessage()->id;
    // This call passes the APIError itself rather than an exception pointer, and both forms must
    // lead to a toast.
    m_state->showError(APIError::server("500:boom"));
    EXPECT_NE(m_state->toastMessage()->id, first);
    EXPECT_EQ(toasts.count(), 2);

    // A cancelled session is not an error to show, so no toast follows.
    m_state->showError(std::make_exception_ptr(SessionCancelled()));
    EXPECT_EQ(toasts.count(), 2);

    m_state->showError(std::make_exception_ptr(APIError::unauthorized()));
    // The sign-out that showError starts finishes later, so the test waits for the user to
    // disappear.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_state->user(); }, 10000));
    EXPECT_EQ(toasts.count(), 2);
    EXPECT_FALSE(m_defaults.contains("user"));
}

TEST_F(StateCore, SelectedAgentChatShowsTheLastFiftyMessagesOfItsSession)
{
    const AgentPtr agent = decodeAgent(agentJson(1));
    m_state->setAgents({agent});
    const QDateTime start(QDate(2026, 12, 1), QTime(0, 0), Qt::UTC);
    ChatMessageList messages;
    // Both sessions get messages with identical times, interleaved, so the selection has to go by
    // session and not by date or position alone.
    for (int i = 0; i < 120; ++i) {
        messages.append(message(QStringLiteral("m%1").arg(i), "session-1", start.addSecs(i)));
        messages.append(message(QStringLiteral("o%1").arg(i), "session-2", start.addSecs(i)));
    }
    m_state->addChatMessages(messages);
    // No agent is selected yet, so there is no session to show.
    EXPECT_TRUE(m_state->selectedAgentChatMessages().isEmpty());

    m_state->setSelectedAgent(agent);
    const ChatMessageList shown = m_state->selectedAgentChatMessages();
    ASSERT_EQ(shown.size(), 50);
    // The session holds m0 to m119. The last fifty start at 120 - 50 = 70 and stay in ascending
    // order.
    EXPECT_EQ(shown.first()->id(), "m70");
    EXPECT_EQ(shown.last()->id(), "m119");
}

} // namespace
} // namespace quorvel::test
