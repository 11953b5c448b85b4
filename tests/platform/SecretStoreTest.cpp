/*
 * Exercises a secret store in three settings: in the session the tests run in, in a child process
 * whose bus address leads nowhere, and in a private session whose keyring is locked partway
 * through. Store operations are tasks, and runTask drives each to its result or exception before
 * the next step begins. The setting without a bus goes through a separate probe program and is
 * judged by exit code, output and files left behind, while the locked one re-runs its own test in
 * a child and compares error kinds.
 */
#include "platform/SecretStore.h"
#include "support/ChildTestRun.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

using quorvel::SecretStore;
using quorvel::SecretStoreError;
using quorvel::test::runTask;

namespace {

// Each test works under a service name of its own, so tests running side by side in the same
// keyring never see each other's items.
class SecretStoreTest : public ::testing::Test {
protected:
    // No teardown deletes the items, so the random part also keeps leftovers of an earlier run out
    // of sight.
    SecretStore m_store{QStringLiteral("quorvel.test.") + QUuid::createUuid().toString(QUuid::WithoutBraces)};
};

TEST_F(SecretStoreTest, RoundTripsText)
{
    // The samples cover plain ASCII, text with a character beyond 16 bits and a combining accent
    // that normalising could alter, a value of 4096 + 2 = 4098 characters, and outer spaces that
    // trimming would lose.
    const QString texts[] = {
        QStringLiteral("token-123"),
        QStringLiteral("Grüße, 秘密の鍵 🔑 \u00e9\u0301"),
        QString(4096, QLatin1Char('A')) + QStringLiteral("=="),
        QStringLiteral("  leading and trailing spaces, a\nline break  "),
    };
    int i = 0;
    for (const QString& text : texts) {
        const QString name = QStringLiteral("item %1 — ä").arg(i++);
        runTask(m_store.write(name, text));
        const auto read = runTask(m_store.read(name));
        // Must stop the test here, as dereferencing an empty optional below is undefined.
        ASSERT_TRUE(read.has_value()) << name.toStdString();
        EXPECT_EQ(*read, text) << name.toStdString();
    }
}

TEST_F(SecretStoreTest, OverwriteReplacesTheItem)
{
    runTask(m_store.write(QStringLiteral("QVL Wallet"), QStringLiteral("first")));
    runTask(m_store.write(QStringLiteral("QVL Wallet"), QStringLiteral("second")));
    // The result is an optional, so a missing item fails this comparison too.
    EXPECT_EQ(runTask(m_store.read(QStringLiteral("QVL Wallet"))), QStringLiteral("second"));
}

TEST_F(SecretStoreTest, MissingItemReadsAsNoValueAndRemovesCleanly)
{
    EXPECT_EQ(runTask(m_store.read(QStringLiteral("never written"))), std::nullopt);
    EXPECT_NO_THROW(runTask(m_store.remove(QStringLiteral("never written"))));

    // Repeats both checks after a real write, since a removed item has to look just like one that
    // never existed.
    runTask(m_store.write(QStringLiteral("token"), QStringLiteral("abc")));
    runTask(m_store.remove(QStringLiteral("token")));
    EXPECT_EQ(runTask(m_store.read(QStringLiteral("token"))), std::nullopt);
    EXPECT_NO_THROW(runTask(m_store.remove(QStringLiteral("token"))));
}

TEST_F(SecretStoreTest, ItemsAreKeptApartByServiceAndName)
{
    // One service name is a prefix of the other, as "token" is of "token2", so a store that
    // matched loosely would mix the items up.
    SecretStore other(m_store.service() + QStringLiteral(".other"));
    runTask(m_store.write(QStringLiteral("token"), QStringLiteral("mine")));
    runTask(m_store.write(QStringLiteral("token2"), QStringLiteral("second name")));
    runTask(other.write(QStringLiteral("token"), QStringLiteral("theirs")));

    EXPECT_EQ(runTask(m_store.read(QStringLiteral("token"))), QStringLiteral("mine"));
    EXPECT_EQ(runTask(other.read(QStringLiteral("token"))), QStringLiteral("theirs"));

    runTask(other.remove(QStringLiteral("token")));
    EXPECT_EQ(runTask(m_store.read(QStringLiteral("token"))), QStringLiteral("mine"));
    EXPECT_EQ(runTask(m_store.read(QStringLiteral("token2"))), QStringLiteral("second name"));
}

// An exitCode of -1 means the child did not end normally: it timed out or crashed.
struct ProbeRun {
    int exitCode = -1;
    QString out;
    QString err;
    QStringList homeFiles; // whatever the run left in its home folder
};

// Runs one store operation in a child process whose session bus address leads nowhere.
ProbeRun runWithoutSecretService(const QStringList& args)
{
    // Deleted with its contents on return, so the files must be listed before then.
    QTemporaryDir home;
    EXPECT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Nothing creates this socket in the new, empty folder, so connecting to it fails.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + home.filePath(QStringLiteral("no-bus")));
    // All three point into the temporary folder, so a file fallback in the usual places shows up
    // in the scan below.
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));

    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(QUORVEL_SECRET_STORE_PROBE), args);
    ProbeRun run;
    // The probe hands its store 20 seconds, so 30000 ms leaves ten for starting up and exiting.
    if (!probe.waitForFinished(30000)) {
        probe.kill();
        probe.waitForFinished();
        ADD_FAILURE() << "the store did not give up without a Secret Service";
        return run;
    }
    run.exitCode = probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -1;
    run.out = QString::fromUtf8(probe.readAllStandardOutput());
    run.err = QString::fromUtf8(probe.readAllStandardError());
    // Hidden is needed because .config and .local start with a dot.
    QDirIterator it(home.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        run.homeFiles << it.next();
    return run;
}

