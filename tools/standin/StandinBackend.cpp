/*
 * Answers a client's REST and chat requests from agents, skills, uploads and messages held in
 * memory. seed fills that state from a JSON section and has to run before its agents, prices and
 * archives can be found. replyFor routes HTTP requests to the handlers and answer handles the
 * calls of a chat connection; both work on the same agent entries, and several changes go out as
 * events through pushUserEvent. A chat message starts a turn on two timers, and the agent's
 * generation number tells a waiting step whether the agent was stopped meanwhile.
 */
#include "standin/StandinBackend.h"

#include "standin/StandinChat.h"
#include "standin/StandinRuntimeArchives.h"
#include "standin/StandinServer.h"
#include "standin/StandinVoices.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include <cmath>

namespace quorvel::standin {

namespace {

// The status numbers of an agent's task.
constexpr int kIdle = 0;
// stopAgent reports a cancellation only for an agent in this status; one whose turn is still
// waiting for the working delay keeps the status it had.
constexpr int kWorking = 2;
// Stays on the agent until a later turn sets another status.
constexpr int kCancelled = 5;
// The largest file the storage takes.
constexpr qint64 kMaxUpload = 100 * 1024 * 1024;

// Success in the backend's envelope. The two delete handlers pass Null, as they have nothing to
// hand back.
StandinReply ok(const QJsonValue& data)
{
    return StandinReply::envelope(data);
}

// A refusal in the backend's envelope: its code, its message, and the HTTP status it comes with.
StandinReply refusal(int httpStatus, const QString& msg)
{
    // One number fills both the envelope's code and the HTTP status, so an unknown agent gives 404
    // in both places. Undefined is passed because a refusal has no data.
    return StandinReply::envelope(QJsonValue::Undefined, httpStatus, msg, httpStatus);
}

// For the storage addresses, whose errors are bare text rather than the JSON envelope of the agent
// routes.
StandinReply plain(int status, const QByteArray& text)
{
    StandinReply reply = StandinReply::bytes(text, status);
    reply.header("Content-Type", "text/plain; charset=utf-8");
    return reply;
}

// JSON numbers are read as doubles here, so a whole number is one that floor leaves unchanged: 3
// and 3.0 pass, 3.5 and the text "3" do not. A missing value is Undefined and fails too, so
// callers need no separate check for presence.
bool isInteger(const QJsonValue& value)
{
    return value.isDouble() && std::floor(value.toDouble()) == value.toDouble();
}

// An empty object passes, a missing value does not. {"a": "1"} is accepted and {"a": 1} refused,
// because numbers are not turned into texts.
bool isObjectOfTexts(const QJsonValue& value)
{
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString())
            return false;
    }
    return true;
}

// The braces are left out because the id also becomes part of an upload address.
QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Fixed text: the prices in this table do not follow the ones seed puts into m_prices.
const QString kMarketPage = QStringLiteral(
    "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Stand-in market</title></head>\n"
    "<body style=\"font-family: sans-serif; max-width: 40em; margin: 3em auto\">\n"
    "<h1>Stand-in market</h1>\n<p>This page is served by the local stand-in backend. Its prices are made up:</p>\n"
    "<table><tr><th>Pair</th><th>Price</th></tr><tr><td>ETH/USDC</td><td>2,000</td></tr>"
    "<tr><td>SOL/USDC</td><td>150</td></tr></table>\n"
    "<p>Go back to Quorvel to place a paper trade or to sign in with the agent's wallet.</p>\n</body></html>\n");

} // namespace

StandinBackend::StandinBackend(StandinServer& server) : m_server(server)
{
    // Forgets what a closed connection subscribed to, so that pushLog no longer sends to it.
    // Passing this as the context object ends the connection when the backend is destroyed.
    connect(&m_server.chat(), &StandinChat::clientDisconnected, this, [this](int connection) { m_executors.remove(connection); });
}

StandinBackend::~StandinBackend() = default;

// UTC in whole seconds, for the agents' times and the user events. Log lines and the agents'
// answers carry milliseconds instead.
QString StandinBackend::now() const
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// Returns an empty text on success, otherwise the first problem met; prices and agents taken up to
// that point stay. It adds to the present state, so seeding the same agents a second time fails on
// their ids.
QString StandinBackend::seed(const QJsonObject& section)
{
    m_token = section.value(QLatin1String("token")).toString().toUtf8();
    const QJsonObject prices = section.value(QLatin1String("prices")).toObject();
    for (auto it = prices.begin(); it != prices.end(); ++it) {
        if (!it.value().isString())
            return QStringLiteral("backend: the price of %1 must be a text").arg(it.key());
        m_prices.insert(it.key(), it.value().toString());
    }
    const QJsonArray agents = section.value(QLatin1String("agents")).toArray();
    for (qsizetype i = 0; i < agents.size(); ++i) {
        const QJsonObject entry = agents[i].toObject();
        const QJsonObject agent = entry.value(QLatin1String("agent")).toObject();
        // These two values are the keys by which find and findBySession reach an agent: the id for
        // REST calls, the session id for chat messages.
        if (!isInteger(agent.value(QLatin1String("id"))) || !agent.value(QLatin1String("chatbot_session_id")).isString())
            return QStringLiteral("backend: agent %1 needs an integer id and a chat session id").arg(i);
        const qint64 id = agent.value(QLatin1String("id")).toInteger();
        // find returns the first match, so a second agent with the same id could not be reached.
        if (find(id))
            return QStringLiteral("backend: agent id %1 is given twice").arg(id);
        // Seeded agents keep the order of the section, while created and copied ones are put in
        // front of them later. The last two members are the package address and the generation,
        // which starts at 0.
        m_agents.push_back(AgentEntry{agent, entry.value(QLatin1String("voice")).toString(), QString(), 0});
        // Keeps the counter above the seeded ids: agents 7 and 3 leave it at 8 or more, whichever
        // comes first. The skill counter just below works the same way and is shared by the
        // agents, so new skill ids do not repeat between them.
        m_nextAgentId = std::max(m_nextAgentId, id + 1);
        for (const QJsonValue& skill : agent.value(QLatin1String("skills")).toArray())
            m_nextSkillId = std::max(m_nextSkillId, skill.toObject().value(QLatin1String("id")).toInteger() + 1);
    }

    // The runtime archives, built once from this machine and kept in memory.
    QStringList modules;
    // The module names come from the same scripted catalogue that moduleNames reads later. A reply
    // without categories gives an empty list, as Qt's conversions turn a wrong type into an empty
    // object or array.
    for (const QJsonValue& category : m_server.scriptedData("GET", QStringLiteral("/v1/agent_modules"))
                                          .toObject()
                                          .value(QLatin1String("categories"))
                                          .toArray()) {
        for (const QJsonValue& module : category.toObject().value(QLatin1String("modules")).toArray())
            modules.append(
                module.toObject().value(QLatin1String("config")).toObject().value(QLatin1String("moduleName")).toString());
    }
    // The folder is removed when this variable goes out of scope, so the archives have to be read
    // into m_archives before seed returns.
    QTemporaryDir folder;
    if (!folder.isValid())
        return QStringLiteral("backend: no temporary folder for the runtime archives");
    if (const QString problem = StandinRuntimeArchives::build(folder.path(), modules); !problem.isEmpty())
        return QStringLiteral("backend: ") + problem;
    // The bare file name is the key, the same text replyFor finds after "/files/".
    for (const QString& name : StandinRuntimeArchives::names()) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("backend: cannot read %1").arg(file.fileName());
        m_archives.insert(name, file.readAll());
    }
    return {};
}

