#pragma once
// What the stand-in's agents say. Each agent has a voice: "researcher" writes a short research
// note, "trader" answers with a card whose buttons open a page, answer the agent, and ask the
// wallet to connect and to sign a message, "desktop" speaks for a desktop agent that the message
// starts on this computer, and "assistant" (any other name too) echoes what the user wrote. The
// answers are a little markdown; none of them reaches a model or a chain.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace quorvel::standin {

class StandinVoices {
public:
    // The voices that have texts of their own.
    static QStringList names();

    struct Turn {
        QJsonObject agent; // the agent as the backend sends it
        QString voice; // its voice
        QJsonObject message; // the user's message (its "reply_to" set when it answers a button)
        QString answerId; // the id the agent's answer will carry (buttons are named after it)
        QString baseUrl; // the stand-in's base URL
    };

    // The content of the agent's answer to the user's message: {"text": markdown}, or
    // {"interactive": {"title", "description", "buttons"}}.
    static QJsonObject answer(const Turn& turn);

    // The EVM account that an answer to a connect request names, or an empty text.
    static QString connectedAccount(const QJsonObject& message);
};

} // namespace quorvel::standin
