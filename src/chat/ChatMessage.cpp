/*
 * Converts a chat message between JSON and an observable object, and announces writes to its
 * content and sender. Each such write signals on the message first and then on the process-wide
 * hub defined here. The title, text and buttons are worked out from the content on every call, so
 * they follow setContent() without state of their own.
 */
#include "chat/ChatMessage.h"

#include "chat/ChatMessageChanges.h"
#include "chat/ChatRecordKeys.h"
#include "model/Helpers.h"

#include <QUuid>

namespace quorvel {

// Fills the fields directly instead of through the setters, so building a message notifies nobody,
// the hub's followers included.
ChatMessage::ChatMessage(QString id, QString sessionId, ChatMessageContent content, ChatMessageSender sender, QDateTime date,
                         std::optional<QString> replyTo, std::optional<qint64> ack, QObject* parent)
    : QObject(parent), m_content(std::move(content)), m_sender(std::move(sender))
{
    m_id = std::move(id);
    m_sessionId = std::move(sessionId);
    m_date = std::move(date);
    m_replyTo = std::move(replyTo);
    m_ack = ack;
}

ChatMessageChanges* ChatMessageChanges::instance()
{
    // Never destroyed: messages may still change while static objects are torn down.
    static ChatMessageChanges* const changes = new ChatMessageChanges;
    return changes;
}

void ChatMessage::setContent(const ChatMessageContent& content)
{
    // Stored before either signal, so a slot that reads content() sees the new value. The hub
    // passes a raw pointer that does not keep the message alive, so a receiver must not hold on to
    // it without securing its lifetime.
    m_content = content;
    Q_EMIT contentChanged();
    Q_EMIT ChatMessageChanges::instance()->contentChanged(this);
}

void ChatMessage::setSender(const ChatMessageSender& sender)
{
    m_sender = sender;
    Q_EMIT senderChanged();
    Q_EMIT ChatMessageChanges::instance()->senderChanged(this);
}

bool ChatMessage::isReply() const
{
    return m_replyTo && !m_replyTo->isEmpty();
}

std::optional<QString> ChatMessage::title() const
{
    return m_content.interactive ? m_content.interactive->title : std::nullopt;
}

std::optional<QString> ChatMessage::text() const
{
    // Presence decides, not length: a card whose description is an empty string yields that empty
    // string, and the content's own text is not consulted.
    if (m_content.interactive && m_content.interactive->desc)
        return m_content.interactive->desc;
    return m_content.text;
}

std::optional<ChatButtons> ChatMessage::buttons() const
{
    return m_content.interactive ? m_content.interactive->buttons : std::nullopt;
}

std::shared_ptr<ChatMessage> ChatMessage::fromJson(const JsonReader& r)
{
    using chatkeys::key;
    QString id = r.required<QString>(key(r, u"message_id", u"messageId"));
    // Equality and hashing use the id, so messages left with empty ids would all count as the same
    // one. The replacement is random: decoding the same record twice gives two unequal messages.
    if (id.isEmpty())
        id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    QString sessionId = r.required<QString>(key(r, u"session_id", u"sessionId"));
    ChatMessageContent content = r.required<ChatMessageContent>(u"content");
    ChatMessageSender sender = ChatMessageSender::parse(r.required<QString>(u"sender"));
    QDateTime date = r.requiredDate(u"timestamp");
    std::optional<QString> replyTo = r.optionalValue<QString>(key(r, u"reply_to", u"replyTo"));
    std::optional<qint64> ack = r.optionalValue<qint64>(u"ack");
    return std::make_shared<ChatMessage>(std::move(id), std::move(sessionId), std::move(content), std::move(sender),
                                         std::move(date), std::move(replyTo), ack);
}

std::shared_ptr<ChatMessage> ChatMessage::fromJson(const JsonValue& value, KeyStyle style)
{
    return fromJson(JsonReader(value, style));
}

JsonValue ChatMessage::toJson() const
{
    // Absent optionals are left out rather than written as null. A reply id that is present but
    // empty is still written, although isReply() is false for it.
    JsonObject object;
    object.appendUnchecked(QStringLiteral("message_id"), m_id);
    object.appendUnchecked(QStringLiteral("session_id"), m_sessionId);
    object.appendUnchecked(QStringLiteral("content"), m_content.toJson());
    object.appendUnchecked(QStringLiteral("sender"), m_sender.text());
    if (m_replyTo)
        object.appendUnchecked(QStringLiteral("reply_to"), *m_replyTo);
    if (m_ack)
        object.appendUnchecked(QStringLiteral("ack"), JsonValue(static_cast<long long>(*m_ack)));
    object.appendUnchecked(QStringLiteral("timestamp"), iso8601Text(m_date));
    return object;
}

// An absent reply id or acknowledgement prints as nil, while an empty reply id prints as nothing,
// so the two cases can be told apart.
QString ChatMessage::description() const
{
    return QStringLiteral("              \n    MessageId: ") + m_id + QStringLiteral("     \n    SessionId: ") + m_sessionId
        + QStringLiteral("\n    Content: ") + m_content.debugText() + QStringLiteral("\n    Sender: ") + m_sender.debugText()
        + QStringLiteral("\n    Timestamp: ") + iso8601Text(m_date) + QStringLiteral("\n    ReplyTo: ")
        + (m_replyTo ? *m_replyTo : QStringLiteral("nil")) + QStringLiteral("\n    Ack: ")
        + (m_ack ? QString::number(*m_ack) : QStringLiteral("nil")) + u'\n';
}

} // namespace quorvel

// The change hub is declared in its own header; its meta-object is built with this file.
#include "moc_ChatMessageChanges.cpp"
