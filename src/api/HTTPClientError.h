#pragma once
// A failure reported by the HTTP client itself, passed on unchanged where no backend envelope is
// involved (the byte transfer of a file upload).

#include "model/Errors.h"

#include <QNetworkReply>

namespace quorvel {

class HTTPClientError : public Error {
public:
    HTTPClientError(QNetworkReply::NetworkError code, int httpStatus, QString text)
        : m_code(code), m_httpStatus(httpStatus), m_text(std::move(text))
    {
    }

    QNetworkReply::NetworkError code() const { return m_code; }
    // The HTTP status of the reply, 0 when none arrived.
    int httpStatus() const { return m_httpStatus; }
    QString description() const override { return m_text; }

private:
    QNetworkReply::NetworkError m_code;
    int m_httpStatus;
    QString m_text;
};

} // namespace quorvel
