/*
 * Works out the paths and the argument list for the launcher but starts nothing itself.
 */
#include "platform/SandboxLauncher.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace quorvel {

QString SandboxLauncher::executableName()
{
    return QStringLiteral("quorvel-sandbox");
}

QString SandboxLauncher::executablePath()
{
    // applicationDirPath() needs an application object; without one, the build tree's path is
    // used.
    if (QCoreApplication::instance()) {
        const QFileInfo installed(QCoreApplication::applicationDirPath() + QLatin1Char('/') + executableName());
        if (installed.isFile() && installed.isExecutable())
            return installed.filePath();
    }
    return QStringLiteral(QUORVEL_SANDBOX_BUILD_DIR "/") + executableName();
}

QString SandboxLauncher::profilePath()
{
    // Derived from the chosen launcher, so both come from the same folder.
    return QFileInfo(executablePath()).path() + QStringLiteral("/quorvel-sandbox.profile");
}

QStringList SandboxLauncher::arguments(const QString& dataDirectory, const QString& profile, const QString& python,
                                       const QString& agentProgram)
{
    // No shell quoting is needed: a folder "/a b" stays one entry, "ZENTROVA_DIR=/a b". The -u
    // follows the interpreter because it is Python's own option for unbuffered output.
    return {
        QStringLiteral("-D"),
        QStringLiteral("ZENTROVA_DIR=") + dataDirectory,
        QStringLiteral("-f"),
        profile,
        python,
        QStringLiteral("-u"),
        agentProgram,
    };
}

} // namespace quorvel
