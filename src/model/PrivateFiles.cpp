#include "model/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {

bool PrivateFiles::restrict(const QString& path)
{
    return restrictAt(AT_FDCWD, path);
}

bool PrivateFiles::restrictAt(int directoryFd, const QString& name)
{
    // The entry is opened without following a last link and changed through its descriptor, so a
    // link swapped in after a check cannot redirect the change.
    const int fd = ::openat(directoryFd, QFile::encodeName(name).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool done = false;
    if (::fstat(fd, &st) == 0 && (S_ISDIR(st.st_mode) || S_ISREG(st.st_mode))) {
        const mode_t mode = S_ISDIR(st.st_mode) ? folderMode : fileMode;
        // A descriptor opened with O_PATH cannot be changed itself, but its /proc entry can: it
        // names the very file that was opened.
        done = (st.st_mode & 07777) == mode || ::chmod(("/proc/self/fd/" + std::to_string(fd)).c_str(), mode) == 0;
    }
    ::close(fd);
    return done;
}

bool PrivateFiles::makeFolder(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        if (!QDir().mkpath(info.absolutePath()))
            return false;
        if (::mkdir(QFile::encodeName(path).constData(), folderMode) != 0 && errno != EEXIST)
            return false;
    }
    return restrict(path);
}

bool PrivateFiles::makeFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        if (!QDir().mkpath(info.absolutePath()))
            return false;
        const int fd
            = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, fileMode);
        if (fd >= 0)
            ::close(fd);
        else if (errno != EEXIST)
            return false;
    }
    return restrict(path);
}

} // namespace quorvel