// Both delays count from the arrival of the message, not from one another: with 100 and 500 the
// answer follows the working status after 400 ms. For the working status to come first, workingMs
// has to be the smaller. Turns already under way keep the delays they started with.
void StandinBackend::setAnswerDelays(int workingMs, int answerMs)
{
    m_workingDelayMs = workingMs;
    m_answerDelayMs = answerMs;
}

// The pointer leads into m_agents, so do not keep it past an insertion or removal of agents. Null
// means there is no such agent.
StandinBackend::AgentEntry* StandinBackend::find(qint64 id)
{
    for (AgentEntry& entry : m_agents) {
        if (entry.agent.value(QLatin1String("id")).toInteger() == id)
            return &entry;
    }
    return nullptr;
}

// Ties a chat message to its agent. If two agents had the same session id, the first in the list
// would get the message.
StandinBackend::AgentEntry* StandinBackend::findBySession(const QString& sessionId)
{
    for (AgentEntry& entry : m_agents) {
        if (entry.agent.value(QLatin1String("chatbot_session_id")).toString() == sessionId)
            return &entry;
    }
    return nullptr;
}

// Copies in list order: agents created or copied last come first, the seeded ones after them.
QJsonArray StandinBackend::agents() const
{
    QJsonArray list;
    for (const AgentEntry& entry : m_agents)
        list.append(entry.agent);
    return list;
}

// Gives a copy, so changing it does not reach the stored agent. An unknown id gives an empty
// object.
QJsonObject StandinBackend::agent(qint64 id) const
{
    for (const AgentEntry& entry : m_agents) {
        if (entry.agent.value(QLatin1String("id")).toInteger() == id)
            return entry.agent;
    }
    return {};
}

// value() gives an empty list for an unknown session without adding an entry for it.
QList<QJsonObject> StandinBackend::messages(const QString& sessionId) const
{
    return m_sessions.value(sessionId);
}

// An empty m_token, as when the seed names none, turns the check off. Otherwise the header has to
// equal "Bearer " and the token exactly.
bool StandinBackend::authorized(const RecordedRequest& request) const
{
    return m_token.isEmpty() || request.header("Authorization") == "Bearer " + m_token;
}

// ---- REST ----------------------------------------------------------------------------------

std::optional<StandinReply> StandinBackend::replyFor(const RecordedRequest& request)
{
    // The routes from here down to the prices are answered ahead of the token check and so need no
    // token. An empty optional means that this backend has no reply for the request.
    const QString path = request.decodedPath();
    const QByteArray& method = request.method;
    const QJsonDocument document = QJsonDocument::fromJson(request.body);
    // A blank body counts as an empty object. Text that is broken JSON, or JSON of another kind
    // such as [1], is bad. This is acted on only for the agent and ticket routes further down,
    // since an upload's body is raw bytes and need not be JSON.
    const bool badBody = !request.body.trimmed().isEmpty() && !document.isObject();
    const QJsonObject body = document.object();

    if (path == QLatin1String("/pages/market") && method == "GET") {
        StandinReply reply = StandinReply::bytes(kMarketPage.toUtf8());
        reply.header("Content-Type", "text/html; charset=utf-8");
        return reply;
    }
    if (path.startsWith(QLatin1String("/files/")) && method == "GET") {
        // The 7 here, and the 16 and 15 below, are the lengths of the prefixes just matched and
        // have to change along with them.
        const auto archive = m_archives.constFind(path.mid(7));
        if (archive == m_archives.constEnd())
            return std::nullopt;
        StandinReply reply = StandinReply::bytes(*archive);
        reply.header("Content-Type", "application/zip");
        return reply;
    }
    if (path.startsWith(QLatin1String("/storage/upload/")) && (method == "PUT" || method == "POST"))
        return storeUpload(path.mid(16), request.body);
    if (path.startsWith(QLatin1String("/storage/files/")) && method == "GET") {
        const auto upload = m_uploads.constFind(path.mid(15));
        // A ticket whose bytes have not arrived yet is treated like an unknown key.
        if (upload == m_uploads.constEnd() || !upload->received)
            return plain(404, "No such file");
        StandinReply reply = StandinReply::bytes(upload->bytes);
        reply.header("Content-Type", "application/zip");
        return reply;
    }
    if (path == QLatin1String("/v1/tokens/prices/conditions") && method == "POST")
        return prices(body);

    // Empty parts are dropped, so "/v1/agent/5/" and "/v1/agent/5" both give v1, agent, 5. The two
    // fixed paths below are compared as a whole and allow no trailing slash.
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const bool agents = path == QLatin1String("/v1/agents");
    const bool upload = path == QLatin1String("/v1/user/upload");
    const bool agentPath = segments.size() >= 2 && segments[0] == QLatin1String("v1") && segments[1] == QLatin1String("agent");
    // Leaves before the token check, so a path that is not handled here does not turn into a 401.
    if (!agents && !upload && !agentPath)
        return std::nullopt;
    if (!authorized(request))
        return refusal(401, QStringLiteral("Unauthorized"));
    // Checked after the token, so a request with a wrong token and a broken body gets 401, not
    // 400.
    if (badBody)
        return refusal(400, QStringLiteral("The request body is not a JSON object"));
    if (agents)
        return method == "GET" ? std::optional(listAgents()) : std::nullopt;
    if (upload)
        return method == "POST" ? std::optional(uploadTicket(body)) : std::nullopt;
    // Exactly "/v1/agent" creates an agent. With this case gone, agentRoute can count on a third
    // segment.
    if (segments.size() == 2)
        return method == "POST" ? std::optional(createAgent(body)) : std::nullopt;
    return agentRoute(request, segments, body);
}

