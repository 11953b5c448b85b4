#pragma once
// Reads what the first window needs from the system on worker threads while start-up opens the
// store and builds the state: the desktop's font list (for the first text laid out) and the TLS
// library with its configuration (for the chat connection's settings). Both are guarded by Qt's
// own locks: the main thread waits only for what is left when it needs one of them first, and the
// window lays out its text once the font list has been read.

#include "ui/kit/Fonts.h"

#include <QSslConfiguration>
#include <QThread>

#include <memory>

namespace quorvel {

class StartupPreload {
public:
    // Starts reading; the application object must exist.
    StartupPreload()
        : m_tls(QThread::create([] { QSslConfiguration::defaultConfiguration(); }))
    {
        kit::Fonts::loadDatabaseInBackground();
        m_tls->start(QThread::LowPriority);
    }
    // Waits for the reading to end.
    ~StartupPreload()
    {
        kit::Fonts::waitForDatabase();
        m_tls->wait();
    }

    StartupPreload(const StartupPreload&) = delete;
    StartupPreload& operator=(const StartupPreload&) = delete;

private:
    std::unique_ptr<QThread> m_tls;
};

} // namespace quorvel
