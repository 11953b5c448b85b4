#pragma once
// Reads the desktop's font list on a worker thread while start-up opens the store and builds the
// state, so the first text the window lays out does not wait on the main thread for the font
// configuration to be read. The font database serialises its own use: the main thread waits
// only for what is left when it needs fonts first.

#include <QFontDatabase>
#include <QThread>

#include <memory>

namespace quorvel {

class FontPreload {
public:
    // Starts reading; the application object must exist.
    FontPreload()
        : m_thread(QThread::create([] { QFontDatabase::families(); }))
    {
        m_thread->start(QThread::LowPriority);
    }
    // Waits for the reading to end.
    ~FontPreload() { m_thread->wait(); }

    FontPreload(const FontPreload&) = delete;
    FontPreload& operator=(const FontPreload&) = delete;

private:
    std::unique_ptr<QThread> m_thread;
};

} // namespace quorvel
