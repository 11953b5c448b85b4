/*
 * Finds pictures by name and wraps each one in a QIcon with a TintedIconEngine, which is told
 * where the picture comes from and which tint to use. Application images go through imagePath,
 * which maps a name to an SVG in the resources and gives an empty path when there is none. Desktop
 * symbols are passed on by name to be looked up in the icon theme. Both routes depend on
 * initialize having registered the resources and set the theme paths, so every method that touches
 * either one calls it first.
 */
#include "ui/kit/Icons.h"

#include "ui/kit/TintedIconEngine.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QHash>

// Resources of a static library are registered by name; this keeps them linked in.
static void initKitResources()
{
    // The macro declares a function at the place where it is used, so it cannot stand inside a
    // namespace; that is why this helper is at global scope.
    Q_INIT_RESOURCE(kit_images);
}

namespace quorvel::kit {

void Icons::initialize()
{
    // The lambda runs on the first call only, while the static is initialised; later calls just
    // pass the check. This makes it cheap for the other methods to call initialize every time.
    static const bool done = [] {
        initKitResources();
        // Platforms without a desktop theme plugin search only the resources: add the
        // freedesktop icon folders.
        QStringList paths = QIcon::themeSearchPaths();
        // Only folders that exist and are not listed yet are added, after the paths Qt already
        // had, so those keep their precedence.
        for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
            const QString folder = data + QStringLiteral("/icons");
            if (!paths.contains(folder) && QFileInfo(folder).isDir())
                paths.append(folder);
        }
        if (!paths.contains(QStringLiteral("/usr/share/icons")))
            paths.append(QStringLiteral("/usr/share/icons"));
        QIcon::setThemeSearchPaths(paths);
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
        // Without a desktop theme (or with only the bare hicolor one) there are no symbolic
        // icons at all: use the fallback theme itself.
        const QString desktopTheme = QIcon::themeName();
        if (desktopTheme.isEmpty() || desktopTheme == QLatin1String("hicolor"))
            QIcon::setThemeName(QStringLiteral("Adwaita"));
        return true;
    }();
    (void)done;
}

QString Icons::imagePath(const QString& name)
{
    // Without the registered resources the existence test below would fail for every name. For
    // example, "email" becomes ":/quorvel/images/email.svg".
    initialize();
    const QString path = QStringLiteral(":/quorvel/images/") + name + QStringLiteral(".svg");
    return QFile::exists(path) ? path : QString();
}

QIcon Icons::image(const QString& name, const QString& tintName)
{
    const QString path = imagePath(name);
    if (path.isEmpty())
        return QIcon();
    // QIcon takes ownership of the engine. The tint goes in as a name rather than a colour, so it
    // can be resolved at each paint; the invalid QColor means that no fixed colour is given.
    return QIcon(new TintedIconEngine(TintedIconEngine::Source::Resource, path, tintName, QColor()));
}

QIcon Icons::image(const ImageResource& image, const ColorResource& tint)
{
    return Icons::image(QString::fromLatin1(image.name), QString::fromLatin1(tint.name));
}

QIcon Icons::imageUntinted(const ImageResource& image)
{
    const QString path = imagePath(QString::fromLatin1(image.name));
    if (path.isEmpty())
        return QIcon();
    // An empty tint name together with an invalid colour asks for no tint at all.
    return QIcon(new TintedIconEngine(TintedIconEngine::Source::Resource, path, QString(), QColor()));
}

QIcon Icons::symbol(const QString& freedesktopName, const ColorResource& tint)
{
    initialize();
    // Unlike image, this does not test whether the picture exists: an unknown name still gives a
    // QIcon that is not null. Use hasSymbol to find out beforehand.
    return QIcon(
        new TintedIconEngine(TintedIconEngine::Source::ThemeIcon, freedesktopName, QString::fromLatin1(tint.name), QColor()));
}

