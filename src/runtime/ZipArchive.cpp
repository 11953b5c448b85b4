/*
 * Packs a folder into an uncompressed zip and unpacks a zip into a folder, so that a failed unpack
 * takes back what it did. Packing walks the folder and gives libzip one callback source per file;
 * libzip reads the contents only in zip_close, so the walk sees names and sizes and the callback
 * sees data. Unpacking adds up the stated sizes, compares them with the limit and the free space,
 * then writes entry by entry through folder descriptors while an undo list grows. Links get a last
 * check once all entries exist; then the list is either played backwards or its backups are
 * deleted.
 */
#include "runtime/ZipArchive.h"

#include "runtime/ConfinedFolder.h"
#include "runtime/FileSystemError.h"
#include "runtime/ZipError.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringList>

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace quorvel {

namespace {

// Reads errno, so call it straight after the failed system call, before another call can change
// the value.
QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// libzip keeps the last error inside the archive, so the text must be fetched while the handle is
// still open.
QString archiveErrorText(zip_t* archive)
{
    return QString::fromUtf8(zip_error_strerror(zip_get_error(archive)));
}

// zip_discard drops pending changes, so an exception thrown while packing frees the archive
// without writing it. After a successful zip_close the pointer is already freed and the handle
// must be released instead.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchiveHandle = std::unique_ptr<zip_t, ArchiveCloser>;

// Failures in an entry's data are taken from zip_fread, so the result of zip_fclose goes unused.
struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using EntryHandle = std::unique_ptr<zip_file_t, EntryCloser>;

// Whether `path` is `root` or lies below it (both cleaned, absolute).
bool isInside(const QString& path, const QString& root)
{
    // The added slash keeps siblings out: for root "/data/a", "/data/ab" does not match but
    // "/data/a/b" does. The root "/" already ends in a slash and would otherwise become "//".
    return path == root || path.startsWith(root == QLatin1String("/") ? root : root + QLatin1Char('/'));
}

// One file of the folder being packed, read when libzip asks for it: opened beneath the folder
// without following links, and only while it is read, so one file is open at a time.
struct ConfinedSource {
    // Shared by the sources of one archive, because they are read in zip_close, after addFolder()
    // and its caller's temporary pointer are gone.
    std::shared_ptr<const ConfinedFolder> root;
    QString relative;
    // Size and modification time are taken when the file is added and stay fixed, even if the file
    // changes before it is read.
    zip_uint64_t size = 0;
    time_t modified = 0;
    UniqueFd fd;
    // Bytes of the stated size still to be handed out; set back to the full size at each open.
    zip_uint64_t left = 0;
    zip_error_t error{};
};

// libzip calls this with one command at a time and the ConfinedSource as userdata. Failures are
// stored in the source's own error, which libzip fetches with ZIP_SOURCE_ERROR, and are reported
// as -1.
zip_int64_t readConfinedSource(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* source = static_cast<ConfinedSource*>(userdata);
    switch (command) {
    // The exception is caught here because it must not travel through libzip's C frames; it
    // becomes a ZIP_ER_OPEN error, which surfaces when zip_close fails.
    case ZIP_SOURCE_OPEN: try { source->fd = source->root->openFile(source->relative);
        } catch (const FileSystemError&) {
            zip_error_set(&source->error, ZIP_ER_OPEN, 0);
            return -1;
        }
        source->left = source->size;
        return 0;
    case ZIP_SOURCE_READ: {
        // No more than the size stated when the file was added: the entry's header holds it.
        const size_t wanted = size_t(std::min(length, source->left));
        // Zero tells libzip the data has ended. A file that grew since it was added is therefore
        // cut at its stated size.
        if (wanted == 0)
            return 0;
        ssize_t got = 0;
        do {
            got = ::read(source->fd.get(), data, wanted);
        } while (got < 0 && errno == EINTR);
        // At least one byte is still owed here, so an end of file means that the file shrank: with
        // 100 bytes stated and 60 present, the read after the 60th byte returns 0 and fails with
        // EIO.
        if (got <= 0) {
            zip_error_set(&source->error, ZIP_ER_READ, got < 0 ? errno : EIO);
            return -1;
        }
        source->left -= zip_uint64_t(got);
        return got;
    }
    case ZIP_SOURCE_CLOSE: source->fd = UniqueFd(); return 0;
    case ZIP_SOURCE_STAT: {
        // Checks that the buffer can hold a zip_stat_t and sets the source's error when it can't.
        auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &source->error);
        if (!stat)
            return -1;
        zip_stat_init(stat);
        stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        stat->size = source->size;
        stat->mtime = source->modified;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&source->error, data, length);
    // libzip's last call for this source. It owns the state from a successful zip_source_function
    // onwards, so this is where the state is deleted.
    case ZIP_SOURCE_FREE:
        zip_error_fini(&source->error);
        delete source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // No seek command is listed, so libzip has to read the source from front to back. The list
        // must match the cases above and end with -1.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SUPPORTS, -1);
    default: zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0); return -1;
    }
}

