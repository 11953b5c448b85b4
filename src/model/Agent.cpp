/*
 * Decodes an agent record from JSON, merges later replies into an existing one and prints it for
 * reading. fromJson fills a new object's members directly; updateDetail and updateListing go
 * through the setters and share copyReplyFields. The merges leave id, status and skills alone, and
 * they do not compare ids, so the caller must pair the right records. A field added to the class
 * has to be considered in fromJson, copyReplyFields and description.
 */
#include "model/Agent.h"

#include <QTimeZone>

namespace quorvel {

AgentStatus JsonCodec<AgentStatus>::decode(const JsonValue& v, KeyStyle, const QString& path)
{
    if (!v.isNumber())
        throwTypeMismatch(path, "integer", v);
    if (auto n = v.toInt64())
        return agentStatusReading(*n);
    // A whole number beyond 64 bits is still an integer outside 0 to 6.
    if (auto d = v.toDecimal(); d && d->rounded(0) == *d)
        return AgentStatus::Idle;
    // A number with no 64-bit reading ends here if rounding changes it; 1e20 equals its rounding
    // and was taken as Idle above. throwTypeMismatch must not return, since no value follows it.
    throwTypeMismatch(path, "integer", v);
}

AgentHostType JsonCodec<AgentHostType>::decode(const JsonValue& v, KeyStyle style, const QString& path)
{
    // An unlisted host type has no fallback case, unlike an oversized status, so it fails the
    // whole agent.
    const auto raw = JsonCodec<std::int64_t>::decode(v, style, path);
    if (auto hostType = agentHostTypeFromRawValue(raw))
        return *hostType;
    throw DecodingError(DecodingError::Kind::DataCorrupted, path,
                        QStringLiteral("Cannot initialize HostType from invalid Int value %1").arg(raw));
}

std::shared_ptr<Agent> Agent::fromJson(const JsonReader& r)
{
    auto agent = makeRecord<Agent>();
    Agent& a = *agent;
    a.m_id = r.required<std::int64_t>(u"id");
    a.m_name = r.required<QString>(u"name");
    a.m_introduction = r.required<QString>(u"introduction");
    a.m_status = r.required<AgentStatus>(u"status");
    a.m_hostType = r.required<AgentHostType>(u"hostType");
    a.m_hostId = r.required<QString>(u"hostId");
    a.m_chatbotSessionId = r.required<QString>(u"chatbotSessionId");
    a.m_chatbotSessionUpdatedAt = r.dateOrNow(u"chatbotSessionUpdatedAt");
    a.m_domainId = r.required<std::int64_t>(u"domainId");
    a.m_model = r.required<QString>(u"model");
    a.m_thinkDeepLevel = r.required<std::int64_t>(u"thinkDeepLevel");
    a.m_memorySummary = r.optional<bool>(u"memorySummary", false);
    a.m_mcp.mcpStatus = r.required<std::int64_t>(u"mcpStatus");
    // Kept as an optional, so no token differs from an empty one; an absent mcpUrl becomes empty
    // text.
    a.m_mcp.mcpToken = r.optionalValue<QString>(u"mcpToken");
    a.m_mcp.mcpUrl = r.optional<QString>(u"mcpUrl");
    a.m_skills = r.optional<AgentSkillList>(u"skills");
    a.m_address.evm = r.optional<QString>(u"evmWalletAddress");
    a.m_address.solana = r.optional<QString>(u"solanaWalletAddress");
    a.m_listing = r.optional<AgentListing>(u"listing");
    a.m_sharing = r.optional<AgentSharing>(u"sharing");
    a.m_a2a = r.optional<AgentA2A>(u"a2a");
    a.m_registry = r.optional<AgentRegistry>(u"registry");
    a.m_createdAt = r.requiredDate(u"createdAt");
    a.m_updatedAt = r.requiredDate(u"updatedAt");
    // A fresh record counts as not detailed until updateDetail runs; updateListing leaves the flag
    // as it is.
    a.m_isDetail = false;
    return agent;
}

void Agent::updateDetail(const Agent& other)
{
    copyReplyFields(other);
    setIsDetail(true);
}

void Agent::updateListing(const Agent& other)
{
    // Also takes the host, session id and creation fields, which updateDetail leaves at their old
    // values.
    copyReplyFields(other);
    setHostType(other.hostType());
    setHostId(other.hostId());
    setChatbotSessionId(other.chatbotSessionId());
    setCreatedAt(other.createdAt());
}

void Agent::copyReplyFields(const Agent& other)
{
    setName(other.name());
    setIntroduction(other.introduction());
    setDomainId(other.domainId());
    setModel(other.model());
    setThinkDeepLevel(other.thinkDeepLevel());
    setMemorySummary(other.memorySummary());
    setMcp(other.mcp());
    setAddress(other.address());
    setListing(other.listing());
    setSharing(other.sharing());
    setA2a(other.a2a());
    setRegistry(other.registry());
    setChatbotSessionUpdatedAt(other.chatbotSessionUpdatedAt());
    setUpdatedAt(other.updatedAt());
}

namespace {

// "2024-05-01 12:00:00 +0000"
QString dateText(const QDateTime& date)
{
    // Converted first, so the fixed suffix is true: 14:00:00 at +02:00 prints as 12:00:00 +0000.
    // Milliseconds are dropped, and an invalid date leaves only the suffix.
    return date.toTimeZone(QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000");
}

} // namespace

QString Agent::description() const
{
    QStringList skillTexts;
    // A null entry in the list is printed as nil instead of being dereferenced.
    for (const auto& skill : skills())
        skillTexts << (skill ? skill->description() : QStringLiteral("nil"));

    // A row says for itself whether a comma ends it: sharing, a2a, address and the last row have
    // none.
    struct Line {
        const char* label;
        QString value;
        bool comma;
    };
    const Line lines[] = {
        {"id", QString::number(id()), true},
        {"name", name(), true},
        {"introduction", introduction(), true},
        {"status", caseName(status()), true},
        {"hostType", caseName(hostType()), true},
        {"hostId", hostId(), true},
        {"chatbotSessionId", chatbotSessionId(), true},
        {"chatbotSessionUpdatedAt", dateText(chatbotSessionUpdatedAt()), true},
        {"domainId", QString::number(domainId()), true},
        {"model", model(), true},
        {"thinkDeepLevel", QString::number(thinkDeepLevel()), true},
        {"memorySummary", memorySummary() ? QStringLiteral("true") : QStringLiteral("false"), true},
        {"mcp", mcp().debugText(), true},
        {"skills", u'[' + skillTexts.join(QStringLiteral(", ")) + u']', true},
        {"listing", listing().debugText(), true},
        {"sharing", sharing().debugText(), false},
        {"a2a", a2a().debugText(), false},
        {"address", address().debugText(), false},
        {"registry", registry().debugText(), true},
        {"createdAt", dateText(createdAt()), true},
        {"updatedAt", dateText(updatedAt()), false},
    };
    // The text begins with eight spaces, and a field starts with its own line break, so id stands
    // on the second line.
    QString out(8, u' ');
    for (const Line& line : lines) {
        out += u'\n' + QLatin1String(line.label) + QStringLiteral(": ") + line.value;
        if (line.comma)
            out += u',';
    }
    out += u'\n';
    return out;
}

} // namespace quorvel
