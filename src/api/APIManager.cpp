/*
 * Sends HTTP calls to the backend as coroutines and turns the answers into model objects or
 * exceptions. Endpoint methods build an encoded URL, await the reply's body through callAPI, send
 * or request, then decode it with unwrap or check it with requireSuccess. These paths meet in
 * perform, which sends the request and sorts the result into a body or a failure; request logs
 * when asked and throws the failure as an APIError. uploadFile sends the file's bytes itself, to
 * an address the backend hands out. The manager may be destroyed during a wait, so perform,
 * request and uploadFile hold a shared flag and test it before touching members again.
 */
#include "api/APIManager.h"

#include "api/FileAccessError.h"
#include "api/HTTPClientError.h"
#include "api/AgentModelsResp.h"
#include "api/AgentModuleCategoriesResp.h"
#include "api/AgentModuleStrategyResp.h"
#include "api/AgentResp.h"
#include "api/AgentSkillResp.h"
#include "api/AgentsResp.h"
#include "api/BlockchainTokensResp.h"
#include "api/BlockchainsResp.h"
#include "api/DomainsResp.h"
#include "api/InviteCodesResp.h"
#include "api/RequestLog.h"
#include "api/RuntimeResp.h"
#include "api/UserResp.h"
#include "api/UserUploadResp.h"
#include "api/VersionResp.h"
#include "api/WebSignInAuthResp.h"
#include "model/Constants.h"
#include "model/OffMainThread.h"
#include "model/ReplyDeleter.h"
#include "model/ReplySizeGuard.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>

#include <cstdio>
#include <utility>

namespace quorvel {

namespace {

// Characters a path segment may hold besides the unreserved ones.
const QByteArray segmentExtras = QByteArrayLiteral("!$&'()*+,;=:@");

// Expects plain, not yet encoded text. A slash is not among the extras, so it cannot start a new
// segment: "a/b c" becomes "a%2Fb%20c". A percent sign is encoded too, so encoding twice would
// change the value.
QString encodeSegment(QStringView segment)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(segment.toString(), segmentExtras));
}

QUrl withEncodedPath(const QUrl& base, const QString& encodedTail)
{
    // The base path is read fully encoded because the tail is already encoded, and strict mode
    // takes the joined path as it stands; a decoding mode would encode its percent signs again.
    // Exactly one slash is ensured between the two: "/api" with "v1/user" gives "/api/v1/user",
    // and so does "/api/".
    QUrl url = base;
    QString path = base.path(QUrl::FullyEncoded);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path + encodedTail, QUrl::StrictMode);
    return url;
}

// Null becomes empty text, so perform still writes the key, as "key=". Arrays and objects go into
// the query as their JSON text. The caller percent-encodes the result.
QString queryValueText(const JsonValue& value)
{
    switch (value.type()) {
    case JsonValue::Type::Null: return QString();
    case JsonValue::Type::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case JsonValue::Type::Number: return QString::fromStdString(value.numberText());
    case JsonValue::Type::String: return value.toString();
    case JsonValue::Type::Array:
    case JsonValue::Type::Object: return QString::fromUtf8(value.toJson());
    }
    return QString();
}

// A reply error that only restates the HTTP status (4xx/5xx); its body is still the answer.
bool isStatusError(QNetworkReply::NetworkError error, int status)
{
    // Qt groups its error codes: 201 to 299 stand for 4xx answers and 401 to 499 for 5xx answers,
    // so a 404 arrives as 203 and a 500 as 401. Proxy, protocol and connection errors fall outside
    // both ranges. Status 0 means no HTTP answer came, so there is no body to use.
    const int code = int(error);
    return status != 0 && ((code >= 201 && code <= 299) || (code >= 401 && code <= 499));
}

QString failureDebugText(QNetworkReply::NetworkError error, const QString& text)
{
    // valueToKey gives null for a number without an enumerator, hence the "Unknown" below. Both
    // values go into one arg call, so a "%1" inside the error text is not taken for a placeholder.
    const char* key = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
    return QStringLiteral("NetworkError(%1) %2").arg(QString::fromLatin1(key ? key : "Unknown"), RequestLog::quoted(text));
}

