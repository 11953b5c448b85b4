// Agent packages: a stored ZIP of an agent's workspace, uploaded to and fetched from the backend.
#include "runtime/AgentsManager.h"

#include "api/APIManager.h"
#include "model/OffMainThread.h"
#include "runtime/FileCopier.h"
#include "runtime/FileDownload.h"
#include "runtime/FileSystemError.h"
#include "runtime/ZipArchive.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QUuid>

namespace quorvel {

namespace {

const QStringList kPackageItems = {
    QStringLiteral("code"),      QStringLiteral("data"),    QStringLiteral("AGENTS.md"),    QStringLiteral("IDENTITY.md"),
    QStringLiteral("MEMORY.md"), QStringLiteral("SOUL.md"), QStringLiteral("BOOTSTRAP.md"),
};

QString newPackageName()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

} // namespace

QCoro::Task<QUrl> AgentsManager::exportAgentPackage(qint64 agentId, QString accessToken)
{
    const QString folder = agentDirectory(agentId);
    const QString cache = cacheDirectory();
    const QString name = newPackageName();
    const QString staging = cache + QLatin1Char('/') + name;
    const QString archive = staging + QStringLiteral(".zip");

    // Each export works on its own folder and archive and removes only those, so exports running
    // at the same time (or an import) never lose each other's files.
    const auto removeOwn = [staging, archive] {
        try {
            FileCopier::removeEntry(staging);
            FileCopier::removeEntry(archive);
        } catch (const FileSystemError& error) {
            qDebug().noquote() << "Couldn’t remove the package files" << staging << error.description();
        }
    };
    // The workspace copy and the archive are made on a worker thread.
    std::function<void()> pack = [folder, staging, archive] {
        FileCopier::createDirectory(staging);
        for (const QString& item : kPackageItems) {
            const QString source = folder + QLatin1Char('/') + item;
            if (FileCopier::entryExists(source))
                FileCopier().copy(source, staging + QLatin1Char('/') + item);
        }
        ZipArchive::writeStored(staging, archive);
    };
    const QPointer<AgentsManager> self(this);
    QUrl url;
    try {
        co_await runOffMainThread(std::move(pack));
        requireAlive(self);
        QString uploadName = name + QStringLiteral(".zip");
        url = co_await m_api.uploadFile(archive, std::move(uploadName), accessToken);
    } catch (...) {
        removeOwn();
        throw;
    }
    // The package is uploaded; files that cannot be cleaned up must not lose its URL.
    removeOwn();
    co_return url;
}

QCoro::Task<void> AgentsManager::importAgentPackage(qint64 agentId, QUrl url)
{
    const QString folder = agentDirectory(agentId);
    const QString archive = cacheDirectory() + QLatin1Char('/') + newPackageName() + QStringLiteral(".zip");

    // The manager may be released while the import is suspended: it is reached only through `self`.
    ++m_importsInProgress;
    struct ImportCount {
        QPointer<AgentsManager> self;
        ~ImportCount()
        {
            if (self)
                --self->m_importsInProgress;
        }
    } importCount{this};

    try {
        FileDownload download(m_network, url, archive);
        co_await download.run();

        // A failed unpack takes back what it wrote into the agent's folder.
        std::function<void()> unpack = [archive, folder] { ZipArchive::extract(archive, folder, {}, {}, packageSizeLimit); };
        co_await runOffMainThread(std::move(unpack));
    } catch (...) {
        QFile::remove(archive);
        throw;
    }

    if (!QFile::remove(archive) && FileCopier::entryExists(archive))
        throw FileSystemError(QStringLiteral("remove"), archive, QStringLiteral("The downloaded package could not be removed."));
}

} // namespace quorvel
