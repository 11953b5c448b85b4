/*
 * Carries a program's variables through one descriptor: the constructor encodes them into a memory
 * file, launcherEnvironment() announces the descriptor's number, and handTo() lets the descriptor
 * survive the launcher's exec. The object owns the descriptor and closes it when destroyed, so
 * handTo() must come before the process starts and the object must still exist then.
 */
#include "platform/SandboxProgramEnvironment.h"

#include "platform/sandbox/SandboxEnvironment.h"

#include <QProcess>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quorvel {

using sandbox::SandboxEnvironment;

SandboxProgramEnvironment::SandboxProgramEnvironment(const QMap<QString, QString>& environment)
{
    SandboxEnvironment::Entries entries;
    for (auto it = environment.cbegin(); it != environment.cend(); ++it) {
        const QString& name = it.key();
        if (name.isEmpty() || name.contains(QLatin1Char('=')) || name.contains(QChar(0)) || it.value().contains(QChar(0)))
            continue;
        entries.emplace_back(name.toStdString(), it.value().toStdString());
    }
    m_fd = SandboxEnvironment::memoryFile("quorvel-agent-environment", SandboxEnvironment::encoded(entries));
    // Read at once, as later calls may change errno.
    if (m_fd < 0)
        m_error = QString::fromLocal8Bit(std::strerror(errno));
}

SandboxProgramEnvironment::~SandboxProgramEnvironment()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QMap<QString, QString> SandboxProgramEnvironment::launcherEnvironment() const
{
    return {{QString::fromLatin1(SandboxEnvironment::descriptorVariable), QString::number(m_fd)}};
}

void SandboxProgramEnvironment::handTo(QProcess& process) const
{
    // Every other child of the application is kept from the file by close-on-exec; only this one
    // clears it, after the fork.
    const int fd = m_fd;
    // Runs in the child between fork and exec, so it captures the plain number and makes one
    // async-signal-safe call. The parent's own flag stays set.
    process.setChildProcessModifier([fd] {
        if (fd >= 0)
            ::fcntl(fd, F_SETFD, 0);
    });
}

} // namespace quorvel