// What came back instead of the backend's envelope {"code", "msg", "data"}, named with the HTTP
// status and the endpoint; empty when the body may be the envelope (a JSON object).
QString notAnEnvelope(const QByteArray& body, int status, const QString& reason, const QByteArray& method, const QUrl& url)
{
    // Leading white space is skipped before judging the body. The cast to uchar keeps bytes above
    // 127 from turning negative and then into huge code points. A body of white space alone leaves
    // first equal to the size, which counts as empty below.
    qsizetype first = 0;
    while (first < body.size() && QChar::isSpace(uchar(body.at(first))))
        ++first;
    // Only the first meaningful byte is judged here. A body that starts with a brace but is broken
    // further on passes, and is left to the decoding in the endpoint methods.
    if (first < body.size() && body.at(first) == '{')
        return {};
    // The empty case has to come first, because the next test reads the byte at first, which would
    // lie past the end.
    const QString what = first == body.size() ? QStringLiteral("an empty reply")
        : body.at(first) == '<'               ? QStringLiteral("an HTML page instead of a backend reply")
                                              : QStringLiteral("a reply that is not the backend's");
    const QString answer = status == 0 ? QStringLiteral("no HTTP status")
        : reason.isEmpty()             ? QStringLiteral("HTTP %1").arg(status)
                                       : QStringLiteral("HTTP %1 (%2)").arg(status).arg(reason);
    // Only the path is named, so query values stay out of the message. A sample: "GET /v1/user got
    // HTTP 502 (Bad Gateway) and an HTML page instead of a backend reply."
    return QStringLiteral("%1 %2 got %3 and %4.").arg(QString::fromLatin1(method), url.path(), answer, what);
}

QString releasedText()
{
    return QStringLiteral("The request was cancelled.");
}

QString tooLargeText(qint64 maxBytes)
{
    return QStringLiteral("The server sent a reply larger than %1 bytes.").arg(maxBytes);
}

// A body shorter than its announced length: the connection ended part-way.
bool isCutShort(QNetworkReply* reply, qint64 received)
{
    // Without a Content-Length, as in a chunked reply, nothing can be compared and the body counts
    // as whole. With a Content-Encoding the announced length counts compressed bytes, while the
    // bytes read may already be unpacked. Otherwise 600 bytes received of 1000 announced is cut
    // short.
    const QVariant expected = reply->header(QNetworkRequest::ContentLengthHeader);
    return expected.isValid() && !reply->hasRawHeader("Content-Encoding") && expected.toLongLong() != received;
}

// The bytes of a whole file, or why they could not be read.
struct FileRead {
    QByteArray bytes;
    // Null means the read succeeded, also for an empty file; uploadFile tests isNull, so success
    // must leave this unset.
    QString failure;
};

// Runs on a worker thread: touches nothing but the file.
FileRead readWholeFile(const QString& path)
{
    FileRead out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.failure = file.errorString();
        return out;
    }
    out.bytes = file.readAll();
    // readAll returns what it got even when reading fails part-way, so the error is looked at
    // afterwards and the partial bytes are dropped rather than uploaded.
    if (file.error() != QFileDevice::NoError) {
        out.failure = file.errorString();
        out.bytes = QByteArray();
    }
    return out;
}

// Members such as the network manager and the alive flag are used without locks, so calls have to
// start on the application's thread. Without an application object the check passes, and it
// vanishes in builds without assertions.
void assertMainThread()
{
    Q_ASSERT(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread());
}

} // namespace

// Without an application object there is no main thread to move to, and the network manager stays
// in the thread that constructs it.
APIManager::APIManager(QUrl ssoBaseURL, QUrl apiBaseURL, QString userAgent)
    : m_ssoBaseURL(std::move(ssoBaseURL)), m_apiBaseURL(std::move(apiBaseURL)), m_userAgent(std::move(userAgent)),
      m_network(std::make_unique<QNetworkAccessManager>())
{
    // The shared instance may be made on first use from any thread; its calls all run on the main thread.
    if (QCoreApplication* app = QCoreApplication::instance(); app && m_network->thread() != app->thread())
        m_network->moveToThread(app->thread());
}

APIManager::~APIManager()
{
    // Calls in flight resume now, while the members are still whole, see that the manager is
    // gone and fail without touching it again.
    *m_alive = false;
    // The flag above must be false before this loop: abort makes a reply finish at once, so a
    // waiting coroutine can resume inside the call and must already see that the manager is going.
    // The replies are found as children of the network manager.
    for (QNetworkReply* reply : m_network->findChildren<QNetworkReply*>())
        reply->abort();
}

APIManager& APIManager::shared()
{
    // Made once and kept for the life of the process (never destroyed, like the constants).
    static APIManager* const instance = new APIManager(Constants::ssoBaseURL(), Constants::apiBaseURL(), Constants::userAgent());
    // Initialising a function-local static is thread-safe in C++, so several threads asking first
    // at the same moment still get one instance.
    return *instance;
}

void APIManager::setLogSink(LogSink sink)
{
    m_logSink = std::move(sink);
}