std::optional<StandinReply> StandinBackend::agentRoute(const RecordedRequest& request, const QStringList& segments,
                                                       const QJsonObject& body)
{
    bool idOk = false;
    // An id that is no number gives no reply from here, while a number without an agent gives a
    // refusal: "/v1/agent/abc" returns nothing, "/v1/agent/99" a 404 if there is no agent 99.
    const qint64 id = segments[2].toLongLong(&idOk);
    if (!idOk)
        return std::nullopt;
    AgentEntry* entry = find(id);
    if (!entry)
        return refusal(404, QStringLiteral("Agent %1 not found").arg(id));
    const QByteArray& method = request.method;
    // value(3) gives an empty text when the path has just three segments, where segments[3] would
    // be out of range.
    const QString action = segments.value(3);
    if (segments.size() == 3) {
        if (method == "GET")
            return ok(QJsonObject{{QStringLiteral("agent"), entry->agent}});
        return method == "POST" ? std::optional(updateAgent(*entry, body)) : std::nullopt;
    }
    // Has to come before the POST test below, because this route is read with GET.
    if (segments.size() == 4 && action == QLatin1String("runtime"))
        return method == "GET" ? std::optional(agentRuntime(*entry)) : std::nullopt;
    if (method != "POST")
        return std::nullopt;
    if (segments.size() == 4) {
        // Takes the id rather than the entry, since the entry is gone once the agent is erased.
        if (action == QLatin1String("delete"))
            return deleteAgent(id);
        if (action == QLatin1String("mcp"))
            return updateMcp(*entry, body);
        if (action == QLatin1String("skill"))
            return saveSkill(*entry, std::nullopt, body);
        if (action == QLatin1String("duplicate"))
            return duplicateAgent(*entry, body);
        return std::nullopt;
    }
    // Five or six segments are left at this point: "/v1/agent/5/skill/7" saves skill 7 and
    // "/v1/agent/5/skill/7/delete" removes it.
    if (action != QLatin1String("skill") || segments.size() > 6)
        return std::nullopt;
    bool skillOk = false;
    const qint64 skillId = segments[4].toLongLong(&skillOk);
    if (!skillOk)
        return std::nullopt;
    if (segments.size() == 5)
        return saveSkill(*entry, skillId, body);
    return segments[5] == QLatin1String("delete") ? std::optional(deleteSkill(*entry, skillId)) : std::nullopt;
}

StandinReply StandinBackend::listAgents() const
{
    return ok(QJsonObject{{QStringLiteral("agents"), agents()}});
}

StandinReply StandinBackend::createAgent(const QJsonObject& body)
{
    // A missing field fails by itself: value() gives Undefined, which is no text, number or bool,
    // and toInt() turns it into 0, which is no host type.
    const bool valid = isInteger(body.value(QLatin1String("domain_id"))) && body.value(QLatin1String("model")).isString()
        && isInteger(body.value(QLatin1String("think_deep_level"))) && body.value(QLatin1String("memory_summary")).isBool()
        && body.value(QLatin1String("introduction")).isString() && body.value(QLatin1String("host_id")).isString()
        && (body.value(QLatin1String("host_type")).toInt() == 1 || body.value(QLatin1String("host_type")).toInt() == 2);
    if (!valid)
        return refusal(400,
                       QStringLiteral("An agent needs domain_id, model, think_deep_level, memory_summary, "
                                      "introduction, host_type (1 or 2) and host_id"));
    // Taken after the checks, so a refused request uses up no id.
    const qint64 id = m_nextAgentId++;
    const qint64 domainId = body.value(QLatin1String("domain_id")).toInteger();
    // An unknown domain is not refused, it just gives an empty name. Agent 4 is then called "Agent
    // 4", while in a domain named "Trading" it would be "Trading Agent 4".
    const QString domain = domainName(domainId);
    const int hostType = body.value(QLatin1String("host_type")).toInt();
    const QString time = now();
    const QJsonObject agent{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"),
         domain.isEmpty() ? QStringLiteral("Agent %1").arg(id) : QStringLiteral("%1 Agent %2").arg(domain).arg(id)},
        {QStringLiteral("introduction"), body.value(QLatin1String("introduction"))},
        {QStringLiteral("status"), kIdle},
        {QStringLiteral("host_type"), hostType},
        {QStringLiteral("host_id"), body.value(QLatin1String("host_id"))},
        {QStringLiteral("chatbot_session_id"), QStringLiteral("session-%1").arg(id)},
        {QStringLiteral("chatbot_session_updated_at"), time},
        {QStringLiteral("domain_id"), domainId},
        {QStringLiteral("model"), body.value(QLatin1String("model"))},
        {QStringLiteral("think_deep_level"), body.value(QLatin1String("think_deep_level"))},
        {QStringLiteral("memory_summary"), body.value(QLatin1String("memory_summary"))},
        {QStringLiteral("mcp_status"), 0},
        {QStringLiteral("mcp_url"), QString()},
        {QStringLiteral("skills"), QJsonArray{}},
        {QStringLiteral("evm_wallet_address"), QString()},
        {QStringLiteral("solana_wallet_address"), QString()},
        {QStringLiteral("created_at"), time},
        {QStringLiteral("updated_at"), time}};
    // New agents go to the front of the list. host_type 2 gets the "desktop" voice and 1 the
    // "assistant" voice, the same pairing duplicateAgent keeps when a copy changes sides.
    m_agents.insert(m_agents.begin(),
                    AgentEntry{agent, hostType == 2 ? QStringLiteral("desktop") : QStringLiteral("assistant"), QString(), 0});
    // Sent once the agent is in the list, so a client that asks for the agents on this event finds
    // it there.
    pushUserEvent(QStringLiteral("agent_created"), QJsonObject{{QStringLiteral("agent_id"), id}});
    return ok(QJsonObject{{QStringLiteral("agent"), agent}});
}

