/*
 * Merges a file or folder tree into a destination, and offers helpers for making, removing and
 * testing paths. copy() rebuilds the protected set, opens the parent folders on both sides and
 * hands over to copyItem(), which treats one entry by its type; for a folder it goes through
 * copyDirectory(), which calls copyItem() again for the names inside. Open folders do the work,
 * while the destination path travels along as text for comparison with the protected set. That set
 * is a member replaced by each copy().
 */
#include "runtime/FileCopier.h"

#include "runtime/ConfinedFolder.h"
#include "runtime/FileSystemError.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace quorvel {

QString FileCopier::standardized(const QString& path)
{
    // cleanPath() also drops a trailing "/", so "/a/b/" becomes "/a/b" and fileName() later gives
    // "b" instead of an empty name.
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
}

bool FileCopier::entryExists(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows a link and is false when its target is gone; isSymLink() catches that case.
    return info.exists() || info.isSymLink();
}

void FileCopier::removeEntry(const QString& path)
{
    if (!entryExists(path))
        return;
    const QFileInfo info(standardized(path));
    ConfinedFolder::open(info.path()).remove(info.fileName());
}

void FileCopier::createDirectory(const QString& path)
{
    if (QFileInfo(path).isDir())
        return;
    if (!QDir().mkpath(path))
        throw FileSystemError(QStringLiteral("create the folder"), path,
                              entryExists(path) ? QStringLiteral("A file with that name exists.")
                                                : QStringLiteral("The folder could not be created."));
}

void FileCopier::copy(const QString& source, const QString& destination, const QStringList& protectedPaths)
{
    m_protected.clear();
    for (const QString& path : protectedPaths) {
        // A folder given with a trailing "/" keeps it: it protects what lies below, not itself.
        const QString clean = standardized(path);
        m_protected.insert(path.endsWith(QLatin1Char('/')) && !clean.endsWith(QLatin1Char('/')) ? clean + QLatin1Char('/')
                                                                                                : clean);
    }
    const QFileInfo from(standardized(source));
    const QFileInfo to(standardized(destination));
    if (!QFileInfo(from.path()).isDir())
        return;
    const ConfinedFolder sourceParent = ConfinedFolder::open(from.path());
    // Checked before any folder is made, so a missing source leaves the destination side
    // unchanged.
    if (sourceParent.entryType(from.fileName()) == ConfinedFolder::EntryType::Missing)
        return;
    try {
        createDirectory(to.path());
    } catch (const FileSystemError& error) {
        // The inner description becomes the reason, giving for example: Couldn’t copy to “/d/x”.
        // Couldn’t create the folder “/d”. A file with that name exists.
        throw FileSystemError(QStringLiteral("copy to"), to.filePath(), error.description());
    }
    copyItem(sourceParent, from.fileName(), ConfinedFolder::open(to.path()), to.fileName(), to.filePath());
}

bool FileCopier::isProtected(const QString& path) const
{
    for (const QString& excluded : m_protected) {
        if (path == excluded)
            return true;
        // The added "/" keeps "/d/data" from matching "/d/database". An entry already ending in
        // "/", such as "/d/data/", matches "/d/data/x" but not "/d/data".
        const QString prefix = excluded.endsWith(QLatin1Char('/')) ? excluded : excluded + QLatin1Char('/');
        if (path.startsWith(prefix))
            return true;
    }
    return false;
}

bool FileCopier::isExcluded(const QString& destination, const QSet<QString>& protectedPaths) const
{
    const QString path = standardized(destination);
    if (!entryExists(path))
        return false;
    FileCopier withSet;
    // The set is compared as given, so its paths must already be in standardized form.
    withSet.m_protected = protectedPaths;
    return withSet.isProtected(path);
}

void FileCopier::copyItem(const ConfinedFolder& from, const QString& name, const ConfinedFolder& to, const QString& targetName,
                          const QString& target)
{
    using Type = ConfinedFolder::EntryType;
    // A protected folder that exists is skipped whole. One that is missing gets created, and its
    // children, missing too, then pass the same test.
    if (isProtected(target) && to.entryType(targetName) != Type::Missing)
        return;
    switch (from.entryType(name)) {
    case Type::Missing: return;
    case Type::Folder: {
        // Opened before anything is removed, so a source that cannot be opened leaves the
        // destination entry in place.
        const ConfinedFolder source = from.folder(name);
        // A folder in place is merged into; anything else there (a link included) gives way to one.
        if (to.entryType(targetName) != Type::Folder)
            to.remove(targetName);
        copyDirectory(source, to.makeFolder(targetName), target);
        return;
    }
    case Type::File: {
        const UniqueFd file = from.openFile(name);
        struct stat status {};
        ::fstat(file.get(), &status);
        to.copyFile(targetName, file.get(), status.st_mode);
        return;
    }
    case Type::Link: qDebug().noquote() << "Left out the link" << from.pathOf(name) << "(links are not copied)"; return;
    case Type::Other: qDebug().noquote() << "Left out" << from.pathOf(name) << "(not a file or a folder)"; return;
    }
}

void FileCopier::copyDirectory(const ConfinedFolder& source, const ConfinedFolder& destination, const QString& target)
{
    for (const QString& name : source.entryNames()) {
        // Hidden entries are not copied.
        if (name.startsWith(QLatin1Char('.')))
            continue;
        copyItem(source, name, destination, name, target + QLatin1Char('/') + name);
    }
}

} // namespace quorvel
