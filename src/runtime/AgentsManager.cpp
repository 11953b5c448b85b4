/*
 * Looks after the data directory on disk: the agents' folders and their permissions, the installed
 * runtime components, and what interrupted work leaves behind. Long copies, unpacking and removals
 * run on a worker thread with their own copies of the paths, while the manager's members are used
 * outside those jobs. A component is downloaded as an archive, unpacked into a hidden staging
 * folder and swapped in by renames. An old component still in use by a running agent is noted in
 * m_retiredComponents and removed once the last run is unregistered.
 */
#include "runtime/AgentsManager.h"

#include "api/APIManager.h"
#include "model/Constants.h"
#include "model/Errors.h"
#include "model/OffMainThread.h"
#include "model/PrivateFiles.h"
#include "runtime/ConfinedFolder.h"
#include "runtime/FileCopier.h"
#include "runtime/FileDownload.h"
#include "runtime/FileSystemError.h"
#include "runtime/ProgressSampler.h"
#include "runtime/ZipArchive.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QUuid>

#include <atomic>
#include <exception>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {

namespace {

// What copyAgentFiles carries from one agent to another; other entries of the source folder are
// not copied.
const QStringList kWorkspaceEntries = {
    QStringLiteral("code"),        QStringLiteral("data"),      QStringLiteral("skills"),  QStringLiteral("AGENTS.md"),
    QStringLiteral("IDENTITY.md"), QStringLiteral("MEMORY.md"), QStringLiteral("SOUL.md"), QStringLiteral("BOOTSTRAP.md"),
};

// The personal files that hold what the agent learnt about its user.
const QStringList kPrivateAgentFiles = {QStringLiteral("MEMORY.md"), QStringLiteral("USER.md")};

// seedTemplateFiles hands these to the template copy as protected paths, in the agent's own
// folder.
const QStringList kPersonalFiles = {
    QStringLiteral("IDENTITY.md"), QStringLiteral("MEMORY.md"),    QStringLiteral("USER.md"),
    QStringLiteral("SOUL.md"),     QStringLiteral("BOOTSTRAP.md"),
};

// makeDataDirectoryPrivate finds the folders by the pattern "Agent_*", so the prefix must be
// changed in both places.
QString agentFolderName(qint64 agentId)
{
    return QStringLiteral("Agent_") + QString::number(agentId);
}

// Renames the entry `from` of one folder to `to` in another, by their descriptors.
bool renameWithin(const ConfinedFolder& fromFolder, const QString& from, const ConfinedFolder& toFolder, const QString& to)
{
    // renameat moves the entry itself, even when it is a link, and fails if a non-empty folder
    // already has the new name. That is why downloadDependency moves the old component away first.
    return ::renameat(fromFolder.descriptor(), QFile::encodeName(from).constData(), toFolder.descriptor(),
                      QFile::encodeName(to).constData())
        == 0;
}

} // namespace

AgentsManager::AgentsManager(std::optional<QString> directory, APIManager& api, QObject* parent)
    : QObject(parent), m_directory(std::move(directory)), m_network(new QNetworkAccessManager(this)), m_api(api)
{
    // "/a//b/" becomes "/a/b", so paths made by appending "/" and a name hold no doubled slash.
    if (m_directory)
        m_directory = QDir::cleanPath(*m_directory);
}

AgentsManager::~AgentsManager() = default;

AgentsManager& AgentsManager::shared()
{
    static AgentsManager* instance = new AgentsManager(Constants::dataDirectory(), APIManager::shared());
    return *instance;
}

QString AgentsManager::requireDirectory() const
{
    if (!m_directory)
        throw AgentError::invalidAgentFile();
    return *m_directory;
}

// Gives an empty string without a data directory, whereas requireDirectory throws.
QString AgentsManager::dataPath(const QString& relative) const
{
    return m_directory ? *m_directory + QLatin1Char('/') + relative : QString();
}

// Creates at need and restricts only what it creates; an existing entry keeps its permissions.
// makeDataDirectoryPrivate is what tightens folders that are already there.
QString AgentsManager::ensureFolder(const QString& path)
{
    if (!FileCopier::entryExists(path)) {
        const QString parent = QFileInfo(path).path();
        if (!FileCopier::entryExists(parent))
            PrivateFiles::makeFolder(parent);
        FileCopier::createDirectory(path);
        PrivateFiles::restrict(path);
    }
    return path;
}

