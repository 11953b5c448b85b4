#include "runtime/FileCopier.h"

#include "runtime/FileSystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quorvel {

QString FileCopier::standardized(const QString& path)
{
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
}

bool FileCopier::entryExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

void FileCopier::removeEntry(const QString& path)
{
    const QFileInfo info(path);
    bool removed = false;
    if (info.isDir() && !info.isSymLink())
        removed = QDir(path).removeRecursively();
    else
        removed = QFile::remove(path) || !entryExists(path);
    if (!removed)
        throw FileSystemError(QStringLiteral("remove"), path, QStringLiteral("The item could not be removed."));
}

void FileCopier::createDirectory(const QString& path)
{
    if (QFileInfo(path).isDir())
        return;
    if (!QDir().mkpath(path))
        throw FileSystemError(QStringLiteral("create the folder"), path,
            entryExists(path) ? QStringLiteral("A file with that name exists.") : QStringLiteral("The folder could not be created."));
}

void FileCopier::copy(const QString& source, const QString& destination, const QStringList& protectedPaths)
{
    QSet<QString> excluded;
    for (const QString& path : protectedPaths) {
        // A folder given with a trailing "/" keeps it: it protects what lies below, not itself.
        const QString clean = standardized(path);
        excluded.insert(path.endsWith(QLatin1Char('/')) && !clean.endsWith(QLatin1Char('/')) ? clean + QLatin1Char('/') : clean);
    }
    copyItem(standardized(source), standardized(destination), excluded);
}

bool FileCopier::isExcluded(const QString& destination, const QSet<QString>& protectedPaths) const
{
    const QString path = standardized(destination);
    if (!entryExists(path))
        return false;
    for (const QString& excluded : protectedPaths) {
        if (path == excluded)
            return true;
        const QString prefix = excluded.endsWith(QLatin1Char('/')) ? excluded : excluded + QLatin1Char('/');
        if (path.startsWith(prefix))
            return true;
    }
    return false;
}

void FileCopier::copyItem(const QString& source, const QString& destination, const QSet<QString>& protectedPaths)
{
    if (isExcluded(destination, protectedPaths))
        return;
    const QFileInfo info(source);
    if (!info.exists())
        return;
    if (info.isDir()) {
        copyDirectory(source, destination, protectedPaths);
        return;
    }
    createParentDirectory(destination);
    replaceItem(source, destination);
}

void FileCopier::replaceItem(const QString& source, const QString& destination)
{
    if (entryExists(destination))
        removeEntry(destination);
    QFile file(source);
    if (!file.copy(destination))
        throw FileSystemError(QStringLiteral("copy “%1” to").arg(source), destination, file.errorString());
}

void FileCopier::createParentDirectory(const QString& destination)
{
    const QString parent = QFileInfo(destination).path();
    if (!entryExists(parent))
        createDirectory(parent);
}

void FileCopier::copyDirectory(const QString& source, const QString& destination, const QSet<QString>& protectedPaths)
{
    const QFileInfo target(destination);
    if (!(target.isDir() && !target.isSymLink())) {
        if (entryExists(destination))
            removeEntry(destination);
        createDirectory(destination);
    }

    QDir dir(source);
    if (!dir.isReadable())
        throw FileSystemError(QStringLiteral("list the folder"), source, QStringLiteral("The folder cannot be read."));
    // Without QDir::Hidden, names that begin with "." are not listed.
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString entryTarget = destination + QLatin1Char('/') + entry.fileName();
        if (isExcluded(entryTarget, protectedPaths))
            continue;
        if (!entry.exists())
            continue;
        if (entry.isDir()) {
            copyDirectory(entry.filePath(), entryTarget, protectedPaths);
        } else {
            createParentDirectory(entryTarget);
            replaceItem(entry.filePath(), entryTarget);
        }
    }
}

} // namespace quorvel
