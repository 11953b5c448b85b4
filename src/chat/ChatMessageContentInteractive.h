#pragma once
// The interactive card of an agent message: a title, a description and buttons.

#include "chat/ChatMessageContentInteractiveButton.h"

#include <QList>
#include <QString>

#include <optional>

namespace quorvel {

struct ChatMessageContentInteractive {
    std::optional<QString> title;
    std::optional<QString> desc; // JSON "description"
    std::optional<QList<ChatMessageContentInteractiveButton>> buttons;

    bool operator==(const ChatMessageContentInteractive&) const = default;

    // Every key optional. Buttons with an empty id are dropped; the others keep their order.
    static ChatMessageContentInteractive fromJson(const JsonReader& reader);
    JsonValue toJson() const;
    QString debugText() const;
};

} // namespace quorvel
