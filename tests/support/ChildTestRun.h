#pragma once
// Runs the current test again in a child process, for a test that needs a session of its own: a
// keyring it may lock without the other tests noticing, or a session bus that leads nowhere.
//
//   TEST(Suite, Name)
//   {
//       if (!test::isChildTestRun()) {
//           test::runTestInChild(test::ChildSession::freshSecretService);
//           return;
//       }
//       ... the checks, in the child ...
//   }
//
// The child runs only the current test (a GoogleTest filter) and must pass it; its output is shown
// when it does not.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <chrono>

namespace quorvel::test {

enum class ChildSession {
    // A private D-Bus session with an unlocked Secret Service of its own.
    freshSecretService,
    // A session bus address that leads nowhere: no Secret Service can be reached.
    noSessionBus,
};

namespace detail {

inline const char* const childTestVariable = "QUORVEL_CHILD_TEST";

inline QString currentTestName()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromUtf8(info->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(info->name());
}

} // namespace detail

// Whether this process is the child run of the current test.
inline bool isChildTestRun()
{
    return qEnvironmentVariable(detail::childTestVariable) == detail::currentTestName();
}

// Runs the current test in a child process in `session`, with `extra` added to its environment,
// and expects it to pass within `timeout`.
inline void runTestInChild(ChildSession session, const QProcessEnvironment& extra = {},
                           std::chrono::milliseconds timeout = std::chrono::minutes(2))
{
    const QString name = detail::currentTestName();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(detail::childTestVariable), name);
    QString program = QCoreApplication::applicationFilePath();
    QStringList arguments{QStringLiteral("--gtest_filter=") + name};
    switch (session) {
    case ChildSession::freshSecretService:
        environment.remove(QStringLiteral("QUORVEL_IN_PRIVATE_SESSION"));
        arguments.prepend(program);
        program = qEnvironmentVariable("QUORVEL_SOURCE_DIR") + QStringLiteral("/tests/support/with-secret-service.sh");
        break;
    case ChildSession::noSessionBus:
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/quorvel-no-bus"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        break;
    }
    for (const QString& key : extra.keys())
        environment.insert(key, extra.value(key));

    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(program, arguments);
    const bool finished = child.waitForFinished(int(timeout.count()));
    if (!finished) {
        child.kill();
        child.waitForFinished();
    }
    const std::string output = QString::fromUtf8(child.readAll()).toStdString();
    EXPECT_TRUE(finished) << output;
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

} // namespace quorvel::test