// Failures are passed over: a folder that cannot be restricted or opened is skipped and the others
// are still handled.
void AgentsManager::makeDataDirectoryPrivate() const
{
    if (!m_directory)
        return;
    // The data directory may be a link of the user's own; the folders inside it are not followed.
    const int data = ::open(QFile::encodeName(*m_directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (data < 0)
        return;
    ::fchmod(data, PrivateFiles::folderMode);
    const QStringList agents = QDir(*m_directory).entryList({QStringLiteral("Agent_*")}, QDir::Dirs | QDir::NoSymLinks);
    for (const QString& name : agents) {
        if (!PrivateFiles::restrictAt(data, name))
            continue;
        // O_NOFOLLOW covers the time since the listing: if the folder has been replaced by a link
        // by now, the open fails and the link's target is left alone.
        const int agent = ::openat(data, QFile::encodeName(name).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (agent < 0)
            continue;
        for (const QString& file : kPrivateAgentFiles)
            PrivateFiles::restrictAt(agent, file);
        ::close(agent);
    }
    ::close(data);
}

// Not a mere lookup: the folder is created when it is missing.
QString AgentsManager::agentDirectory(qint64 agentId) const
{
    return ensureFolder(requireDirectory() + QLatin1Char('/') + agentFolderName(agentId));
}

QString AgentsManager::cacheDirectory() const
{
    return ensureFolder(requireDirectory() + QStringLiteral("/.cache"));
}

QString AgentsManager::agentDataDirectory(qint64 agentId) const
{
    // A link planted at "data" is refused, so the folder shown is always inside the agent's.
    return ConfinedFolder::open(agentDirectory(agentId)).makeFolder(QStringLiteral("data")).path();
}

// Builds the path itself, because agentDirectory would create the folder just to have it removed.
// A missing folder is no error.
void AgentsManager::removeAgentDirectory(qint64 agentId) const
{
    const QString folder = requireDirectory() + QLatin1Char('/') + agentFolderName(agentId);
    if (FileCopier::entryExists(folder))
        FileCopier::removeEntry(folder);
}

QCoro::Task<void> AgentsManager::copyAgentFiles(qint64 sourceAgentId, qint64 targetAgentId)
{
    const QString source = agentDirectory(sourceAgentId);
    const QString target = agentDirectory(targetAgentId);
    // The copy runs on a worker thread; only its outcome comes back here.
    std::function<void()> copy = [source, target] {
        for (const QString& name : kWorkspaceEntries) {
            const QString from = source + QLatin1Char('/') + name;
            // An entry the source lacks is skipped, so the target keeps its own entry of that
            // name.
            if (!FileCopier::entryExists(from))
                continue;
            FileCopier().copy(from, target + QLatin1Char('/') + name);
        }
    };
    co_await runOffMainThread(std::move(copy));
}

// Returns the agent's folder once the templates are in it. After the wait no member of the manager
// is used, so the coroutine needs no check here that the manager still exists.
QCoro::Task<QString> AgentsManager::seedTemplateFiles(qint64 agentId)
{
    if (!m_directory)
        throw AgentError::invalidZentrovaDirectory();
    const QString templates = dataPath(QStringLiteral("dependencies"));
    const QString folder = agentDirectory(agentId);
    QStringList protectedFiles;
    for (const QString& name : kPersonalFiles)
        protectedFiles.append(folder + QLatin1Char('/') + name);
    // The copy runs on a worker thread; only its outcome comes back here.
    std::function<void()> copy = [templates, folder, protectedFiles] { FileCopier().copy(templates, folder, protectedFiles); };
    co_await runOffMainThread(std::move(copy));
    // Comes after the copy, because the copy may just have created the private files. A failed
    // open leaves the permissions as they are and does not fail the preparation.
    const int agent = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (agent >= 0) {
        for (const QString& file : kPrivateAgentFiles)
            PrivateFiles::restrictAt(agent, file);
        ::close(agent);
    }
    co_return folder;
}

void AgentsManager::abortDownloads()
{
    // QNetworkAccessManager is the parent of its replies, so its children include the transfers
    // still in progress.
    for (QNetworkReply* reply : m_network->findChildren<QNetworkReply*>())
        reply->abort();
}

// Progress is mapped to the range from `base` to `base + span`, with half for each stage when
// unzipping. With base 0.2 and span 0.4 the download moves from 0.2 to 0.4 and the unpacking from
// 0.4 to 0.6.
QCoro::Task<void> AgentsManager::downloadDependency(QString name, QUrl source, bool unzip, bool unpackIntoDataDirectory,
                                                    double base, double span, ProgressCallback progress)
{
    if (!m_directory)
        throw AgentError::invalidZentrovaDirectory();
    // The name becomes part of several paths. A slash could lead out of the data directory;
    // refusing a leading dot rules out ".." and names that look like the hidden staging folders.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
        throw AgentError::executionError(QStringLiteral("Invalid runtime component name “%1”").arg(name));
    const QPointer<AgentsManager> self(this);
    // Copied now, since the manager may be gone after one of the waits below.
    const QString directory = *m_directory;
    const QString archive = directory + QLatin1Char('/') + name + QStringLiteral(".zip");
    const double downloadSpan = unzip ? span * 0.5 : span;

    FileDownload download(m_network, source, archive);
    if (progress) {
        download.setProgressHandler([progress, base, downloadSpan](qint64 received, qint64 total) {
            // Without a known total there is no fraction to report, and a division by zero is
            // avoided.
            if (total > 0)
                progress(base + double(received) / double(total) * downloadSpan);
        });
    }
    co_await download.run();
    if (!unzip)
        co_return;

    // Unpack beside the old folder and swap only when everything is there, so a bad archive
    // leaves the working component in place. Every step is taken beneath the data directory's
    // descriptor and removes links as links: the browser's profile inside the old folder is
    // written by sandboxed agents.
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // leftovers() recognises this name and the ".old-" one by pattern, lower-case UUID included.
    // Change them together, or folders of an interrupted installation will stay for good.
    const QString stagingName = QStringLiteral(".") + name + QStringLiteral(".unpacking-") + token;
    const QString staging = directory + QLatin1Char('/') + stagingName;
    const QString topFolder = unpackIntoDataDirectory ? name : QString();

    ProgressSampler sampler(std::chrono::milliseconds(500), [progress, base, span](double fraction) {
        if (progress)
            progress(base + span * 0.5 + fraction * span * 0.5);
    });
    // The worker only stores its fraction in this shared value; the sampler reads it and calls
    // `progress`.
    auto latest = sampler.source();
    sampler.start();
    std::function<void()> unpack = [archive, staging, topFolder, latest] {
        ZipArchive::extract(
            archive, staging, [latest](double fraction) { latest->store(fraction); }, topFolder);
    };
    // Holds the error back until the sampler is stopped and the staging folder removed; it is then
    // rethrown unchanged.
    std::exception_ptr failure;
    try {
        co_await runOffMainThread(std::move(unpack));
    } catch (...) {
        failure = std::current_exception();
    }
    const ConfinedFolder data = ConfinedFolder::open(directory);
    if (failure) {
        sampler.stop();
        data.remove(stagingName);
        std::rethrow_exception(failure);
    }
    co_await sampler.finish();

    // With unpackIntoDataDirectory the component is a folder inside the staging folder, such as
    // "<staging>/python"; otherwise the staging folder itself becomes the component.
    const ConfinedFolder unpackedParent = data.folder(unpackIntoDataDirectory ? stagingName : QString());
    const QString unpackedName = unpackIntoDataDirectory ? name : stagingName;
    // A file or a link of that name is refused like a missing folder, while the old component is
    // still untouched.
    if (unpackedParent.entryType(unpackedName) != ConfinedFolder::EntryType::Folder) {
        data.remove(stagingName);
        throw AgentError::executionError(QStringLiteral("The archive of “%1” holds no folder “%1”.").arg(name));
    }
    const QString retiredName = QStringLiteral(".") + name + QStringLiteral(".old-") + token;
    const bool hadOld = data.entryType(name) != ConfinedFolder::EntryType::Missing;
    if (hadOld && !renameWithin(data, name, data, retiredName)) {
        data.remove(stagingName);
        throw FileSystemError(QStringLiteral("replace"), data.pathOf(name),
                              QStringLiteral("The old folder could not be moved away."));
    }
    // If the second rename fails, the old component is moved back under its name before the error
    // is thrown, so the earlier version can be used again.
    if (!renameWithin(unpackedParent, unpackedName, data, name)) {
        if (hadOld)
            renameWithin(data, retiredName, data, name);
        data.remove(stagingName);
        throw FileSystemError(QStringLiteral("move the new folder into place at"), data.pathOf(name), QString());
    }
    // The staging folder and the archive go now, on a worker thread; the old folder too unless an
    // agent runs: a running sandbox still has the old browser profile, so it waits until none runs.
    // (Without the manager, the old folder is left for the next start.)
    QStringList leftovers = {stagingName, name + QStringLiteral(".zip")};
    if (hadOld && self) {
        if (runningProcesses().isEmpty())
            leftovers.append(retiredName);
        else
            m_retiredComponents.append(retiredName);
    }
    // removeEntries logs file system errors and does not pass them on, so a failed clean-up does
    // not make a finished installation look failed.
    co_await removeEntries(directory, leftovers);
}

// Returns paths relative to the data directory: hidden entries such as ".python.old-<uuid>", and
// from ".cache" the entries named by an upper-case UUID, with or without ".zip". If reading fails,
// the error is logged and the names found so far are returned.
QStringList AgentsManager::leftovers() const
{
    static const QRegularExpression runtimeLeftover(
        QStringLiteral("^\\..+\\.(unpacking|old)-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    static const QRegularExpression packageLeftover(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}(\\.zip)?$"));
    QStringList names;
    if (!m_directory || !QFileInfo(*m_directory).isDir())
        return names;
    try {
        const ConfinedFolder data = ConfinedFolder::open(*m_directory);
        for (const QString& name : data.entryNames()) {
            if (runtimeLeftover.match(name).hasMatch())
                names.append(name);
        }
        const QString cache = QStringLiteral(".cache");
        if (data.entryType(cache) == ConfinedFolder::EntryType::Folder) {
            for (const QString& name : data.folder(cache).entryNames()) {
                if (packageLeftover.match(name).hasMatch())
                    names.append(cache + QLatin1Char('/') + name);
            }
        }
    } catch (const FileSystemError& error) {
        qDebug().noquote() << "Couldn’t look for what earlier runs left in" << *m_directory << error.description();
    }
    return names;
}

// The choice is by name alone, so the staging folder of an installation in progress would match as
// well; call this while none is running.
void AgentsManager::removeLeftovers()
{
    removeInBackground(leftovers());
}

void AgentsManager::removeRetiredComponentsWhenIdle()
{
    if (m_retiredComponents.isEmpty() || !runningProcesses().isEmpty())
        return;
    // The exchange empties the list in the same step, so a later call does not start the same
    // removal twice.
    removeInBackground(std::exchange(m_retiredComponents, {}));
}

void AgentsManager::removeInBackground(QStringList names)
{
    // With nothing to remove, backgroundRemovalFinished is not emitted either.
    if (names.isEmpty() || !m_directory)
        return;
    // Nobody awaits this: the coroutine ends on its own and tells the manager when it still exists.
    const auto removeThenTell = [](QPointer<AgentsManager> self, QString directory, QStringList names) -> QCoro::Task<void> {
        co_await removeEntries(std::move(directory), std::move(names));
        if (self)
            emit self->backgroundRemovalFinished();
    };
    // The values go in as parameters because those live in the coroutine's own frame; captures
    // would be lost with the lambda when this function returns.
    removeThenTell(this, *m_directory, std::move(names));
}

// The inner catch lets the remaining names be tried after one fails; the outer one handles a data
// directory that cannot be opened. Names may contain a folder, as in ".cache/<name>".
QCoro::Task<void> AgentsManager::removeEntries(QString directory, QStringList names)
{
    std::function<void()> remove = [directory, names] {
        try {
            const ConfinedFolder data = ConfinedFolder::open(directory);
            for (const QString& name : names) {
                try {
                    data.remove(name);
                } catch (const FileSystemError& error) {
                    qDebug().noquote() << "Couldn’t remove" << data.pathOf(name) << error.description();
                }
            }
        } catch (const FileSystemError& error) {
            qDebug().noquote() << "Couldn’t remove what is left in" << directory << error.description();
        }
    };
    co_await runOffMainThread(std::move(remove));
}

} // namespace quorvel
