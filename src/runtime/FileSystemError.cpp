/*
 * Builds the sentence describing a failed file operation from its action, path and optional
 * reason.
 */
#include "runtime/FileSystemError.h"

#include <cerrno>
#include <cstring>

namespace quorvel {

FileSystemError::FileSystemError(QString action, QString path, QString reason)
    : m_action(std::move(action)), m_path(std::move(path)), m_reason(std::move(reason))
{
}

QString FileSystemError::description() const
{
    QString text = QStringLiteral("Couldn’t %1 “%2”.").arg(m_action, m_path);
    if (!m_reason.isEmpty())
        text += QLatin1Char(' ') + m_reason;
    return text;
}

// Call it straight after the failure, since later library calls may overwrite errno.
QString FileSystemError::lastErrorReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace quorvel
