#pragma once
// Reads what the first window needs from the system on worker threads while start-up opens the
// store and builds the state and the window: the desktop's font list (for the first text laid
// out), and the libraries start-up would otherwise load on the main thread one after another:
// the SQLite driver (the store), the TLS library with its default configuration (the chat
// connection's settings), the SVG icon engine (the desktop's symbols) and the Secret Service
// client (the stored secrets). Loading a library is guarded by the dynamic loader and Qt's own
// locks: the main thread finds each one loaded, or waits only for what is left of it.

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLibrary>
#include <QSslConfiguration>
#include <QThread>

#include <memory>

namespace quorvel {

class StartupPreload {
public:
    // Starts reading; the application object must exist.
    StartupPreload()
        : m_fonts(QThread::create([] { QFontDatabase::families(); }))
        , m_libraries(QThread::create([] { loadLibraries(); }))
    {
        m_fonts->start();
        m_libraries->start();
    }
    // Waits for the reading to end.
    ~StartupPreload()
    {
        m_fonts->wait();
        m_libraries->wait();
    }

    StartupPreload(const StartupPreload&) = delete;
    StartupPreload& operator=(const StartupPreload&) = delete;

private:
    // In the order start-up needs them.
    static void loadLibraries()
    {
        loadPlugin(QStringLiteral("sqldrivers/libqsqlite.so"));
        // Builds the default TLS configuration (the backend, its ciphers and curves) once for
        // the process; the state only copies it.
        QSslConfiguration::defaultConfiguration();
        loadPlugin(QStringLiteral("iconengines/libqsvgicon.so"));
        QLibrary secrets(QStringLiteral("secret-1"), 0);
        secrets.load();
    }

    // Loads a Qt plugin's library from the first plugin folder that has it; Qt's plugin loader
    // later finds it loaded. A plugin that is missing is left to that loader to report.
    static void loadPlugin(const QString& relativePath)
    {
        for (const QString& folder : QCoreApplication::libraryPaths()) {
            const QString path = folder + QLatin1Char('/') + relativePath;
            if (QFileInfo::exists(path)) {
                QLibrary plugin(path);
                plugin.load();
                return;
            }
        }
    }

    std::unique_ptr<QThread> m_fonts;
    std::unique_ptr<QThread> m_libraries;
};

} // namespace quorvel
