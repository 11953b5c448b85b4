/*
 * Checks the program file first, so that a missing or non-executable one gets its own message,
 * then starts it detached; a failed start throws with the error text from QProcess.
 */
#include "state/ProcessLauncher.h"

#include <QFileInfo>
#include <QProcess>

namespace quorvel {

void DetachedProcessLauncher::startDetached(const QString& program, const QStringList& arguments)
{
    // A bare name is looked up in the working folder, not in PATH.
    const QFileInfo info(program);
    if (!info.exists())
        throw ProcessLaunchError(QStringLiteral("The file \u201c%1\u201d doesn\u2019t exist.").arg(info.fileName()));
    if (!info.isExecutable())
        throw ProcessLaunchError(QStringLiteral("The file \u201c%1\u201d can\u2019t be run.").arg(info.fileName()));
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!process.startDetached())
        throw ProcessLaunchError(process.errorString());
}

} // namespace quorvel
