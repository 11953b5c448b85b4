#pragma once
// A throw-away self-signed certificate for serving TLS on 127.0.0.1 in tests.

#include <QSslCertificate>
#include <QSslKey>

namespace quorvel::standin {

struct SelfSignedCertificate {
    QSslCertificate certificate;
    QSslKey key;

    bool isNull() const { return certificate.isNull() || key.isNull(); }

    // A fresh P-256 key and a certificate for "127.0.0.1" (also naming "localhost" and the
    // address 127.0.0.1 as alternative names), valid from an hour ago for a day. Null on failure.
    static SelfSignedCertificate generate();
};

} // namespace quorvel::standin
