#pragma once
// The stand-in's backend for one user. For its lifetime it keeps the agents (created, configured,
// duplicated, deleted), their skills, MCP endpoints and packages, the chat sessions and the files
// put into its storage, and answers the application's REST calls and chat requests in the
// backend's envelope and field forms:
//   GET v1/agents, POST v1/agent, GET and POST v1/agent/<id>, POST v1/agent/<id>/delete, /mcp,
//   /skill, /skill/<id>, /skill/<id>/delete and /duplicate, GET v1/agent/<id>/runtime,
//   POST v1/user/upload with PUT storage/upload/<key> and GET storage/files/<key>,
//   POST v1/tokens/prices/conditions (the price service), GET files/<runtime archive> and
//   GET pages/market (a page the demo agent's button opens).
// The catalogues, the user and the versions stay scripted routes; the backend reads the domains
// and modules it needs from them. A chat message to a listed agent is echoed, then the agent
// shows a "working" status, answers in its voice (StandinVoices) and goes idle again; a message
// to a desktop agent also invokes it, as the backend does for the installation that hosts it.

#include "standin/RecordedRequest.h"
#include "standin/StandinReply.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace quorvel::standin {

class StandinServer;

class StandinBackend : public QObject {
    Q_OBJECT
public:
    explicit StandinBackend(StandinServer& server);
    ~StandinBackend() override;

    // Takes the "backend" section of a script:
    //   {"token": "<the bearer token the calls must carry; none checks nothing>",
    //    "prices": {"<token symbol>": "<price in USD>", ...},
    //    "agents": [{"voice": "<StandinVoices name>", "agent": <the agent as the backend sends it>}, ...]}
    // and builds the runtime archives. Returns an empty text, or what is wrong.
    QString seed(const QJsonObject& section);

    // The reply to a request whose path the backend serves, or nothing.
    std::optional<StandinReply> replyFor(const RecordedRequest& request);
    // Answers a chat request that no rule of the chat endpoint answered.
    void answer(int connection, const QJsonObject& request);

    // What the backend holds now: the agents as it sends them, newest first; one agent (empty
    // when there is none with that id); the messages of a chat session, oldest first.
    QJsonArray agents() const;
    QJsonObject agent(qint64 id) const;
    QList<QJsonObject> messages(const QString& sessionId) const;
    // How long an agent takes to show its working status and to answer, after a message.
    void setAnswerDelays(int workingMs, int answerMs);

private:
    struct AgentEntry {
        QJsonObject agent;
        QString voice;
        // The agent package the agent's workspace travels in, when it has one.
        QString packageUrl;
        // Counts up when the agent is stopped, so answers still on their way are dropped.
        int generation = 0;
    };
    struct Upload {
        qint64 maxSize = 0;
        bool received = false;
        QByteArray bytes;
    };

    AgentEntry* find(qint64 id);
    AgentEntry* findBySession(const QString& sessionId);
    bool authorized(const RecordedRequest& request) const;
    QString now() const;

    StandinReply listAgents() const;
    StandinReply createAgent(const QJsonObject& body);
    StandinReply updateAgent(AgentEntry& entry, const QJsonObject& body);
    StandinReply deleteAgent(qint64 id);
    StandinReply updateMcp(AgentEntry& entry, const QJsonObject& body);
    StandinReply saveSkill(AgentEntry& entry, std::optional<qint64> skillId, const QJsonObject& body);
    StandinReply deleteSkill(AgentEntry& entry, qint64 skillId);
    StandinReply duplicateAgent(const AgentEntry& source, const QJsonObject& body);
    StandinReply agentRuntime(const AgentEntry& entry) const;
    StandinReply uploadTicket(const QJsonObject& body);
    StandinReply storeUpload(const QString& key, const QByteArray& bytes);
    StandinReply prices(const QJsonObject& body) const;
    std::optional<StandinReply> agentRoute(const RecordedRequest& request, const QStringList& segments, const QJsonObject& body);

    // A skill as the backend sends it, from a request's name, description and workflow; empty
    // with the problem set when the request is not of that form.
    QJsonObject skillFrom(const QJsonObject& body, qint64 id, QString& problem) const;
    QJsonObject moduleNames(qint64 moduleId) const;
    QString domainName(qint64 domainId) const;
    qint64 userId() const;

    void pushUserEvent(const QString& type, const QJsonObject& payload);
    void pushLog(qint64 agentId, const QString& line);
    void takeMessage(const QJsonObject& message);
    void startTurn(qint64 agentId, const QJsonObject& message);
    void setStatus(AgentEntry& entry, int status);
    void stopAgent(qint64 agentId);

    StandinServer& m_server;
    QByteArray m_token;
    QHash<QString, QString> m_prices;
    std::vector<AgentEntry> m_agents;
    qint64 m_nextAgentId = 1;
    qint64 m_nextSkillId = 1;
    QHash<QString, QList<QJsonObject>> m_sessions;
    QHash<QString, Upload> m_uploads;
    QHash<QString, QByteArray> m_archives;
    // The agents whose executor log each chat connection follows.
    QHash<int, QSet<qint64>> m_executors;
    int m_workingDelayMs = 250;
    int m_answerDelayMs = 1200;
};

} // namespace quorvel::standin
