#pragma once
// A failure of the local object store: it could not be opened, read or written.

#include "model/Errors.h"

#include <QString>

namespace quorvel {

class StoreError : public Error {
public:
    explicit StoreError(QString text) : m_text(std::move(text)) {}
    QString description() const override { return m_text; }

private:
    QString m_text;
};

} // namespace quorvel
