#pragma once
// Who sent a chat message, with its one text form ("agent:7", "user:42", "sys:schedule",
// "sys:status", or any other text kept as received).

#include <QMetaType>
#include <QString>

namespace quorvel {

class ChatMessageSender {
public:
    enum class Kind { agent, user, unknown, systemSchedule, systemStatus };

    static ChatMessageSender agent(QString agentId) { return ChatMessageSender(Kind::agent, std::move(agentId)); }
    static ChatMessageSender user(QString userId) { return ChatMessageSender(Kind::user, std::move(userId)); }
    static ChatMessageSender unknown(QString text) { return ChatMessageSender(Kind::unknown, std::move(text)); }
    static ChatMessageSender systemSchedule() { return ChatMessageSender(Kind::systemSchedule, {}); }
    static ChatMessageSender systemStatus() { return ChatMessageSender(Kind::systemStatus, {}); }

    // Reads a sender text; never fails (texts of no known form give unknown).
    static ChatMessageSender parse(const QString& text);

    ChatMessageSender() : ChatMessageSender(Kind::unknown, {}) {}

    Kind kind() const { return m_kind; }
    // The agent's or user's id, or the whole text of an unknown sender; empty for the system kinds.
    const QString& value() const { return m_value; }
    // The text form written to JSON; parse(text()) gives back an equal sender for parsed senders.
    QString text() const;
    // A readable form for debug output, e.g. agent("7").
    QString debugText() const;

    bool operator==(const ChatMessageSender& other) const { return m_kind == other.m_kind && m_value == other.m_value; }

private:
    ChatMessageSender(Kind kind, QString value) : m_kind(kind), m_value(std::move(value)) {}

    Kind m_kind;
    QString m_value;
};

} // namespace quorvel

Q_DECLARE_METATYPE(quorvel::ChatMessageSender)
