/*
 * Turns an accepted descriptor into a plain or encrypted socket, depending on whether a
 * certificate is held at that moment, then attaches a tap and queues the socket as a pending
 * connection.
 */
#include "standin/StandinTcpServer.h"

#include "standin/RequestTap.h"

#include <QSslConfiguration>
#include <QSslSocket>

namespace quorvel::standin {

StandinTcpServer::StandinTcpServer(QObject* parent) : QTcpServer(parent)
{
}

void StandinTcpServer::setTls(const QSslCertificate& certificate, const QSslKey& key)
{
    m_certificate = certificate;
    m_key = key;
}

void StandinTcpServer::incomingConnection(qintptr descriptor)
{
    QTcpSocket* socket = nullptr;
    if (isTls()) {
        auto* sslSocket = new QSslSocket(this);
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(m_certificate);
        configuration.setPrivateKey(m_key);
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        sslSocket->setSslConfiguration(configuration);
        if (!sslSocket->setSocketDescriptor(descriptor)) {
            delete sslSocket;
            return;
        }
        // This only begins the handshake, which completes later in the event loop, so the socket
        // is queued before encryption is established.
        sslSocket->startServerEncryption();
        socket = sslSocket;
    } else {
        socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
    }
    // The tap goes on before queuing, because addPendingConnection makes the socket available to
    // whoever takes connections.
    new RequestTap(socket);
    addPendingConnection(socket);
}

} // namespace quorvel::standin