StandinReply StandinBackend::updateAgent(AgentEntry& entry, const QJsonObject& body)
{
    // The settings form sends the first four, the wallet tab the two addresses.
    static const QList<QPair<QLatin1String, QJsonValue::Type>> fields{
        {QLatin1String("model"), QJsonValue::String},
        {QLatin1String("think_deep_level"), QJsonValue::Double},
        {QLatin1String("memory_summary"), QJsonValue::Bool},
        {QLatin1String("introduction"), QJsonValue::String},
        {QLatin1String("evm_wallet_address"), QJsonValue::String},
        {QLatin1String("solana_wallet_address"), QJsonValue::String}};
    // The changes go into a copy first, so a wrong type in a later field leaves the stored agent
    // as it was.
    QJsonObject agent = entry.agent;
    bool changed = false;
    for (const auto& [key, type] : fields) {
        if (!body.contains(key))
            continue;
        const QJsonValue value = body.value(key);
        // JSON has one number type, so the table can ask just for Double; the thinking level needs
        // the extra test to refuse 1.5.
        if (value.type() != type || (key == QLatin1String("think_deep_level") && !isInteger(value)))
            return refusal(400, QStringLiteral("%1 has the wrong type").arg(key));
        agent.insert(key, value);
        changed = true;
    }
    // Keys outside the table are ignored, so a body with nothing else is refused like an empty
    // one. A known key counts as a change even if its value is the same as before.
    if (!changed)
        return refusal(400, QStringLiteral("Nothing to change"));
    agent.insert(QStringLiteral("updated_at"), now());
    entry.agent = agent;
    return ok(QJsonObject{{QStringLiteral("agent"), agent}});
}

StandinReply StandinBackend::deleteAgent(qint64 id)
{
    for (auto it = m_agents.begin(); it != m_agents.end(); ++it) {
        if (it->agent.value(QLatin1String("id")).toInteger() == id) {
            // Erasing makes the iterator unusable, hence the break right after. Steps of a turn
            // still waiting on their timers no longer find the agent and do nothing.
            m_agents.erase(it);
            break;
        }
    }
    pushUserEvent(QStringLiteral("agent_deleted"), QJsonObject{{QStringLiteral("agent_id"), id}});
    return ok(QJsonValue::Null);
}

StandinReply StandinBackend::updateMcp(AgentEntry& entry, const QJsonObject& body)
{
    // The token may be absent, but if the key is there it must be a text.
    if (!body.value(QLatin1String("enable")).isBool()
        || (body.contains(QLatin1String("token")) && !body.value(QLatin1String("token")).isString()))
        return refusal(400, QStringLiteral("The MCP settings need enable (true or false) and may have a token"));
    const qint64 id = entry.agent.value(QLatin1String("id")).toInteger();
    const bool enable = body.value(QLatin1String("enable")).toBool();
    // The token is picked in three steps: the one in the request, else the one the agent already
    // has, else a new random one in hexadecimal. A request with an empty token therefore keeps the
    // present one.
    QString token = body.value(QLatin1String("token")).toString();
    if (token.isEmpty())
        token = entry.agent.value(QLatin1String("mcp_token")).toString();
    if (token.isEmpty())
        token = QStringLiteral("mcp-") + QString::number(QRandomGenerator::global()->generate64(), 16);
    // The token is stored even when MCP is switched off, so switching it on again without naming a
    // token brings the same one back. The address is filled in only while enabled, ending in
    // "/mcp/5" for agent 5.
    const QJsonObject mcp{
        {QStringLiteral("mcp_status"), enable ? 1 : 0},
        {QStringLiteral("mcp_token"), token},
        {QStringLiteral("mcp_url"), enable ? m_server.url(QStringLiteral("/mcp/%1").arg(id)).toString() : QString()}};
    for (auto it = mcp.begin(); it != mcp.end(); ++it)
        entry.agent.insert(it.key(), it.value());
    entry.agent.insert(QStringLiteral("updated_at"), now());
    // The reply holds just these three values, not the whole agent.
    return ok(mcp);
}

// Checks a skill and builds the form in which it is stored, for both saveSkill and duplicateAgent.
// Callers pass problem in empty and look at it, not at the result, to see a failure. The id is
// taken as given; moving m_nextSkillId on is left to the caller.
QJsonObject StandinBackend::skillFrom(const QJsonObject& body, qint64 id, QString& problem) const
{
    const QJsonObject workflow = body.value(QLatin1String("workflow")).toObject();
    if (!body.value(QLatin1String("name")).isString() || !body.value(QLatin1String("description")).isString()
        || !workflow.value(QLatin1String("modules")).isArray()) {
        problem = QStringLiteral("A skill needs a name, a description and a workflow with modules");
        return {};
    }
    QJsonArray modules;
    for (const QJsonValue& value : workflow.value(QLatin1String("modules")).toArray()) {
        // An entry that is no object becomes an empty one and then fails the module_id test, so it
        // needs no check of its own.
        const QJsonObject step = value.toObject();
        if (!isInteger(step.value(QLatin1String("module_id"))) || !isObjectOfTexts(step.value(QLatin1String("form_data")))
            || !isObjectOfTexts(step.value(QLatin1String("setting_data")))
            || !isObjectOfTexts(step.value(QLatin1String("env")))) {
            problem = QStringLiteral("Each workflow module needs module_id and form_data, setting_data and env of texts");
            return {};
        }
        // Starts from the catalogue's names for the module, then takes over the four checked keys.
        // Whatever else a step carries is dropped, including names the client sent.
        QJsonObject stored = moduleNames(step.value(QLatin1String("module_id")).toInteger());
        for (const char* key : {"module_id", "form_data", "setting_data", "env"})
            stored.insert(QLatin1String(key), step.value(QLatin1String(key)));
        modules.append(stored);
    }
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), body.value(QLatin1String("name"))},
                       {QStringLiteral("description"), body.value(QLatin1String("description"))},
                       {QStringLiteral("workflow"), QJsonObject{{QStringLiteral("modules"), modules}}}};
}

