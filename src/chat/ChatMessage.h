#pragma once
// One message of an agent's chat session. Observable: screens watch its properties.
//
// A message is identified by its id alone: two messages with the same id are equal whatever else
// they hold. Writing an equal id, session id, date, reply-to id or acknowledgement number stores it
// silently; writing content or sender always notifies, on the message and on ChatMessageChanges
// (which views of many messages follow instead). Messages live on the main thread.

#include "chat/ChatMessageContent.h"
#include "chat/ChatMessageSender.h"
#include "model/Observable.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace quorvel {

using OptionalText = std::optional<QString>;
using OptionalInt64 = std::optional<qint64>;
using ChatButtons = QList<ChatMessageContentInteractiveButton>;

class ChatMessage : public QObject {
    Q_OBJECT
    QV_PROPERTY(QString, id, setId)
    QV_PROPERTY(QString, sessionId, setSessionId)
    QV_PROPERTY(QDateTime, date, setDate)
    QV_PROPERTY(OptionalText, replyTo, setReplyTo)
    QV_PROPERTY(OptionalInt64, ack, setAck)
    Q_PROPERTY(quorvel::ChatMessageContent content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(quorvel::ChatMessageSender sender READ sender WRITE setSender NOTIFY senderChanged)

public:
    ChatMessage(QString id, QString sessionId, ChatMessageContent content, ChatMessageSender sender, QDateTime date,
                std::optional<QString> replyTo = std::nullopt, std::optional<qint64> ack = std::nullopt,
                QObject* parent = nullptr);

    const ChatMessageContent& content() const { return m_content; }
    void setContent(const ChatMessageContent& content);
    const ChatMessageSender& sender() const { return m_sender; }
    void setSender(const ChatMessageSender& sender);

    // True when replyTo is present and not empty.
    bool isReply() const;
    // The interactive card's title, when there is a card with a title.
    std::optional<QString> title() const;
    // The card's description when it has one, otherwise the content's text.
    std::optional<QString> text() const;
    // The card's buttons, when there is a card with buttons.
    std::optional<ChatButtons> buttons() const;

    const QString& identity() const { return m_id; }

    // Decodes one message object; throws DecodingError when it lacks a required key or a value has
    // the wrong type. An empty "message_id" is replaced by a fresh upper-case UUID; a "timestamp"
    // that is no ISO 8601 date reads as now.
    static std::shared_ptr<ChatMessage> fromJson(const JsonReader& reader);
    static std::shared_ptr<ChatMessage> fromJson(const JsonValue& value, KeyStyle style = KeyStyle::Plain);
    // The message object: message_id, session_id, content, sender, reply_to and ack when present,
    // timestamp (UTC, whole seconds).
    JsonValue toJson() const;

    // The multi-line debug text.
    QString description() const;

Q_SIGNALS:
    void contentChanged();
    void senderChanged();

private:
    ChatMessageContent m_content;
    ChatMessageSender m_sender;
};

using ChatMessagePointer = std::shared_ptr<ChatMessage>;
using ChatMessageList = QList<ChatMessagePointer>;

// Equal exactly when the ids are equal.
inline bool operator==(const ChatMessage& a, const ChatMessage& b)
{
    return a.id() == b.id();
}
inline size_t qHash(const ChatMessage& message, size_t seed = 0)
{
    return qHash(message.id(), seed);
}

template <>
struct JsonCodec<std::shared_ptr<ChatMessage>> {
    static std::shared_ptr<ChatMessage> decode(const JsonValue& v, KeyStyle style, const QString& path)
    {
        return ChatMessage::fromJson(JsonReader(v, style, path));
    }
    static JsonValue encode(const std::shared_ptr<ChatMessage>& message) { return message ? message->toJson() : JsonValue(); }
};

} // namespace quorvel
