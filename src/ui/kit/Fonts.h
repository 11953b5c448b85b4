#pragma once
// The shared text styles of the screens, in pixel sizes (semibold14 is 14 px): Inter, with Noto
// faces as fallbacks for Devanagari and Chinese, Japanese and Korean text.

#include <QFont>
#include <QStringList>

#include <functional>

class QObject;

namespace quorvel::kit {

class Fonts {
public:
    static QFont semibold30();
    static QFont semibold24();
    static QFont semibold18();
    static QFont semibold16();
    static QFont semibold14();
    static QFont medium14();
    static QFont regular14();
    static QFont regular12();
    static QFont semibold12();
    static QFont medium12();
    static QFont regular10();

    // A font of the shared families at a pixel size and weight.
    static QFont make(int pixelSize, QFont::Weight weight);
    // The families in lookup order: Inter first, then the fallbacks.
    static QStringList families();
    // Makes regular14 the application's default font.
    static void applyDefault();

    // Start-up reads the desktop's font list on a worker thread while the main thread goes on;
    // the first text laid out on the main thread would otherwise wait for that read, holding up
    // the events behind it (the replies of the session's first requests, say). `read` stands in
    // for reading the list (tests hold it back); once a read has been announced, another may start.
    static void loadDatabaseInBackground(std::function<void()> read = {});
    // Waits for the worker started above, if any.
    static void waitForDatabase();
    // Runs `work` on the main thread on a later turn of the event loop, once the font list has
    // been read when a worker is reading it; dropped when `context` is destroyed first.
    static void whenDatabaseLoaded(QObject* context, std::function<void()> work);
};

} // namespace quorvel::kit
