#pragma once
// The one place that tells of changes to any chat message's content or sender, for screens and
// list models that show many messages: they follow this object once instead of connecting to each
// message (a connection to a message object costs that message memory for the rest of its life).
// Main thread only, like the messages.

#include <QObject>

namespace quorvel {

class ChatMessage;

class ChatMessageChanges : public QObject {
    Q_OBJECT
public:
    // The process's one instance.
    static ChatMessageChanges* instance();

Q_SIGNALS:
    // The message's content was written (always told, as the message's own contentChanged).
    void contentChanged(quorvel::ChatMessage* message);
    // The message's sender was written (always told, as the message's own senderChanged).
    void senderChanged(quorvel::ChatMessage* message);

private:
    ChatMessageChanges() = default;
};

} // namespace quorvel
