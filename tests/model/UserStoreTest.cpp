// Keeping the signed-in user between launches: the copy in user defaults without the token, the
// token in the real Secret Service of the test session, and the move of an older copy's token.

#include "model/UserDefaults.h"
#include "model/UserStore.h"
#include "platform/SecretStore.h"
#include "support/ChildTestRun.h"
#include "support/RunTask.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

using namespace quorvel;
using quorvel::test::runTask;

namespace {

// Saves, loads and clears a user and looks at both places where its parts are kept: the copy in
// the defaults file and the token in the secret store. Loading puts the two together again. A
// token found in an older copy is moved to the secret store, unless that already holds one, which
// then wins. The last test stands outside the fixture, because it locks a keyring and so does its
// work in a child process.
class UserStoreTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the folder outlives the
    // defaults file kept in it, and the store goes before the two objects it was given.
    QTemporaryDir dir;
    UserDefaults defaults{dir.filePath("defaults.ini")};
    // A new name for each test keeps its token apart from those of other tests and from leftovers
    // of an earlier run in the same session.
    SecretStore secrets{QStringLiteral("quorvel-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces)};
    UserStore store{defaults, secrets, true};

    UserPtr sampleUser(const char* token)
    {
        auto user = decodeJson<UserPtr>(
            QByteArrayView(R"({"id":42,"email":"a@b.c","language":"en","balance":3.5,"level":1,"points":2})"),
            KeyStyle::SnakeCase);
        // The JSON above carries no token, so it is set afterwards.
        user->setAccessToken(QString::fromUtf8(token));
        return user;
    }

    // Returns the stored bytes without going through load, so that a test can search them for a
    // token; they are empty when nothing is stored.
    QByteArray storedCopy() const { return defaults.value(store.userKey()).toByteArray(); }
};

} // namespace

TEST_F(UserStoreTest, NamesFollowTheEnvironment)
{
    EXPECT_EQ(store.userKey(), "pro_user");
    // The flag chooses both the defaults key and the name of the token item, so the users of the
    // two environments do not overwrite each other.
    EXPECT_EQ(UserStore(defaults, secrets, false).userKey(), "user");
    EXPECT_NE(UserStore::tokenItemName(true), UserStore::tokenItemName(false));
}

TEST_F(UserStoreTest, SaveLoadAndClear)
{
    // With nothing stored, load gives a null user and does not throw.
    EXPECT_EQ(runTask(store.load()), nullptr);

    runTask(store.save(sampleUser("bearer-123")));
    EXPECT_FALSE(storedCopy().contains("bearer-123"));
    // The key is searched for as well as the value, so even an empty token entry would fail.
    EXPECT_FALSE(storedCopy().contains("accessToken"));
    EXPECT_EQ(runTask(secrets.read(store.tokenItem())), QStringLiteral("bearer-123"));

    const auto loaded = runTask(store.load());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->id(), 42);
    EXPECT_EQ(loaded->email(), "a@b.c");
    EXPECT_EQ(loaded->accessToken(), "bearer-123");

    runTask(store.clear());
    EXPECT_FALSE(defaults.contains(store.userKey()));
    // Clearing has to remove both halves; a token left behind would outlast the sign-out.
    EXPECT_FALSE(runTask(secrets.read(store.tokenItem())));
    EXPECT_EQ(runTask(store.load()), nullptr);
}

TEST_F(UserStoreTest, OlderCopyWithTokenIsMovedIntoTheSecretStore)
{
    // Written straight into the defaults, because save puts no token there.
    defaults.setValue(store.userKey(),
                      QByteArray(R"({"id":42,"language":"en","balance":1,"level":1,"points":2,"accessToken":"legacy"})"));
    const auto loaded = runTask(store.load());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->accessToken(), "legacy");
    EXPECT_EQ(runTask(secrets.read(store.tokenItem())), QStringLiteral("legacy"));
    EXPECT_FALSE(storedCopy().contains("legacy"));
    EXPECT_FALSE(storedCopy().contains("accessToken"));

    // The copy has lost its token by now, so this second load can only take it from the secret
    // store.
    const auto again = runTask(store.load());
    EXPECT_EQ(again->accessToken(), "legacy");
}

TEST_F(UserStoreTest, SecretStoreTokenWinsOverTheCopy)
{
    // Stored first, so that load meets two different tokens and has to choose; the one in the copy
    // is then dropped and must not overwrite this one.
    runTask(secrets.write(store.tokenItem(), "current"));
    defaults.setValue(store.userKey(),
                      QByteArray(R"({"id":42,"language":"en","balance":1,"level":1,"points":2,"accessToken":"stale"})"));
    const auto loaded = runTask(store.load());
    EXPECT_EQ(loaded->accessToken(), "current");
    EXPECT_EQ(runTask(secrets.read(store.tokenItem())), QStringLiteral("current"));
    EXPECT_FALSE(storedCopy().contains("stale"));
}

TEST_F(UserStoreTest, UnreadableCopyCountsAsNoUserAndStaysInPlace)
{
    // Required keys such as balance are missing, so decoding fails. Load reports no user but
    // leaves the bytes exactly as they were.
    const QByteArray broken(R"({"id":42,"language":"en"})");
    defaults.setValue(store.userKey(), broken);
    EXPECT_EQ(runTask(store.load()), nullptr);
    EXPECT_EQ(storedCopy(), broken);
}

// A token that cannot be stored leaves the previous user and its token together: the test locks
// the keyring, so it re-runs itself in a fresh private session whose keyring nobody else uses.
TEST(UserStoreLockedKeyring, FailedTokenWriteKeepsThePreviousUser)
{
    // The parent run only starts the child and returns. The child enters the same test again and
    // goes on past this branch.
    if (!test::isChildTestRun()) {
        test::runTestInChild(test::ChildSession::freshSecretService);
        return;
    }

    QTemporaryDir dir;
    UserDefaults defaults{dir.filePath("defaults.ini")};
    SecretStore secrets{QStringLiteral("quorvel.test.user")};
    UserStore store{defaults, secrets, true};
    auto user = [](const char* json, const char* token) {
        auto decoded = decodeJson<UserPtr>(QByteArrayView(json), KeyStyle::SnakeCase);
        decoded->setAccessToken(QString::fromUtf8(token));
        return decoded;
    };
    // This save has to come before the lock, since it is the state that the failed save must leave
    // alone.
    runTask(store.save(user(R"({"id":42,"language":"en","balance":1,"level":1,"points":2})", "token-of-42")));
    const QByteArray previousCopy = defaults.value(store.userKey()).toByteArray();

    QDBusMessage lock
        = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
                                         QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("Lock"));
    lock << QVariant::fromValue(
        QList<QDBusObjectPath>{QDBusObjectPath(QStringLiteral("/org/freedesktop/secrets/collection/login"))});
    const QDBusMessage locked = QDBusConnection::sessionBus().call(lock, QDBus::Block, 10000);
    // Without a lock in place the next save could succeed and the test would show nothing, so it
    // ends here if the call fails.
    ASSERT_NE(locked.type(), QDBusMessage::ErrorMessage) << locked.errorMessage().toStdString();

    EXPECT_THROW(runTask(store.save(user(R"({"id":77,"language":"en","balance":1,"level":1,"points":2})", "token-of-77"))),
                 SecretStoreError);
    // Had the copy been replaced although the token write failed, user 77 would stand in the
    // defaults beside the token of user 42.
    EXPECT_EQ(defaults.value(store.userKey()).toByteArray(), previousCopy);
}
