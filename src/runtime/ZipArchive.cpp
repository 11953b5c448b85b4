#include "runtime/ZipArchive.h"

#include "runtime/ZipError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace quorvel {

namespace {

QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString archiveErrorText(zip_t* archive)
{
    return QString::fromUtf8(zip_error_strerror(zip_get_error(archive)));
}

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchiveHandle = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using EntryHandle = std::unique_ptr<zip_file_t, EntryCloser>;

struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Whether `path` is `root` or lies below it (both cleaned, absolute).
bool isInside(const QString& path, const QString& root)
{
    return path == root || path.startsWith(root == QLatin1String("/") ? root : root + QLatin1Char('/'));
}

void addFolder(zip_t* archive, const QString& folder, const QString& prefix)
{
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString name = prefix + entry.fileName();
        if (entry.isDir()) {
            const QByteArray entryName = (name + QLatin1Char('/')).toUtf8();
            const zip_int64_t index = zip_dir_add(archive, entryName.constData(), ZIP_FL_ENC_UTF_8);
            if (index < 0)
                throw ZipError(QStringLiteral("Couldn’t add “%1” to the archive: %2").arg(name, archiveErrorText(archive)));
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (S_IFDIR | 0755u) << 16);
            addFolder(archive, entry.filePath(), name + QLatin1Char('/'));
            continue;
        }
        const QByteArray path = QFile::encodeName(entry.filePath());
        zip_source_t* source = zip_source_file_create(path.constData(), 0, 0, nullptr);
        if (!source)
            throw ZipError(QStringLiteral("Couldn’t read “%1” for the archive.").arg(entry.filePath()));
        const QByteArray entryName = name.toUtf8();
        const zip_int64_t index = zip_file_add(archive, entryName.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            throw ZipError(QStringLiteral("Couldn’t add “%1” to the archive: %2").arg(name, archiveErrorText(archive)));
        }
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
        const mode_t mode = entry.isExecutable() ? 0755 : 0644;
        zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (S_IFREG | mode) << 16);
    }
}

class Extractor {
public:
    Extractor(zip_t* archive, QString root, const ZipArchive::Progress& progress, QString topFolder)
        : m_archive(archive), m_root(std::move(root)), m_progress(progress), m_topFolder(std::move(topFolder))
    {
    }

    void run()
    {
        try {
            const zip_int64_t count = zip_get_num_entries(m_archive, 0);
            std::vector<zip_stat_t> stats(size_t(count > 0 ? count : 0));
            for (zip_int64_t i = 0; i < count; ++i) {
                zip_stat_init(&stats[size_t(i)]);
                if (zip_stat_index(m_archive, zip_uint64_t(i), 0, &stats[size_t(i)]) != 0)
                    throw ZipError(QStringLiteral("The archive is damaged: %1").arg(archiveErrorText(m_archive)));
                m_total += (stats[size_t(i)].valid & ZIP_STAT_SIZE) ? stats[size_t(i)].size : 0;
            }
            report();
            for (zip_int64_t i = 0; i < count; ++i)
                extractEntry(zip_uint64_t(i));
            verifyLinks();
        } catch (...) {
            undo();
            throw;
        }
        dropBackups();
        if (m_progress)
            m_progress(1.0);
    }

private:
    void report()
    {
        if (m_progress)
            m_progress(m_total == 0 ? 0.0 : double(m_done) / double(m_total));
    }

