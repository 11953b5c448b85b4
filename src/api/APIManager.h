#pragma once
// The application's one client of the backend's REST API.
//
// Every call forms its URL from one of two bases and a relative path, sends "User-Agent" (and
// "Authorization: Bearer <token>" where the call carries a token), encodes its parameters as a
// JSON body or as the URL query, waits for the whole reply body and judges it by the reply
// envelope {"code","msg","data"}; the HTTP status never decides. Failures are thrown: a transport
// failure as APIError::server with the HTTP client's description, a reply that is no envelope at
// all (empty, an HTML page, any body that is not a JSON object) as APIError::server naming the
// method, the path and the HTTP status, an envelope that does not decode as the decoder's
// DecodingError, code 401 as APIError::unauthorized, any other refusal as
// APIError::server("<code>:<msg>"). Every call runs on the main thread and may be cancelled
// through a CancelToken, which aborts its HTTP request.
//
// A request fails when its reply is larger than maxReplyBytes or when no data moves for the
// transfer time-out (60 s). Releasing the manager aborts its requests in flight: their calls
// fail with APIError::server and never touch the released manager again.

#include "api/APIResp.h"
#include "api/AgentModuleStrategy.h"
#include "api/AgentRuntime.h"
#include "api/CancelToken.h"
#include "api/Catalogues.h"
#include "api/WebSignInAuthReq.h"
#include "model/Agent.h"
#include "model/AgentModuleCategory.h"
#include "model/AgentSkill.h"
#include "model/Bootstrap.h"
#include "model/InviteCode.h"
#include "model/JsonValue.h"
#include "model/Runtime.h"
#include "model/User.h"
#include "model/Version.h"

