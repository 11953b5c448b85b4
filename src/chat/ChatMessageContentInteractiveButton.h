#pragma once
// One button of an agent message's interactive card.

#include "model/JsonCoding.h"

#include <QString>

#include <optional>

namespace quorvel {

struct ChatMessageContentInteractiveButton {
    // What pressing the button does; any unlisted action text reads as click.
    enum class Action { openURL, ethereum, phantom, click };

    QString id; // never empty in a decoded message
    QString text;
    std::optional<Action> action;
    std::optional<JsonValue> payload; // kept exactly as received

    static Action actionFromText(const QString& text);
    static QString actionText(Action action);

    const QString& identity() const { return id; }
    bool operator==(const ChatMessageContentInteractiveButton&) const = default;

    // "id" and "text" required; "action" and "payload" optional.
    static ChatMessageContentInteractiveButton fromJson(const JsonReader& reader);
    JsonValue toJson() const;
    QString debugText() const;
};

} // namespace quorvel
