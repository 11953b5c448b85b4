/*
 * Converts one card button between JSON, its in-memory form and a debug line. Reading maps the
 * action text to an enum through actionFromText and writing maps it back through actionText, so
 * the two text lists must stay in step. An absent action stays absent both ways.
 */
#include "chat/ChatMessageContentInteractiveButton.h"

namespace quorvel {

ChatMessageContentInteractiveButton::Action ChatMessageContentInteractiveButton::actionFromText(const QString& text)
{
    if (text == u"open_url")
        return Action::openURL;
    if (text == u"ethereum")
        return Action::ethereum;
    if (text == u"phantom")
        return Action::phantom;
    // "swap" also ends here, so a button read with it is written back with "click".
    return Action::click;
}

QString ChatMessageContentInteractiveButton::actionText(Action action)
{
    switch (action) {
    case Action::openURL: return QStringLiteral("open_url");
    case Action::ethereum: return QStringLiteral("ethereum");
    case Action::phantom: return QStringLiteral("phantom");
    case Action::click: return QStringLiteral("click");
    }
    // Reached only by a value outside the four enumerators.
    return QStringLiteral("click");
}

ChatMessageContentInteractiveButton ChatMessageContentInteractiveButton::fromJson(const JsonReader& reader)
{
    ChatMessageContentInteractiveButton button;
    button.id = reader.required<QString>(u"id");
    button.text = reader.required<QString>(u"text");
    if (auto action = reader.optionalValue<QString>(u"action"))
        button.action = actionFromText(*action);
    button.payload = reader.optionalValue<JsonValue>(u"payload");
    return button;
}

JsonValue ChatMessageContentInteractiveButton::toJson() const
{
    JsonObject object;
    object.appendUnchecked(QStringLiteral("id"), id);
    object.appendUnchecked(QStringLiteral("text"), text);
    if (action)
        object.appendUnchecked(QStringLiteral("action"), actionText(*action));
    if (payload)
        object.appendUnchecked(QStringLiteral("payload"), *payload);
    return object;
}

QString ChatMessageContentInteractiveButton::debugText() const
{
    // The four-argument arg fills the places in one pass, so a "%2" inside id is printed as it
    // stands.
    return QStringLiteral("Button(id: \"%1\", text: \"%2\", action: %3, payload: %4)")
        .arg(id, text, action ? actionText(*action) : QStringLiteral("nil"),
             payload ? payload->debugText() : QStringLiteral("nil"));
}

} // namespace quorvel
