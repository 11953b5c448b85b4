/*
 * Takes HTTP requests from Qt's server base class, records them and picks an answer for each.
 * handleRequest() is the hub: it asks the sign-in service, then the scripted routes, then the
 * backend, and falls back to a fixed reply; ReplyWriter sends the result. WebSocket handshakes
 * leave this path early: the chat endpoint judges them, and the verdict waits in m_refusal for
 * missingHandler(). Sign-in and backend exist only once enabled, and the port stays 0 until
 * listening succeeds.
 */
#include "standin/StandinServer.h"

#include "standin/ReplyWriter.h"
#include "standin/StandinBackend.h"
#include "standin/RequestTap.h"
#include "standin/StandinChat.h"
#include "standin/StandinSignIn.h"
#include "standin/StandinTcpServer.h"

#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QWebSocket>

namespace quorvel::standin {

namespace {

// The routes compare method names byte by byte, so these must be the upper-case forms that scripts
// use.
QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Connect: return "CONNECT";
    case QHttpServerRequest::Method::Trace: return "TRACE";
    default: return "UNKNOWN";
    }
}

// Used only when the raw head could not be captured; loses the finer points of the wire form.
RecordedRequest fromParsedRequest(const QHttpServerRequest& request)
{
    RecordedRequest recorded;
    recorded.method = methodName(request.method());
    const QUrl url = request.url();
    recorded.path = url.path(QUrl::FullyEncoded).toLatin1();
    recorded.hasQuery = url.hasQuery();
    recorded.query = url.query(QUrl::FullyEncoded).toLatin1();
    // hasQuery is kept apart from the query text so that "/a?" and "/a" stay different targets
    // although both have an empty query.
    recorded.target = recorded.hasQuery ? recorded.path + '?' + recorded.query : recorded.path;
    recorded.headers = request.headers();
    return recorded;
}

} // namespace

StandinServer::StandinServer(QObject* parent)
    : QAbstractHttpServer(parent), m_chat(new StandinChat(this)), m_fallback(StandinReply::notFound())
{
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, &StandinServer::takeWebSockets);
}

// The chat handler holds a bare pointer to the backend, so it is emptied before the backend is
// freed. The chat endpoint is a child object and is still alive here; the QObject base deletes it
// later.
StandinServer::~StandinServer()
{
    // The backend's timers and chat hook go before the chat endpoint they use.
    m_chat->setRequestHandler({});
    m_backend.reset();
}

bool StandinServer::start(quint16 port)
{
    return listenOn(port);
}

bool StandinServer::startTls(const QSslCertificate& certificate, const QSslKey& key, quint16 port)
{
    if (certificate.isNull() || key.isNull())
        return false;
    // The TCP server is made and given its certificate before listenOn(), which creates a plain
    // one only when none is there yet.
    m_tcp = new StandinTcpServer(this);
    m_tcp->setTls(certificate, key);
    return listenOn(port);
}

bool StandinServer::listenOn(quint16 port)
{
    // A port other than 0 doubles as the mark that the server is listening, so a second start is
    // refused. After a failed listen the port is still 0 and another start may be tried.
    if (m_port != 0)
        return false;
    if (!m_tcp)
        m_tcp = new StandinTcpServer(this);
    if (!m_tcp->listen(QHostAddress::LocalHost, port))
        return false;
    // Read back from the socket, because a request for port 0 lets the system choose the number.
    m_port = m_tcp->serverPort();
    bind(m_tcp);
    return true;
}

bool StandinServer::isTls() const
{
    return m_tcp && m_tcp->isTls();
}

QUrl StandinServer::baseUrl() const
{
    QUrl url;
    url.setScheme(isTls() ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_port);
    return url;
}

QUrl StandinServer::url(const QString& pathAndQuery) const
{
    // Joined as text and parsed again, so that a "?" in the argument starts the query; setPath()
    // would take it as part of the path.
    return QUrl(baseUrl().toString() + pathAndQuery);
}

QUrl StandinServer::chatUrl() const
{
    QUrl url = baseUrl();
    url.setScheme(isTls() ? QStringLiteral("wss") : QStringLiteral("ws"));
    url.setPath(QString::fromLatin1(StandinChat::path));
    return url;
}

// Finds the route with this exact method, path and match, or appends one, so "/a" as Exact and
// "/a" as Prefix are two routes. The reference is good only until the next route is added, since
// the vector may then move its elements; callers use it at once.
StandinServer::Route& StandinServer::route(const QByteArray& method, const QString& path, Match match)
{
    for (Route& existing : m_routes) {
        if (existing.method == method && existing.path == path && existing.match == match)
            return existing;
    }
    m_routes.push_back(Route{method, path, match, {}, std::nullopt});
    return m_routes.back();
}

void StandinServer::addReply(const QByteArray& method, const QString& path, const StandinReply& reply, Match match)
{
    route(method, path, match).queued.push_back(reply);
}

void StandinServer::setReply(const QByteArray& method, const QString& path, const StandinReply& reply, Match match)
{
    route(method, path, match).sticky = reply;
}

void StandinServer::clearReplies()
{
    m_routes.clear();
}

int StandinServer::queuedReplies() const
{
    int count = 0;
    for (const Route& route : m_routes)
        count += int(route.queued.size());
    return count;
}

