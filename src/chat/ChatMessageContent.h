#pragma once
// What a chat message says and offers: text, an interactive card, structured data and an
// agent-to-agent payload, each optional. Data and A2A payloads are kept exactly as received.

#include "chat/ChatMessageContentInteractive.h"
#include "model/JsonValue.h"

#include <QMetaType>

#include <optional>

namespace quorvel {

struct ChatMessageContent {
    std::optional<QString> text;
    std::optional<ChatMessageContentInteractive> interactive;
    std::optional<JsonValue> data;
    std::optional<JsonValue> a2a;

    bool operator==(const ChatMessageContent&) const = default;

    // Every key optional; each is read only when present (and not null).
    static ChatMessageContent fromJson(const JsonReader& reader);
    // Writes only the fields that are present, in the order text, interactive, data, a2a.
    JsonValue toJson() const;
    QString debugText() const;
};

} // namespace quorvel

Q_DECLARE_METATYPE(quorvel::ChatMessageContent)