// Adds the entries of the folder `relative` beneath `root` under `prefix`; returns how many entries
// were added. Hidden entries are skipped; links and anything but files and folders are left out.
int addFolder(zip_t* archive, const std::shared_ptr<const ConfinedFolder>& root, const QString& relative, const QString& prefix)
{
    using Type = ConfinedFolder::EntryType;
    const ConfinedFolder folder = root->folder(relative);
    int added = 0;
    for (const QString& fileName : folder.entryNames()) {
        if (fileName.startsWith(QLatin1Char('.')))
            continue;
        const QString name = prefix + fileName;
        // The path beneath the root, used to open the file later, is kept apart from the name in
        // the archive, which starts with the prefix. For "a.txt" in the folder "docs" with prefix
        // "docs/", both are "docs/a.txt".
        const QString inRoot = relative.isEmpty() ? fileName : relative + QLatin1Char('/') + fileName;
        const Type type = folder.entryType(fileName);
        if (type == Type::Folder) {
            // The trailing slash is what marks a folder entry in a zip.
            const QByteArray entryName = (name + QLatin1Char('/')).toUtf8();
            const zip_int64_t index = zip_dir_add(archive, entryName.constData(), ZIP_FL_ENC_UTF_8);
            if (index < 0)
                throw ZipError(QStringLiteral("Couldn’t add “%1” to the archive: %2").arg(name, archiveErrorText(archive)));
            // For Unix entries the upper 16 bits of the attributes hold the file mode, hence the
            // shift.
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (S_IFDIR | 0755u) << 16);
            // The folder counts as an entry itself, so a tree that holds just an empty folder
            // returns 1 and writeStored() does not take it for an empty archive.
            added += 1 + addFolder(archive, root, inRoot, name + QLatin1Char('/'));
            continue;
        }
        if (type != Type::File) {
            qDebug().noquote() << "Left out" << folder.pathOf(fileName) << "of the archive (not a file or a folder)";
            continue;
        }
        struct stat status {};
        {
            // The descriptor is closed at the end of this block; the content is read through a new
            // one that the source opens in zip_close. This keeps the number of open files from
            // growing with the number of entries.
            const UniqueFd file = folder.openFile(fileName);
            ::fstat(file.get(), &status);
        }
        // Ownership moves in steps: until zip_source_function succeeds the state is freed by hand;
        // after that, freeing the source frees it through ZIP_SOURCE_FREE; once zip_file_add
        // succeeds the archive owns the source, and it must not be freed here.
        auto* state = new ConfinedSource{root, inRoot, zip_uint64_t(status.st_size), status.st_mtime, UniqueFd(), 0, {}};
        zip_error_init(&state->error);
        zip_source_t* source = zip_source_function(archive, readConfinedSource, state);
        if (!source) {
            zip_error_fini(&state->error);
            delete state;
            throw ZipError(QStringLiteral("Couldn’t read “%1” for the archive.").arg(folder.pathOf(fileName)));
        }
        const QByteArray entryName = name.toUtf8();
        const zip_int64_t index = zip_file_add(archive, entryName.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            throw ZipError(QStringLiteral("Couldn’t add “%1” to the archive: %2").arg(name, archiveErrorText(archive)));
        }
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
        // Only whether the file is executable is kept: 0700 becomes 0755 and 0600 becomes 0644.
        const mode_t mode = (status.st_mode & 0111) != 0 ? 0755 : 0644;
        zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (S_IFREG | mode) << 16);
        ++added;
    }
    return added;
}