    // The cleaned relative path of an entry, or a refusal.
    QString checkedName(const QString& name) const
    {
        if (name.contains(QChar(0)))
            throw ZipError(QStringLiteral("The archive holds an entry with a NUL byte in its name."));
        if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
            throw ZipError(QStringLiteral("The archive holds an entry with an absolute name: “%1”.").arg(name));
        QStringList parts;
        for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            if (part == QLatin1String(".."))
                throw ZipError(QStringLiteral("The archive holds an entry that leads outside its folder: “%1”.").arg(name));
            if (part != QLatin1String("."))
                parts.append(part);
        }
        if (!m_topFolder.isEmpty() && (parts.isEmpty() || parts.first() != m_topFolder))
            throw ZipError(QStringLiteral("The archive holds “%1” outside its folder “%2”.").arg(name, m_topFolder));
        return parts.join(QLatin1Char('/'));
    }

    // Creates the folder (with parents below the root, each recorded for undoing) and makes sure
    // its real path stays inside the root.
    QString makeFolder(const QString& path)
    {
        QString current = m_root;
        for (const QString& part : path.mid(m_root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            current += QLatin1Char('/') + part;
            const QByteArray bytes = QFile::encodeName(current);
            if (::mkdir(bytes.constData(), 0755) == 0)
                m_undo.push_back({current, QString()});
            else if (errno != EEXIST)
                throw ZipError(QStringLiteral("Couldn’t create the folder “%1”: %2").arg(current, errnoText()));
            // Checked at each step, so nothing is ever made through a link that leads out.
            const QString real = QFileInfo(current).canonicalFilePath();
            if (real.isEmpty() || !isInside(real, m_root))
                throw ZipError(QStringLiteral("The archive leads outside its folder through “%1”.").arg(current));
        }
        if (!QFileInfo(path).isDir())
            throw ZipError(QStringLiteral("Couldn’t create the folder “%1”.").arg(path));
        const QString real = QFileInfo(path).canonicalFilePath();
        if (real.isEmpty() || !isInside(real, m_root))
            throw ZipError(QStringLiteral("The archive leads outside its folder through “%1”.").arg(path));
        return real;
    }

    void extractEntry(zip_uint64_t index)
    {
        const char* rawName = zip_get_name(m_archive, index, ZIP_FL_ENC_GUESS);
        if (!rawName)
            throw ZipError(QStringLiteral("The archive is damaged: %1").arg(archiveErrorText(m_archive)));
        const QString name = QString::fromUtf8(rawName);
        const QString relative = checkedName(name);
        if (relative.isEmpty())
            return;
        const QString target = m_root + QLatin1Char('/') + relative;

        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(m_archive, index, 0, &system, &attributes);
        const mode_t unixMode = system == ZIP_OPSYS_UNIX ? mode_t(attributes >> 16) : 0;

        if (name.endsWith(QLatin1Char('/')) || S_ISDIR(unixMode)) {
            makeFolder(target);
            return;
        }
        const QString parent = makeFolder(QFileInfo(target).path());
        const QString place = parent + QLatin1Char('/') + QFileInfo(target).fileName();
        const QByteArray placeBytes = QFile::encodeName(place);

        const QByteArray content = S_ISLNK(unixMode) ? readWhole(index, name) : QByteArray();
        if (S_ISLNK(unixMode)) {
            // The system would cut the target at a NUL byte, so it would lead elsewhere than checked.
            if (content.contains('\0'))
                throw ZipError(QStringLiteral("The archive holds a link with a NUL byte in its target: “%1”.").arg(name));
            const QString linkTarget = QString::fromUtf8(content);
            if (linkTarget.isEmpty() || linkTarget.startsWith(QLatin1Char('/')) || !staysInside(parent, linkTarget))
                throw ZipError(QStringLiteral("The archive holds a link that leads outside its folder: “%1”.").arg(name));
            moveAsideExisting(place);
            if (::symlink(content.constData(), placeBytes.constData()) != 0)
                throw ZipError(QStringLiteral("Couldn’t create the link “%1”: %2").arg(place, errnoText()));
            m_undo.push_back({place, QString()});
            m_links.append({place, parent, linkTarget});
            return;
        }

        moveAsideExisting(place);
        const mode_t mode = (unixMode & 0777) != 0 ? (unixMode & 0777) : 0644;
        Fd out;
        out.fd = ::open(placeBytes.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (out.fd < 0)
            throw ZipError(QStringLiteral("Couldn’t write “%1”: %2").arg(place, errnoText()));
        m_undo.push_back({place, QString()});
        EntryHandle entry(zip_fopen_index(m_archive, index, 0));
        if (!entry)
            throw ZipError(QStringLiteral("Couldn’t read “%1” from the archive: %2").arg(name, archiveErrorText(m_archive)));
        // An entry may hold more data than it states (the checksum refuses it at its end); progress
        // counts no more than the stated size, so it never passes 1.
        zip_stat_t stat;
        zip_stat_init(&stat);
        const zip_uint64_t stated = zip_stat_index(m_archive, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)
            ? stat.size
            : 0;
        zip_uint64_t counted = 0;
        char buffer[64 * 1024];
        for (;;) {
            const zip_int64_t got = zip_fread(entry.get(), buffer, sizeof buffer);
            if (got < 0)
                throw ZipError(QStringLiteral("Couldn’t read “%1” from the archive: %2")
                                   .arg(name, QString::fromUtf8(zip_file_strerror(entry.get()))));
            if (got == 0)
                break;
            const char* data = buffer;
            zip_int64_t left = got;
            while (left > 0) {
                const ssize_t written = ::write(out.fd, data, size_t(left));
                if (written < 0) {
                    if (errno == EINTR)
                        continue;
                    throw ZipError(QStringLiteral("Couldn’t write “%1”: %2").arg(place, errnoText()));
                }
                data += written;
                left -= written;
            }
            const zip_uint64_t step = std::min(zip_uint64_t(got), stated - counted);
            counted += step;
            m_done += step;
            report();
        }
        // The mode given to open() is filtered by the umask; keep the archive's executable bits.
        ::fchmod(out.fd, mode);
    }

    // Never write through or over a link or file that is already there: it is renamed aside (and
    // put back when the unpack fails, removed when it succeeds).
    void moveAsideExisting(const QString& place)
    {
        const QByteArray placeBytes = QFile::encodeName(place);
        struct stat existing {};
        if (::lstat(placeBytes.constData(), &existing) != 0)
            return;
        if (S_ISDIR(existing.st_mode))
            throw ZipError(QStringLiteral("Couldn’t write “%1”: a folder is in the way.").arg(place));
        const QFileInfo info(place);
        for (int attempt = 0;; ++attempt) {
            const QString backup = info.path() + QStringLiteral("/.%1.replaced-%2-%3")
                                                      .arg(info.fileName())
                                                      .arg(::getpid())
                                                      .arg(m_undo.size() + std::size_t(attempt));
            const QByteArray backupBytes = QFile::encodeName(backup);
            struct stat taken {};
            if (::lstat(backupBytes.constData(), &taken) == 0)
                continue;
            if (::rename(placeBytes.constData(), backupBytes.constData()) != 0)
                throw ZipError(QStringLiteral("Couldn’t replace “%1”: %2").arg(place, errnoText()));
            m_undo.push_back({place, backup});
            return;
        }
    }

    // Takes back everything this unpack did, newest first: what it made is removed, what it
    // replaced is put back.
    void undo() noexcept
    {
        for (auto step = m_undo.rbegin(); step != m_undo.rend(); ++step) {
            const QByteArray place = QFile::encodeName(step->place);
            if (!step->backup.isEmpty()) {
                ::rename(QFile::encodeName(step->backup).constData(), place.constData());
                continue;
            }
            struct stat made {};
            if (::lstat(place.constData(), &made) != 0)
                continue;
            if (S_ISDIR(made.st_mode))
                ::rmdir(place.constData());
            else
                ::unlink(place.constData());
        }
        m_undo.clear();
    }

    void dropBackups() noexcept
    {
        for (const UndoStep& step : m_undo) {
            if (!step.backup.isEmpty())
                ::unlink(QFile::encodeName(step.backup).constData());
        }
        m_undo.clear();
    }

    QByteArray readWhole(zip_uint64_t index, const QString& name)
    {
        EntryHandle entry(zip_fopen_index(m_archive, index, 0));
        if (!entry)
            throw ZipError(QStringLiteral("Couldn’t read “%1” from the archive: %2").arg(name, archiveErrorText(m_archive)));
        QByteArray result;
        char buffer[4096];
        for (;;) {
            const zip_int64_t got = zip_fread(entry.get(), buffer, sizeof buffer);
            if (got < 0)
                throw ZipError(QStringLiteral("Couldn’t read “%1” from the archive: %2")
                                   .arg(name, QString::fromUtf8(zip_file_strerror(entry.get()))));
            if (got == 0)
                break;
            result.append(buffer, qsizetype(got));
            if (result.size() > 4096)
                throw ZipError(QStringLiteral("The archive holds a link that is too long: “%1”.").arg(name));
        }
        return result;
    }

    // Links were checked by their text; check where they really lead now that everything is there,
    // since a link may pass through another link.
    void verifyLinks()
    {
        for (const Link& link : std::as_const(m_links)) {
            const QString real = QFileInfo(link.place).canonicalFilePath();
            if ((!real.isEmpty() && !isInside(real, m_root)) || !staysInside(link.parent, link.target)) {
                throw ZipError(QStringLiteral("The archive holds a link that leads outside its folder: “%1”.").arg(link.place));
            }
        }
    }

    // Follows a link's target from its folder the way the system would, through the links that
    // exist by now, and tells whether every step stays inside the root.
    bool staysInside(const QString& parent, const QString& target) const
    {
        QString current = parent;
        int hops = 0;
        for (const QString& part : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            if (part == QLatin1String("."))
                continue;
            if (part == QLatin1String("..")) {
                current = QFileInfo(current).path();
            } else {
                const QString next = current + QLatin1Char('/') + part;
                const QString real = QFileInfo(next).canonicalFilePath();
                current = real.isEmpty() ? next : real;
            }
            if (!isInside(current, m_root) || ++hops > 256)
                return false;
        }
        return true;
    }

    zip_t* m_archive;
    QString m_root;
    const ZipArchive::Progress& m_progress;
    QString m_topFolder;
    zip_uint64_t m_total = 0;
    zip_uint64_t m_done = 0;
    struct Link {
        QString place;
        QString parent;
        QString target;
    };
    QList<Link> m_links;
    // What the unpack did so far, in order: a place it made (no backup) or replaced (backup).
    struct UndoStep {
        QString place;
        QString backup;
    };
    std::vector<UndoStep> m_undo;
};

} // namespace