// Slashes in path separate segments and stay as they are; the text between them is encoded. Pass
// it without a leading slash: "/v1" on a base of "/api" would give "/api//v1", since the empty
// first segment is kept.
QUrl APIManager::appendPath(const QUrl& base, QStringView path)
{
    QStringList encoded;
    for (const QStringView segment : path.split(QLatin1Char('/')))
        encoded.append(encodeSegment(segment));
    return withEncodedPath(base, encoded.join(QLatin1Char('/')));
}

// Unlike appendPath, a slash inside a segment is data: a version "1/2" becomes "1%2F2" and stays
// one segment. Use this form for values that come from a caller.
QUrl APIManager::appendSegments(const QUrl& base, const QStringList& segments)
{
    QStringList encoded;
    for (const QString& segment : segments)
        encoded.append(encodeSegment(segment));
    return withEncodedPath(base, encoded.join(QLatin1Char('/')));
}

QString APIManager::mimeTypeForFile(const QString& path)
{
    static const QMimeDatabase database;
    // Only the extension of the file name is matched, so the contents are not read and the file
    // need not exist. A name without a known extension falls to the generic type below.
    const QMimeType type = database.mimeTypeForFile(QFileInfo(path).fileName(), QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return QStringLiteral("application/octet-stream");
    return type.name();
}

// Reports network trouble and unusable replies in Outcome instead of throwing: either body is set
// or failure is. The reference parameters must outlive the wait, which holds because request keeps
// them in its own coroutine frame while awaiting. sentHeaders and sentURL are results too, filled
// in before sending so that the log can show what went out.
QCoro::Task<APIManager::Outcome> APIManager::perform(const QUrl& url, const QByteArray& method,
                                                     const std::optional<JsonObject>& parameters, ParameterEncoding encoding,
                                                     const std::optional<QString>& token, const CancelToken& cancel,
                                                     QList<Header>& sentHeaders, QUrl& sentURL)
{
    assertMainThread();
    sentURL = url;
    QByteArray body;
    bool hasBody = false;
    if (parameters) {
        // Parameters that are present but empty still send "{}" with a content type, whereas
        // absent parameters send no body at all. In query mode an empty object leaves the URL
        // alone.
        if (encoding == ParameterEncoding::JsonBody) {
            body = JsonValue(*parameters).toJson();
            hasBody = true;
        } else if (!parameters->isEmpty()) {
            // A query already in the URL is kept and extended: "a=1" with domain_id 7 becomes
            // "a=1&domain_id=7". Keys and values are percent-encoded one by one, so an "&" or "="
            // inside them cannot split a pair, and strict mode then takes the text as encoded.
            QString query = url.query(QUrl::FullyEncoded);
            for (const auto& [key, value] : *parameters) {
                if (!query.isEmpty())
                    query += QLatin1Char('&');
                query += QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=')
                    + QString::fromLatin1(QUrl::toPercentEncoding(queryValueText(value)));
            }
            sentURL.setQuery(query, QUrl::StrictMode);
        }
    }

    // The list serves both the request and the log, so a header added here appears in both. The
    // authorization header depends on the token being present, not on its being non-empty.
    sentHeaders.clear();
    sentHeaders.append({QByteArrayLiteral("User-Agent"), m_userAgent.toUtf8()});
    if (token)
        sentHeaders.append({QByteArrayLiteral("Authorization"), "Bearer " + token->toUtf8()});
    if (hasBody)
        sentHeaders.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});

    Outcome outcome;
    // Nothing has been sent yet, so there is no reply to ask for an error; a fitting Qt code is
    // supplied for the log text instead.
    if (!sentURL.isValid() || sentURL.isRelative()) {
        outcome.failure = QStringLiteral("unsupported URL");
        outcome.failureDebug = failureDebugText(QNetworkReply::ProtocolUnknownError, outcome.failure);
        co_return outcome;
    }

    QNetworkRequest request(sentURL);
    for (const auto& [name, value] : sentHeaders)
        request.setRawHeader(name, value);
    // A 401 is an answer like any other: never an occasion to offer stored credentials.
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    // Qt applies this limit in milliseconds to a stretch without any bytes moving, not to the
    // whole request, so a slow transfer that keeps moving is not ended by it.
    request.setTransferTimeout(int(m_transferTimeout.count()));

    ReplyPtr reply(hasBody ? m_network->sendCustomRequest(request, method, body) : m_network->sendCustomRequest(request, method));
    QNetworkReply* raw = reply.get();
    // Declared after reply, so it is destroyed before the reply it watches, and made before the
    // wait, so that exceeded() can be asked afterwards.
    const ReplySizeGuard sizeGuard(raw, maxReplyBytes);
    // A copy of the shared pointer, not a look at the member: after the wait this object may be
    // gone, and the copy keeps the flag itself readable.
    const std::shared_ptr<bool> alive = m_alive;
    // Aborting finishes the reply with an error, so a cancelled call wakes from the wait below and
    // leaves through the ordinary failure branch.
    cancel.onCancel(raw, [raw] { raw->abort(); });
    co_await raw;

    // This test comes before anything else after the wait. A destroyed manager is reported through
    // Outcome, and request then throws without logging.
    if (!*alive) {
        outcome.failure = releasedText();
        outcome.failureDebug = failureDebugText(QNetworkReply::OperationCanceledError, outcome.failure);
        co_return outcome;
    }
    const QNetworkReply::NetworkError error = raw->error();
    const int status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Asked before the general error, so an oversized reply is named as such and not by whatever
    // network error the reply carries.
    if (sizeGuard.exceeded()) {
        outcome.failure = tooLargeText(maxReplyBytes);
        outcome.failureDebug = failureDebugText(error, outcome.failure);
        co_return outcome;
    }
    // A 404 or 500 goes on, because its body may hold the backend's own code and message. A
    // refused connection, a timeout or a cancelled call ends here.
    if (error != QNetworkReply::NoError && !isStatusError(error, status)) {
        outcome.failure = raw->errorString();
        outcome.failureDebug = failureDebugText(error, outcome.failure);
        co_return outcome;
    }
    QByteArray bytes = raw->readAll();
    // Has to be tested on its own: a JSON object cut in the middle still begins with a brace and
    // would pass the envelope check below.
    if (isCutShort(raw, bytes.size())) {
        outcome.failure = QStringLiteral("The connection ended before the whole reply arrived.");
        outcome.failureDebug = failureDebugText(QNetworkReply::RemoteHostClosedError, outcome.failure);
        co_return outcome;
    }
    const QString reason = raw->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    // Error statuses that got past the earlier test are covered here as well, so a gateway's HTML
    // page is reported with its status instead of failing later as bad JSON.
    if (const QString problem = notAnEnvelope(bytes, status, reason, method, sentURL); !problem.isEmpty()) {
        outcome.failure = problem;
        outcome.failureDebug = failureDebugText(QNetworkReply::UnknownContentError, outcome.failure);
        co_return outcome;
    }
    outcome.body = std::move(bytes);
    co_return outcome;
}

