/*
 * Keeps one instance per environment by means of a local socket. A starting process first tries
 * forwardToRunning, and only when that fails does it call listen and become the instance itself.
 * Both sides share socketPath and the message format: handOverMessage writes it, accept collects
 * it until complete, and handOverUrls parses it. The result leaves through the activated signal.
 */
#include "SingleInstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>

namespace quorvel {

namespace {

constexpr int connectTimeoutMs = 1000;
constexpr int writeTimeoutMs = 3000;
// A hand-over is a few URLs; anything longer is not from us.
constexpr qint64 maxMessageBytes = 64 * 1024;

} // namespace

SingleInstance::SingleInstance(bool production, QObject* parent) : QObject(parent), m_production(production)
{
    // Has to be set before listen(), which creates the socket with these access rights.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

QString SingleInstance::socketPath(bool production)
{
    // Qt makes sure the folder exists and is private to the user ($XDG_RUNTIME_DIR when set).
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + (production ? QStringLiteral("/quorvel.socket") : QStringLiteral("/quorvel-dev.socket"));
}

QList<QUrl> SingleInstance::schemeUrls(const QStringList& arguments)
{
    QList<QUrl> urls;
    for (const QString& argument : arguments) {
        const QUrl url(argument, QUrl::StrictMode);
        if (url.isValid() && url.scheme().compare(QLatin1String("quorvel"), Qt::CaseInsensitive) == 0)
            urls.append(url);
    }
    return urls;
}

QByteArray SingleInstance::handOverMessage(const QList<QUrl>& urls)
{
    QByteArray message;
    for (const QUrl& url : urls)
        message += url.toEncoded() + '\n';
    // An empty line ends the message, so an empty hand-over still reaches the instance.
    message += '\n';
    return message;
}

QList<QUrl> SingleInstance::handOverUrls(const QByteArray& message)
{
    QList<QUrl> urls;
    // The end marker splits into empty pieces, which are skipped. The scheme is checked again here
    // because the sender is another process.
    for (const QByteArray& line : message.split('\n')) {
        if (line.isEmpty())
            continue;
        const QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
        if (url.isValid() && url.scheme().compare(QLatin1String("quorvel"), Qt::CaseInsensitive) == 0)
            urls.append(url);
    }
    return urls;
}

bool SingleInstance::forwardToRunning(bool production, const QList<QUrl>& urls)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath(production));
    if (!socket.waitForConnected(connectTimeoutMs))
        return false;
    socket.write(handOverMessage(urls));
    if (!socket.waitForBytesWritten(writeTimeoutMs))
        return false;
    socket.disconnectFromServer();
    // The disconnect may already have completed, and then there is nothing to wait for.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(writeTimeoutMs);
    return true;
}

// Call it only after forwardToRunning has returned false: the fallback removes the socket file at
// the path.
bool SingleInstance::listen()
{
    const QString path = socketPath(m_production);
    if (m_server.listen(path))
        return true;
    if (m_server.serverError() == QAbstractSocket::AddressInUseError) {
        // Nobody answered on it (forwardToRunning failed), so it is left from a crashed instance.
        QLocalServer::removeServer(path);
        return m_server.listen(path);
    }
    return false;
}

void SingleInstance::accept()
{
    // Several connections can be pending by the time the signal is handled, so the queue is
    // emptied.
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        QPointer<QLocalSocket> guard(socket);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Peeking leaves the data in the socket, so a message arriving in parts is looked at
            // again from its start on the next readyRead. The one extra byte tells a message at
            // the limit from one beyond it.
            const QByteArray buffered = socket->peek(maxMessageBytes + 1);
            if (buffered.size() > maxMessageBytes) {
                socket->abort();
                return;
            }
            if (!buffered.contains("\n\n") && buffered != "\n")
                return; // not complete yet
            const QList<QUrl> urls = handOverUrls(socket->readAll());
            socket->disconnectFromServer();
            Q_EMIT activated(urls);
        });
    }
}

} // namespace quorvel