QIcon Icons::symbol(const QString& freedesktopName, const QColor& tint)
{
    initialize();
    // Here the tint name is empty and the colour is fixed, so this icon does not follow a change
    // of appearance.
    return QIcon(new TintedIconEngine(TintedIconEngine::Source::ThemeIcon, freedesktopName, QString(), tint));
}

bool Icons::hasSymbol(const QString& freedesktopName)
{
    initialize();
    return QIcon::hasThemeIcon(freedesktopName);
}

QString Icons::freedesktopName(const QString& systemName)
{
    // Built once, on the first call. Several names may share a symbol: both forms of
    // "exclamationmark.triangle" give "dialog-warning-symbolic".
    static const QHash<QString, QString> names = {
        {QStringLiteral("xmark"), QStringLiteral("window-close-symbolic")},
        {QStringLiteral("xmark.circle.fill"), QStringLiteral("edit-clear-symbolic")},
        {QStringLiteral("ellipsis"), QStringLiteral("view-more-horizontal-symbolic")},
        {QStringLiteral("chevron.down"), QStringLiteral("pan-down-symbolic")},
        {QStringLiteral("chevron.up"), QStringLiteral("pan-up-symbolic")},
        {QStringLiteral("chevron.right"), QStringLiteral("pan-end-symbolic")},
        {QStringLiteral("chevron.left"), QStringLiteral("pan-start-symbolic")},
        {QStringLiteral("checkmark"), QStringLiteral("object-select-symbolic")},
        {QStringLiteral("checkmark.circle.fill"), QStringLiteral("emblem-ok-symbolic")},
        {QStringLiteral("checkmark.square.fill"), QStringLiteral("checkbox-checked-symbolic")},
        {QStringLiteral("square"), QStringLiteral("checkbox-symbolic")},
        {QStringLiteral("magnifyingglass"), QStringLiteral("system-search-symbolic")},
        {QStringLiteral("eye"), QStringLiteral("view-reveal-symbolic")},
        {QStringLiteral("eye.slash"), QStringLiteral("view-conceal-symbolic")},
        {QStringLiteral("arrow.up"), QStringLiteral("go-up-symbolic")},
        {QStringLiteral("arrow.down"), QStringLiteral("go-down-symbolic")},
        {QStringLiteral("arrow.right"), QStringLiteral("go-next-symbolic")},
        {QStringLiteral("arrow.left"), QStringLiteral("go-previous-symbolic")},
        {QStringLiteral("arrow.clockwise"), QStringLiteral("view-refresh-symbolic")},
        {QStringLiteral("arrow.down.circle"), QStringLiteral("folder-download-symbolic")},
        {QStringLiteral("arrow.up.circle"), QStringLiteral("software-update-available-symbolic")},
        {QStringLiteral("plus"), QStringLiteral("list-add-symbolic")},
        {QStringLiteral("minus"), QStringLiteral("list-remove-symbolic")},
        {QStringLiteral("trash"), QStringLiteral("user-trash-symbolic")},
        {QStringLiteral("doc.on.doc"), QStringLiteral("edit-copy-symbolic")},
        {QStringLiteral("exclamationmark.triangle"), QStringLiteral("dialog-warning-symbolic")},
        {QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("dialog-warning-symbolic")},
        {QStringLiteral("exclamationmark.circle"), QStringLiteral("dialog-error-symbolic")},
        {QStringLiteral("info.circle"), QStringLiteral("dialog-information-symbolic")},
        {QStringLiteral("paperplane"), QStringLiteral("mail-send-symbolic")},
        {QStringLiteral("paperplane.fill"), QStringLiteral("mail-send-symbolic")},
        {QStringLiteral("gearshape"), QStringLiteral("emblem-system-symbolic")},
        {QStringLiteral("person.crop.circle"), QStringLiteral("avatar-default-symbolic")},
        {QStringLiteral("calendar"), QStringLiteral("x-office-calendar-symbolic")},
    };
    // The second argument is the default, so a name that is already a freedesktop one passes
    // through unchanged, while "xmark" gives "window-close-symbolic".
    return names.value(systemName, systemName);
}

} // namespace quorvel::kit
