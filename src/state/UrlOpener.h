#pragma once
// Opens a web page or a local folder with the desktop's default handler. The application uses
// DesktopUrlOpener; tests record what would have been opened.

#include <QUrl>

namespace quorvel {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Hands the URL to the desktop; false when no handler took it.
    virtual bool openUrl(const QUrl& url) = 0;
};

// Opens URLs through the desktop's services (xdg-open on Linux).
class DesktopUrlOpener final : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override;
};

} // namespace quorvel