// Without a skill id this appends a new skill; with one it replaces that skill in place, keeping
// its id and its position.
StandinReply StandinBackend::saveSkill(AgentEntry& entry, std::optional<qint64> skillId, const QJsonObject& body)
{
    QJsonArray skills = entry.agent.value(QLatin1String("skills")).toArray();
    qsizetype at = -1;
    // The skillId test in the condition skips the loop for a new skill, so at stays -1 and the
    // skill is appended below.
    for (qsizetype i = 0; skillId && i < skills.size(); ++i) {
        if (skills[i].toObject().value(QLatin1String("id")).toInteger() == *skillId)
            at = i;
    }
    if (skillId && at < 0)
        return refusal(404, QStringLiteral("Skill %1 not found").arg(*skillId));
    QString problem;
    // The counter is only read here and moves on below, once the skill is accepted, so a refused
    // one uses up no id.
    const QJsonObject skill = skillFrom(body, skillId ? *skillId : m_nextSkillId, problem);
    if (!problem.isEmpty())
        return refusal(400, problem);
    if (at >= 0) {
        skills[at] = skill;
    } else {
        ++m_nextSkillId;
        skills.append(skill);
    }
    // skills is a copy of the agent's array, so the change counts only once it is put back.
    entry.agent.insert(QStringLiteral("skills"), skills);
    entry.agent.insert(QStringLiteral("updated_at"), now());
    return ok(QJsonObject{{QStringLiteral("skill"), skill}});
}

StandinReply StandinBackend::deleteSkill(AgentEntry& entry, qint64 skillId)
{
    QJsonArray skills = entry.agent.value(QLatin1String("skills")).toArray();
    for (qsizetype i = 0; i < skills.size(); ++i) {
        if (skills[i].toObject().value(QLatin1String("id")).toInteger() == skillId) {
            // The index is not used after the removal, which shifts the later skills: the method
            // stores the array and returns.
            skills.removeAt(i);
            entry.agent.insert(QStringLiteral("skills"), skills);
            return ok(QJsonValue::Null);
        }
    }
    return refusal(404, QStringLiteral("Skill %1 not found").arg(skillId));
}

StandinReply StandinBackend::duplicateAgent(const AgentEntry& source, const QJsonObject& body)
{
    const int hostType = body.value(QLatin1String("host_type")).toInt();
    if ((hostType != 1 && hostType != 2) || !body.value(QLatin1String("host_id")).isString()
        || (body.contains(QLatin1String("package_url")) && !body.value(QLatin1String("package_url")).isString())
        || (body.contains(QLatin1String("skills")) && !body.value(QLatin1String("skills")).isArray()))
        return refusal(400, QStringLiteral("A copy needs host_type (1 or 2) and host_id, and may have package_url and skills"));
    // host_type 1 means hosted in the cloud and 2 on a desktop. The direction of the copy decides
    // what happens to skills, voice and package below.
    const bool fromCloud = source.agent.value(QLatin1String("host_type")).toInt() == 1;
    const bool toCloud = hostType == 1;

    // A cloud copy keeps skills: those the request lists (a desktop agent's), else the source's.
    QJsonArray skills;
    // A copy to a desktop starts without skills, and so does a cloud copy of a desktop agent when
    // the request lists none.
    if (toCloud) {
        const QJsonArray given = body.contains(QLatin1String("skills"))
            ? body.value(QLatin1String("skills")).toArray()
            : (fromCloud ? source.agent.value(QLatin1String("skills")).toArray() : QJsonArray());
        // Stored skills and the request's skills have the same keys where it counts.
        for (const QJsonValue& value : given) {
            QString problem;
            // Passing through skillFrom checks the skill again and gives the copy its own id: with
            // the counter at 7, two skills become 7 and 8. A refusal part way through adds no
            // agent, though ids already given out stay used.
            const QJsonObject copy = skillFrom(value.toObject(), m_nextSkillId, problem);
            if (!problem.isEmpty())
                return refusal(400, problem);
            ++m_nextSkillId;
            skills.append(copy);
        }
    }

    const qint64 id = m_nextAgentId++;
    const QString time = now();
    // Starts from the whole source, so what is not replaced below carries over, such as the model,
    // the introduction and the domain.
    QJsonObject agent = source.agent;
    // The token belongs to the source. Without this the copy would carry it too, and updateMcp
    // would go on using it instead of making a new one.
    agent.remove(QStringLiteral("mcp_token"));
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, QJsonValue>>{
             {"id", id},
             {"name", source.agent.value(QLatin1String("name")).toString() + QStringLiteral(" (copy)")},
             {"status", kIdle},
             {"host_type", hostType},
             {"host_id", body.value(QLatin1String("host_id"))},
             {"chatbot_session_id", QStringLiteral("session-%1").arg(id)},
             {"chatbot_session_updated_at", time},
             {"mcp_status", 0},
             {"mcp_url", QString()},
             {"skills", skills},
             {"evm_wallet_address", QString()},
             {"solana_wallet_address", QString()},
             {"created_at", time},
             {"updated_at", time}})
        agent.insert(QLatin1String(key), value);

    // A desktop agent's workspace comes as the package the request names; a cloud agent's goes
    // with its copies, and back to a desktop that copies it.
    QString package = body.value(QLatin1String("package_url")).toString();
    // A package named in the request wins. The source's own is used only for a cloud agent, since
    // a desktop agent is stored without one.
    if (package.isEmpty() && fromCloud)
        package = source.packageUrl;
    // Only the two standard voices change with the side the copy runs on; another voice given in
    // the seed is kept as it is.
    QString voice = source.voice;
    if (voice == QLatin1String("desktop") && toCloud)
        voice = QStringLiteral("assistant");
    else if (voice == QLatin1String("assistant") && !toCloud)
        voice = QStringLiteral("desktop");
    // source has to be read before this point, because inserting can move the entries it refers
    // to. A desktop copy is stored without the package address, which goes out in the reply
    // instead.
    m_agents.insert(m_agents.begin(), AgentEntry{agent, voice, toCloud ? package : QString(), 0});
    pushUserEvent(QStringLiteral("agent_created"), QJsonObject{{QStringLiteral("agent_id"), id}});
    // Filled in only from cloud to desktop, when there is a package to fetch. From cloud to cloud
    // the address is stored with the copy, but the reply says null.
    const QJsonValue packageUrl
        = fromCloud && !toCloud && !package.isEmpty() ? QJsonValue(package) : QJsonValue(QJsonValue::Null);
    return ok(QJsonObject{{QStringLiteral("agent"), agent}, {QStringLiteral("package_url"), packageUrl}});
}

