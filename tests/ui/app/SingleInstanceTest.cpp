// The single-instance sockets over real local sockets in a private runtime folder: a start hands
// over only to a running instance of its own environment.
#include "app/SingleInstance.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvel;

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_runtime.isValid());
        m_previous = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", m_previous); }

    QTemporaryDir m_runtime;
    QByteArray m_previous;
};

} // namespace

TEST_F(SingleInstanceTest, EachEnvironmentHasItsOwnSocket)
{
    EXPECT_EQ(SingleInstance::socketPath(true), m_runtime.path() + "/quorvel.socket");
    EXPECT_EQ(SingleInstance::socketPath(false), m_runtime.path() + "/quorvel-dev.socket");

    struct Case {
        bool running; // the environment of the instance that runs
        bool starting; // the environment of the later start
        bool handedOver;
    };
    const QUrl callback(QStringLiteral("quorvel://quorvel.app?state=s&code=c"));
    for (const Case c : {Case{false, true, false}, Case{true, false, false}, Case{false, false, true}, Case{true, true, true}}) {
        SingleInstance instance(c.running);
        ASSERT_TRUE(instance.listen()) << instance.error().toStdString();
        QSignalSpy activated(&instance, &SingleInstance::activated);
        EXPECT_EQ(SingleInstance::forwardToRunning(c.starting, {callback}), c.handedOver) << c.running << c.starting;
        if (c.handedOver) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return activated.size() == 1; }, 10000));
            EXPECT_EQ(activated.first().first().value<QList<QUrl>>(), QList<QUrl>{callback});
        } else {
            QTest::qWait(50);
            EXPECT_TRUE(activated.isEmpty());
        }
    }
}