// Unpacks one open archive into one root and is meant for a single run(). Each change on disk is
// recorded in m_undo right after it succeeds, so the list matches what has to be taken back at any
// moment a step throws.
class Extractor {
public:
    // The archive stays owned by the caller. The root must be a canonical path, since
    // staysInside() and verifyLinks() compare resolved paths with it.
    Extractor(zip_t* archive, QString root, const ZipArchive::Progress& progress, QString topFolder,
              std::optional<quint64> sizeLimit)
        : m_archive(archive), m_root(std::move(root)), m_folder(ConfinedFolder::open(m_root)), m_progress(progress),
          m_topFolder(std::move(topFolder)), m_sizeLimit(sizeLimit)
    {
    }

    // Works in a fixed order: add up sizes, refuse what does not fit, extract, verify links, drop
    // the backups. Any exception up to the link check undoes the whole unpack before it leaves; a
    // FileSystemError leaves as a ZipError.
    void run()
    {
        try {
            const zip_int64_t count = zip_get_num_entries(m_archive, 0);
            std::vector<zip_stat_t> stats(size_t(count > 0 ? count : 0));
            for (zip_int64_t i = 0; i < count; ++i) {
                zip_stat_init(&stats[size_t(i)]);
                if (zip_stat_index(m_archive, zip_uint64_t(i), 0, &stats[size_t(i)]) != 0)
                    throw ZipError(QStringLiteral("The archive is damaged: %1").arg(archiveErrorText(m_archive)));
                const zip_uint64_t size = (stats[size_t(i)].valid & ZIP_STAT_SIZE) ? stats[size_t(i)].size : 0;
                // The comparison is turned round so that the sum can't wrap. With m_total 10 below
                // the ceiling and a size of 20, 20 > 10 holds and the total stays at the ceiling,
                // which later checks treat as too large.
                m_total = size > kSizeCeiling - m_total ? kSizeCeiling : m_total + size;
            }
            refuseWhatDoesNotFit();
            report();
            for (zip_int64_t i = 0; i < count; ++i)
                extractEntry(zip_uint64_t(i));
            // Inside the try, so one bad link takes back all entries and not just itself.
            verifyLinks();
        } catch (const FileSystemError& error) {
            undo();
            throw ZipError(error.description());
        } catch (...) {
            undo();
            throw;
        }
        // Reached only when every entry and link has passed. Once the backups are gone the
        // replaced files can't be restored.
        dropBackups();
        if (m_progress)
            m_progress(1.0);
    }

private:
    // Where sums of stated sizes stop instead of overflowing: more than any disk holds.
    static constexpr zip_uint64_t kSizeCeiling = std::numeric_limits<zip_uint64_t>::max();

    // Refuses, before anything is written, an archive whose entries state more than the caller
    // allows or than the destination's disk has free.
    void refuseWhatDoesNotFit() const
    {
        const QLocale locale;
        // formattedDataSize takes a signed number, so larger values are capped for the message;
        // the comparisons use the full ones.
        const auto size = [&locale](zip_uint64_t bytes) {
            return locale.formattedDataSize(qint64(std::min<zip_uint64_t>(bytes, std::numeric_limits<qint64>::max())));
        };
        if (m_sizeLimit && m_total > *m_sizeLimit)
            throw ZipError(
                QStringLiteral("The archive unpacks to %1, more than the %2 allowed.").arg(size(m_total), size(*m_sizeLimit)));
        struct statvfs disk {};
        if (::fstatvfs(m_folder.descriptor(), &disk) != 0)
            throw ZipError(QStringLiteral("Couldn’t tell the free space for “%1”: %2").arg(m_root, errnoText()));
        // f_bavail counts the blocks open to unprivileged users, in units of f_frsize. A total
        // exactly equal to the limit or to the free space is accepted.
        const zip_uint64_t available = zip_uint64_t(disk.f_bavail) * disk.f_frsize;
        if (m_total > available)
            throw ZipError(QStringLiteral("The archive unpacks to %1, more than the %2 free on the disk.")
                               .arg(size(m_total), size(available)));
    }

