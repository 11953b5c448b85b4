/*
 * Turns a sender's text into a kind and a value, and back. parse matches the two system texts
 * whole, then strips a known prefix, and keeps anything else entire as unknown. text() puts the
 * prefix back from the same constants.
 */
#include "chat/ChatMessageSender.h"

namespace quorvel {

namespace {
constexpr QStringView kSchedule = u"sys:schedule";
constexpr QStringView kStatus = u"sys:status";
constexpr QStringView kAgentPrefix = u"agent:";
constexpr QStringView kUserPrefix = u"user:";
} // namespace

ChatMessageSender ChatMessageSender::parse(const QString& text)
{
    if (text == kSchedule)
        return systemSchedule();
    if (text == kStatus)
        return systemStatus();
    // "agent:7" gives the id "7", and a bare "agent:" gives an agent with an empty id.
    if (text.startsWith(kAgentPrefix))
        return agent(text.mid(kAgentPrefix.size()));
    if (text.startsWith(kUserPrefix))
        return user(text.mid(kUserPrefix.size()));
    return unknown(text);
}

QString ChatMessageSender::text() const
{
    switch (m_kind) {
    case Kind::agent: return kAgentPrefix.toString() + m_value;
    case Kind::user: return kUserPrefix.toString() + m_value;
    // Has no prefix to restore, since parse stored the whole text.
    case Kind::unknown: return m_value;
    case Kind::systemSchedule: return kSchedule.toString();
    case Kind::systemStatus: return kStatus.toString();
    }
    return m_value;
}

QString ChatMessageSender::debugText() const
{
    switch (m_kind) {
    case Kind::agent: return QStringLiteral("agent(\"%1\")").arg(m_value);
    case Kind::user: return QStringLiteral("user(\"%1\")").arg(m_value);
    case Kind::unknown: return QStringLiteral("unknown(\"%1\")").arg(m_value);
    case Kind::systemSchedule: return QStringLiteral("systemSchedule");
    case Kind::systemStatus: return QStringLiteral("systemStatus");
    }
    return {};
}

} // namespace quorvel
