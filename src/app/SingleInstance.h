#pragma once
// One running application per user and environment. The first start listens on a local socket in
// the user's runtime folder ($XDG_RUNTIME_DIR, private to the user); a later start of the same
// environment hands its "quorvel://" arguments to it and exits. Production and development have
// a socket each, so neither takes the other's hand-overs. A socket left behind by a crashed
// instance is replaced.

#include <QLocalServer>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace quorvel {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(bool production, QObject* parent = nullptr);

    // The socket's path: "<runtime folder>/quorvel.socket" in production, "quorvel-dev.socket" in
    // development.
    static QString socketPath(bool production);
    // The "quorvel://" URLs among the command-line arguments.
    static QList<QUrl> schemeUrls(const QStringList& arguments);

    // The message a later start sends: each URL encoded on a line of its own, then an empty line.
    static QByteArray handOverMessage(const QList<QUrl>& urls);
    // The "quorvel://" URLs of a received message; other lines are skipped.
    static QList<QUrl> handOverUrls(const QByteArray& message);

    // Hands urls to a running instance of the environment. True when one took them (this process
    // should exit).
    static bool forwardToRunning(bool production, const QList<QUrl>& urls);
    // Starts listening, replacing a stale socket. False (with error()) when that fails.
    bool listen();
    QString error() const { return m_server.errorString(); }
    QString path() const { return socketPath(m_production); }

Q_SIGNALS:
    // Another start of the application handed over (urls may be empty: just show the window).
    void activated(const QList<QUrl>& urls);

private:
    void accept();

    bool m_production;
    QLocalServer m_server;
};

} // namespace quorvel
