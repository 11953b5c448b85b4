/*
 * Passes the URL to Qt's desktop services and returns their answer unchanged.
 */
#include "state/UrlOpener.h"

#include <QDesktopServices>

namespace quorvel {

bool DesktopUrlOpener::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace quorvel