    void report()
    {
        // An archive with no stated bytes reports 0 rather than dividing by zero. Link targets
        // count in m_total but not in m_done, so these reports can end below 1; run() sends the
        // final 1.0 itself.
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
        // Empty and "." parts are dropped, so "a//./b" becomes "a/b". Any ".." is refused, even in
        // "a/../b", which would stay inside.
        QStringList parts;
        for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            if (part == QLatin1String(".."))
                throw ZipError(QStringLiteral("The archive holds an entry that leads outside its folder: “%1”.").arg(name));
            if (part != QLatin1String("."))
                parts.append(part);
        }
        // With the top folder "app", "app/x" passes, while "other/x" and a bare "./" are refused.
        if (!m_topFolder.isEmpty() && (parts.isEmpty() || parts.first() != m_topFolder))
            throw ZipError(QStringLiteral("The archive holds “%1” outside its folder “%2”.").arg(name, m_topFolder));
        return parts.join(QLatin1Char('/'));
    }

    // Creates the folder `relative` (with its parents, each recorded for undoing) beneath the root,
    // through no link: an entry never passes through a link, not even one the archive made.
    ConfinedFolder makeFolder(const QString& relative)
    {
        QString current;
        for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            current += (current.isEmpty() ? QString() : QStringLiteral("/")) + part;
            // Looked up before the folder is made, because afterwards a new folder can't be told
            // from one that was there. Only new ones are recorded, so undo() leaves existing
            // folders alone. For "a/b" the steps are "a", then "a/b", and undoing in reverse
            // removes the inner one first.
            const ConfinedFolder::EntryType type = m_folder.entryType(current);
            if (type == ConfinedFolder::EntryType::Link)
                throw ZipError(
                    QStringLiteral("The archive leads outside its folder through “%1”.").arg(m_folder.pathOf(current)));
            m_folder.makeFolder(current);
            if (type == ConfinedFolder::EntryType::Missing)
                m_undo.push_back({current, QString()});
        }
        return m_folder.folder(relative);
    }

    // Extracts one entry as a folder, a link or a regular file. Names are checked before the disk
    // is touched, and the parent folder is held open so that the final name is created relative to
    // its descriptor instead of through a path.
    void extractEntry(zip_uint64_t index)
    {
        const char* rawName = zip_get_name(m_archive, index, ZIP_FL_ENC_GUESS);
        if (!rawName)
            throw ZipError(QStringLiteral("The archive is damaged: %1").arg(archiveErrorText(m_archive)));
        const QString name = QString::fromUtf8(rawName);
        const QString relative = checkedName(name);
        // A name such as "./" stands for the root itself, which exists already.
        if (relative.isEmpty())
            return;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(m_archive, index, 0, &system, &attributes);
        // The upper 16 bits hold the mode only for Unix entries: 0x81ED0000 gives 0100755, a
        // regular file with mode 0755. For other systems 0 means that no mode is known.
        const mode_t unixMode = system == ZIP_OPSYS_UNIX ? mode_t(attributes >> 16) : 0;

        if (name.endsWith(QLatin1Char('/')) || S_ISDIR(unixMode)) {
            makeFolder(relative);
            return;
        }
        // "a/b.txt" splits into "a" and "b.txt". Without a slash the index is -1, so the parent is
        // empty and mid(0) gives the whole name.
        const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
        const QString parentRelative = slash < 0 ? QString() : relative.left(slash);
        const QString fileName = relative.mid(slash + 1);
        const ConfinedFolder parentFolder = makeFolder(parentRelative);
        const QString parent = parentFolder.path();
        const QString place = m_folder.pathOf(relative);
        const QByteArray nameBytes = QFile::encodeName(fileName);

        // A link entry's content is its target. It is read and checked before anything in its
        // place is moved aside.
        const QByteArray content = S_ISLNK(unixMode) ? readWhole(index, name) : QByteArray();
        if (S_ISLNK(unixMode)) {
            // The system would cut the target at a NUL byte, so it would lead elsewhere than checked.
            if (content.contains('\0'))
                throw ZipError(QStringLiteral("The archive holds a link with a NUL byte in its target: “%1”.").arg(name));
            const QString linkTarget = QString::fromUtf8(content);
            // The target may be relative only, and is followed through the links that exist so
            // far; verifyLinks() repeats this once later entries are there.
            if (linkTarget.isEmpty() || linkTarget.startsWith(QLatin1Char('/')) || !staysInside(parent, linkTarget))
                throw ZipError(QStringLiteral("The archive holds a link that leads outside its folder: “%1”.").arg(name));
            moveAsideExisting(parentFolder, parentRelative, fileName);
            if (::symlinkat(content.constData(), parentFolder.descriptor(), nameBytes.constData()) != 0)
                throw ZipError(QStringLiteral("Couldn’t create the link “%1”: %2").arg(place, errnoText()));
            // Recorded only after the link exists: recorded earlier, a failed symlinkat would make
            // undo() remove something this unpack did not make.
            m_undo.push_back({relative, QString()});
            m_links.append({place, parent, linkTarget});
            return;
        }

        moveAsideExisting(parentFolder, parentRelative, fileName);
        // Only the permission bits are taken, so 0104755 gives 0755 without its set-user-ID bit.
        // An entry without a Unix mode gets 0644.
        const mode_t mode = (unixMode & 0777) != 0 ? (unixMode & 0777) : 0644;
        UniqueFd out(::openat(parentFolder.descriptor(), nameBytes.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!out.isValid())
            throw ZipError(QStringLiteral("Couldn’t write “%1”: %2").arg(place, errnoText()));
        // Recorded before any content is written, so that a half-written file is removed as well.
        m_undo.push_back({relative, QString()});
        EntryHandle entry(zip_fopen_index(m_archive, index, 0));
        if (!entry)
            throw ZipError(QStringLiteral("Couldn’t read “%1” from the archive: %2").arg(name, archiveErrorText(m_archive)));
        // The sizes the entries state were checked against the bound and the free space: an entry
        // that holds more than it states (a deflate bomb's way) is refused before the excess is
        // written. Progress counts no more than the stated sizes, so it never passes 1.
        zip_stat_t stat;
        zip_stat_init(&stat);
        // An entry whose size is unknown counts as 0, as it did in run()'s total, so its first
        // byte is refused.
        const zip_uint64_t stated
            = zip_stat_index(m_archive, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
        zip_uint64_t counted = 0;
        char buffer[64 * 1024];
        for (;;) {
            const zip_int64_t got = zip_fread(entry.get(), buffer, sizeof buffer);
            if (got < 0)
                throw ZipError(QStringLiteral("Couldn’t read “%1” from the archive: %2")
                                   .arg(name, QString::fromUtf8(zip_file_strerror(entry.get()))));
            if (got == 0)
                break;
            // counted never exceeds stated, so the subtraction can't wrap. With 100000 bytes
            // stated, a first read of 65536 leaves 34464; a second read that brings more throws
            // before it is written.
            if (zip_uint64_t(got) > stated - counted)
                throw ZipError(QStringLiteral("The archive’s entry “%1” holds more than it states.").arg(name));
            const char* data = buffer;
            zip_int64_t left = got;
            // write() may take fewer bytes than asked, so the rest is offered again until the
            // buffer is used up.
            while (left > 0) {
                const ssize_t written = ::write(out.get(), data, size_t(left));
                if (written < 0) {
                    if (errno == EINTR)
                        continue;
                    throw ZipError(QStringLiteral("Couldn’t write “%1”: %2").arg(place, errnoText()));
                }
                data += written;
                left -= written;
            }
            counted += zip_uint64_t(got);
            m_done += zip_uint64_t(got);
            report();
        }
        // The mode given to open() is filtered by the umask; keep the archive's executable bits.
        ::fchmod(out.get(), mode);
    }

    // Never write through or over a link or file that is already there: it is renamed aside (and
    // put back when the unpack fails, removed when it succeeds).
    void moveAsideExisting(const ConfinedFolder& parent, const QString& parentRelative, const QString& fileName)
    {
        const ConfinedFolder::EntryType type = parent.entryType(fileName);
        if (type == ConfinedFolder::EntryType::Missing)
            return;
        const QString place = parent.pathOf(fileName);
        // Only files and links can be replaced; an entry that would take the place of a folder
        // fails the unpack.
        if (type == ConfinedFolder::EntryType::Folder)
            throw ZipError(QStringLiteral("Couldn’t write “%1”: a folder is in the way.").arg(place));
        const QString prefix = parentRelative.isEmpty() ? QString() : parentRelative + QLatin1Char('/');
        for (int attempt = 0;; ++attempt) {
            // The backup stays in the same folder, so the rename never crosses file systems. The
            // process id and the length of the undo list make the name differ between
            // replacements, as in ".a.txt.replaced-4021-3"; if that name is taken, the next
            // attempt uses 4.
            const QString backup
                = QStringLiteral(".%1.replaced-%2-%3").arg(fileName).arg(::getpid()).arg(m_undo.size() + std::size_t(attempt));
            if (parent.entryType(backup) != ConfinedFolder::EntryType::Missing)
                continue;
            if (::renameat(parent.descriptor(), QFile::encodeName(fileName).constData(), parent.descriptor(),
                           QFile::encodeName(backup).constData())
                != 0)
                throw ZipError(QStringLiteral("Couldn’t replace “%1”: %2").arg(place, errnoText()));
            // This step comes before the one for the new file, so undo() removes the new file
            // first and then renames the old one back. An entry that appears twice in the archive
            // takes the same path: the first copy becomes a backup.
            m_undo.push_back({prefix + fileName, prefix + backup});
            return;
        }
    }

    // Takes back everything this unpack did, newest first: what it made is removed, what it
    // replaced is put back. Every step goes through the root's descriptor, never through a link.
    void undo() noexcept
    {
        for (auto step = m_undo.rbegin(); step != m_undo.rend(); ++step) {
            try {
                if (step->backup.isEmpty()) {
                    m_folder.remove(step->place);
                    continue;
                }
                const qsizetype slash = step->place.lastIndexOf(QLatin1Char('/'));
                // Place and backup share the same folder, so one slash position splits both.
                const ConfinedFolder parent = m_folder.folder(slash < 0 ? QString() : step->place.left(slash));
                ::renameat(parent.descriptor(), QFile::encodeName(step->backup.mid(slash + 1)).constData(), parent.descriptor(),
                           QFile::encodeName(step->place.mid(slash + 1)).constData());
            } catch (const std::exception&) {
                // Best effort: the rest is still taken back.
            }
        }
        m_undo.clear();
    }

    // A backup that can't be removed stays behind; the unpack still counts as successful.
    void dropBackups() noexcept
    {
        for (const UndoStep& step : m_undo) {
            if (step.backup.isEmpty())
                continue;
            try {
                m_folder.remove(step.backup);
            } catch (const std::exception&) {
            }
        }
        m_undo.clear();
    }

    // Reads a link's target. The size is checked after each read, so 4096 bytes pass, one more is
    // refused, and no more than 8192 are ever held, whatever size the entry states.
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
            // Empty when the link leads to nothing that exists; then staysInside() alone decides,
            // so a dangling link may remain if its path stays within the root.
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
        // From "/r/a" with root "/r", the target "../b" goes to "/r" and then "/r/b", and passes;
        // "../../x" reaches "/" and is refused, even if later parts would lead back in.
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
                // Existing parts are replaced by their resolved path, so a following ".." goes up
                // from where a link really leads. A part that does not exist yet is kept as text.
                current = real.isEmpty() ? next : real;
            }
            // At most 256 parts are followed, not counting "."; a longer target is refused.
            if (!isInside(current, m_root) || ++hops > 256)
                return false;
        }
        return true;
    }

    zip_t* m_archive;
    QString m_root;
    // Must be declared after m_root: members are initialised in this order, and this one opens
    // that path.
    ConfinedFolder m_folder;
    // A reference, so the caller's callback must outlive the extractor; it may be empty and is
    // tested before each call.
    const ZipArchive::Progress& m_progress;
    QString m_topFolder;
    std::optional<quint64> m_sizeLimit;
    zip_uint64_t m_total = 0;
    zip_uint64_t m_done = 0;
    // Place and parent are full paths, and target is the link's text as stored in the archive,
    // kept for verifyLinks().
    struct Link {
        QString place;
        QString parent;
        QString target;
    };
    QList<Link> m_links;
    // What the unpack did so far, in order: a place it made (no backup) or replaced (backup), both
    // relative to the root.
    struct UndoStep {
        QString place;
        QString backup;
    };
    std::vector<UndoStep> m_undo;
};

} // namespace