QJsonValue StandinServer::scriptedData(const QByteArray& method, const QString& path) const
{
    for (const Route& candidate : m_routes) {
        // Methods are compared literally here, so a route with an empty method is not found when
        // asked for "GET", though it would answer such a request. A body that is not a JSON object
        // yields an undefined value.
        if (candidate.method == method && candidate.path == path && candidate.match == Match::Exact && candidate.sticky)
            return QJsonDocument::fromJson(candidate.sticky->body).object().value(QLatin1String("data"));
    }
    return QJsonValue(QJsonValue::Undefined);
}

QList<RecordedRequest> StandinServer::requestsTo(const QString& path) const
{
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : m_requests) {
        if (request.decodedPath() == path)
            found.append(request);
    }
    return found;
}

std::optional<StandinReply> StandinServer::replyFor(const RecordedRequest& request)
{
    const QString rawPath = QString::fromLatin1(request.path);
    const QString decodedPath = request.decodedPath();
    Route* best = nullptr;
    qsizetype bestRank = -1;
    for (Route& candidate : m_routes) {
        if (!candidate.method.isEmpty() && candidate.method != request.method)
            continue;
        // A route whose queue is used up and that has no sticky reply is passed over, so a less
        // specific route can answer in its place.
        if (candidate.queued.empty() && !candidate.sticky)
            continue;
        qsizetype rank = -1;
        if (candidate.match == Match::Exact) {
            // Half the largest value lies above any real path length, so an exact match beats
            // every prefix. For "/v1/agents/7" the prefix "/v1/" ranks 4, "/v1/agents" ranks 10,
            // and an exact route wins over both.
            if (candidate.path == rawPath || candidate.path == decodedPath)
                rank = std::numeric_limits<qsizetype>::max() / 2;
        } else if (rawPath.startsWith(candidate.path) || decodedPath.startsWith(candidate.path)) {
            rank = candidate.path.size();
        }
        if (rank < 0)
            continue;
        // Among equals, a route with a queued reply waiting goes first.
        if (rank > bestRank || (rank == bestRank && best && best->queued.empty() && !candidate.queued.empty())) {
            // When ranks are equal and the queues do not decide, the route scripted first stays
            // the choice.
            best = &candidate;
            bestRank = rank;
        }
    }
    if (!best)
        return std::nullopt;
    if (!best->queued.empty()) {
        StandinReply reply = std::move(best->queued.front());
        best->queued.pop_front();
        return reply;
    }
    // The sticky reply is certain to exist: a candidate with neither a queue nor a sticky reply
    // was skipped above. It is copied, so it can answer again.
    return *best->sticky;
}

bool StandinServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // The tap is looked up among the socket's direct children. When it holds the raw head, that is
    // taken in preference to the form Qt has parsed; the body comes from Qt either way.
    auto* tap = socket->findChild<RequestTap*>(QString(), Qt::FindDirectChildrenOnly);
    RecordedRequest recorded = tap && tap->hasHead() ? tap->takeHead() : fromParsedRequest(request);
    recorded.body = request.body();

    if (recorded.header("Upgrade").compare("websocket", Qt::CaseInsensitive) == 0) {
        // Zero accepts the handshake, and returning true lets Qt upgrade the socket. Any other
        // value is the HTTP status that missingHandler() sends after the false returned here.
        m_refusal = m_chat->judgeHandshake(recorded);
        return m_refusal == 0;
    }

    m_requests.append(recorded);
    // The sign-in service is asked first, and replyFor() runs only if it declines, so a request it
    // answers uses up no queued reply.
    std::optional<StandinReply> reply = m_signIn ? m_signIn->replyFor(recorded) : std::nullopt;
    if (!reply)
        reply = replyFor(recorded);
    if (!reply && m_backend)
        reply = m_backend->replyFor(recorded);
    if (!reply)
        reply = m_fallback;
    // The reply is already chosen at this point: a directly connected slot that scripts a route
    // affects later requests, not this one. The index is that of the request just appended.
    emit requestReceived(int(m_requests.size() - 1));
    ReplyWriter::start(socket, *reply, recorded.method == "HEAD");
    return true;
}

StandinSignIn& StandinServer::enableSignIn()
{
    if (!m_signIn)
        m_signIn = std::make_unique<StandinSignIn>();
    return *m_signIn;
}

StandinBackend& StandinServer::enableBackend()
{
    // Later calls return the same backend and so keep its state. The handler's bare pointer holds
    // because the backend is released only in the destructor, after the handler is cleared.
    if (!m_backend) {
        m_backend = std::make_unique<StandinBackend>(*this);
        m_chat->setRequestHandler(
            [backend = m_backend.get()](int connection, const QJsonObject& request) { backend->answer(connection, request); });
    }
    return *m_backend;
}

void StandinServer::missingHandler(const QHttpServerRequest&, QTcpSocket* socket)
{
    // Reached only for a refused WebSocket handshake; the server closes the connection next.
    StandinReply refusal = StandinReply::bytes("Refused", m_refusal != 0 ? m_refusal : 404);
    refusal.header("Content-Type", "text/plain");
    ReplyWriter::start(socket, refusal, false);
    // Back to the default, so that one handshake's status is not carried over to another.
    m_refusal = 404;
}

void StandinServer::takeWebSockets()
{
    // One signal may stand for several waiting connections, so the queue is emptied each time.
    while (hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = nextPendingWebSocketConnection();
        if (socket)
            m_chat->adopt(std::move(socket));
    }
}

} // namespace quorvel::standin