// Takes its arguments by value because a coroutine outlives the call expression that starts it.
// This is where an Outcome without a body becomes an exception. It also throws when the manager is
// gone, which is what lets signIn and fetchCatalogues use members again between their calls.
QCoro::Task<QByteArray> APIManager::request(QUrl url, QByteArray method, std::optional<JsonObject> parameters,
                                            ParameterEncoding encoding, std::optional<QString> token, bool log,
                                            CancelToken cancel)
{
    QList<Header> headers;
    QUrl sentURL;
    const std::shared_ptr<bool> alive = m_alive;
    Outcome outcome = co_await perform(url, method, parameters, encoding, token, cancel, headers, sentURL);
    if (!*alive)
        throw APIError::server(releasedText());
    // Logging reads the sink member, so it has to follow the check above. It precedes the throw
    // below so that failed calls are logged too, with their debug text.
    if (log)
        writeLog(RequestLog::writes(method, sentURL, parameters, headers, outcome.body, outcome.failureDebug));
    if (!outcome.body)
        throw APIError::server(outcome.failure);
    co_return std::move(*outcome.body);
}

// Not a coroutine itself: it hands over request's task with logging off. uploadFile and
// updateAgentMCP call request directly because they want the exchange logged.
QCoro::Task<QByteArray> APIManager::send(QUrl url, QByteArray method, std::optional<JsonObject> parameters,
                                         ParameterEncoding encoding, std::optional<QString> token, CancelToken cancel)
{
    return request(std::move(url), std::move(method), std::move(parameters), encoding, std::move(token), false,
                   std::move(cancel));
}

void APIManager::writeLog(const QList<QByteArray>& writes) const
{
    for (const QByteArray& write : writes) {
        // The sink replaces standard output rather than adding to it. Without one, output is
        // flushed after every write, so the log is visible even when the stream is buffered.
        if (m_logSink) {
            m_logSink(write);
        } else {
            std::fwrite(write.constData(), 1, std::size_t(write.size()), stdout);
            std::fflush(stdout);
        }
    }
}

