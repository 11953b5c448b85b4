// GoogleTest entry point that runs every test inside a Qt application object, so tests can
// use the event loop, QSignalSpy and coroutines resumed on the main thread.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>
#ifdef QUORVEL_TEST_GUI
#include <QGuiApplication>
#endif
#ifdef QUORVEL_TEST_WIDGETS
#include <QApplication>
#endif

int main(int argc, char** argv)
{
#ifdef QUORVEL_TEST_GUI
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // Keep tests away from the user's real settings, keyring and data.
    QStandardPaths::setTestModeEnabled(true);
    QUORVEL_TEST_APP app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
