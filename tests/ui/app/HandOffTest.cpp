// The quorvel executable as two real processes: a second start with the sign-in callback hands
// it to the running instance and exits, which signs the user in; a socket file left behind by a
// crashed instance does not keep the next one from starting and taking hand-overs.
#include "tour/StandinBrowser.h"
#include "ui/app/AppStartFixture.h"

#include "standin/StandinSignIn.h"

#include <QDir>
#include <QFile>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using namespace quorvel;
using namespace quorvel::test;

namespace {

class HandOffTest : public AppStartFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AppStartFixture::SetUp());
        m_signIn = &m_server.enableSignIn();
    }

    standin::StandinSignIn* m_signIn = nullptr;
};

// Leaves a socket file at path with nobody listening, as a killed instance does.
bool leaveStaleSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

} // namespace

TEST_F(HandOffTest, CallbackThroughASecondProcessSignsIn)
{
    try {
        m_driver->start();
        m_driver->waitForPage(QStringLiteral("login"), 60000);
        m_driver->click(QStringLiteral("loginView.signIn"));
        const QStringList opened = m_driver->openedUrls();
        ASSERT_EQ(opened.size(), 1);
        const QString callback = callbackFor(opened.first(), *m_signIn);
        ASSERT_FALSE(callback.isEmpty()) << opened.first().toStdString();

        // A callback with a state of no pending request is handed over too, and changes nothing.
        EXPECT_EQ(m_driver->runSecond({QStringLiteral("quorvel://quorvel.app?state=other&code=x")}), 0);
        EXPECT_EQ(m_driver->page(), QStringLiteral("login"));

        // As the browser does: the system starts the application with the callback URL.
        EXPECT_EQ(m_driver->runSecond({callback}), 0);
        m_driver->waitForPage(QStringLiteral("content"), 60000);
        EXPECT_EQ(m_signIn->exchanges(), 1);
        EXPECT_EQ(m_signIn->refusals(), 0);
        EXPECT_EQ(m_driver->quit(), 0) << m_driver->log().toStdString();
    } catch (const DriveError& error) {
        FAIL() << error.what() << "\n" << m_driver->log().toStdString();
    }
}

TEST_F(HandOffTest, StaleSocketDoesNotBlockStartUp)
{
    ASSERT_TRUE(leaveStaleSocket(m_driver->instanceSocket()));
    ASSERT_TRUE(QFile::exists(m_driver->instanceSocket()));
    try {
        m_driver->start();
        m_driver->waitForPage(QStringLiteral("login"), 60000);
        // The new instance took the socket over: a later start hands over to it and leaves.
        EXPECT_EQ(m_driver->runSecond({}), 0);
        EXPECT_TRUE(m_driver->isRunning());
        EXPECT_EQ(m_driver->page(), QStringLiteral("login"));
        EXPECT_EQ(m_driver->quit(), 0) << m_driver->log().toStdString();
    } catch (const DriveError& error) {
        FAIL() << error.what() << "\n" << m_driver->log().toStdString();
    }
}