// Works in three steps: the backend is told name, type and size and returns a ticket, the file is
// read on a worker thread, and its bytes go to the ticket's upload address. The result is the
// ticket's file address, returned only after the storage answered with a 2xx status. A missing
// file throws before any request is made.
QCoro::Task<QUrl> APIManager::uploadFile(QString localPath, QString fileName, QString accessToken, CancelToken cancel)
{
    assertMainThread();
    const QFileInfo info(localPath);
    if (!info.exists())
        throw FileAccessError(
            localPath, QStringLiteral("The file “%1” couldn’t be opened because there is no such file.").arg(info.fileName()));
    const qint64 size = info.size();
    const QString mimeType = mimeTypeForFile(localPath);
    const std::shared_ptr<bool> alive = m_alive;

    JsonObject parameters{{QStringLiteral("file_name"), fileName},
                          {QStringLiteral("content_type"), mimeType},
                          {QStringLiteral("size"), JsonValue(static_cast<long long>(size))}};
    const QByteArray body
        = co_await request(appendPath(m_apiBaseURL, QStringLiteral("v1/user/upload")), QByteArrayLiteral("POST"),
                           std::move(parameters), ParameterEncoding::JsonBody, accessToken, true, cancel);
    const UserUploadResp ticket = unwrap<UserUploadResp>(body);

    // Only a web address may receive the bytes: a ticket naming a local file or another scheme is refused.
    const auto readURL = [](const QString& text, bool webOnly) {
        // Strict mode rejects a malformed address instead of repairing it. The upload address must
        // also be http or https with a host; the file address need only be non-empty and valid,
        // since this method does not contact it but returns it. Both are checked before the file
        // is read, so a bad ticket costs no reading.
        const QUrl url(text, QUrl::StrictMode);
        const bool web = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
        if (text.isEmpty() || !url.isValid() || (webOnly && (!web || url.host().isEmpty())))
            throw APIError::server(QStringLiteral("Invalid file"));
        return url;
    };
    const QUrl uploadURL = readURL(ticket.uploadUrl, true);
    const QUrl fileURL = readURL(ticket.fileUrl, false);

    // An agent archive can be large: it is read on a thread of its own and handed back here.
    auto readFile = [localPath] { return readWholeFile(localPath); };
    // The function passed holds its own copy of the path, so the worker does not depend on this
    // object. The wait can still outlast the manager, hence the check that follows.
    FileRead read = co_await runOffMainThread(std::move(readFile));
    if (!*alive)
        throw APIError::server(releasedText());
    if (!read.failure.isNull())
        throw FileAccessError(localPath, read.failure);
    const QByteArray bytes = std::exchange(read.bytes, QByteArray());

    // This request goes to the ticket's address, so neither the access token nor the user agent is
    // attached. The content type is the same one announced when the ticket was asked for.
    QNetworkRequest request(uploadURL);
    request.setRawHeader(QByteArrayLiteral("Content-Type"), mimeType.toUtf8());
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(int(m_transferTimeout.count()));
    ReplyPtr reply(m_network->sendCustomRequest(request, ticket.method.toUtf8(), bytes));
    QNetworkReply* raw = reply.get();
    const ReplySizeGuard sizeGuard(raw, maxReplyBytes);
    cancel.onCancel(raw, [raw] { raw->abort(); });
    co_await raw;
    if (!*alive)
        throw APIError::server(releasedText());
    if (sizeGuard.exceeded())
        throw APIError::server(tooLargeText(maxReplyBytes));

    // Unlike in perform, an error status is not an answer here. A lost connection throws first,
    // with Qt's own text; a 403 passes that test as a status error and is refused by the range
    // check below, as is a reply without any status.
    const QNetworkReply::NetworkError error = raw->error();
    const int status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (error != QNetworkReply::NoError && !isStatusError(error, status))
        throw HTTPClientError(error, status, raw->errorString());
    // Storage services answer a refused upload with an error status and an XML body.
    if (status < 200 || status > 299)
        throw HTTPClientError(error, status, QStringLiteral("The upload was refused with HTTP status %1.").arg(status));
    co_return fileURL;
}

QCoro::Task<QUrl> APIManager::uploadFile(QString localPath, QString fileName, UserPtr user, CancelToken cancel)
{
    return uploadFile(std::move(localPath), std::move(fileName), tokenOf(user), std::move(cancel));
}

QString APIManager::tokenOf(const UserPtr& user)
{
    // Where assertions are compiled out, a null user yields an empty string instead of a crash.
    Q_ASSERT(user);
    return user ? user->accessToken() : QString();
}

QUrl APIManager::apiURL(const QStringList& segments) const
{
    return appendSegments(m_apiBaseURL, segments);
}

// Takes the method before the URL, the reverse of send, and the token before the encoding.
QCoro::Task<QByteArray> APIManager::callAPI(QByteArray method, QUrl url, std::optional<JsonObject> parameters,
                                            std::optional<QString> token, CancelToken cancel, ParameterEncoding encoding)
{
    return send(std::move(url), std::move(method), std::move(parameters), encoding, std::move(token), std::move(cancel));
}

