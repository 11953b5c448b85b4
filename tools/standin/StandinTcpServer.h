#pragma once
// The listening socket behind the stand-in backend: puts a RequestTap on every connection before
// the HTTP server sees it, and wraps connections in TLS when a certificate is set.

#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

namespace quorvel::standin {

class StandinTcpServer : public QTcpServer {
    Q_OBJECT
public:
    explicit StandinTcpServer(QObject* parent = nullptr);

    // Serve TLS with this certificate and key on every later connection.
    void setTls(const QSslCertificate& certificate, const QSslKey& key);
    bool isTls() const { return !m_certificate.isNull(); }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
};

} // namespace quorvel::standin