// Archives the folder's contents without a top folder of its own. Nothing is read from the files
// or written to the archive until zip_close, so errors in the walk surface before the output is
// made.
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
    int added = 0;
    try {
        added = addFolder(archive.get(), std::make_shared<const ConfinedFolder>(ConfinedFolder::open(folder)), QString(),
                          QString());
    } catch (const FileSystemError& error) {
        throw ZipError(QStringLiteral("Couldn’t write the archive “%1”: %2").arg(archivePath, error.description()));
    }
    // A failed zip_close leaves the archive open, so its error text can still be read and the
    // handle discards it. Success frees it, which is why the handle lets go of the pointer next.
    if (zip_close(archive.get()) != 0)
        throw ZipError(QStringLiteral("Couldn’t write the archive “%1”: %2").arg(archivePath, archiveErrorText(archive.get())));
    archive.release(); // closed

    // libzip writes no file for an archive without entries; an empty archive is its end record alone.
    if (added == 0) {
        QSaveFile file(archivePath);
        // The signature and 18 zero bytes make up the 22 bytes of an end record with no entries
        // and no comment.
        const QByteArray endRecord = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
        if (!file.open(QIODevice::WriteOnly) || file.write(endRecord) != endRecord.size() || !file.commit())
            throw ZipError(QStringLiteral("Couldn’t write the archive “%1”: %2").arg(archivePath, file.errorString()));
    }
    if (!QFileInfo(archivePath).isFile())
        throw ZipError(QStringLiteral("Couldn’t write the archive “%1”: no file was written.").arg(archivePath));
}