// Two calls in a fixed order: the code and its verifier are exchanged for an access token, without
// an authorization header, and that token then fetches the user. If either call fails the
// exception reaches the caller and no user is returned.
QCoro::Task<UserPtr> APIManager::signIn(WebSignInAuthReq request, QString code, CancelToken cancel)
{
    const JsonObject parameters{{QStringLiteral("code"), code},
                                {QStringLiteral("client_id"), request.clientId},
                                {QStringLiteral("code_verifier"), request.verifier}};
    const QByteArray tokenBody
        = co_await send(appendPath(m_ssoBaseURL, QStringLiteral("api/v1/session/oauth2/token")), QByteArrayLiteral("POST"),
                        parameters, ParameterEncoding::JsonBody, std::nullopt, cancel);
    const QString accessToken = unwrap<WebSignInAuthResp>(tokenBody).accessToken;
    const QUrl url = apiURL({QStringLiteral("v1"), QStringLiteral("user")});
    const QByteArray userBody = co_await callAPI(QByteArrayLiteral("GET"), url, std::nullopt, accessToken, cancel);
    UserPtr user = unwrap<UserResp>(userBody).user;
    // Later calls read the token from the user through tokenOf, so it has to be stored before the
    // user is handed out.
    user->setAccessToken(accessToken);
    co_return user;
}

QCoro::Task<void> APIManager::signOut(UserPtr user, CancelToken cancel)
{
    // Goes to the sign-on base address, not the API one. No parameters means no body, although the
    // encoding names JSON.
    const QByteArray body
        = co_await send(appendPath(m_ssoBaseURL, QStringLiteral("api/v1/session/sign_out")), QByteArrayLiteral("POST"),
                        std::nullopt, ParameterEncoding::JsonBody, tokenOf(user), cancel);
    requireSuccess(body, KeyStyle::Plain);
}

QCoro::Task<UserPtr> APIManager::fetchUser(UserPtr user, CancelToken cancel)
{
    const QUrl url = apiURL({QStringLiteral("v1"), QStringLiteral("user")});
    const QByteArray body = co_await callAPI(QByteArrayLiteral("GET"), url, std::nullopt, tokenOf(user), cancel);
    UserPtr fresh = unwrap<UserResp>(body).user;
    // The decoded user is a separate object, so the token in use is carried over to it; this
    // method does not change the user passed in.
    fresh->setAccessToken(tokenOf(user));
    co_return fresh;
}

QCoro::Task<QList<InviteCode>> APIManager::fetchInviteCodes(UserPtr user, CancelToken cancel)
{
    const QUrl url = apiURL({QStringLiteral("v1"), QStringLiteral("user"), QStringLiteral("invite_codes")});
    const QByteArray body = co_await callAPI(QByteArrayLiteral("GET"), url, std::nullopt, tokenOf(user), cancel);
    co_return unwrap<InviteCodesResp>(body).inviteCodes;
}

// Needs no user: the call carries no token, as do the two version lookups below.
QCoro::Task<Bootstrap> APIManager::fetchBootstrap(CancelToken cancel)
{
    const QUrl url = apiURL({QStringLiteral("v1"), QStringLiteral("app"), QStringLiteral("bootstrap")});
    const QByteArray body = co_await callAPI(QByteArrayLiteral("GET"), url, std::nullopt, std::nullopt, cancel);
    co_return unwrap<Bootstrap>(body);
}

QCoro::Task<Version> APIManager::fetchVersion(qint64 platform, QString version, CancelToken cancel)
{
    const QUrl url
        = apiURL({QStringLiteral("v1"), QStringLiteral("app"), QStringLiteral("version"), QString::number(platform), version});
    const QByteArray body = co_await callAPI(QByteArrayLiteral("GET"), url, std::nullopt, std::nullopt, cancel);
    co_return unwrap<VersionResp>(body).version;
}

QCoro::Task<Runtime> APIManager::fetchRuntimeVersion(qint64 platform, QString version, CancelToken cancel)
{
    const QUrl url = apiURL(
        {QStringLiteral("v1"), QStringLiteral("app"), QStringLiteral("runtime_version"), QString::number(platform), version});
    const QByteArray body = co_await callAPI(QByteArrayLiteral("GET"), url, std::nullopt, std::nullopt, cancel);
    co_return unwrap<RuntimeResp>(body).runtimeVersion;
}

QCoro::Task<QList<AgentPtr>> APIManager::fetchAgents(UserPtr user, CancelToken cancel)
{
    const QUrl url = apiURL({QStringLiteral("v1"), QStringLiteral("agents")});
    const QByteArray body = co_await callAPI(QByteArrayLiteral("GET"), url, std::nullopt, tokenOf(user), cancel);
    co_return unwrap<AgentsResp>(body).agents;
}

