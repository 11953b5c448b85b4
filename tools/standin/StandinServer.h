#pragma once
// The local stand-in backend: a real HTTP server on 127.0.0.1 that answers each request by the
// script a test (or the default script) gave it, records every request in its wire form, and
// serves the chat endpoint "/ws/user" on the same port. With the backend enabled (the default
// script enables it), what no scripted route answers goes to a stateful backend for one user.

#include "standin/RecordedRequest.h"
#include "standin/StandinReply.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QJsonValue>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QUrl>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace quorvel::standin {

class StandinBackend;
class StandinChat;
class StandinSignIn;
class StandinTcpServer;

class StandinServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    enum class Match { Exact, Prefix };

    explicit StandinServer(QObject* parent = nullptr);
    ~StandinServer() override;

    // Listens on 127.0.0.1 (port 0 picks a free one); false when the port cannot be had.
    bool start(quint16 port = 0);
    // As start, but every connection speaks TLS with this certificate and key (https, wss).
    bool startTls(const QSslCertificate& certificate, const QSslKey& key, quint16 port = 0);
    quint16 port() const { return m_port; }
    bool isTls() const;
    // "http://127.0.0.1:<port>" (https with TLS), without a trailing "/".
    QUrl baseUrl() const;
    // The base URL followed by a path (and query) given as text, e.g. url("/upload/a?sig=1").
    QUrl url(const QString& pathAndQuery) const;
    // "ws://127.0.0.1:<port>/ws/user" (wss with TLS).
    QUrl chatUrl() const;
    StandinChat& chat() { return *m_chat; }

    // Serves the sign-in page at the root and checks PKCE at the token exchange (which then no
    // longer takes scripted replies). Returns the service, made on the first call.
    StandinSignIn& enableSignIn();
    // The sign-in service, or null while it is not enabled.
    StandinSignIn* signIn() const { return m_signIn.get(); }

    // Hands every request that no scripted route answers, and every chat request that no rule
    // answers, to the stateful backend. Returns the backend, made on the first call.
    StandinBackend& enableBackend();
    // The backend, or null while it is not enabled.
    StandinBackend* backend() const { return m_backend.get(); }

    // Scripts the answer to a route. An empty method matches any method. Exact routes win over
    // prefix routes, and a longer prefix over a shorter one. Queued replies answer one request
    // each, in order; once they are used up the sticky reply (if any) answers every request.
    void addReply(const QByteArray& method, const QString& path, const StandinReply& reply, Match match = Match::Exact);
    void setReply(const QByteArray& method, const QString& path, const StandinReply& reply, Match match = Match::Exact);
    // What unscripted routes get; a 404 unless changed.
    void setFallbackReply(const StandinReply& reply) { m_fallback = reply; }
    void clearReplies();
    // Queued replies not yet used, over all routes.
    int queuedReplies() const;
    // The "data" of the envelope that the sticky reply of an exact route holds, or undefined when
    // there is none (so the backend can look at the catalogues that the script serves).
    QJsonValue scriptedData(const QByteArray& method, const QString& path) const;

    // Every request received, oldest first (chat handshakes are kept by the chat endpoint).
    const QList<RecordedRequest>& requests() const { return m_requests; }
    // The requests whose decoded path equals this path.
    QList<RecordedRequest> requestsTo(const QString& path) const;
    void clearRequests() { m_requests.clear(); }

signals:
    void requestReceived(int index);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Route {
        QByteArray method;
        QString path;
        Match match;
        std::deque<StandinReply> queued;
        std::optional<StandinReply> sticky;
    };

    bool listenOn(quint16 port);
    Route& route(const QByteArray& method, const QString& path, Match match);
    // The scripted reply to a request, or nothing when no route holds one.
    std::optional<StandinReply> replyFor(const RecordedRequest& request);
    void takeWebSockets();

    StandinTcpServer* m_tcp = nullptr;
    StandinChat* m_chat = nullptr;
    std::unique_ptr<StandinSignIn> m_signIn;
    std::unique_ptr<StandinBackend> m_backend;
    quint16 m_port = 0;
    std::vector<Route> m_routes;
    StandinReply m_fallback;
    QList<RecordedRequest> m_requests;
    int m_refusal = 404;
};

} // namespace quorvel::standin
