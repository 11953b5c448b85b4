#pragma once
// A local file that could not be inspected or read, passed on unchanged by operations that send
// files.

#include "model/Errors.h"

namespace quorvel {

class FileAccessError : public Error {
public:
    FileAccessError(QString path, QString text) : m_path(std::move(path)), m_text(std::move(text)) {}

    const QString& path() const { return m_path; }
    QString description() const override { return m_text; }

private:
    QString m_path;
    QString m_text;
};

} // namespace quorvel
