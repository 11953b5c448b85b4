#pragma once
// Recursive copier that merges a file or a folder tree into a destination while leaving protected
// destinations alone. All paths are plain file-system paths.
//
// The net effect of copy(): files are replaced, folders are merged, nothing in the destination that
// the source lacks is removed, hidden entries inside folders are not copied, and existing
// destinations at or under a protected path are left untouched while missing ones are created.
// Every failure is thrown as FileSystemError; what was copied before it remains.

#include <QSet>
#include <QString>
#include <QStringList>

namespace quorvel {

class FileCopier {
public:
    FileCopier() = default;
    virtual ~FileCopier() = default;

    // Copies a file or a whole tree from `source` to `destination`, merging into what is there.
    // A source that does not exist copies nothing. A source whose own name begins with "." is copied.
    virtual void copy(const QString& source, const QString& destination, const QStringList& protectedPaths = {});

    // One item (file or folder).
    virtual void copyItem(const QString& source, const QString& destination, const QSet<QString>& protectedPaths);
    // Replaces the destination with a copy of the source file.
    virtual void replaceItem(const QString& source, const QString& destination);
    // One folder level, recursing; hidden entries are skipped.
    virtual void copyDirectory(const QString& source, const QString& destination, const QSet<QString>& protectedPaths);
    // Makes sure the destination's parent folder exists.
    virtual void createParentDirectory(const QString& destination);
    // Whether the destination must be left alone: something exists there and it is a protected
    // path or lies below one. A missing destination is never protected.
    virtual bool isExcluded(const QString& destination, const QSet<QString>& protectedPaths) const;

    // The absolute path with "." and ".." resolved (lexically, symbolic links are not followed).
    static QString standardized(const QString& path);
    // Whether anything exists at the path, a dangling symbolic link included.
    static bool entryExists(const QString& path);
    // Removes whatever is at the path (file, link or whole folder); throws on failure.
    static void removeEntry(const QString& path);
    // Creates the folder with all missing parents; throws on failure.
    static void createDirectory(const QString& path);
};

} // namespace quorvel