#include <QCoro/QCoroTask>
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace quorvel {

class APIManager {
public:
    enum class ParameterEncoding { JsonBody, UrlQuery };
    using Header = QPair<QByteArray, QByteArray>;
    using LogSink = std::function<void(const QByteArray&)>;

    // Reply bodies larger than this are refused.
    static constexpr qint64 maxReplyBytes = 32 * 1024 * 1024;
    // A request that sees no data for this long fails.
    static constexpr std::chrono::milliseconds defaultTransferTimeout{60000};

    // A client for other bases (tests point it at a local server).
    APIManager(QUrl ssoBaseURL, QUrl apiBaseURL, QString userAgent);
    ~APIManager();
    APIManager(const APIManager&) = delete;
    APIManager& operator=(const APIManager&) = delete;

    // The process-wide client on the environment's endpoints, made on first use and kept.
    static APIManager& shared();

    const QUrl& ssoBaseURL() const { return m_ssoBaseURL; }
    const QUrl& apiBaseURL() const { return m_apiBaseURL; }
    const QString& userAgent() const { return m_userAgent; }

    // Where the debug log of request() goes; standard output unless replaced.
    void setLogSink(LogSink sink);
    // How long a request may go without any data moving before it fails (for requests made afterwards).
    void setTransferTimeout(std::chrono::milliseconds timeout) { m_transferTimeout = timeout; }

    // The base followed by "/" and the relative path; each "/" of the path separates segments,
    // a trailing "/" stays, and characters that may not stand in a path are percent-encoded.
    static QUrl appendPath(const QUrl& base, QStringView path);
    // The base followed by the given segments, each percent-encoded as one segment ("/" too).
    static QUrl appendSegments(const QUrl& base, const QStringList& segments);

    // Sends one request and returns the reply body exactly as received, when it may be an
    // envelope (a JSON object); the status is not examined. With a token (also an empty one) it
    // sends "Authorization: Bearer <token>". With log set, writes the debug log once the reply or
    // the failure has arrived. Throws APIError::server with the HTTP client's description, or
    // with the method, path and HTTP status of a reply that is no envelope.
    QCoro::Task<QByteArray> request(QUrl url, QByteArray method, std::optional<JsonObject> parameters, ParameterEncoding encoding,
                                    std::optional<QString> token, bool log, CancelToken cancel = CancelToken());

    // The reply body of a call made without the debug log (every endpoint but three).
    QCoro::Task<QByteArray> send(QUrl url, QByteArray method, std::optional<JsonObject> parameters, ParameterEncoding encoding,
                                 std::optional<QString> token, CancelToken cancel);

    // Decodes a reply body as the envelope of T and returns its data or throws its failure.
    template <typename T>
    static T unwrap(QByteArrayView body, KeyStyle style = KeyStyle::SnakeCase)
    {
        return decodeAPIResp<T>(body, style).unwrap();
    }
    // For replies whose data is not used: code 0 alone is success.
    static void requireSuccess(QByteArrayView body, KeyStyle style = KeyStyle::SnakeCase)
    {
        decodeAPIResp<JsonValue>(body, style).requireSuccess();
    }

    // The MIME type announced for a local file, by its name's extension alone:
    // "application/zip" for zip, "application/octet-stream" when the extension is unknown.
    static QString mimeTypeForFile(const QString& path);

    // Puts a local file into the backend's storage: asks for an upload ticket (POST
    // "v1/user/upload" through request() with the log on), sends the file's bytes to the ticket's
    // presigned URL with its method and a "Content-Type" only, and returns the ticket's file URL.
    // The transfer succeeds only on a 2xx status; otherwise HTTPClientError. A file that cannot be
    // inspected or read gives FileAccessError.
    QCoro::Task<QUrl> uploadFile(QString localPath, QString fileName, QString accessToken, CancelToken cancel = CancelToken());
    QCoro::Task<QUrl> uploadFile(QString localPath, QString fileName, UserPtr user, CancelToken cancel = CancelToken());

    // ---- Endpoint operations. Those taking a user send "Authorization: Bearer <its token>" (also
    // an empty one), read when each request is built; the others send "User-Agent" alone.

    // Exchanges the sign-in code for an access token (sign-in base, no bearer), then fetches the
    // user with that token and returns it carrying the new token.
    QCoro::Task<UserPtr> signIn(WebSignInAuthReq request, QString code, CancelToken cancel = CancelToken());
    // POST "api/v1/session/sign_out" on the sign-in base; code 0 alone is success.
    QCoro::Task<void> signOut(UserPtr user, CancelToken cancel = CancelToken());
    // GET "v1/user": a new user carrying the given user's access token.
    QCoro::Task<UserPtr> fetchUser(UserPtr user, CancelToken cancel = CancelToken());
    // GET "v1/user/invite_codes".
    QCoro::Task<QList<InviteCode>> fetchInviteCodes(UserPtr user, CancelToken cancel = CancelToken());

    // GET "v1/app/bootstrap".
    QCoro::Task<Bootstrap> fetchBootstrap(CancelToken cancel = CancelToken());
    // GET "v1/app/version/<platform>/<version>"; the version text is one path segment.
    QCoro::Task<Version> fetchVersion(qint64 platform, QString version, CancelToken cancel = CancelToken());
    // GET "v1/app/runtime_version/<platform>/<version>"; the version text is one path segment.
    QCoro::Task<Runtime> fetchRuntimeVersion(qint64 platform, QString version, CancelToken cancel = CancelToken());

    // GET "v1/agents".
    QCoro::Task<QList<AgentPtr>> fetchAgents(UserPtr user, CancelToken cancel = CancelToken());
    // GET "v1/agent/<id>".
    QCoro::Task<AgentPtr> fetchAgent(qint64 agentId, UserPtr user, CancelToken cancel = CancelToken());
    // POST "v1/agent/<id>/delete", no body; code 0 alone is success.
    QCoro::Task<void> deleteAgent(qint64 agentId, UserPtr user, CancelToken cancel = CancelToken());
    // POST "v1/agent/<id>" with model, think_deep_level, memory_summary and introduction.
    QCoro::Task<AgentPtr> updateAgentConfig(qint64 agentId, QString model, qint64 thinkDeepLevel, bool memorySummary,
                                            QString introduction, UserPtr user, CancelToken cancel = CancelToken());
    // POST "v1/agent/<id>" with evm_wallet_address and solana_wallet_address.
    QCoro::Task<AgentPtr> updateAgentWallets(qint64 agentId, QString evmAddress, QString solanaAddress, UserPtr user,
                                             CancelToken cancel = CancelToken());
    // POST "v1/agent/<id>/mcp" with "enable" and, when given, "token"; through request() with the log.
    QCoro::Task<AgentMCP> updateAgentMCP(qint64 agentId, bool enable, std::optional<QString> token, UserPtr user,
                                         CancelToken cancel = CancelToken());

    // POST "v1/agent/<id>/skill" with name, description and workflow; the skill's id is ignored.
    QCoro::Task<AgentSkillPtr> createSkill(qint64 agentId, AgentSkillPtr skill, UserPtr user, CancelToken cancel = CancelToken());
    // POST "v1/agent/<id>/skill/<skill id>" with the same body.
    QCoro::Task<AgentSkillPtr> updateSkill(qint64 agentId, AgentSkillPtr skill, UserPtr user, CancelToken cancel = CancelToken());
    // POST "v1/agent/<id>/skill/<skill id>/delete", no body; code 0 alone is success.
    QCoro::Task<void> deleteSkill(qint64 agentId, AgentSkillPtr skill, UserPtr user, CancelToken cancel = CancelToken());

    // GET "v1/agent_models"; a missing or null list is empty.
    QCoro::Task<QList<QString>> fetchAgentModels(UserPtr user, CancelToken cancel = CancelToken());
    // GET "v1/agent_modules?domain_id=<id>".
    QCoro::Task<QList<AgentModuleCategory>> fetchModuleCategories(qint64 domainId, UserPtr user,
                                                                  CancelToken cancel = CancelToken());
    // GET "v1/agent_module_random_strategy".
    QCoro::Task<AgentModuleStrategy> fetchRandomStrategy(UserPtr user, CancelToken cancel = CancelToken());
    // GET "v1/agent_domains", then "v1/blockchains", then "v1/blockchain_tokens", one after the
    // other; the first failure ends the call and nothing is returned in part.
    QCoro::Task<Catalogues> fetchCatalogues(UserPtr user, CancelToken cancel = CancelToken());

    // GET "v1/agent/<id>/runtime".
    QCoro::Task<AgentRuntime> fetchAgentRuntime(qint64 agentId, UserPtr user, CancelToken cancel = CancelToken());

private:
    // GET or POST on the API base without the debug log, with the user's current token.
    // Building brace lists outside co_await expressions keeps them out of the coroutine frame.
    QUrl apiURL(const QStringList& segments) const;
    QCoro::Task<QByteArray> callAPI(QByteArray method, QUrl url, std::optional<JsonObject> parameters,
                                    std::optional<QString> token, CancelToken cancel,
                                    ParameterEncoding encoding = ParameterEncoding::JsonBody);
    static QString tokenOf(const UserPtr& user);

    struct Outcome {
        std::optional<QByteArray> body;
        QString failure;
        QString failureDebug;
    };

    QCoro::Task<Outcome> perform(const QUrl& url, const QByteArray& method, const std::optional<JsonObject>& parameters,
                                 ParameterEncoding encoding, const std::optional<QString>& token, const CancelToken& cancel,
                                 QList<Header>& sentHeaders, QUrl& sentURL);
    void writeLog(const QList<QByteArray>& writes) const;

    QUrl m_ssoBaseURL;
    QUrl m_apiBaseURL;
    QString m_userAgent;
    std::unique_ptr<QNetworkAccessManager> m_network;
    LogSink m_logSink;
    std::chrono::milliseconds m_transferTimeout = defaultTransferTimeout;
    // Cleared when the manager is released; a call resuming after that touches nothing of it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace quorvel
