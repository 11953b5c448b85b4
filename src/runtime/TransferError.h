#pragma once
// A failure of a file transfer over HTTP: the HTTP client's own failure, or an answer that is not
// a success (its status is named).

#include "model/Errors.h"

#include <QString>

namespace quorvel {

class TransferError : public Error {
public:
    explicit TransferError(QString text, int httpStatus = 0) : m_text(std::move(text)), m_httpStatus(httpStatus) {}
    QString description() const override { return m_text; }
    // The HTTP status of an unsuccessful answer; 0 for a failure of the transfer itself.
    int httpStatus() const { return m_httpStatus; }

private:
    QString m_text;
    int m_httpStatus;
};

} // namespace quorvel