StandinReply StandinBackend::agentRuntime(const AgentEntry& entry) const
{
    const QString name = entry.agent.value(QLatin1String("name")).toString();
    // The two-argument arg fills both places in one pass, so a name that itself contains "%2" is
    // not replaced a second time. The text is sent as base64 below, which keeps it plain ASCII
    // inside the JSON.
    const QByteArray readme = QStringLiteral("# %1\n\n%2\n\nServed by the stand-in backend.\n")
                                  .arg(name, entry.agent.value(QLatin1String("introduction")).toString())
                                  .toUtf8();
    return ok(QJsonObject{
        {QStringLiteral("runtime"), QStringLiteral("python")},
        {QStringLiteral("env"),
         QJsonObject{{QStringLiteral("AGENT_ID"), QString::number(entry.agent.value(QLatin1String("id")).toInteger())},
                     {QStringLiteral("AGENT_NAME"), name},
                     {QStringLiteral("AGENT_MODE"), QStringLiteral("standin")},
                     {QStringLiteral("LOG_LEVEL"), QStringLiteral("INFO")}}},
        {QStringLiteral("files"), QJsonObject{{QStringLiteral("README.md"), QString::fromLatin1(readme.toBase64())}}}});
}

StandinReply StandinBackend::uploadTicket(const QJsonObject& body)
{
    const QString fileName = body.value(QLatin1String("file_name")).toString();
    // A missing size or a text becomes -1 and is refused below; 0 is allowed.
    const qint64 size = body.value(QLatin1String("size")).toInteger(-1);
    // The name becomes part of the storage address, so it is limited to characters that need no
    // escaping there. A slash is not among them.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9._-]{1,128}$"));
    if (!plainName.match(fileName).hasMatch() || !body.value(QLatin1String("content_type")).isString()
        || !isInteger(body.value(QLatin1String("size"))) || size < 0)
        return refusal(400, QStringLiteral("An upload needs file_name, content_type and size"));
    // Exactly 104857600 bytes still pass, one more is refused with 413 rather than 400.
    if (size > kMaxUpload)
        return refusal(413, QStringLiteral("The file is larger than %1 bytes").arg(kMaxUpload));
    // The random part keeps two uploads of the same file name apart.
    const QString key = newId() + QLatin1Char('-') + fileName;
    // Reserves the key before the bytes arrive; storeUpload accepts only keys entered here. The
    // limit kept is the general maximum, not the size the request announced.
    m_uploads.insert(key, Upload{kMaxUpload, false, {}});
    return ok(QJsonObject{{QStringLiteral("upload_url"),
                           m_server.url(QStringLiteral("/storage/upload/%1?X-Signature=standin").arg(key)).toString()},
                          {QStringLiteral("file_url"), m_server.url(QStringLiteral("/storage/files/") + key).toString()},
                          {QStringLiteral("expires_at"), QDateTime::currentDateTimeUtc().addSecs(3600).toString(Qt::ISODate)},
                          {QStringLiteral("method"), QStringLiteral("PUT")},
                          {QStringLiteral("max_size"), kMaxUpload},
                          {QStringLiteral("size"), size}});
}

StandinReply StandinBackend::storeUpload(const QString& key, const QByteArray& bytes)
{
    const auto upload = m_uploads.find(key);
    // A ticket takes one upload. A second one gets the same 403 as an unknown key, so stored bytes
    // are not replaced.
    if (upload == m_uploads.end() || upload->received)
        return plain(403, "This upload address is not valid");
    // Refused before received is set, so the same address can still take a smaller file.
    if (bytes.size() > upload->maxSize)
        return plain(413, "The file is too large");
    upload->received = true;
    upload->bytes = bytes;
    return StandinReply::bytes(QByteArray());
}