// Opens the archive before touching the destination, so an unreadable archive creates no folder.
void ZipArchive::extract(const QString& archivePath, const QString& destination, const Progress& progress,
                         const QString& requiredTopFolder, std::optional<quint64> sizeLimit)
{
    int errorCode = 0;
    const QByteArray path = QFile::encodeName(archivePath);
    // ZIP_CHECKCONS makes libzip compare the entries' own headers with the central directory and
    // refuse the archive when they disagree.
    ArchiveHandle archive(zip_open(path.constData(), ZIP_RDONLY | ZIP_CHECKCONS, &errorCode));
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        const QString text = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw ZipError(QStringLiteral("Couldn’t open the archive “%1”: %2").arg(archivePath, text));
    }
    // Must be asked before mkpath(), since it decides whether a failure may remove the folder.
    const bool destinationExisted = QFileInfo::exists(destination);
    if (QFileInfo(destination).isSymLink())
        throw ZipError(
            QStringLiteral("Couldn’t unpack into “%1”: it is a link, and links are not followed here.").arg(destination));
    if (!QDir().mkpath(destination))
        throw ZipError(QStringLiteral("Couldn’t create the folder “%1”.").arg(destination));
    // Resolved because links are later compared by their canonical paths: if "/home/data" were a
    // link to "/srv/data", targets found under "/srv/data" would seem to lie outside an unresolved
    // root.
    const QString root = QFileInfo(destination).canonicalFilePath();
    if (root.isEmpty())
        throw ZipError(QStringLiteral("Couldn’t open the folder “%1”.").arg(destination));
    // The entries are taken back already when it fails; a destination made for them goes too.
    const auto removeMadeDestination = [&] {
        // rmdir takes only an empty folder, so a destination that still holds something is kept.
        if (!destinationExisted)
            QDir().rmdir(root);
    };
    try {
        // run() converts its own FileSystemErrors; the first catch serves the constructor, which
        // opens the root outside run()'s try.
        Extractor(archive.get(), root, progress, requiredTopFolder, sizeLimit).run();
    } catch (const FileSystemError& error) {
        removeMadeDestination();
        throw ZipError(error.description());
    } catch (...) {
        removeMadeDestination();
        throw;
    }
}

} // namespace quorvel