TEST(SecretStoreWithoutService, EveryOperationFailsAndNothingIsStoredInTheClear)
{
    const QList<QStringList> cases = {
        {QStringLiteral("write"), QStringLiteral("quorvel.test.nobus"), QStringLiteral("QVL Wallet"),
         QStringLiteral("s3cr3t-value")},
        {QStringLiteral("read"), QStringLiteral("quorvel.test.nobus"), QStringLiteral("QVL Wallet")},
        {QStringLiteral("remove"), QStringLiteral("quorvel.test.nobus"), QStringLiteral("QVL Wallet")},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.first().toStdString());
        const ProbeRun run = runWithoutSecretService(args);
        // The probe exits with 2 for a SecretStoreError, 3 for other exceptions and 64 for bad
        // arguments, so a mere crash or usage mistake cannot pass.
        EXPECT_EQ(run.exitCode, 2) << run.out.toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("error:"))) << run.err.toStdString();
        // The message has to name the item but must not repeat its value.
        EXPECT_TRUE(run.err.contains(QStringLiteral("QVL Wallet"))) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QStringLiteral("s3cr3t"))) << run.err.toStdString();
        EXPECT_TRUE(run.homeFiles.isEmpty()) << run.homeFiles.join(QLatin1Char(' ')).toStdString();
    }
}

// Runs a task that is expected to fail and returns the kind of its SecretStoreError; other
// exceptions pass through to the caller. If the task succeeds, the test is already marked failed,
// and Failed just fills the return value.
template <typename T>
SecretStoreError::Kind errorKindOf(QCoro::Task<T> task)
{
    try {
        runTask(std::move(task));
    } catch (const SecretStoreError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "the operation succeeded";
    return SecretStoreError::Kind::Failed;
}

// Locks a keyring of its own: the test re-runs itself in a fresh private session, so the
// keyring that the other tests share stays unlocked.
TEST(SecretStoreLockedKeyring, LockedItemsAreNeitherMissingNorRemoved)
{
    // The outer run stops here; the child enters the same body, passes this check and does the
    // work below.
    if (!quorvel::test::isChildTestRun()) {
        quorvel::test::runTestInChild(quorvel::test::ChildSession::freshSecretService);
        return;
    }

    SecretStore store(QStringLiteral("quorvel.test.locked"));
    runTask(store.write(QStringLiteral("QVL Wallet"), QStringLiteral("keystore")));

    QDBusMessage lock
        = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
                                         QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("Lock"));
    // The typed list is sent as an array of object paths. The checks below rely on the store
    // keeping its items in this login collection.
    lock << QVariant::fromValue(
        QList<QDBusObjectPath>{QDBusObjectPath(QStringLiteral("/org/freedesktop/secrets/collection/login"))});
    const QDBusMessage locked = QDBusConnection::sessionBus().call(lock, QDBus::Block, 10000);
    // Going on with an unlocked keyring would make the checks below meaningless, so a failed call
    // ends the test.
    ASSERT_NE(locked.type(), QDBusMessage::ErrorMessage) << locked.errorMessage().toStdString();

    // A locked item must not read as missing, or a caller might take the secret for lost and
    // create a new one.
    EXPECT_EQ(errorKindOf(store.read(QStringLiteral("QVL Wallet"))), SecretStoreError::Kind::Denied);
    EXPECT_EQ(errorKindOf(store.remove(QStringLiteral("QVL Wallet"))), SecretStoreError::Kind::Denied);
    EXPECT_EQ(errorKindOf(store.write(QStringLiteral("QVL Wallet"), QStringLiteral("other"))), SecretStoreError::Kind::Denied);
    // An item that was never written is still just missing.
    EXPECT_EQ(runTask(store.read(QStringLiteral("never written"))), std::nullopt);
}

} // namespace
