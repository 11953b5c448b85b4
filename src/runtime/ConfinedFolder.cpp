/*
 * Gives file access beneath one opened folder without following links there. A relative path is
 * split into components, and its folders are opened one below the other from the held descriptor,
 * so a link in a folder's place stops the walk instead of redirecting it. The last component is
 * then handled by name relative to its parent's descriptor: looked at, opened, replaced or
 * removed. Writing and copying share one routine that fills a temporary file and renames it into
 * place, and that routine uses the recursive removal when a folder is in the way. Path strings
 * serve messages and the path a new ConfinedFolder carries, while the system calls beneath the
 * folder work on descriptors.
 */
#include "runtime/ConfinedFolder.h"

#include "runtime/FileSystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace quorvel {

namespace {

const QString kLinkRefused = QStringLiteral("A link is in its place, and links are not followed here.");

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why `name` in `parent` could not be used, given the errno of the failed call: a link there is
// named as such, since O_NOFOLLOW reports it in several ways.
QString reasonFor(int parent, const QByteArray& name, int error)
{
    // The errno arrives as a parameter, so this second look at the entry cannot disturb it. If the
    // look itself fails, the plain system text for the original error is used.
    struct stat status {};
    if (::fstatat(parent, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(status.st_mode))
            return kLinkRefused;
        // ENOTDIR alone does not say what is wrong: a regular file "data" where the folder "data"
        // is expected gets this clearer text.
        if (error == ENOTDIR && !S_ISDIR(status.st_mode))
            return QStringLiteral("Something other than a folder is in its place.");
    }
    return errorText(error);
}

// The components of a relative path; "." and empty components are dropped.
QList<QByteArray> componentsOf(const QString& relative, const QString& place, const QString& action)
{
    // Checked before the split, which drops empty parts: "/etc/x" would otherwise turn into
    // "etc/x" and be looked up inside the folder.
    if (relative.startsWith(QLatin1Char('/')))
        throw FileSystemError(action, place, QStringLiteral("The path is absolute."));
    QList<QByteArray> parts;
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Refused even where the path would end inside, as in "data/../code": O_NOFOLLOW does not
        // stop "..", so openat would climb out of the folder.
        if (part == QLatin1String(".."))
            throw FileSystemError(action, place, QStringLiteral("The path leads outside its folder."));
        if (part != QLatin1String("."))
            parts.append(QFile::encodeName(part));
    }
    return parts;
}

