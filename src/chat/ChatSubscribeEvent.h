#pragma once
// A JSON-RPC request that the application sends over the chat channel, or a notification that it
// receives, with the typed records into which parameters, payloads and results are read.
//
// Request form (sent): {"id", "jsonrpc", "method", "params"}, all four always written, never a
// result. Notification form (received): "id" optional (a fresh id when absent or null), "jsonrpc"
// required text, "method" optional (absent or null: unknown; an unlisted text fails), "params"
// required and kept as received.

#include "chat/ChatMessage.h"
#include "model/JsonCoding.h"

#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

namespace quorvel {

struct ChatSubscribeEvent {
    enum class EventMethod { subscribeUser, listMessages, sendMessage, subscribeExecutor, agentStop, ping, unknown };

    // The case of a raw method text (exact, case-sensitive); none for any other text.
    static std::optional<EventMethod> methodFromRawValue(QStringView text);
    static QString rawValue(EventMethod method);

    // The parameters of a notification.
    struct Paramters {
        enum class ParamtersType {
            chatbotMessage,
            agentCreated,
            agentDeleted,
            agentUpdated,
            agentInvoke,
            executorLog,
            agentTaskUpdated,
            unknown,
        };

        struct AgentPayload {
            std::int64_t agentId = 0;
            static AgentPayload fromJson(const JsonReader& reader);
            JsonValue toJson() const;
        };
        struct MessagePayload {
            std::shared_ptr<ChatMessage> message;
            static MessagePayload fromJson(const JsonReader& reader);
            JsonValue toJson() const;
        };
        struct LogPayload {
            QString traceId;
            QString log;
            QString level;
            static LogPayload fromJson(const JsonReader& reader);
            JsonValue toJson() const;
        };
        struct AgentTaskPayload {
            QString sessionId;
            std::int64_t agentId = 0;
            QString taskId;
            int status = 0; // the number of an agent status
            static AgentTaskPayload fromJson(const JsonReader& reader);
            JsonValue toJson() const;
        };

        static std::optional<ParamtersType> typeFromRawValue(QStringView text);
        static QString rawValue(ParamtersType type);

        ParamtersType type = ParamtersType::unknown;
        JsonValue payload = JsonObject();
        QString timestamp;

        // "type" absent or null: unknown; an unlisted type fails. "payload" absent or null: an
        // empty object. "timestamp" absent or null: empty.
        static Paramters fromJson(const JsonReader& reader);
        JsonValue toJson() const;

        // The payload read as a record; throws DecodingError when it does not fit.
        template <typename T>
        T decodePayload() const
        {
            return decodeJson<T>(payload, KeyStyle::Plain);
        }
    };

    // The parameters of a notification read where they stand: the payload is not copied, so a
    // view is valid only while the event it was read from lives and is not changed.
    struct ParamtersView {
        Paramters::ParamtersType type = Paramters::ParamtersType::unknown;
        const JsonValue* payload = nullptr; // never null in a view that was read
        QString timestamp;

        // The payload read as a record; throws DecodingError when it does not fit.
        template <typename T>
        T decodePayload() const
        {
            return decodeJson<T>(*payload, KeyStyle::Plain);
        }
    };

    // What a "subscribe_user" request answers.
    struct ResultUser {
        bool success = false;
        std::int64_t userId = 0;
        static ResultUser fromJson(const JsonReader& reader);
        JsonValue toJson() const;
    };
    // What a "chatbot_list_messages" request answers: messages by chat session id.
    struct ResultMessages {
        QMap<QString, ChatMessageList> messages;
        static ResultMessages fromJson(const JsonReader& reader);
        JsonValue toJson() const;
    };
    // What a "subscribe_executor" request answers.
    struct ResultExecutor {
        bool success = false;
        std::int64_t agentId = 0;
        static ResultExecutor fromJson(const JsonReader& reader);
        JsonValue toJson() const;
    };

    std::int64_t id = 0;
    QString jsonrpc = QStringLiteral("2.0");
    EventMethod method = EventMethod::unknown;
    JsonValue params = JsonObject();
    // Set only when the chat joins a reply to the request it answers; never encoded or decoded.
    std::optional<JsonValue> result;

    // Reads the notification form.
    static ChatSubscribeEvent fromJson(const JsonReader& reader);
    // The request form.
    JsonValue toJson() const;

    // The params read as notification parameters; throws DecodingError when they do not fit.
    Paramters decodeParams() const;
    // The same, read in place without copying the payload (for dispatch on the main thread).
    ParamtersView viewParams() const;
    // None when there is no result; otherwise the result read as T (throws when it does not fit).
    template <typename T>
    std::optional<T> decodeResult() const
    {
        if (!result)
            return std::nullopt;
        return decodeJson<T>(*result, KeyStyle::Plain);
    }

    // The printed form written to the debug output after the send and event markers, with what
    // LogMask leaves out masked.
    QString description() const;
};

} // namespace quorvel
