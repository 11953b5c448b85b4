#pragma once
// A failure of reading or writing a ZIP archive: not an archive, a damaged entry, a checksum
// mismatch, an entry that is refused because it would land outside its folder, or an entry that
// cannot be written.

#include "model/Errors.h"

#include <QString>

namespace quorvel {

class ZipError : public Error {
public:
    explicit ZipError(QString text) : m_text(std::move(text)) {}
    QString description() const override { return m_text; }

private:
    QString m_text;
};

} // namespace quorvel
