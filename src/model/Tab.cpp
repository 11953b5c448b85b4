/*
 * Compares, prints and hashes the main window's screens. Equality and hash use the same data for
 * each kind, ids and not pointers, so equal tabs hash alike; a change to one needs the same change
 * in the other.
 */
#include "model/Tab.h"

#include <QHashFunctions>

namespace quorvel {

namespace {

qint64 idOf(const auto& record)
{
    // A null record counts as id 0, so it equals a record whose id is still 0.
    return record ? record->id() : 0;
}

} // namespace

bool Tab::operator==(const Tab& other) const
{
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case Kind::Console: return m_tab == other.m_tab;
    case Kind::AgentSkill: return idOf(m_agent) == idOf(other.m_agent) && idOf(m_skill) == idOf(other.m_skill);
    default: return true;
    }
}

QString Tab::description() const
{
    switch (m_kind) {
    case Kind::Console: return QStringLiteral("console(tab: %1)").arg(m_tab);
    case Kind::Settings: return QStringLiteral("settings");
    case Kind::Profile: return QStringLiteral("profile");
    case Kind::Wallet: return QStringLiteral("wallet");
    case Kind::Invite: return QStringLiteral("invite");
    case Kind::AgentSkill: return QStringLiteral("agentSkill(agent: %1, skill: %2)").arg(idOf(m_agent)).arg(idOf(m_skill));
    }
    return QString();
}

size_t qHash(const Tab& tab, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, int(tab.kind()));
    if (tab.kind() == Tab::Kind::Console)
        seed = combine(seed, tab.consoleTab());
    else if (tab.kind() == Tab::Kind::AgentSkill) {
        // Ids are read at call time, so giving a skill its id changes the hash of a tab already
        // used as a key.
        seed = combine(seed, idOf(tab.agent()));
        seed = combine(seed, idOf(tab.skill()));
    }
    return seed;
}

} // namespace quorvel