void ZipArchive::writeStored(const QString& folder, const QString& archivePath)
{
    int errorCode = 0;
    const QByteArray path = QFile::encodeName(archivePath);
    ArchiveHandle archive(zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode));
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        const QString text = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw ZipError(QStringLiteral("Couldn’t create the archive “%1”: %2").arg(archivePath, text));
    }
    addFolder(archive.get(), folder, QString());
    if (zip_close(archive.get()) != 0)
        throw ZipError(QStringLiteral("Couldn’t write the archive “%1”: %2").arg(archivePath, archiveErrorText(archive.get())));
    archive.release(); // closed
}

void ZipArchive::extract(const QString& archivePath, const QString& destination, const Progress& progress,
    const QString& requiredTopFolder)
{
    int errorCode = 0;
    const QByteArray path = QFile::encodeName(archivePath);
    ArchiveHandle archive(zip_open(path.constData(), ZIP_RDONLY | ZIP_CHECKCONS, &errorCode));
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        const QString text = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw ZipError(QStringLiteral("Couldn’t open the archive “%1”: %2").arg(archivePath, text));
    }
    const bool destinationExisted = QFileInfo::exists(destination);
    if (!QDir().mkpath(destination))
        throw ZipError(QStringLiteral("Couldn’t create the folder “%1”.").arg(destination));
    const QString root = QFileInfo(destination).canonicalFilePath();
    if (root.isEmpty())
        throw ZipError(QStringLiteral("Couldn’t open the folder “%1”.").arg(destination));
    try {
        Extractor(archive.get(), root, progress, requiredTopFolder).run();
    } catch (...) {
        // The entries are taken back already; a destination made for them goes too.
        if (!destinationExisted)
            QDir().rmdir(root);
        throw;
    }
}

} // namespace quorvel
