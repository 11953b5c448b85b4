#pragma once
// What the chat hands to its one subscriber: an event (a notification, or a reply joined to the
// request it answers), or a change of the connection.

#include "chat/ChatSubscribeEvent.h"

#include <optional>

namespace quorvel {

struct ChatSubscribe {
    enum class Kind {
        SubscribeEvent, // event holds the notification or the joined request
        connected, // the connection came up
        disconnected, // the connection went down (once per change of state)
        // A connection attempt failed while the chat was already disconnected, so no
        // `disconnected` tells of it; the subscriber may try again.
        connectFailed,
    };

    Kind kind = Kind::connected;
    std::optional<ChatSubscribeEvent> event;

    static ChatSubscribe subscribeEvent(ChatSubscribeEvent event) { return {Kind::SubscribeEvent, std::move(event)}; }
    static ChatSubscribe connected() { return {Kind::connected, std::nullopt}; }
    static ChatSubscribe disconnected() { return {Kind::disconnected, std::nullopt}; }
    static ChatSubscribe connectFailed() { return {Kind::connectFailed, std::nullopt}; }
};

} // namespace quorvel