QCoro::Task<AgentPtr> APIManager::fetchAgent(qint64 agentId, UserPtr user, CancelToken cancel)
{
    const QUrl url = apiURL({QStringLiteral("v1"), QStringLiteral("agent"), QString::number(agentId)});
    const QByteArray body = co_await callAPI(QByteArrayLiteral("GET"), url, std::nullopt, tokenOf(user), cancel);
    co_return unwrap<AgentResp>(body).agent;
}

QCoro::Task<void> APIManager::deleteAgent(qint64 agentId, UserPtr user, CancelToken cancel)
{
    // Deletion is a POST to a path ending in "delete", not an HTTP DELETE; deleteSkill follows the
    // same form.
    const QUrl url = apiURL({QStringLiteral("v1"), QStringLiteral("agent"), QString::number(agentId), QStringLiteral("delete")});
    const QByteArray body = co_await callAPI(QByteArrayLiteral("POST"), url, std::nullopt, tokenOf(user), cancel);
    requireSuccess(body, KeyStyle::Plain);
}

QCoro::Task<AgentPtr> APIManager::updateAgentConfig(qint64 agentId, QString model, qint64 thinkDeepLevel, bool memorySummary,
                                                    QString introduction, UserPtr user, CancelToken cancel)
{
    // All four settings go out on every call, so a caller who changes one must pass the current
    // values of the others.
    const JsonObject parameters{{QStringLiteral("model"), model},
                                {QStringLiteral("think_deep_level"), JsonValue(static_cast<long long>(thinkDeepLevel))},
                                {QStringLiteral("memory_summary"), memorySummary},
                                {QStringLiteral("introduction"), introduction}};
    const QUrl url = apiURL({QStringLiteral("v1"), QStringLiteral("agent"), QString::number(agentId)});
    const QByteArray body = co_await callAPI(QByteArrayLiteral("POST"), url, parameters, tokenOf(user), cancel);
    co_return unwrap<AgentResp>(body).agent;
}

QCoro::Task<AgentPtr> APIManager::updateAgentWallets(qint64 agentId, QString evmAddress, QString solanaAddress, UserPtr user,
                                                     CancelToken cancel)
{
    // Posts to the same path as updateAgentConfig; only the keys in the body tell the two updates
    // apart. Both addresses are sent, even when empty.
    const JsonObject parameters{{QStringLiteral("evm_wallet_address"), evmAddress},
                                {QStringLiteral("solana_wallet_address"), solanaAddress}};
    const QUrl url = apiURL({QStringLiteral("v1"), QStringLiteral("agent"), QString::number(agentId)});
    const QByteArray body = co_await callAPI(QByteArrayLiteral("POST"), url, parameters, tokenOf(user), cancel);
    co_return unwrap<AgentResp>(body).agent;
}

QCoro::Task<AgentMCP> APIManager::updateAgentMCP(qint64 agentId, bool enable, std::optional<QString> token, UserPtr user,
                                                 CancelToken cancel)
{
    // The token key is left out when no token is given, which the backend can tell apart from an
    // empty one.
    JsonObject parameters{{QStringLiteral("enable"), enable}};
    if (token)
        parameters.insert(QStringLiteral("token"), *token);
    const QUrl url = appendSegments(
        m_apiBaseURL, {QStringLiteral("v1"), QStringLiteral("agent"), QString::number(agentId), QStringLiteral("mcp")});
    const QByteArray body = co_await request(url, QByteArrayLiteral("POST"), std::move(parameters), ParameterEncoding::JsonBody,
                                             tokenOf(user), true, cancel);
    co_return unwrap<AgentMCP>(body);
}

namespace {

// Shared by createSkill and updateSkill so both send the same fields. The skill's id is not among
// them: updateSkill puts it in the path.
JsonObject skillParameters(const AgentSkill& skill)
{
    return JsonObject{{QStringLiteral("name"), skill.name()},
                      {QStringLiteral("description"), skill.desc()},
                      {QStringLiteral("workflow"), skill.workflow().requestParameters()}};
}

} // namespace

QCoro::Task<AgentSkillPtr> APIManager::createSkill(qint64 agentId, AgentSkillPtr skill, UserPtr user, CancelToken cancel)
{
    const QUrl url = apiURL({QStringLiteral("v1"), QStringLiteral("agent"), QString::number(agentId), QStringLiteral("skill")});
    const QByteArray body = co_await callAPI(QByteArrayLiteral("POST"), url, skillParameters(*skill), tokenOf(user), cancel);
    // The skill returned is the one decoded from the reply; the one passed in is left as it was,
    // so a caller should go on with the result.
    co_return unwrap<AgentSkillResp>(body).skill;
}

