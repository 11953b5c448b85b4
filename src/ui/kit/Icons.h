#pragma once
// Pictures of the interface: the application's own images by their catalog name (our SVGs in the
// kit's resources) and the desktop's symbols by freedesktop name (symbolic variants, with
// Adwaita as the fallback theme). Both are tinted at paint time with a colour set, so they
// follow the appearance without being rebuilt.

#include "model/AssetCatalog.h"

#include <QColor>
#include <QIcon>
#include <QString>

namespace quorvel::kit {

class Icons {
public:
    // Registers the kit's resources and the fallback icon theme; called once at start-up
    // (the other operations call it themselves).
    static void initialize();

    // The application's image, tinted with a colour set at paint time.
    static QIcon image(const ImageResource& image, const ColorResource& tint = ColorResource::aPrimary);
    static QIcon image(const QString& name, const QString& tintName);
    // The application's image in its own colours (the logo).
    static QIcon imageUntinted(const ImageResource& image);
    // A desktop symbol by freedesktop name ("window-close-symbolic"), tinted at paint time.
    static QIcon symbol(const QString& freedesktopName, const ColorResource& tint = ColorResource::aPrimary);
    // The same with a fixed colour (for example white on a primary button).
    static QIcon symbol(const QString& freedesktopName, const QColor& tint);

    // The freedesktop symbol for a system-symbol name the screens use ("xmark",
    // "chevron.down", "ellipsis", ...); the name itself when it has no mapping.
    static QString freedesktopName(const QString& systemName);
    // The resource path of an application image (empty when there is no such image).
    static QString imagePath(const QString& name);
    // True when the desktop theme (or the fallback theme) has the symbol.
    static bool hasSymbol(const QString& freedesktopName);
};

} // namespace quorvel::kit
