/*
 * Maps the four optional parts of a message's content to and from a JSON object and renders them
 * as one line for debugging. An absent part stays absent in both directions, so it is never turned
 * into an empty value.
 */
#include "chat/ChatMessageContent.h"

namespace quorvel {

namespace {
QString quotedOrNil(const std::optional<QString>& text)
{
    // The quotes separate a text that reads nil from an absent one.
    return text ? QStringLiteral("\"%1\"").arg(*text) : QStringLiteral("nil");
}
} // namespace

ChatMessageContent ChatMessageContent::fromJson(const JsonReader& reader)
{
    ChatMessageContent content;
    content.text = reader.optionalValue<QString>(u"text");
    content.interactive = reader.optionalValue<ChatMessageContentInteractive>(u"interactive");
    content.data = reader.optionalValue<JsonValue>(u"data");
    content.a2a = reader.optionalValue<JsonValue>(u"a2a");
    return content;
}

JsonValue ChatMessageContent::toJson() const
{
    JsonObject object;
    if (text)
        object.appendUnchecked(QStringLiteral("text"), *text);
    if (interactive)
        object.appendUnchecked(QStringLiteral("interactive"), interactive->toJson());
    if (data)
        object.appendUnchecked(QStringLiteral("data"), *data);
    if (a2a)
        object.appendUnchecked(QStringLiteral("a2a"), *a2a);
    return object;
}

QString ChatMessageContent::debugText() const
{
    // One arg() call with four values substitutes in a single pass, so a "%2" inside the message
    // text is printed as it stands; chained calls would replace it.
    return QStringLiteral("Content(text: %1, interactive: %2, data: %3, a2a: %4)")
        .arg(quotedOrNil(text), interactive ? interactive->debugText() : QStringLiteral("nil"),
             data ? data->debugText() : QStringLiteral("nil"), a2a ? a2a->debugText() : QStringLiteral("nil"));
}

} // namespace quorvel
