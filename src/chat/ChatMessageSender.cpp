#include "chat/ChatMessageSender.h"

#include <QSet>

#include <algorithm>

namespace quorvel {

namespace {
constexpr QStringView kSchedule = u"sys:schedule";
constexpr QStringView kStatus = u"sys:status";
constexpr QStringView kAgentPrefix = u"agent:";
constexpr QStringView kUserPrefix = u"user:";
} // namespace

QString ChatMessageSender::sharedText(const QString& text)
{
    // A text only the table still holds is dropped when the table has doubled since its last
    // sweep, so texts of departed messages do not pile up.
    struct Table {
        QSet<QString> texts;
        qsizetype sweepAt = 64;
    };
    thread_local Table table;
    if (text.isEmpty())
        return text;
    if (const auto found = table.texts.constFind(text); found != table.texts.constEnd())
        return *found;
    if (table.texts.size() >= table.sweepAt) {
        table.texts.removeIf([](const QString& kept) { return kept.isDetached(); });
        table.sweepAt = std::max<qsizetype>(64, 2 * table.texts.size());
    }
    table.texts.insert(text);
    return text;
}

ChatMessageSender ChatMessageSender::parse(const QString& text)
{
    if (text == kSchedule)
        return systemSchedule();
    if (text == kStatus)
        return systemStatus();
    if (text.startsWith(kAgentPrefix))
        return agent(sharedText(text.mid(kAgentPrefix.size())));
    if (text.startsWith(kUserPrefix))
        return user(sharedText(text.mid(kUserPrefix.size())));
    return unknown(text);
}

QString ChatMessageSender::text() const
{
    switch (m_kind) {
    case Kind::agent: return kAgentPrefix.toString() + m_value;
    case Kind::user: return kUserPrefix.toString() + m_value;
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