// O_NOFOLLOW guards just the last component of a path, so `name` must be a single component; with
// "a/b" a link at "a" would be followed. On failure the result is invalid and errno tells why.
UniqueFd openSubfolder(int parent, const QByteArray& name)
{
    return UniqueFd(::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// The copy refers to the same open folder but is closed on its own, so a walk can replace and
// close its current folder while the caller's descriptor stays open.
UniqueFd duplicate(int fd)
{
    UniqueFd copy(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (!copy.isValid())
        throw FileSystemError(QStringLiteral("open"), QString(), errorText(errno));
    return copy;
}

// Opens the folders `parts` one below the other, starting at `start`, creating the missing ones
// when `create`. On failure the descriptor is invalid, `failed` is the index of the part that
// could not be opened, `parent` the folder holding it and `error` the errno.
struct Walk {
    UniqueFd folder;
    UniqueFd parent;
    // Stays -1 on success, so it may be used as an index into the parts only when `folder` is
    // invalid.
    qsizetype failed = -1;
    int error = 0;
};

// For "a/b/c" with "b" missing and `create` off, "a" is opened, then the walk ends with failed =
// 1, `parent` holding "a" and error = ENOENT. With no parts the result is a duplicate of `start`.
// Folders created before a failure are left in place.
Walk walk(int start, const QList<QByteArray>& parts, bool create)
{
    Walk result;
    result.folder = duplicate(start);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // EEXIST is accepted because the open that follows decides: an existing folder passes,
        // while a link or a file at that name fails there. The umask narrows 0777.
        if (create && ::mkdirat(result.folder.get(), parts[i].constData(), 0777) != 0 && errno != EEXIST) {
            result.error = errno;
        } else {
            UniqueFd next = openSubfolder(result.folder.get(), parts[i]);
            if (next.isValid()) {
                result.folder = std::move(next);
                continue;
            }
            result.error = errno;
        }
        result.failed = i;
        result.parent = std::move(result.folder);
        return result;
    }
    return result;
}

// Names are kept as raw bytes so that removal addresses exactly the entry listed, even when its
// name does not survive decoding to a QString and back.
QList<QByteArray> rawEntryNames(int folder, const QString& place)
{
    // A descriptor of its own, so that reading the listing moves no shared offset.
    UniqueFd listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* dir = listing.isValid() ? ::fdopendir(listing.get()) : nullptr;
    if (!dir)
        throw FileSystemError(QStringLiteral("list the folder"), place, errorText(errno));
    // After a successful fdopendir the descriptor belongs to `dir` and closedir closes it; keeping
    // it here as well would close it twice.
    listing.release();
    QList<QByteArray> names;
    // readdir returns null both at the end and on failure; only errno tells the two apart, so it
    // is cleared first.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    // Saved before closedir, which may change errno.
    const int error = errno;
    ::closedir(dir);
    if (error != 0)
        throw FileSystemError(QStringLiteral("list the folder"), place, errorText(error));
    // Directory order depends on the file system; sorting by bytes makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept
{
    // Without this test a self-move would close the descriptor and then keep its number, which the
    // system may already have given to another file.
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.release();
    }
    return *this;
}

UniqueFd::~UniqueFd()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// Hands ownership to the caller, who must close the descriptor; the destructor then finds -1 and
// does nothing.
int UniqueFd::release()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

ConfinedFolder ConfinedFolder::open(const QString& path)
{
    // The path is the application's own (the data directory may well be reached through a link
    // the user made); only what lies beneath the folder is the agent's.
    const QString clean = QDir::cleanPath(path);
    const QByteArray bytes = QFile::encodeName(clean);
    UniqueFd fd(::open(bytes.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.isValid())
        throw FileSystemError(QStringLiteral("open the folder"), clean, reasonFor(AT_FDCWD, bytes, errno));
    return ConfinedFolder(std::move(fd), clean);
}

// Works on text alone and touches no file. With the folder "/d", "x/./y" gives "/d/x/y", and "" or
// "." gives "/d". It does not refuse "..", which is left to componentsOf.
QString ConfinedFolder::pathOf(const QString& relative) const
{
    const QString clean = QDir::cleanPath(relative);
    return clean.isEmpty() || clean == QLatin1String(".") ? m_path : m_path + QLatin1Char('/') + clean;
}

// Describes the entry itself, so a link to a folder is a Link. A missing parent also gives
// Missing, but a link or a file in a parent's place throws.
ConfinedFolder::EntryType ConfinedFolder::entryType(const QString& relative) const
{
    const QString place = pathOf(relative);
    QList<QByteArray> parts = componentsOf(relative, place, QStringLiteral("look at"));
    if (parts.isEmpty())
        return EntryType::Folder;
    const QByteArray name = parts.takeLast();
    const Walk parent = walk(m_fd.get(), parts, false);
    if (!parent.folder.isValid()) {
        if (parent.error == ENOENT)
            return EntryType::Missing;
        throw FileSystemError(QStringLiteral("look at"), place,
                              reasonFor(parent.parent.get(), parts[parent.failed], parent.error));
    }
    struct stat status {};
    if (::fstatat(parent.folder.get(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return EntryType::Missing;
        throw FileSystemError(QStringLiteral("look at"), place, errorText(errno));
    }
    if (S_ISLNK(status.st_mode))
        return EntryType::Link;
    if (S_ISDIR(status.st_mode))
        return EntryType::Folder;
    return S_ISREG(status.st_mode) ? EntryType::File : EntryType::Other;
}

// An empty path or "." gives a second, independently owned handle on this same folder.
ConfinedFolder ConfinedFolder::folder(const QString& relative) const
{
    const QString place = pathOf(relative);
    const QList<QByteArray> parts = componentsOf(relative, place, QStringLiteral("open the folder"));
    Walk result = walk(m_fd.get(), parts, false);
    if (!result.folder.isValid())
        throw FileSystemError(QStringLiteral("open the folder"), place,
                              reasonFor(result.parent.get(), parts[result.failed], result.error));
    return ConfinedFolder(std::move(result.folder), place);
}

// Existing folders along the path are accepted, so a repeated call succeeds.
ConfinedFolder ConfinedFolder::makeFolder(const QString& relative) const
{
    const QString place = pathOf(relative);
    const QList<QByteArray> parts = componentsOf(relative, place, QStringLiteral("create the folder"));
    Walk result = walk(m_fd.get(), parts, true);
    if (!result.folder.isValid())
        throw FileSystemError(QStringLiteral("create the folder"), place,
                              reasonFor(result.parent.get(), parts[result.failed], result.error));
    return ConfinedFolder(std::move(result.folder), place);
}

QStringList ConfinedFolder::entryNames() const
{
    QStringList names;
    for (const QByteArray& name : rawEntryNames(m_fd.get(), m_path))
        names.append(QFile::decodeName(name));
    return names;
}

// Splits "data/a.txt" into the opened folder "data" and the name "a.txt". The returned folder owns
// its descriptor and must outlive the calls that use the name with it.
std::pair<ConfinedFolder, QByteArray> ConfinedFolder::parentOf(const QString& relative, const QString& action) const
{
    const QString place = pathOf(relative);
    QList<QByteArray> parts = componentsOf(relative, place, action);
    if (parts.isEmpty())
        throw FileSystemError(action, place, QStringLiteral("It is the folder itself."));
    const QByteArray name = parts.takeLast();
    Walk result = walk(m_fd.get(), parts, false);
    if (!result.folder.isValid())
        throw FileSystemError(action, place, reasonFor(result.parent.get(), parts[result.failed], result.error));
    return {ConfinedFolder(std::move(result.folder), QFileInfo(place).path()), name};
}

UniqueFd ConfinedFolder::openFile(const QString& relative) const
{
    const QString place = pathOf(relative);
    const auto [parent, name] = parentOf(relative, QStringLiteral("read"));
    // Looked at first, so that nothing but a regular file is ever opened (a pipe would block).
    struct stat status {};
    if (::fstatat(parent.descriptor(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        throw FileSystemError(QStringLiteral("read"), place, errorText(errno));
    if (S_ISLNK(status.st_mode))
        throw FileSystemError(QStringLiteral("read"), place, kLinkRefused);
    if (!S_ISREG(status.st_mode))
        throw FileSystemError(QStringLiteral("read"), place, QStringLiteral("It is not a regular file."));
    // If a pipe was swapped in after the look above, O_NONBLOCK keeps the open from waiting for a
    // writer, and O_NOCTTY keeps a terminal from becoming the controlling one. The flag is cleared
    // again once the file is known to be regular, so the caller gets ordinary blocking reads.
    UniqueFd fd(::openat(parent.descriptor(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.isValid())
        throw FileSystemError(QStringLiteral("read"), place, reasonFor(parent.descriptor(), name, errno));
    // It may have been swapped since it was looked at.
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
        throw FileSystemError(QStringLiteral("read"), place, QStringLiteral("It is not a regular file."));
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// `fill` writes to the descriptor it is given, must leave it open, and throws to give up. Until
// the rename the existing entry is untouched, so a failed fill leaves the old content. The umask
// narrows `mode`.
void ConfinedFolder::replaceWithNewFile(const QString& relative, const std::function<void(int fd, const QString& place)>& fill,
                                        mode_t mode) const
{
    const QString place = pathOf(relative);
    const auto [parent, name] = parentOf(relative, QStringLiteral("write"));
    const int dir = parent.descriptor();

    // The new content goes to a hidden file of its own beside the entry and is renamed over it
    // when complete: the rename replaces a link itself, never what it points to.
    static std::atomic<unsigned> counter{0};
    QByteArray temporary;
    UniqueFd out;
    for (int attempt = 0; !out.isValid(); ++attempt) {
        // The process id separates processes and the atomic counter separates threads; O_EXCL
        // below rejects a name that exists all the same, so no existing file is written to.
        temporary = ".quorvel-new-" + QByteArray::number(::getpid()) + '-' + QByteArray::number(counter++);
        out = UniqueFd(::openat(dir, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        // Only a taken name is worth another try with the next counter value; another error, or a
        // name still taken at attempt 101, ends the loop.
        if (!out.isValid() && (errno != EEXIST || attempt > 100))
            throw FileSystemError(QStringLiteral("write"), place, errorText(errno));
    }
    try {
        fill(out.get(), place);
        // Closed before the rename because close can still report a write error. The descriptor is
        // released first, so the destructor does not close it again when this throws.
        if (::close(out.release()) != 0)
            throw FileSystemError(QStringLiteral("write"), place, errorText(errno));
        if (::renameat(dir, temporary.constData(), dir, name.constData()) != 0) {
            // A folder in its place cannot be renamed over: it goes first.
            if (errno != EISDIR && errno != ENOTEMPTY && errno != EEXIST)
                throw FileSystemError(QStringLiteral("write"), place, errorText(errno));
            // Unlike the plain rename, this path has a moment in which nothing is at the name.
            removeEntry(dir, name, place);
            if (::renameat(dir, temporary.constData(), dir, name.constData()) != 0)
                throw FileSystemError(QStringLiteral("write"), place, errorText(errno));
        }
    } catch (...) {
        ::unlinkat(dir, temporary.constData(), 0);
        throw;
    }
}

// Empty `bytes` skip the loop and leave an empty file.
void ConfinedFolder::writeFile(const QString& relative, const QByteArray& bytes) const
{
    replaceWithNewFile(
        relative,
        [&bytes](int fd, const QString& place) {
            qsizetype done = 0;
            while (done < bytes.size()) {
                const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
                if (written < 0 && errno == EINTR)
                    continue;
                if (written < 0)
                    throw FileSystemError(QStringLiteral("write"), place, errorText(errno));
                // write may take less than it was offered: if 4096 of 10000 bytes go out, the next
                // round starts at offset 4096 with 5904 left.
                done += written;
            }
        },
        0666);
}

// Reads `source` from its current offset to its end and leaves it open for the caller.
void ConfinedFolder::copyFile(const QString& relative, int source, mode_t mode) const
{
    replaceWithNewFile(
        relative,
        [source](int fd, const QString& place) {
            char buffer[64 * 1024];
            for (;;) {
                const ssize_t got = ::read(source, buffer, sizeof buffer);
                if (got < 0 && errno == EINTR)
                    continue;
                if (got < 0)
                    throw FileSystemError(QStringLiteral("copy to"), place, errorText(errno));
                if (got == 0)
                    break;
                // One read may need several writes; the buffer must be written out completely
                // before the next read overwrites it.
                ssize_t done = 0;
                while (done < got) {
                    const ssize_t written = ::write(fd, buffer + done, size_t(got - done));
                    if (written < 0 && errno == EINTR)
                        continue;
                    if (written < 0)
                        throw FileSystemError(QStringLiteral("copy to"), place, errorText(errno));
                    done += written;
                }
            }
        },
        mode & 0777);
}

// Removes a file, a link or a whole folder tree. An entry that is missing, or whose parent is
// missing, counts as removed.
void ConfinedFolder::remove(const QString& relative) const
{
    const QString place = pathOf(relative);
    QList<QByteArray> parts = componentsOf(relative, place, QStringLiteral("remove"));
    if (parts.isEmpty())
        throw FileSystemError(QStringLiteral("remove"), place, QStringLiteral("It is the folder itself."));
    const QByteArray name = parts.takeLast();
    const Walk parent = walk(m_fd.get(), parts, false);
    if (!parent.folder.isValid()) {
        if (parent.error == ENOENT)
            return;
        throw FileSystemError(QStringLiteral("remove"), place,
                              reasonFor(parent.parent.get(), parts[parent.failed], parent.error));
    }
    removeEntry(parent.folder.get(), name, place);
}

// Works depth first, since a folder can be removed only when empty. The listing is closed before
// the recursion starts, so a level keeps one descriptor open. The first failure throws, and what
// was removed before it stays removed.
void ConfinedFolder::removeEntry(int parent, const QByteArray& name, const QString& place)
{
    struct stat status {};
    if (::fstatat(parent, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return;
        throw FileSystemError(QStringLiteral("remove"), place, errorText(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        // Opened without following, so a folder swapped for a link meanwhile is not entered: the
        // link is then removed as a link below.
        const UniqueFd folder = openSubfolder(parent, name);
        if (folder.isValid()) {
            for (const QByteArray& child : rawEntryNames(folder.get(), place))
                removeEntry(folder.get(), child, place + QLatin1Char('/') + QFile::decodeName(child));
            // An entry added after the listing makes this fail as not empty, which is reported
            // rather than retried.
            if (::unlinkat(parent, name.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT)
                return;
            throw FileSystemError(QStringLiteral("remove"), place, errorText(errno));
        }
    }
    // Reached for files, links and folders that could not be opened. Without AT_REMOVEDIR a folder
    // is not removed, so an unreadable one ends in the error below.
    if (::unlinkat(parent, name.constData(), 0) != 0 && errno != ENOENT)
        throw FileSystemError(QStringLiteral("remove"), place, errorText(errno));
}

} // namespace quorvel
