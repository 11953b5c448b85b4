#pragma once
// Reads what the first window needs from the system on worker threads while start-up opens the
// store and builds the state: the desktop's font list (for the first text laid out) and the TLS
// library with its configuration (for the chat connection's settings). Both are guarded by Qt's
// own locks: the main thread waits only for what is left when it needs one of them first.

#include <QFontDatabase>
#include <QSslConfiguration>
#include <QThread>

#include <memory>

namespace quorvel {

class StartupPreload {
public:
    // Starts reading; the application object must exist.
    StartupPreload()
        : m_fonts(QThread::create([] { QFontDatabase::families(); }))
        , m_tls(QThread::create([] { QSslConfiguration::defaultConfiguration(); }))
    {
        m_fonts->start(QThread::LowPriority);
        m_tls->start(QThread::LowPriority);
    }
    // Waits for the reading to end.
    ~StartupPreload()
    {
        m_fonts->wait();
        m_tls->wait();
    }

    StartupPreload(const StartupPreload&) = delete;
    StartupPreload& operator=(const StartupPreload&) = delete;

private:
    std::unique_ptr<QThread> m_fonts;
    std::unique_ptr<QThread> m_tls;
};

} // namespace quorvel