StandinReply StandinBackend::prices(const QJsonObject& body) const
{
    // Each token the request names gets the price of its symbol, when there is one.
    QJsonArray markets;
    // Each condition gives one entry in the reply, in the same order, even when none of its tokens
    // has a price; its token list is then empty.
    for (const QJsonValue& value : body.value(QLatin1String("conditions")).toArray()) {
        const QJsonObject condition = value.toObject();
        QJsonArray tokens;
        for (const QJsonValue& token : condition.value(QLatin1String("tokens")).toArray()) {
            // Looked up by symbol alone, spelled as in the seed, so the same symbol has the same
            // price on two chains. The address is handed back as it came.
            const auto price = m_prices.constFind(token.toObject().value(QLatin1String("symbol")).toString());
            if (price != m_prices.constEnd())
                tokens.append(QJsonObject{{QStringLiteral("address"), token.toObject().value(QLatin1String("address"))},
                                          {QStringLiteral("last_price"), *price}});
        }
        markets.append(QJsonObject{{QStringLiteral("chain"),
                                    QJsonObject{{QStringLiteral("chain_type"), condition.value(QLatin1String("chain_type"))},
                                                {QStringLiteral("chain_id"), condition.value(QLatin1String("chain_id"))}}},
                                   {QStringLiteral("tokens"), tokens}});
    }
    const QJsonObject reply{{QStringLiteral("code"), 0},
                            {QStringLiteral("message"), QStringLiteral("ok")},
                            {QStringLiteral("data"), QJsonObject{{QStringLiteral("prices"), markets}}}};
    return StandinReply::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

// Goes through the scripted catalogue again on each call. An unknown module gives an empty object
// rather than an error, and skillFrom then stores the step without these names.
QJsonObject StandinBackend::moduleNames(qint64 moduleId) const
{
    for (const QJsonValue& category : m_server.scriptedData("GET", QStringLiteral("/v1/agent_modules"))
                                          .toObject()
                                          .value(QLatin1String("categories"))
                                          .toArray()) {
        for (const QJsonValue& value : category.toObject().value(QLatin1String("modules")).toArray()) {
            const QJsonObject module = value.toObject();
            if (module.value(QLatin1String("id")).toInteger() != moduleId)
                continue;
            const QJsonObject config = module.value(QLatin1String("config")).toObject();
            return QJsonObject{{QStringLiteral("lib_name"), config.value(QLatin1String("libName"))},
                               {QStringLiteral("module_name"), config.value(QLatin1String("moduleName"))},
                               {QStringLiteral("prompt_title"), config.value(QLatin1String("promptTitle"))}};
        }
    }
    return {};
}

QString StandinBackend::domainName(qint64 domainId) const
{
    for (const QJsonValue& domain :
         m_server.scriptedData("GET", QStringLiteral("/v1/agent_domains")).toObject().value(QLatin1String("domains")).toArray()) {
        if (domain.toObject().value(QLatin1String("id")).toInteger() == domainId)
            return domain.toObject().value(QLatin1String("name")).toString();
    }
    return {};
}

// 0 when the scripted reply has no user or no numeric id.
qint64 StandinBackend::userId() const
{
    return m_server.scriptedData("GET", QStringLiteral("/v1/user"))
        .toObject()
        .value(QLatin1String("user"))
        .toObject()
        .value(QLatin1String("id"))
        .toInteger();
}

// ---- Chat ----------------------------------------------------------------------------------

void StandinBackend::answer(int connection, const QJsonObject& request)
{
    StandinChat& chat = m_server.chat();
    const QString method = request.value(QLatin1String("method")).toString();
    const QJsonValue id = request.value(QLatin1String("id"));
    const QJsonObject params = request.value(QLatin1String("params")).toObject();
    if (method == QLatin1String("subscribe_user")) {
        // Nothing is remembered for this subscription, because pushUserEvent sends without naming
        // a connection.
        chat.reply(connection, id, QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("user_id"), userId()}});
    } else if (method == QLatin1String("subscribe_executor")) {
        const qint64 agentId = params.value(QLatin1String("agent_id")).toInteger();
        // A connection can follow several agents; its set is made on the first subscription.
        // pushLog reads it to choose where log lines go.
        m_executors[connection].insert(agentId);
        chat.reply(connection, id, QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("agent_id"), agentId}});
    } else if (method == QLatin1String("chatbot_list_messages")) {
        // 50 when the request names no limit; a negative one becomes 0 and gives empty lists.
        const int limit = std::max(0, params.value(QLatin1String("limit")).toInt(50));
        QJsonObject sessions;
        for (const QJsonValue& session : params.value(QLatin1String("session_ids")).toArray()) {
            const QList<QJsonObject> all = m_sessions.value(session.toString());
            QJsonArray last;
            // Keeps the newest messages, oldest first: of 120 with a limit of 50 it takes 70 to
            // 119. With just 30 the start would be -20, which max lifts to 0.
            for (qsizetype i = std::max<qsizetype>(0, all.size() - limit); i < all.size(); ++i)
                last.append(all[i]);
            // An unknown session gets an empty list, so the reply has an entry for each session
            // asked about.
            sessions.insert(session.toString(), last);
        }
        chat.reply(connection, id, QJsonObject{{QStringLiteral("messages"), sessions}});
    } else if (method == QLatin1String("chatbot_send_message")) {
        // The reply is sent before the message is taken, so it goes out ahead of the events
        // takeMessage pushes. Stopping an agent below keeps the same order.
        chat.reply(connection, id, QJsonObject{});
        takeMessage(params.value(QLatin1String("message")).toObject());
    } else if (method == QLatin1String("agent_host_stop")) {
        chat.reply(connection, id, QJsonObject{});
        stopAgent(params.value(QLatin1String("agent_id")).toInteger());
    }
}

