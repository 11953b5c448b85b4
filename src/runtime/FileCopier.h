#pragma once
// Recursive copier that merges a file or a folder tree into a destination while leaving protected
// destinations alone. All paths are plain file-system paths.
//
// The net effect of copy(): files are replaced, folders are merged, nothing in the destination that
// the source lacks is removed, hidden entries inside folders are not copied, and existing
// destinations at or under a protected path are left untouched while missing ones are created.
// Every failure is thrown as FileSystemError; what was copied before it remains.
//
// The folders holding the source and the destination are trusted; from the source's and the
// destination's own names on, everything is reached through ConfinedFolder, so no link is ever
// followed: links (and pipes, sockets, devices) in the source are left out with a debug line, and
// a link in the destination is replaced like any other entry in the way.

#include <QSet>
#include <QString>
#include <QStringList>

namespace quorvel {

class ConfinedFolder;

class FileCopier {
public:
    // Copies a file or a whole tree from `source` to `destination`, merging into what is there.
    // A source that does not exist copies nothing. A source whose own name begins with "." is copied.
    void copy(const QString& source, const QString& destination, const QStringList& protectedPaths = {});

    // Whether the destination must be left alone: something exists there and it is a protected
    // path or lies below one. A missing destination is never protected.
    bool isExcluded(const QString& destination, const QSet<QString>& protectedPaths) const;

    // The absolute path with "." and ".." resolved (lexically, symbolic links are not followed).
    static QString standardized(const QString& path);
    // Whether anything exists at the path, a dangling symbolic link included.
    static bool entryExists(const QString& path);
    // Removes whatever is at the path (file, link or whole folder, never descending through a
    // link); throws on failure.
    static void removeEntry(const QString& path);
    // Creates the folder with all missing parents; throws on failure.
    static void createDirectory(const QString& path);

private:
    // One item: `name` in `from` to `targetName` in `to`, whose path is `target`.
    void copyItem(const ConfinedFolder& from, const QString& name, const ConfinedFolder& to, const QString& targetName,
                  const QString& target);
    void copyDirectory(const ConfinedFolder& source, const ConfinedFolder& destination, const QString& target);
    bool isProtected(const QString& path) const;

    QSet<QString> m_protected;
};

} // namespace quorvel
