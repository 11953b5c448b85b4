#pragma once
// The application's record of one AI agent as the backend reports it. Observable: every property
// notifies only when its new value differs (lists of skills by their ids; the MCP, listing,
// sharing, A2A and registry records have no equality and notify on every write). Agents are equal
// and hashed by id; they come into being only by decoding a reply.

#include "model/AgentA2A.h"
#include "model/AgentAddress.h"
#include "model/AgentListing.h"
#include "model/AgentMCP.h"
#include "model/AgentRegistry.h"
#include "model/AgentSharing.h"
#include "model/AgentSkill.h"
#include "model/JsonCoding.h"
#include "model/ObservableRecord.h"
#include "model/Observable.h"
#include "model/Types.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace quorvel {

class Agent : public QObject {
    Q_OBJECT
    QV_PROPERTY(qint64, id, setId)
    QV_PROPERTY(QString, name, setName)
    QV_PROPERTY(QString, introduction, setIntroduction)
    QV_PROPERTY(quorvel::AgentStatus, status, setStatus)
    QV_PROPERTY(quorvel::AgentHostType, hostType, setHostType)
    QV_PROPERTY(QString, hostId, setHostId)
    QV_PROPERTY(QString, chatbotSessionId, setChatbotSessionId)
    QV_PROPERTY(QDateTime, chatbotSessionUpdatedAt, setChatbotSessionUpdatedAt)
    QV_PROPERTY(qint64, domainId, setDomainId)
    QV_PROPERTY(QString, model, setModel)
    QV_PROPERTY(qint64, thinkDeepLevel, setThinkDeepLevel)
    QV_PROPERTY(bool, memorySummary, setMemorySummary)
    QV_PROPERTY(quorvel::AgentMCP, mcp, setMcp)
    QV_PROPERTY(quorvel::AgentSkillList, skills, setSkills)
    QV_PROPERTY(quorvel::AgentAddress, address, setAddress)
    QV_PROPERTY(quorvel::AgentListing, listing, setListing)
    QV_PROPERTY(quorvel::AgentSharing, sharing, setSharing)
    QV_PROPERTY(quorvel::AgentA2A, a2a, setA2a)
    QV_PROPERTY(quorvel::AgentRegistry, registry, setRegistry)
    QV_PROPERTY(QDateTime, createdAt, setCreatedAt)
    QV_PROPERTY(QDateTime, updatedAt, setUpdatedAt)
    QV_PROPERTY(bool, isDetail, setIsDetail)

public:
    using Status = AgentStatus;
    using HostType = AgentHostType;
    using MCP = AgentMCP;
    using Address = AgentAddress;
    using Listing = AgentListing;
    using Sharing = AgentSharing;
    using A2A = AgentA2A;
    using Registry = AgentRegistry;

    Agent() = default;

    qint64 identity() const { return m_id; }

    // Reads one agent object of a backend reply; a missing, null or mistyped required key, a host
    // type other than 1 or 2, or a failing nested record or skill fails the whole read.
    static std::shared_ptr<Agent> fromJson(const JsonReader& r);

    // Copies the name and the detail properties of a freshly fetched copy into this agent (each
    // through its setter) and marks it detailed; id, status, host, chat session id, skills and
    // creation time stay.
    void updateDetail(const Agent& other);
    // Takes over what a new listing of the agents says of this agent: the name and detail
    // properties, the host, the chat session id and the creation time (each through its setter);
    // id, status, skills and whether it is detailed stay.
    void updateListing(const Agent& other);

    // Debug text of 21 labelled lines; the MCP token is masked.
    QString description() const;

private:
    // The name and the properties a detail fetch brings.
    void copyReplyFields(const Agent& other);
};

using AgentPtr = std::shared_ptr<Agent>;
using AgentList = QList<AgentPtr>;

// The status reading of replies: any integer outside 0 to 6 reads as idle; a non-integer fails.
template <>
struct JsonCodec<AgentStatus> {
    static AgentStatus decode(const JsonValue& v, KeyStyle, const QString& path);
};

// 1 is cloud, 2 desktop; any other number fails as data corrupted.
template <>
struct JsonCodec<AgentHostType> {
    static AgentHostType decode(const JsonValue& v, KeyStyle, const QString& path);
};

} // namespace quorvel