// The frame has no id, which in JSON-RPC marks a notification, so a client can tell it from the
// reply to its own subscribe_user call.
void StandinBackend::pushUserEvent(const QString& type, const QJsonObject& payload)
{
    m_server.chat().pushJson(QJsonObject{{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                                         {QStringLiteral("method"), QStringLiteral("subscribe_user")},
                                         {QStringLiteral("params"),
                                          QJsonObject{{QStringLiteral("type"), type},
                                                      {QStringLiteral("payload"), payload},
                                                      {QStringLiteral("timestamp"), now()}}}});
}

void StandinBackend::pushLog(qint64 agentId, const QString& line)
{
    const QJsonObject frame{
        {QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
        {QStringLiteral("method"), QStringLiteral("subscribe_executor")},
        {QStringLiteral("params"),
         QJsonObject{{QStringLiteral("type"), QStringLiteral("executor_log")},
                     {QStringLiteral("payload"),
                      QJsonObject{{QStringLiteral("trace_id"), QStringLiteral("agent-%1").arg(agentId)},
                                  {QStringLiteral("log"), line},
                                  {QStringLiteral("level"), QStringLiteral("info")}}},
                     {QStringLiteral("timestamp"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}}}};
    for (auto it = m_executors.constBegin(); it != m_executors.constEnd(); ++it) {
        // Only connections that subscribed to this agent get the line; with no subscriber it is
        // dropped, as log lines are not stored.
        if (it.value().contains(agentId))
            m_server.chat().sendTo(it.key(), frame);
    }
}

void StandinBackend::takeMessage(const QJsonObject& message)
{
    // Only a message of the chat's form is kept and shown.
    for (const char* key : {"message_id", "session_id", "sender", "timestamp"}) {
        if (!message.value(QLatin1String(key)).isString())
            return;
    }
    if (!message.value(QLatin1String("content")).isObject())
        return;
    const QString session = message.value(QLatin1String("session_id")).toString();
    // The first message of a session creates its list. Messages are kept and pushed even when no
    // agent has that session; there is then just nobody to answer.
    m_sessions[session].append(message);
    pushUserEvent(QStringLiteral("chatbot_message"), QJsonObject{{QStringLiteral("message"), message}});
    AgentEntry* entry = findBySession(session);
    if (!entry)
        return;
    // Takes the message's own time, not this machine's clock.
    entry->agent.insert(QStringLiteral("chatbot_session_updated_at"), message.value(QLatin1String("timestamp")));
    const qint64 agentId = entry->agent.value(QLatin1String("id")).toInteger();
    // An account found in the message is stored right away, so the answer composed later in this
    // turn already sees the address.
    if (const QString account = StandinVoices::connectedAccount(message); !account.isEmpty())
        entry->agent.insert(QStringLiteral("evm_wallet_address"), account);
    // The backend asks the installation that hosts a desktop agent to run it for a new message.
    const bool answersButton = !message.value(QLatin1String("reply_to")).toString().isEmpty();
    // host_type 2 is a desktop agent. A message with reply_to asks for no run, but it still starts
    // a turn and gets an answer.
    if (entry->agent.value(QLatin1String("host_type")).toInt() == 2 && !answersButton)
        pushUserEvent(QStringLiteral("agent_invoke"), QJsonObject{{QStringLiteral("agent_id"), agentId}});
    startTurn(agentId, message);
}

// Changes the agent first and then tells the clients. The task id comes from the generation, so
// the working and idle events of one turn both say, for example, "task-2".
void StandinBackend::setStatus(AgentEntry& entry, int status)
{
    entry.agent.insert(QStringLiteral("status"), status);
    pushUserEvent(QStringLiteral("agent_task_updated"),
                  QJsonObject{{QStringLiteral("session_id"), entry.agent.value(QLatin1String("chatbot_session_id"))},
                              {QStringLiteral("agent_id"), entry.agent.value(QLatin1String("id"))},
                              {QStringLiteral("task_id"), QStringLiteral("task-%1").arg(entry.generation)},
                              {QStringLiteral("status"), status}});
}

void StandinBackend::startTurn(qint64 agentId, const QJsonObject& message)
{
    // Needs an existing agent, as the result of find is used unchecked; takeMessage calls this
    // only after finding one.
    const int generation = find(agentId)->generation;
    // Each step finds the agent again: it may have been stopped or deleted meanwhile.
    const auto current = [this, agentId, generation]() -> AgentEntry* {
        // Stopping raises the number: a turn begun at generation 0 finds 1 after a stop and gets
        // null, as it does when the agent is gone.
        AgentEntry* entry = find(agentId);
        return entry && entry->generation == generation ? entry : nullptr;
    };
    // With this as context, a waiting timer does not fire once the backend is destroyed. The steps
    // hold the agent's id and a copy of the message, not references that could go stale while they
    // wait.
    QTimer::singleShot(m_workingDelayMs, this, [this, current, agentId] {
        if (AgentEntry* entry = current()) {
            setStatus(*entry, kWorking);
            pushLog(agentId, QStringLiteral("a message arrived; working on it"));
        }
    });
    QTimer::singleShot(m_answerDelayMs, this, [this, current, agentId, message] {
        AgentEntry* entry = current();
        if (!entry)
            return;
        // Made ahead of the content because the voice is given the id of the message it is
        // composing.
        const QString answerId = newId();
        // Composed when the timer fires, so the voice sees the agent as it is by then, including
        // settings changed since the message arrived.
        const QJsonObject content = StandinVoices::answer(
            StandinVoices::Turn{entry->agent, entry->voice, message, answerId, m_server.baseUrl().toString()});
        const QString time = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
        const QJsonObject answer{{QStringLiteral("message_id"), answerId},
                                 {QStringLiteral("session_id"), entry->agent.value(QLatin1String("chatbot_session_id"))},
                                 {QStringLiteral("content"), content},
                                 {QStringLiteral("sender"), QStringLiteral("agent:%1").arg(agentId)},
                                 {QStringLiteral("timestamp"), time}};
        // Goes into the same list as the client's messages, so chatbot_list_messages returns both
        // sides in the order they arrived.
        m_sessions[answer.value(QLatin1String("session_id")).toString()].append(answer);
        entry->agent.insert(QStringLiteral("chatbot_session_updated_at"), time);
        pushUserEvent(QStringLiteral("chatbot_message"), QJsonObject{{QStringLiteral("message"), answer}});
        pushLog(agentId, QStringLiteral("answered"));
        // Comes last, so that when a client hears the task is over, the answer has already been
        // stored and pushed.
        setStatus(*entry, kIdle);
    });
}

void StandinBackend::stopAgent(qint64 agentId)
{
    AgentEntry* entry = find(agentId);
    if (!entry)
        return;
    // Raised whatever the status is, so a turn that has not reached its working step is dropped as
    // well. Just a turn already shown as working is reported as cancelled.
    ++entry->generation;
    if (entry->agent.value(QLatin1String("status")).toInt() == kWorking)
        setStatus(*entry, kCancelled);
}

} // namespace quorvel::standin
