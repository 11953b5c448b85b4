#pragma once
// A folder held open by its descriptor, in which every path is resolved beneath it one component
// at a time (openat with O_NOFOLLOW), never through a symbolic link. Every file operation of the
// application inside an agent's folder goes through it: the agent may plant links there, or swap a
// folder for a link while the application works, and neither leads the application outside.
//
// A link where a folder is needed is refused with a FileSystemError; a file that is written
// replaces whatever entry has its name, a link included, without following it; a file is read only
// when it is a regular file; removal never descends through a link. Paths are relative and
// "/"-separated; "" names the folder itself; absolute paths and ".." components are refused.
// Safe to use from a worker thread.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <functional>
#include <utility>

namespace quorvel {

// A file descriptor closed with its owner.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : m_fd(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd();

    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }
    int release();

private:
    int m_fd = -1;
};

class ConfinedFolder {
public:
    enum class EntryType { Missing, File, Folder, Link, Other };

    // Opens the folder at `path`, a path the application chose (an agent's folder, the data
    // directory, a staging folder): it is trusted and resolved as the system does.
    static ConfinedFolder open(const QString& path);

    // The folder's path, as given (used in messages and for the caller's own bookkeeping).
    const QString& path() const { return m_path; }
    // The path of an entry beneath the folder, for messages.
    QString pathOf(const QString& relative) const;
    int descriptor() const { return m_fd.get(); }

    // What is at `relative`, the last component not followed; Missing when nothing is there.
    // A link among the folders leading to it is refused.
    EntryType entryType(const QString& relative) const;
    // The subfolder at `relative`; refused when it or a folder leading to it is missing, a link or
    // not a folder.
    ConfinedFolder folder(const QString& relative) const;
    // The same, creating the missing folders (created folders get the usual mode, 0777 less umask).
    ConfinedFolder makeFolder(const QString& relative) const;
    // The names of the entries (without "." and ".."), sorted.
    QStringList entryNames() const;

    // Opens the regular file at `relative` for reading; a link, a folder, a device or a pipe is
    // refused (a pipe is never waited on).
    UniqueFd openFile(const QString& relative) const;
    // Writes `bytes` to `relative` atomically: a complete new file takes the entry's place, a link
    // or a folder that was there included. The folder holding it must exist.
    void writeFile(const QString& relative, const QByteArray& bytes) const;
    // Copies the rest of the open file `source` to `relative` the same way, with `mode` (less the
    // umask, like every file made here).
    void copyFile(const QString& relative, int source, mode_t mode) const;
    // Removes the entry at `relative`; a folder with everything in it, links removed as links.
    // Nothing there is no error.
    void remove(const QString& relative) const;

private:
    ConfinedFolder(UniqueFd fd, QString path) : m_fd(std::move(fd)), m_path(std::move(path)) {}

    // The folder that holds the entry `relative`, and the entry's name.
    std::pair<ConfinedFolder, QByteArray> parentOf(const QString& relative, const QString& action) const;
    void replaceWithNewFile(const QString& relative, const std::function<void(int fd, const QString& place)>& fill,
                            mode_t mode) const;
    static void removeEntry(int parent, const QByteArray& name, const QString& place);

    UniqueFd m_fd;
    QString m_path;
};

} // namespace quorvel
