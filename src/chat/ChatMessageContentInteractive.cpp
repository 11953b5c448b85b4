/*
 * Decodes, encodes and prints the interactive card of a message. Decoding filters the buttons, so
 * encoding a decoded card can give fewer buttons than were received.
 */
#include "chat/ChatMessageContentInteractive.h"

#include <QStringList>

namespace quorvel {

namespace {
QString quotedOrNil(const std::optional<QString>& text)
{
    return text ? QStringLiteral("\"%1\"").arg(*text) : QStringLiteral("nil");
}
} // namespace

ChatMessageContentInteractive ChatMessageContentInteractive::fromJson(const JsonReader& reader)
{
    ChatMessageContentInteractive interactive;
    interactive.title = reader.optionalValue<QString>(u"title");
    interactive.desc = reader.optionalValue<QString>(u"description");
    interactive.buttons = reader.optionalValue<QList<ChatMessageContentInteractiveButton>>(u"buttons");
    // The filter can empty the list but does not reset the optional: if the sole button has an
    // empty id, buttons stays present with no entries, and toJson() writes an empty array instead
    // of leaving the key out.
    if (interactive.buttons) {
        interactive.buttons->removeIf([](const ChatMessageContentInteractiveButton& button) { return button.id.isEmpty(); });
    }
    return interactive;
}

JsonValue ChatMessageContentInteractive::toJson() const
{
    JsonObject object;
    if (title)
        object.appendUnchecked(QStringLiteral("title"), *title);
    if (desc)
        object.appendUnchecked(QStringLiteral("description"), *desc);
    if (buttons)
        object.appendUnchecked(QStringLiteral("buttons"), encodeJson(*buttons));
    return object;
}

QString ChatMessageContentInteractive::debugText() const
{
    QString buttonText = QStringLiteral("nil");
    // A missing list prints as nil and an empty one as [], which shows whether the card had a
    // buttons list at all.
    if (buttons) {
        QStringList parts;
        for (const auto& button : *buttons)
            parts << button.debugText();
        buttonText = QStringLiteral("[%1]").arg(parts.join(QStringLiteral(", ")));
    }
    return QStringLiteral("Interactive(title: %1, desc: %2, buttons: %3)").arg(quotedOrNil(title), quotedOrNil(desc), buttonText);
}

} // namespace quorvel