QCoro::Task<AgentSkillPtr> APIManager::updateSkill(qint64 agentId, AgentSkillPtr skill, UserPtr user, CancelToken cancel)
{
    const QUrl url = apiURL({QStringLiteral("v1"), QStringLiteral("agent"), QString::number(agentId), QStringLiteral("skill"),
                             QString::number(skill->id())});
    const QByteArray body = co_await callAPI(QByteArrayLiteral("POST"), url, skillParameters(*skill), tokenOf(user), cancel);
    co_return unwrap<AgentSkillResp>(body).skill;
}

QCoro::Task<void> APIManager::deleteSkill(qint64 agentId, AgentSkillPtr skill, UserPtr user, CancelToken cancel)
{
    const QUrl url = apiURL({QStringLiteral("v1"), QStringLiteral("agent"), QString::number(agentId), QStringLiteral("skill"),
                             QString::number(skill->id()), QStringLiteral("delete")});
    const QByteArray body = co_await callAPI(QByteArrayLiteral("POST"), url, std::nullopt, tokenOf(user), cancel);
    requireSuccess(body, KeyStyle::Plain);
}

QCoro::Task<QList<QString>> APIManager::fetchAgentModels(UserPtr user, CancelToken cancel)
{
    const QUrl url = apiURL({QStringLiteral("v1"), QStringLiteral("agent_models")});
    const QByteArray body = co_await callAPI(QByteArrayLiteral("GET"), url, std::nullopt, tokenOf(user), cancel);
    co_return unwrap<AgentModelsResp>(body).models;
}

QCoro::Task<QList<AgentModuleCategory>> APIManager::fetchModuleCategories(qint64 domainId, UserPtr user, CancelToken cancel)
{
    const QUrl url = apiURL({QStringLiteral("v1"), QStringLiteral("agent_modules")});
    // Sent as a query, so domain 7 asks for "agent_modules?domain_id=7". The encoding must be
    // named in the call, because with JsonBody the same object would become a body on a GET.
    JsonObject query{{QStringLiteral("domain_id"), JsonValue(static_cast<long long>(domainId))}};
    const QByteArray body
        = co_await callAPI(QByteArrayLiteral("GET"), url, std::move(query), tokenOf(user), cancel, ParameterEncoding::UrlQuery);
    co_return unwrap<AgentModuleCategoriesResp>(body).categories;
}

QCoro::Task<AgentModuleStrategy> APIManager::fetchRandomStrategy(UserPtr user, CancelToken cancel)
{
    const QUrl url = apiURL({QStringLiteral("v1"), QStringLiteral("agent_module_random_strategy")});
    const QByteArray body = co_await callAPI(QByteArrayLiteral("GET"), url, std::nullopt, tokenOf(user), cancel);
    co_return unwrap<AgentModuleStrategyResp>(body).strategy;
}

// The three lists are fetched one after another, each request starting only when the previous
// reply is decoded. A failure in any of them throws and discards what was already fetched, so a
// caller gets the complete set or none. The one cancel token covers all three.
QCoro::Task<Catalogues> APIManager::fetchCatalogues(UserPtr user, CancelToken cancel)
{
    Catalogues catalogues;
    const QUrl domainsURL = apiURL({QStringLiteral("v1"), QStringLiteral("agent_domains")});
    const QByteArray domains = co_await callAPI(QByteArrayLiteral("GET"), domainsURL, std::nullopt, tokenOf(user), cancel);
    catalogues.domains = unwrap<DomainsResp>(domains).domains;
    const QUrl chainsURL = apiURL({QStringLiteral("v1"), QStringLiteral("blockchains")});
    const QByteArray chains = co_await callAPI(QByteArrayLiteral("GET"), chainsURL, std::nullopt, tokenOf(user), cancel);
    catalogues.blockchains = unwrap<BlockchainsResp>(chains).blockchains;
    const QUrl tokensURL = apiURL({QStringLiteral("v1"), QStringLiteral("blockchain_tokens")});
    const QByteArray tokens = co_await callAPI(QByteArrayLiteral("GET"), tokensURL, std::nullopt, tokenOf(user), cancel);
    catalogues.tokens = unwrap<BlockchainTokensResp>(tokens).tokens;
    co_return catalogues;
}

QCoro::Task<AgentRuntime> APIManager::fetchAgentRuntime(qint64 agentId, UserPtr user, CancelToken cancel)
{
    const QUrl url = apiURL({QStringLiteral("v1"), QStringLiteral("agent"), QString::number(agentId), QStringLiteral("runtime")});
    const QByteArray body = co_await callAPI(QByteArrayLiteral("GET"), url, std::nullopt, tokenOf(user), cancel);
    // Decoded straight into the model type, as with Bootstrap and AgentMCP, without a response
    // type around it.
    co_return unwrap<AgentRuntime>(body);
}

} // namespace quorvel
