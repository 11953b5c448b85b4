#pragma once
// A failure of the file system (creating, listing, removing, copying, writing), described the way
// the platform describes it, with the path it concerns.

#include "model/Errors.h"

#include <QString>

namespace quorvel {

class FileSystemError : public Error {
public:
    // `action` says what was attempted ("create the folder"), `path` on what, `reason` why it failed.
    FileSystemError(QString action, QString path, QString reason);

    const QString& path() const { return m_path; }
    QString description() const override;

    // The reason of the last failed C library call (errno).
    static QString lastErrorReason();

private:
    QString m_action;
    QString m_path;
    QString m_reason;
};

} // namespace quorvel
